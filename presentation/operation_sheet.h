// The set-up sheet's block of the whole operation (calc/operation.h) and its signature block,
// as documents for a front end to lay out: the cuts side by side (variant, S, Los, n₀, v, L,
// Tₒ), then the figures of the plunge, the rapids, the time per piece and the hob's life and
// cost as the operation's results word them, the hob's designation and the notes; and the
// rows «Разработал / Проверил / Утвердил» with their name, signature and date.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/operation.h"
#include "presentation/fields.h"
#include "presentation/language.h"
#include "presentation/setup_sheet.h"

namespace presentation {

struct OperationSheetBlock {
  std::string Heading;               // «Операция зубофрезерования»
  std::vector<std::string> Columns;  // Проход, Вариант, S, Los, n₀, v, L, Tₒ with their units
  std::vector<std::vector<SheetTableCell>> Cuts;  // a row per cut that is on
  // The lines of the plunge, the rapids, the time per piece and the cost
  // (MakeOperationResults), then the hob's designation as typed.
  std::vector<LabelValue> Fields;
  std::vector<std::string> Notes;  // the cuts' warnings, then the result's notes
};

// The block of a result and the inputs it came from (v is the cut's as given, "—" for a cut
// whose n₀ is given); `hob` the designation as typed, `currency` as typed.
OperationSheetBlock MakeOperationSheet(const calc::TOperationResult& result,
                                       const calc::TOperationInput& input, char point,
                                       Language language, std::string_view currency,
                                       std::string_view hob);

// A role's name and date, as typed.
struct SignatureEntry {
  std::string Name;
  std::string Date;
};
enum class SignatureRole { Prepared, Checked, Approved };
inline constexpr size_t kSignatureRoleCount = 3;

struct SignatureRow {
  std::string Role;  // «Разработал»
  std::string Name;
  std::string Date;
};
struct SignatureBlock {
  std::array<std::string, 4> Columns;  // the role's (empty), Фамилия, Подпись, Дата
  std::vector<SignatureRow> Rows;      // in the order of SignatureRole
};
SignatureBlock MakeSignatureBlock(const std::array<SignatureEntry, kSignatureRoleCount>& typed,
                                  Language language);
const char* SignatureRoleText(SignatureRole role, Language language);

}  // namespace presentation
