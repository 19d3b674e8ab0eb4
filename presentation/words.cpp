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

// Russian, hobcalc-cli's English, the page's English.
constexpr WordRow kWords[kWordCount] = {
    {"по часовой стрелке", "clockwise", "clockwise"},
    {"против часовой стрелки", "anticlockwise", "counterclockwise"},
    {"встречная", "conventional", "conventional"},
    {"попутная", "climb", "climb"},
    {"\u2212S", "-", "\u2212S"},
    {"+S", "+", "+S"},
    {"правое", "right", "right-hand"},
    {"левое", "left", "left-hand"},
    {"от %1 по %2", "%1 to %2", "%1 to %2"},
    {"L_in", "L_in", "L_in"},
    {"L_out", "L_out", "L_out"},
    {"Прямозубое колесо", "spur", "Spur gear"},
    {"Косозубое колесо", "helical", "Helical gear"},
};

const char* Spell(Word word, Language language) {
  return language == Language::Russian ? kWords[word].Russian : kWords[word].English;
}

const char* SpellShown(Word word, Language language) {
  return language == Language::Russian ? kWords[word].Russian : kWords[word].ShownEnglish;
}

std::string Filled(const char* pattern, std::string_view first, std::string_view second) {
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      text += *++p == '1' ? first : second;
    } else {
      text += *p;
    }
  }
  return text;
}

// A hand with its sign: "+1, правое", "−1, левое".
std::string ShownHand(int hand, Language language) {
  return std::string(hand > 0 ? "+1, " : "\u22121, ") +
         SpellShown(hand > 0 ? kRight : kLeft, language);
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
  return Filled(Spell(kSequence, language), from, to);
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

ShownSetup ShowSetup(const calc::TVariantInfo& variant, Language language) {
  ShownSetup setup;
  setup.Rotation = SpellShown(
      variant.Rotation == calc::THobRotation::Clockwise ? kClockwise : kAnticlockwise, language);
  setup.Feed = SpellShown(
      variant.Feed == calc::TFeedDirection::Conventional ? kConventional : kClimb, language);
  setup.Feed += ", ";
  setup.Feed += SpellShown(variant.FeedSign < 0 ? kMinusS : kPlusS, language);
  setup.K0 = ShownHand(variant.K0, language);
  setup.K1 = ShownHand(variant.K1, language);
  setup.Cut = Filled(SpellShown(kSequence, language), variant.CutFrom, variant.CutTo);
  setup.Los = LosVectorWord(variant.Los);
  return setup;
}

const char* ShownGearTypeWord(calc::TGearType gear, Language language) {
  return SpellShown(gear == calc::gtSpur ? kSpur : kHelical, language);
}

WordTable AllWords() {
  return {kWords, kWordCount};
}

}  // namespace presentation
