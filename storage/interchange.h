// The interchange file: a library's parts, hobs and machines as one JSON document with its own
// format version, which the desktop, hobcalc-cli and the browser edition all read and write
// (docs/interchange.md).
#pragma once

#include <string>

#include "storage/records.h"

namespace storage {

constexpr const char* kInterchangeFormat = "hobcalc-library";
constexpr int kInterchangeVersion = 1;

// The document, indented, ending with a line break.
std::string WriteInterchange(const Contents& contents);
// Reads a document. Throws Error(BadInterchange) with the record and row (1 for the first of
// its list) and the field at fault, for a document that is no JSON, of another format, of a
// newer version, or with a field of the wrong type.
Contents ReadInterchange(const std::string& text);
// Whether a file's bytes look like an interchange document rather than a CSV: its first
// character other than a blank (or a byte order mark) is '{'.
bool LooksLikeInterchange(const std::string& bytes);

}  // namespace storage
