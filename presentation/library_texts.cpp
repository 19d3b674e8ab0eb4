/*
 * Turns the kinds of fault and notice that the library reports into sentences of the chosen
 * language. Each kind selects a catalogue text, and the switch also decides which values fill it:
 * the library's location, the error's detail, or the record, row and field concerned. Faults that
 * point at a record pass its kind through LibraryRecordWord first, so that the word agrees with
 * the language of the sentence.
 */
#include "presentation/library_texts.h"

#include "presentation/catalogue.h"

namespace presentation {

using storage::ErrorKind;

// A kind other than these three comes back unchanged, so a message still shows the library's own
// word instead of a gap.
std::string LibraryRecordWord(const std::string& record, Language language) {
  if (record == "part") return Text(TextId::LibraryRecordPart, language);
  if (record == "hob") return Text(TextId::LibraryRecordHob, language);
  if (record == "machine") return Text(TextId::LibraryRecordMachine, language);
  return record;
}

std::string LibraryErrorText(const storage::Error& e, const std::string& where, Language language) {
  const std::string& detail = e.Detail();
  const std::string row = std::to_string(e.row);
  // The values are views, some of them of strings built in the call itself; those last until the
  // end of the return statement, so the result must be a finished string by then.
  auto with = [&](TextId id, std::initializer_list<std::string_view> values) {
    return TextWith(id, language, values);
  };
  switch (e.Kind()) {
    case ErrorKind::Missing:
      return with(TextId::LibraryMissing, {where});
    case ErrorKind::CannotOpen:
      return with(TextId::LibraryCannotOpen, {detail});
    case ErrorKind::Locked:
      return with(TextId::LibraryLocked, {where});
    case ErrorKind::ReadOnly:
      return with(TextId::LibraryReadOnly, {where});
    case ErrorKind::Corrupt:
      return with(TextId::LibraryCorrupt, {where});
    case ErrorKind::NewerSchema:
      return with(TextId::LibraryNewerSchema, {where});
    case ErrorKind::MigrationNeeded:
      return with(TextId::LibraryMigrationNeeded, {where});
    case ErrorKind::Conflict:
      return with(TextId::LibraryConflict, {detail, e.changedBy, e.changedAt});
    case ErrorKind::Deleted:
      return with(TextId::LibraryDeleted, {detail});
    case ErrorKind::Exists:
      return with(TextId::LibraryExists, {detail, e.changedBy, e.changedAt});
    case ErrorKind::NotFound:
      return with(TextId::LibraryNotFound, {detail});
    case ErrorKind::TooLong:
      return with(TextId::LibraryTooLong, {LibraryRecordWord(e.record, language), row, e.field});
    case ErrorKind::EmptyKey:
      return with(TextId::LibraryEmptyKey, {LibraryRecordWord(e.record, language), row, e.field});
    case ErrorKind::InUse:
      return with(TextId::LibraryInUse, {detail});
    case ErrorKind::DiskFull:
      return with(TextId::LibraryDiskFull, {detail});
    case ErrorKind::Unreachable:
      return with(TextId::LibraryUnreachable, {detail});
    case ErrorKind::BadLocation:
      return Text(TextId::LibraryBadLocation, language);
    case ErrorKind::BadInterchange:
      // With row 0 the message names neither record nor row. A field, if there is one, goes in
      // front of the detail: field "name" and detail "empty" give "name: empty".
      if (e.row == 0)
        return with(TextId::LibraryBadInterchange,
                    {e.field.empty() ? detail : e.field + ": " + detail});
      return with(TextId::LibraryBadInterchangeAt,
                  {LibraryRecordWord(e.record, language), row, e.field, detail});
    // Engine faults leave the switch for the general message, which also serves a kind that has no
    // case here.
    case ErrorKind::Engine:
      break;
  }
  return with(TextId::LibraryEngineFault, {detail});
}

std::string LibraryNoticeText(const storage::Notice& notice, const std::string& where,
                              Language language) {
  switch (notice.kind) {
    case storage::NoticeKind::NetworkFileSystem:
      return TextWith(TextId::LibraryNetworkFileSystem, language, {where});
    case storage::NoticeKind::Migrated:
      // A migration without a detail has nothing to fill the other sentence with, so it gets a
      // text that takes no values.
      if (notice.detail.empty()) return Text(TextId::LibraryMigratedServer, language);
      return TextWith(TextId::LibraryMigrated, language, {notice.detail});
    case storage::NoticeKind::NewerSchema:
      return TextWith(TextId::LibraryNewerSchema, language, {where});
    case storage::NoticeKind::PasswordStripped:
      break;
  }
  return Text(TextId::LibraryPasswordStripped, language);
}

}  // namespace presentation
