#include "presentation/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "presentation/tests/cyrillic.h"
#include "presentation/time_inputs.h"
#include "presentation/words.h"

using presentation::Language;

namespace {

bool IsAscii(const char* text) {
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

}  // namespace

TEST(Catalogue, CyrillicIsFound) {
  EXPECT_EQ(FirstCyrillic("Face width b"), 0u);
  EXPECT_EQ(FirstCyrillic("n₀ = 1000·v/(π·dₐ₀), “,”"), 0u);
  EXPECT_EQ(FirstCyrillic("Overtravel Lп"), U'п');
  EXPECT_EQ(FirstCyrillic("\xD0"), U'\uFFFD');
}

// Every id has its text in both languages, and no English text holds a Cyrillic character:
// the catalogue's and the set-up words'.
TEST(Catalogue, EveryIdInBothLanguages) {
  const presentation::CatalogueRows all = presentation::AllTexts();
  ASSERT_EQ(all.Count, static_cast<size_t>(presentation::TextId::Count));
  for (size_t i = 0; i < all.Count; ++i) {
    const presentation::CatalogueRow& row = all.Rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<size_t>(row.Id), i);
    ASSERT_NE(row.Russian, nullptr);
    ASSERT_NE(row.English, nullptr);
    EXPECT_GT(std::strlen(row.Russian), 0u);
    EXPECT_GT(std::strlen(row.English), 0u);
    const auto id = static_cast<presentation::TextId>(i);
    EXPECT_EQ(presentation::Text(id, Language::Russian), row.Russian);
    EXPECT_EQ(presentation::Text(id, Language::English), row.English);
    EXPECT_EQ(FirstCyrillic(row.English), 0u) << row.English;
    // The values' places are the same in both.
    for (const char* place : {"%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9"})
      EXPECT_EQ(std::strstr(row.Russian, place) != nullptr,
                std::strstr(row.English, place) != nullptr)
          << row.Russian << " " << place;
  }
  const presentation::WordTable words = presentation::AllWords();
  for (size_t i = 0; i < words.Count; ++i) {
    EXPECT_GT(std::strlen(words.Rows[i].Russian), 0u) << i;
    for (const char* english : {words.Rows[i].English, words.Rows[i].EnglishShown}) {
      EXPECT_GT(std::strlen(english), 0u) << i;
      EXPECT_EQ(FirstCyrillic(english), 0u) << english;
    }
  }
}

// One description per input of the calculation, in its order: a caption with one access key
// in each language, a unit for every input but the number of starts, and names the command
// line, the batch file and the page can take, each given once.
TEST(Catalogue, TimeInputsDescribedOnce) {
  std::set<std::string> names;
  size_t i = 0;
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs()) {
    SCOPED_TRACE(input.Column);
    ASSERT_LT(i, calc::kTimeInputCount);
    EXPECT_EQ(input.Field, calc::kTimeInputFields[i++].Field);
    EXPECT_EQ(presentation::FindTimeInput(input.Field), &input);
    for (const Language language : {Language::Russian, Language::English}) {
      const std::string label = presentation::TimeFieldLabel(input.Field, language);
      EXPECT_EQ(std::count(label.begin(), label.end(), '&'), 1) << label;
      EXPECT_EQ(label.find('&'), label.rfind('&'));
      EXPECT_EQ(presentation::TimeFieldCaption(input.Field, language).find('&'), std::string::npos);
      EXPECT_EQ(std::strlen(presentation::TimeFieldUnit(input.Field, language)) > 0,
                input.Field != calc::TTimeField::Starts);
    }
    EXPECT_EQ(std::string(input.Option).rfind("--", 0), 0u);
    for (const char* name : {input.Option, input.OptionValue, input.Column, input.PageKey}) {
      EXPECT_TRUE(IsAscii(name)) << name;
      EXPECT_GT(std::strlen(name), 0u);
    }
    EXPECT_TRUE(names.insert(input.Option).second);
    EXPECT_TRUE(names.insert(input.Column).second);
    EXPECT_TRUE(names.insert(std::string("page:") + input.PageKey).second);
  }
  EXPECT_EQ(i, calc::kTimeInputCount);
  EXPECT_EQ(presentation::FindTimeInput(calc::TTimeField::Teeth), nullptr);
  EXPECT_EQ(presentation::TimeFieldCaption(calc::TTimeField::Teeth, Language::Russian),
            "Число зубьев z");
  EXPECT_EQ(presentation::TimeFieldCaption(calc::TTimeField::Feed, Language::English),
            "Axial feed S");
}

// Values go into their places in their order, each once; a place without a value stays.
TEST(Catalogue, TextWithValues) {
  using presentation::TextId;
  EXPECT_EQ(presentation::TextWith(TextId::InputsCaption, Language::English,
                                   {"Spur gear", "30", "0", "4", "-2"}),
            "Spur gear: z = 30, β1 = 0°, m = 4 mm, S = -2 mm/rev");
  EXPECT_EQ(presentation::TextWith(TextId::SignNoteOfVariant, Language::Russian, {"%2", "x"}),
            "Вариант %2: x");
  EXPECT_EQ(presentation::TextWith(TextId::SignNoteOfVariant, Language::English, {"5"}),
            "Variant 5: %2");
}
