#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/words.h"

using presentation::Language;

// The set-up of two mirror variants and of one of the other rotation, in both languages as the
// windows and hobcalc-cli have written them.
TEST(Words, SetupOfVariants) {
  const struct {
    int32_t variant;
    Language language;
    const char *rotation, *feed, *sign, *k0, *k1, *sequence, *los;
  } rows[] = {
      {1, Language::Russian, "по часовой стрелке", "встречная", "\u2212S", "правое", "правое",
       "от -A по +B", "L_out"},
      {4, Language::English, "clockwise", "conventional", "-", "left", "left", "+A to -B", "L_out"},
      {66, Language::Russian, "против часовой стрелки", "попутная", "\u2212S", "правое", "левое",
       "от +G по -H", "L_in"},
      {5, Language::English, "clockwise", "climb", "+", "right", "right", "-E to +F", "L_in"},
      {11, Language::English, "counterclockwise", "conventional", "+", "right", "right", "+A to -B",
       "L_in"},
  };
  for (const auto& row : rows) {
    const calc::TVariantInfo& v = *calc::FindVariantInfo(row.variant);
    SCOPED_TRACE(row.variant);
    EXPECT_STREQ(presentation::RotationWord(v.Rotation, row.language), row.rotation);
    EXPECT_STREQ(presentation::FeedWord(v.Feed, row.language), row.feed);
    EXPECT_STREQ(presentation::FeedSignWord(v.FeedSign, row.language), row.sign);
    EXPECT_STREQ(presentation::HandWord(v.K0, row.language), row.k0);
    EXPECT_STREQ(presentation::HandWord(v.K1, row.language), row.k1);
    EXPECT_EQ(presentation::CuttingSequence(v.CutFrom, v.CutTo, row.language), row.sequence);
    EXPECT_STREQ(presentation::LosVectorWord(v.Los), row.los);
  }
}

// hobcalc-cli's data formats keep the names they have always written, "anticlockwise" too.
TEST(Words, DataNames) {
  const struct {
    int32_t variant;
    const char *rotation, *feed, *sign, *sequence;
  } rows[] = {
      {1, "clockwise", "conventional", "-", "-A to +B"},
      {5, "clockwise", "climb", "+", "-E to +F"},
      {11, "anticlockwise", "conventional", "+", "+A to -B"},
      {88, "anticlockwise", "climb", "-", "-E to +F"},
  };
  for (const auto& row : rows) {
    const calc::TVariantInfo& v = *calc::FindVariantInfo(row.variant);
    SCOPED_TRACE(row.variant);
    EXPECT_STREQ(presentation::RotationDataName(v.Rotation), row.rotation);
    EXPECT_STREQ(presentation::FeedDataName(v.Feed), row.feed);
    EXPECT_STREQ(presentation::FeedSignDataName(v.FeedSign), row.sign);
    EXPECT_EQ(presentation::CuttingSequenceDataName(v.CutFrom, v.CutTo), row.sequence);
  }
}

TEST(Words, GearTypes) {
  EXPECT_STREQ(presentation::GearTypeWord(calc::gtSpur, Language::Russian), "Прямозубое колесо");
  EXPECT_STREQ(presentation::GearTypeWord(calc::gtHelical, Language::English), "helical");
  const struct {
    const char* word;
    Language language;
    std::optional<calc::TGearType> gear;
  } rows[] = {
      {"spur", Language::English, calc::gtSpur},
      {"HeLiCaL", Language::English, calc::gtHelical},
      {"helical ", Language::English, std::nullopt},
      {"spurs", Language::English, std::nullopt},
      {"Косозубое колесо", Language::Russian, calc::gtHelical},
      {"helical", Language::Russian, std::nullopt},
      {"", Language::English, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(presentation::GearTypeFromWord(row.word, row.language), row.gear) << row.word;
}

namespace {

// The contents of the string literals of a C++ source, comments and character literals left
// out.
std::vector<std::string> StringLiterals(const std::string& s) {
  std::vector<std::string> literals;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i != std::string::npos) i += 2;
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"') {  // R"delim(...)delim"
      const size_t open = s.find('(', i + 2);
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t end = s.find(close, open);
      literals.push_back(s.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (s[i] == '"' || (s[i] == '\'' && !(i > 0 && std::isxdigit(s[i - 1])))) {
      const char quote = s[i];
      std::string text;
      for (++i; i < s.size() && s[i] != quote; ++i) {
        if (s[i] == '\\') text += s[i++];
        text += s[i];
      }
      ++i;
      if (quote == '"') literals.push_back(text);
    } else {
      ++i;
    }
    if (i == std::string::npos) break;
  }
  return literals;
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The runs of ASCII letters of a text.
std::vector<std::string> AsciiWords(const std::string& text) {
  std::vector<std::string> runs;
  std::string run;
  for (const char c : text + ' ') {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      run += c;
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  return runs;
}

// Whether a literal spells the word. A Russian word or a sequence's pattern counts anywhere in
// it. An English word counts as a whole word, where it is one of the table's own ("L_in")
// or where the literal says nothing else: "spur or helical" spells gear names, "0 if left
// out" is English prose.
bool Spells(const std::string& literal, const std::string& word, const std::set<std::string>& all) {
  const bool ascii = std::all_of(word.begin(), word.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii || word.find('%') != std::string::npos) return literal.find(word) != std::string::npos;
  bool whole = false;
  for (size_t at = literal.find(word); at != std::string::npos; at = literal.find(word, at + 1)) {
    const size_t end = at + word.size();
    whole |= (at == 0 || !IsWordChar(literal[at - 1])) &&
             (end == literal.size() || !IsWordChar(literal[end]));
  }
  if (!whole) return false;
  if (word.find('_') != std::string::npos) return true;
  for (const std::string& other : AsciiWords(literal))
    if (other.size() >= 3 && !all.count(other)) return false;
  return true;
}

// A sign such as "+S" or "−S" is no word to look for: a word has three letters or more.
bool IsWord(const std::string& text) {
  int letters = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    letters += std::isalpha(u) || u == 0xD0 || u == 0xD1;  // Cyrillic letters lead with these
  }
  return letters >= 3;
}

}  // namespace

// No source but the presentation library's table spells a set-up word. Tests may: they state the
// texts they expect.
TEST(Words, SpelledOnlyInTheTable) {
  namespace fs = std::filesystem;
  const fs::path root = HOBCALC_SOURCE_DIR;
  std::set<std::string> words;
  const presentation::WordTable table = presentation::AllWords();
  for (size_t i = 0; i < table.Count; ++i)
    for (const char* text : {table.Rows[i].Russian, table.Rows[i].English})
      if (IsWord(text)) words.insert(text);
  ASSERT_GE(words.size(), 15u);  // every word but the signs

  const std::set<std::string> extensions = {".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".inl"};
  for (const char* folder : {"calc", "cli", "ui", "charts", "drawing", "presentation", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = fs::relative(entry.path(), root).generic_string();
      if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string()) ||
          path.find("/tests/") != std::string::npos || path == "presentation/words.cpp")
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (const std::string& literal : StringLiterals(text.str()))
        for (const std::string& word : words)
          if (Spells(literal, word, words)) ADD_FAILURE() << path << " spells «" << word << "»";
    }
  }
}
