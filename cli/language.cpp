/*
 * Picks the output language from a code or from the environment's locale variables.
 */
#include "cli/language.h"

namespace cli {

std::optional<presentation::Language> ParseLanguage(std::string_view name) {
  return presentation::LanguageOfCode(name);
}

presentation::Language EnvironmentLanguage(const std::function<const char*(const char*)>& lookup) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(variable);
    if (!value || !*value) continue;
    // Only the first two letters count, in lower case: "ru_RU.UTF-8" gives Russian, "en_US:ru"
    // English.
    return std::string_view(value).rfind("ru", 0) == 0 ? presentation::Language::Russian
                                                       : presentation::Language::English;
  }
  return presentation::Language::English;
}

}  // namespace cli
