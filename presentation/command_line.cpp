#include "presentation/command_line.h"

#include "presentation/catalogue.h"
#include "presentation/words.h"

namespace presentation {

namespace {

std::string Unit(TextId id, Language language) {
  return std::string(" ") + Text(id, language);
}

}  // namespace

CommandLineWords::CommandLineWords(bool data)
    : data_(data),
      // The data formats' units are the windows' Russian ones.
      length_(Unit(TextId::UnitMillimetres, data ? Language::Russian : Language::English)),
      time_(Unit(TextId::UnitMinutes, data ? Language::Russian : Language::English)) {}

const CommandLineWords& CommandLineWords::Data() {
  static const CommandLineWords words(true);
  return words;
}

const CommandLineWords& CommandLineWords::Output(Language language) {
  if (language == Language::Russian) return Data();
  static const CommandLineWords words(false);
  return words;
}

// The symbols and the agreement are the same in both languages.
std::string_view CommandLineWords::StrokeLabel() const {
  return "L = ";
}

std::string_view CommandLineWords::TimeLabel() const {
  return "T_o = ";
}

std::string_view CommandLineWords::Agreement(bool agrees) const {
  return agrees ? "yes" : "no";
}

const char* CommandLineWords::Rotation(calc::THobRotation rotation) const {
  return RotationWord(rotation, Language::English, data_ ? Spelling::Data : Spelling::Shown);
}

const char* CommandLineWords::Feed(calc::TFeedDirection feed) const {
  return FeedWord(feed, Language::English);
}

const char* CommandLineWords::FeedSign(int sign) const {
  return FeedSignWord(sign, Language::English);
}

std::string CommandLineWords::Sequence(std::string_view from, std::string_view to) const {
  return CuttingSequence(from, to, Language::English);
}

}  // namespace presentation
