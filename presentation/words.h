// The words of the machining set-up, in Russian as the windows and the charts write them and in
// English as hobcalc-cli prints them: the hob's rotation, the feed direction and the sign S
// carries for it, the hands of hob and gear, the cutting sequence, the vector Los is and the
// gear types. Every front end takes these words from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/model.h"
#include "calc/variants.h"
#include "presentation/language.h"

namespace presentation {

// "по часовой стрелке" / "clockwise", "против часовой стрелки" / "anticlockwise".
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
// The same set-up as a window names it: Russian as above, English in the shop's terms, where
// the command line's data formats keep the words above: "counterclockwise" for the rotation,
// "right-hand" / "left-hand" for a hand, "Spur gear" / "Helical gear" for a gear type.
const char* RotationName(calc::THobRotation rotation, Language language);
const char* HandName(int hand, Language language);
const char* GearTypeName(calc::TGearType gear, Language language);
// The gear type a word names, in the language's spelling; English in any ASCII letter case.
std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language);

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
