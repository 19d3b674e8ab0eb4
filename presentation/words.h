// The words of the machining set-up, in Russian as the windows, the charts and the page write
// them and in the program's English, and the names hobcalc-cli's data formats give them: the
// hob's rotation, the feed direction and the sign S carries for it, the hands of hob and gear,
// the cutting sequence, the vector Los is and the gear types. The windows, the charts,
// hobcalc-cli and the page (through web/binding/page_data.cpp) take these words from here,
// though not all that stands beside them: the main window's variant hints
// (ui/windows/VariantHints.cpp) write the sign of S themselves, in ASCII ("-S" where
// FeedSignWord gives "−S"); the all-variants table, the page and the helical chart put the
// hands' +1 and −1 beside the word themselves; and the feed field's caption, in the main window
// and the page, names the feed directions in a form of its own ("встречное: -S,  попутное: +S").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/model.h"
#include "calc/variants.h"
#include "presentation/language.h"

namespace presentation {

// "по часовой стрелке" / "clockwise", "против часовой стрелки" / "counterclockwise".
const char* RotationWord(calc::THobRotation rotation, Language language);
// "встречная" / "conventional", "попутная" / "climb".
const char* FeedWord(calc::TFeedDirection feed, Language language);
// The sign S carries: "−S" / "-" for -1 (U+2212 in Russian), "+S" / "+" for +1.
const char* FeedSignWord(int sign, Language language);
// A hand of the hob thread (K0) or of the gear teeth (K1): +1 "правое" / "right",
// -1 "левое" / "left".
const char* HandWord(int hand, Language language);
// The steady cutting sequence from hob tooth `from` to hob tooth `to`: "от -A по +B" /
// "-A to +B".
std::string CuttingSequence(std::string_view from, std::string_view to, Language language);
// Which vector Los is: "L_in" or "L_out", the same in both languages.
const char* LosVectorWord(calc::TLosVector los);
// "Прямозубое колесо" / "spur", "Косозубое колесо" / "helical".
const char* GearTypeWord(calc::TGearType gear, Language language);
// The gear type a word names, in the language's spelling; English in any ASCII letter case.
std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language);

// The set-up as hobcalc-cli's data formats (CSV, TSV, JSON) name it, the same in every language
// for the scripts that read them: English words, "anticlockwise" where the program's English
// says "counterclockwise".
const char* RotationDataName(calc::THobRotation rotation);  // "clockwise", "anticlockwise"
const char* FeedDataName(calc::TFeedDirection feed);        // "conventional", "climb"
const char* FeedSignDataName(int sign);                     // "-", "+"
std::string CuttingSequenceDataName(std::string_view from, std::string_view to);  // "-A to +B"

// Every word as the table holds it, both languages side by side, for the check that no other
// source spells one. A sequence's pattern has "%1" and "%2" for the two teeth.
struct WordRow {
  const char* Russian;
  const char* English;
};
struct WordTable {
  const WordRow* Rows;
  size_t Count;
};
WordTable AllWords();

}  // namespace presentation
