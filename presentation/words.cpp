// The one place where the set-up words are spelled.
#include "presentation/words.h"

#include "base/ascii.h"

namespace presentation {

namespace {

// Indexes into kWords, so the order here must be the order of the rows there. kWordCount stays
// last because it sizes that array; a word added here without its row would leave null pointers at
// the end of the table, and the compiler would accept it.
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

// Russian, English as data, English as shown.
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

// The spelling matters for English only; a Russian word is the same for both.
const char* Spell(Word word, Language language, Spelling spelling = Spelling::Data) {
  if (language == Language::Russian) return kWords[word].Russian;
  return spelling == Spelling::Data ? kWords[word].English : kWords[word].EnglishShown;
}

}  // namespace

const char* RotationWord(calc::THobRotation rotation, Language language, Spelling spelling) {
  return Spell(rotation == calc::THobRotation::Clockwise ? kClockwise : kAnticlockwise, language,
               spelling);
}

const char* FeedWord(calc::TFeedDirection feed, Language language, Spelling spelling) {
  return Spell(feed == calc::TFeedDirection::Conventional ? kConventional : kClimb, language,
               spelling);
}

// Only a negative sign gives the minus, so 0 reads as plus; HandWord tests the other way round and
// takes 0 as left.
const char* FeedSignWord(int sign, Language language, Spelling spelling) {
  return Spell(sign < 0 ? kMinusS : kPlusS, language, spelling);
}

const char* HandWord(int hand, Language language, Spelling spelling) {
  return Spell(hand > 0 ? kRight : kLeft, language, spelling);
}

std::string SignedHandWord(int hand, Language language) {
  // The same test as in HandWord, so the figure and the word cannot disagree.
  return (hand > 0 ? "+1, " : "\u22121, ") + std::string(HandWord(hand, language, Spelling::Shown));
}

// Fills the language's pattern with the two teeth: "%1 to %2" with "-A" and "+B" gives "-A to +B".
// The teeth are copied as given, signs included.
std::string CuttingSequence(std::string_view from, std::string_view to, Language language) {
  std::string text;
  for (const char* p = Spell(kSequence, language); *p; ++p) {
    // At the last character p[1] is the terminating zero, so looking one ahead stays inside the
    // string.
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      // The increment steps onto the digit and the loop's own step then passes it, so neither "%"
      // nor the digit is copied.
      text += *++p == '1' ? from : to;
    } else {
      text += *p;
    }
  }
  return text;
}

// Only a leading ASCII minus is replaced; an empty text comes back empty.
std::string WithMinusSign(std::string_view tooth) {
  if (!tooth.empty() && tooth.front() == '-') return "\u2212" + std::string(tooth.substr(1));
  return std::string(tooth);
}

const char* LosVectorWord(calc::TLosVector los) {
  // Either language would do, as both rows hold the same text in every spelling.
  return Spell(los == calc::TLosVector::In ? kLosIn : kLosOut, Language::English);
}

const char* GearTypeWord(calc::TGearType gear, Language language, Spelling spelling) {
  return Spell(gear == calc::gtSpur ? kSpur : kHelical, language, spelling);
}

std::optional<calc::TGearType> GearTypeFromWord(std::string_view word, Language language) {
  for (const calc::TGearType gear : {calc::gtSpur, calc::gtHelical}) {
    // Compared in the data spelling, so in English "Spur" is accepted and "Spur gear" is not.
    // Russian has to match byte for byte, capital letter included.
    const char* name = GearTypeWord(gear, language);
    if (language == Language::English ? base::EqualsIgnoringAsciiCase(word, name) : word == name)
      return gear;
  }
  return std::nullopt;
}

ShownSetup ShowSetup(const calc::TVariantInfo& variant, Language language) {
  ShownSetup setup;
  setup.Rotation = RotationWord(variant.Rotation, language, Spelling::Shown);
  setup.Feed = std::string(FeedWord(variant.Feed, language, Spelling::Shown)) + ", " +
               FeedSignWord(variant.FeedSign, language, Spelling::Shown);
  setup.K0 = SignedHandWord(variant.K0, language);
  setup.K1 = SignedHandWord(variant.K1, language);
  setup.Cut = CuttingSequence(variant.CutFrom, variant.CutTo, language);
  // Here the teeth's signs are changed before the pattern is filled, so "-A" and "+B" give "−A to
  // +B" beside the "-A to +B" of Cut.
  setup.SignedCut =
      CuttingSequence(WithMinusSign(variant.CutFrom), WithMinusSign(variant.CutTo), language);
  setup.Los = LosVectorWord(variant.Los);
  return setup;
}

WordTable AllWords() {
  // Points into the constant table, so the caller frees nothing.
  return {kWords, kWordCount};
}

}  // namespace presentation
