#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "calc/calc.h"
#include "point_guard.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOBCALC_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOBCALC_LSAN 1
#endif
#endif
#ifdef HOBCALC_LSAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace calc;

namespace {

// Sets the locale variables for one case and puts the previous values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"})
      if (const char* v = std::getenv(name)) saved_[name] = v;
  }
  ~LocaleEnvironment() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) {
      auto it = saved_.find(name);
      if (it == saved_.end())
        unsetenv(name);
      else
        setenv(name, it->second.c_str(), 1);
    }
  }
  void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  std::map<std::string, std::string> saved_;
};

bool Loads(const std::string& name) {
  locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!loc) return false;
  freelocale(loc);
  return true;
}

// The named locales that the machine does not have are compiled from the glibc sources of
// the locales package into a private directory, used through LOCPATH.
class CompiledLocales {
 public:
  ~CompiledLocales() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // The LOCPATH that makes the locale load ("" for the system's own), or nothing.
  std::optional<std::string> Provide(const std::string& name) {
    auto known = provided_.find(name);
    if (known != provided_.end()) return known->second;
    return provided_[name] = Build(name);
  }

 private:
  std::optional<std::string> Build(const std::string& name) {
    if (Loads(name)) return std::string();
    if (dir_.empty()) {
      std::string templ = (std::filesystem::temp_directory_path() / "hobcalc-locale-XXXXXX");
      if (!mkdtemp(templ.data())) return std::nullopt;
      dir_ = templ;
    }
    const std::string source = name.substr(0, name.find('.'));
    const std::string command =
        "localedef -i " + source + " -f UTF-8 " + dir_ + "/" + name + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    LocaleEnvironment env;
    env.Set("LOCPATH", dir_.c_str());
    if (!Loads(name)) return std::nullopt;
    return dir_;
  }

  std::string dir_;
  std::map<std::string, std::optional<std::string>> provided_;
};

// glibc's newlocale does not free its copy of LOCPATH; only these tests set LOCPATH.
class IgnoreLocpathLeak {
 public:
#ifdef HOBCALC_LSAN
  IgnoreLocpathLeak() {
    __lsan_disable();
  }
  ~IgnoreLocpathLeak() {
    __lsan_enable();
  }
#endif
};

char Load() {
  PointGuard marker('#');  // LoadDecimalPoint must set it, whatever it was
  LoadDecimalPoint();
  return DecimalPoint;
}

}  // namespace

// The C and POSIX locales and a locale that cannot be loaded give '.'.
TEST(LoadDecimalPoint, BuiltInAndMissingLocales) {
  struct Row {
    const char *lc_all, *lc_numeric, *lang;
  };
  const Row rows[] = {{"C", nullptr, nullptr},
                      {"POSIX", nullptr, nullptr},
                      {nullptr, nullptr, nullptr},
                      {nullptr, "C", "POSIX"},
                      {"xx_XX.no-such-locale", nullptr, nullptr},
                      {nullptr, "xx_XX.no-such-locale", nullptr}};
  for (const Row& row : rows) {
    LocaleEnvironment env;
    env.Set("LC_ALL", row.lc_all);
    env.Set("LC_NUMERIC", row.lc_numeric);
    env.Set("LANG", row.lang);
    EXPECT_EQ(Load(), '.') << (row.lc_all ? row.lc_all : "-") << " "
                           << (row.lc_numeric ? row.lc_numeric : "-");
  }
}

// Real regional settings: the separator of LC_NUMERIC as LC_ALL, LC_NUMERIC and LANG select
// it; a separator longer than one byte falls back to '.'; the process's locale is untouched.
TEST(LoadDecimalPoint, RegionalLocales) {
  [[maybe_unused]] IgnoreLocpathLeak ignore;
  CompiledLocales compiled;
  struct Row {
    const char *lc_all, *lc_numeric, *lang, *needs;
    char expected;
  };
  const Row rows[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, "ru_RU.UTF-8", ','},
      {"de_DE.UTF-8", nullptr, nullptr, "de_DE.UTF-8", ','},
      {nullptr, "de_DE.UTF-8", "C", "de_DE.UTF-8", ','},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8", ','},
      {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", '.'},
      {nullptr, "C", "ru_RU.UTF-8", "ru_RU.UTF-8", '.'},
      {"ps_AF.UTF-8", nullptr, nullptr, "ps_AF.UTF-8", '.'},  // U+066B, two bytes
  };
  const std::string global_before = std::setlocale(LC_ALL, nullptr);
  std::string missing;
  for (const Row& row : rows) {
    const std::optional<std::string> locpath = compiled.Provide(row.needs);
    if (!locpath) {
      if (missing.find(row.needs) == std::string::npos) missing += std::string(" ") + row.needs;
      continue;
    }
    LocaleEnvironment env;
    env.Set("LC_ALL", row.lc_all);
    env.Set("LC_NUMERIC", row.lc_numeric);
    env.Set("LANG", row.lang);
    if (!locpath->empty()) env.Set("LOCPATH", locpath->c_str());
    EXPECT_EQ(Load(), row.expected)
        << (row.lc_all ? row.lc_all : "-") << " " << (row.lc_numeric ? row.lc_numeric : "-") << " "
        << (row.lang ? row.lang : "-");
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), global_before);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  if (!missing.empty())
    GTEST_SKIP() << "locales neither installed nor buildable with localedef (package "
                    "'locales'):"
                 << missing;
}
