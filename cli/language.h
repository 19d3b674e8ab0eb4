// The language of hobcalc-cli's human-readable output (one calculation, the aligned text of
// --all and --sweep). Its messages, help and data formats are the same in every language.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "presentation/language.h"

namespace cli {

// --lang's value: "ru" or "en".
std::optional<presentation::Language> ParseLanguage(std::string_view name);
// "ru|en", as the help and the usage error name the values.
inline constexpr const char* kLanguageNames = "ru|en";

// The language of the environment: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides, Russian when its value starts with "ru", English for any other
// value and when none is set. lookup reads a variable, as std::getenv does.
presentation::Language EnvironmentLanguage(const std::function<const char*(const char*)>& lookup);

}  // namespace cli
