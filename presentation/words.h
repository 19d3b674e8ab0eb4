// The words of the machining set-up, in Russian and in two English spellings: that of
// hobcalc-cli's data formats, which stay as they are ("anticlockwise", "right", "-"), and that
// of what a person reads in a window, on the set-up sheet or the page, after the shop's terms
// ("counterclockwise", "right-hand", "−S"). They name the hob's rotation, the feed direction
// and the sign S carries for it, the hands of hob and gear, the cutting sequence, the vector
// Los is and the gear types. The windows, the charts, hobcalc-cli and the page (through
// web/binding/page_data.cpp) take these words from here, though not all that stands beside
// them: the main window's variant hints (ui/windows/VariantHints.cpp) write the sign of S
// themselves, in ASCII ("-S" where FeedSignWord gives "−S"); the all-variants table, the page
// and the helical chart put the hands' +1 and −1 beside the word themselves (SignedHandWord
// does it for the set-up sheet); and the feed field's caption, in the main window and the
// page, names the feed directions in a form of its own ("встречное: -S,  попутное: +S").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/model.h"
#include "calc/variants.h"
#include "presentation/language.h"

namespace presentation {

// Which English a word takes; Russian has one spelling.
enum class Spelling { Data, Shown };

// "по часовой стрелке" / "clockwise", "против часовой стрелки" / "anticlockwise".
// Shown: "counterclockwise".
const char* RotationWord(calc::THobRotation rotation, Language language,
                         Spelling spelling = Spelling::Data);
// "встречная" / "conventional", "попутная" / "climb".
const char* FeedWord(calc::TFeedDirection feed, Language language,
                     Spelling spelling = Spelling::Data);
// The sign S carries: "−S" / "-" for -1 (U+2212 in Russian), "+S" / "+" for +1; shown, "−S"
// and "+S" in English too.
const char* FeedSignWord(int sign, Language language, Spelling spelling = Spelling::Data);
// A hand of the hob thread (K0) or of the gear teeth (K1): +1 "правое" / "right",
// -1 "левое" / "left"; shown, "right-hand" and "left-hand".
const char* HandWord(int hand, Language language, Spelling spelling = Spelling::Data);
// The hand with its sign, as a person reads it: "+1, правое", "−1, левое" / "+1, right-hand"
// (U+2212 for the minus).
std::string SignedHandWord(int hand, Language language);
// The steady cutting sequence from hob tooth `from` to hob tooth `to`: "от -A по +B" /
// "-A to +B".
std::string CuttingSequence(std::string_view from, std::string_view to, Language language);
// A hob tooth of the cutting sequence as a person reads it, with the minus sign U+2212 of the
// other figures: "−A" for "-A"; "+B" as it is.
std::string WithMinusSign(std::string_view tooth);
// Which vector Los is: "L_in" or "L_out", the same in both languages.
const char* LosVectorWord(calc::TLosVector los);
// "Прямозубое колесо" / "spur", "Косозубое колесо" / "helical"; shown, "Spur gear" and
// "Helical gear".
const char* GearTypeWord(calc::TGearType gear, Language language,
                         Spelling spelling = Spelling::Data);
// The gear type a word names, in the language's spelling; English in any ASCII letter case.
std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language);

// A helical variant's set-up as a person reads it (the shown spelling): the rotation, the feed
// direction with the sign S carries ("встречная, −S" / "conventional, −S"), each hand with its
// sign (SignedHandWord), the cutting sequence and the vector Los is. The one composition of
// these words: the variant table, the set-up sheet and the page's hints take theirs from here.
struct ShownSetup {
  std::string Rotation, Feed, K0, K1;
  std::string Cut;        // with the teeth's ASCII signs, as the variant hints write it
  std::string SignedCut;  // with the minus sign of the other cells (U+2212): the table, the sheet
  std::string Los;
};
ShownSetup ShowSetup(const calc::TVariantInfo& variant, Language language);
// "Прямозубое колесо" / "Spur gear", "Косозубое колесо" / "Helical gear".
inline const char* ShownGearTypeWord(calc::TGearType gear, Language language) {
  return GearTypeWord(gear, language, Spelling::Shown);
}

// Every word as the table holds it, both languages and both English spellings side by side,
// for the check that no other source spells one. A sequence's pattern has "%1" and "%2" for
// the two teeth.
struct WordRow {
  const char* Russian;
  const char* English;       // Spelling::Data
  const char* EnglishShown;  // Spelling::Shown
};
struct WordTable {
  const WordRow* Rows;
  size_t Count;
};
WordTable AllWords();

}  // namespace presentation
