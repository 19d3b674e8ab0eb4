// The languages the program speaks.
#pragma once

#include <optional>
#include <string_view>

namespace presentation {

enum class Language { Russian, English };

// The language a command line or the page names: "ru" or "en"; any other code names none.
inline std::optional<Language> LanguageOfCode(std::string_view code) {
  if (code == "ru") return Language::Russian;
  if (code == "en") return Language::English;
  return std::nullopt;
}

}  // namespace presentation
