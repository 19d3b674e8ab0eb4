// What hobcalc-cli writes beside its messages (those are English in every locale: the
// CommandLine* texts of time_texts.h and the command line's own in cli/): the units after its
// figures, the labels of the machining time's lines, and the set-up of the variants.
//
// Its data formats (--batch, CSV, TSV, JSON) write the same bytes in every language, for the
// scripts that read them: the units as the windows write them in Russian (" мм", " мин") and
// the set-up under the data names of words.h. Its human-readable output (one calculation, the
// aligned text of --all and --sweep) is in the language of the run: in English the library's
// English ("9.858 mm", "counterclockwise"), in Russian the data formats' own texts, as the
// command line has always written them there.
#pragma once

#include <string>
#include <string_view>

#include "calc/model.h"
#include "calc/operation.h"
#include "calc/variants.h"
#include "presentation/language.h"

namespace presentation {

class CommandLineWords {
 public:
  // The data formats' words, the same in every language.
  static const CommandLineWords& Data();
  // The human-readable output's: Data() for Russian.
  static const CommandLineWords& Output(Language language);

  // The unit after a length (Los, the stroke L) and after the time T_o, with the blank that
  // separates it from the figure: " мм", " мин" / " mm", " min".
  std::string_view LengthUnit() const { return length_; }
  std::string_view TimeUnit() const { return time_; }
  // What the lines of one calculation's stroke and time start with: "L = ", "T_o = ".
  std::string_view StrokeLabel() const;
  std::string_view TimeLabel() const;
  // Whether a variant's feed direction agrees with the sign of S: "yes", "no".
  std::string_view Agreement(bool agrees) const;

  // The set-up: the data names or the words of the language (words.h).
  const char* Rotation(calc::THobRotation rotation) const;
  const char* Feed(calc::TFeedDirection feed) const;
  const char* FeedSign(int sign) const;
  std::string Sequence(std::string_view from, std::string_view to) const;

  CommandLineWords(const CommandLineWords&) = delete;
  CommandLineWords& operator=(const CommandLineWords&) = delete;

 private:
  explicit CommandLineWords(bool data);

  bool data_;  // the data names; otherwise the English words
  std::string length_, time_;
};

// The help of an option of the operation's own (calc/operation.h), English in every locale: the
// name of its value and its line. The fields the machining time's options stand for (b, k, dₐ₀
// and the roughing cut's variant, feed, overtravel and speed) have their own help.
struct OperationOptionHelp {
  const char* Value;  // "P"
  const char* Help;   // "blanks p on the arbor, a whole number >= 1"
};
OperationOptionHelp OperationOptionHelpOf(calc::TOperationField field);
// The help of --finishing and of --currency, the latter with its defaults.
const char* FinishingOptionHelp();
std::string CurrencyOptionHelp();

}  // namespace presentation
