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
  // The windows' forms where their English differs from the command line's data words.
  kCounterclockwise,
  kSpurGear,
  kHelicalGear,
  kWordCount
};

// Russian, English.
constexpr WordRow kWords[kWordCount] = {
    {"по часовой стрелке", "clockwise"},
    {"против часовой стрелки", "anticlockwise"},
    {"встречная", "conventional"},
    {"попутная", "climb"},
    {"\u2212S", "-"},
    {"+S", "+"},
    {"правое", "right-hand"},
    {"левое", "left-hand"},
    {"от %1 по %2", "%1 to %2"},
    {"L_in", "L_in"},
    {"L_out", "L_out"},
    {"Прямозубое колесо", "spur"},
    {"Косозубое колесо", "helical"},
    {"против часовой стрелки", "counterclockwise"},
    {"Прямозубое колесо", "Spur gear"},
    {"Косозубое колесо", "Helical gear"},
};

const char* Spell(Word word, Language language) {
  return language == Language::Russian ? kWords[word].Russian : kWords[word].English;
}

}  // namespace

const char* RotationWord(calc::THobRotation rotation, Language language) {
  return Spell(rotation == calc::THobRotation::Clockwise ? kClockwise : kAnticlockwise, language);
}

const char* RotationText(calc::THobRotation rotation, Language language) {
  return Spell(rotation == calc::THobRotation::Clockwise ? kClockwise : kCounterclockwise,
               language);
}

const char* FeedWord(calc::TFeedDirection feed, Language language) {
  return Spell(feed == calc::TFeedDirection::Conventional ? kConventional : kClimb, language);
}

const char* FeedSignWord(int sign, Language language) {
  return Spell(sign < 0 ? kMinusS : kPlusS, language);
}

const char* SignOfS(int sign) {
  return Spell(sign < 0 ? kMinusS : kPlusS, Language::Russian);
}

const char* HandWord(int hand, Language language) {
  return Spell(hand > 0 ? kRight : kLeft, language);
}

std::string CuttingSequence(std::string_view from, std::string_view to, Language language) {
  std::string text;
  for (const char* p = Spell(kSequence, language); *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      text += *++p == '1' ? from : to;
    } else {
      text += *p;
    }
  }
  return text;
}

const char* LosVectorWord(calc::TLosVector los) {
  return Spell(los == calc::TLosVector::In ? kLosIn : kLosOut, Language::English);
}

const char* GearTypeWord(calc::TGearType gear, Language language) {
  return Spell(gear == calc::gtSpur ? kSpur : kHelical, language);
}

const char* GearTypeName(calc::TGearType gear, Language language) {
  return Spell(gear == calc::gtSpur ? kSpurGear : kHelicalGear, language);
}

std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language) {
  for (const calc::TGearType gear : {calc::gtSpur, calc::gtHelical}) {
    const char* name = GearTypeWord(gear, language);
    if (language == Language::English ? base::EqualsIgnoringAsciiCase(word, name) : word == name)
      return gear;
  }
  return std::nullopt;
}

WordTable AllWords() {
  return {kWords, kWordCount};
}

}  // namespace presentation
