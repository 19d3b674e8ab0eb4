// The library of parts as the front ends word it: its faults and notices, which the library
// returns as kinds (storage/error.h), in either language.
#pragma once

#include <string>

#include "presentation/language.h"
#include "storage/error.h"

namespace presentation {

// The message of a fault of the library at `where` (a file, or a connection string without its
// password): "the library /home/u/parts.sqlite is locked by another program; try again later",
// "Ш-12 was changed by anna at 2026-03-01T10:00:00Z since it was opened: reload it or save it
// as a copy", "part row 4: the field name is longer than 32767 characters".
std::string LibraryErrorText(const storage::Error& error, const std::string& where,
                             Language language);
// A notice said once when the library is opened.
std::string LibraryNoticeText(const storage::Notice& notice, const std::string& where,
                              Language language);
// The word of a kind of record as the library names it ("part", "hob", "machine").
std::string LibraryRecordWord(const std::string& record, Language language);

}  // namespace presentation
