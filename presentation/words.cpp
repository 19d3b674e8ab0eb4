// The one place where the set-up words are spelled.
#include "presentation/words.h"

#include "base/ascii.h"

namespace presentation {

namespace {

enum Word : size_t {
  kClockwise,
  kAnticlockwise,
  kConventional,
  kClimb,
  kMinusS,
  kPlusS,
  kRight,
  kLeft,
  kSequence,
  kLosIn,
  kLosOut,
  kSpur,
  kHelical,
  kWordCount
};

// Russian, English.
constexpr WordRow kWords[kWordCount] = {
    {"по часовой стрелке", "clockwise"},
    {"против часовой стрелки", "counterclockwise"},
    {"встречная", "conventional"},
    {"попутная", "climb"},
    {"\u2212S", "-"},
    {"+S", "+"},
    {"правое", "right"},
    {"левое", "left"},
    {"от %1 по %2", "%1 to %2"},
    {"L_in", "L_in"},
    {"L_out", "L_out"},
    {"Прямозубое колесо", "spur"},
    {"Косозубое колесо", "helical"},
};

const char* Spell(Word word, Language language) {
  return language == Language::Russian ? kWords[word].Russian : kWords[word].English;
}

// The data formats' names, in the order of the words they stand for.
enum DataName : size_t {
  kDataClockwise,
  kDataAnticlockwise,
  kDataConventional,
  kDataClimb,
  kDataMinus,
  kDataPlus,
  kDataSequence,
  kDataNameCount
};
constexpr const char* kDataNames[kDataNameCount] = {
    "clockwise", "anticlockwise", "conventional", "climb", "-", "+", "%1 to %2",
};

// A sequence's pattern with "%1" and "%2" replaced by the two teeth.
std::string Sequence(const char* pattern, std::string_view from, std::string_view to) {
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      text += *++p == '1' ? from : to;
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace

const char* RotationWord(calc::THobRotation rotation, Language language) {
  return Spell(rotation == calc::THobRotation::Clockwise ? kClockwise : kAnticlockwise, language);
}

const char* FeedWord(calc::TFeedDirection feed, Language language) {
  return Spell(feed == calc::TFeedDirection::Conventional ? kConventional : kClimb, language);
}

const char* FeedSignWord(int sign, Language language) {
  return Spell(sign < 0 ? kMinusS : kPlusS, language);
}

const char* HandWord(int hand, Language language) {
  return Spell(hand > 0 ? kRight : kLeft, language);
}

std::string CuttingSequence(std::string_view from, std::string_view to, Language language) {
  return Sequence(Spell(kSequence, language), from, to);
}

const char* LosVectorWord(calc::TLosVector los) {
  return Spell(los == calc::TLosVector::In ? kLosIn : kLosOut, Language::English);
}

const char* GearTypeWord(calc::TGearType gear, Language language) {
  return Spell(gear == calc::gtSpur ? kSpur : kHelical, language);
}

std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language) {
  for (const calc::TGearType gear : {calc::gtSpur, calc::gtHelical}) {
    const char* name = GearTypeWord(gear, language);
    if (language == Language::English ? base::EqualsIgnoringAsciiCase(word, name) : word == name)
      return gear;
  }
  return std::nullopt;
}

const char* RotationDataName(calc::THobRotation rotation) {
  return kDataNames[rotation == calc::THobRotation::Clockwise ? kDataClockwise
                                                              : kDataAnticlockwise];
}

const char* FeedDataName(calc::TFeedDirection feed) {
  return kDataNames[feed == calc::TFeedDirection::Conventional ? kDataConventional : kDataClimb];
}

const char* FeedSignDataName(int sign) {
  return kDataNames[sign < 0 ? kDataMinus : kDataPlus];
}

std::string CuttingSequenceDataName(std::string_view from, std::string_view to) {
  return Sequence(kDataNames[kDataSequence], from, to);
}

WordTable AllWords() {
  return {kWords, kWordCount};
}

}  // namespace presentation
