#include "storage/interchange.h"

#include <gtest/gtest.h>

#include "storage/error.h"
#include "storage/tests/test_library.h"

namespace storage {
namespace {

TEST(Interchange, WrittenFileReadsBackTheSame) {
  Contents contents;
  Machine machine;
  machine.name = "5К324";
  machine.speedSteps = "80 100 125 160";
  machine.stamp = {"anna", "2026-01-02T03:04:05Z", 4};
  contents.machines.push_back(machine);
  Hob hob;
  hob.designation = "2510-4187 \"A\"";
  hob.toolLife = "1,5";
  contents.hobs.push_back(hob);
  contents.parts.push_back(test::SamplePart("Ш-1"));
  contents.parts.push_back(test::ManyParts(1)[0]);
  const Contents back = ReadInterchange(WriteInterchange(contents));
  ASSERT_EQ(back.machines.size(), 1u);
  EXPECT_EQ(back.machines[0].speedSteps, machine.speedSteps);
  EXPECT_EQ(back.machines[0].stamp.changedBy, "anna");
  ASSERT_EQ(back.hobs.size(), 1u);
  EXPECT_EQ(back.hobs[0].designation, hob.designation);
  EXPECT_EQ(back.hobs[0].toolLife, "1,5");
  ASSERT_EQ(back.parts.size(), 2u);
  const Part& part = back.parts[0];
  EXPECT_EQ(part.name, contents.parts[0].name);
  EXPECT_EQ(part.inputs, contents.parts[0].inputs);
  EXPECT_EQ(part.pieceTime, contents.parts[0].pieceTime);  // the same double
  EXPECT_EQ(part.signature.approvedBy, "Сидоров");
  EXPECT_FALSE(back.parts[1].pieceTime);
}

TEST(Interchange, RefusesWhatItCannotRead) {
  struct Case {
    const char* text;
    const char* record;
    size_t row;
    const char* field;
  };
  const Case cases[] = {
      {"designation;gear\n", "", 0, ""},
      {R"({"format":"something else","version":1})", "", 0, "format"},
      {R"({"format":"hobcalc-library","version":2})", "", 0, "version"},
      {R"({"format":"hobcalc-library"})", "", 0, "version"},
      {R"({"format":"hobcalc-library","version":1,"parts":{}})", "parts", 0, "parts"},
      {R"({"format":"hobcalc-library","version":1,"parts":[{"designation":"a"},{"name":5}]})",
       "part", 2, "name"},
      {R"({"format":"hobcalc-library","version":1,"parts":[{"inputs":{"teeth":40}}]})", "part", 1,
       "inputs.teeth"},
      {R"({"format":"hobcalc-library","version":1,"hobs":[1]})", "hob", 1, ""},
  };
  for (const Case& c : cases) {
    try {
      ReadInterchange(c.text);
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::BadInterchange) << c.text;
      EXPECT_EQ(e.record, c.record) << c.text;
      EXPECT_EQ(e.row, c.row) << c.text;
      EXPECT_EQ(e.field, c.field) << c.text;
    }
  }
}

TEST(Interchange, ToldApartFromCsvByContent) {
  EXPECT_TRUE(LooksLikeInterchange("\xEF\xBB\xBF \r\n\t{\"format\""));
  EXPECT_FALSE(LooksLikeInterchange("designation;gear;variant\n"));
  EXPECT_FALSE(LooksLikeInterchange("\"{designation\";gear\n"));
  EXPECT_FALSE(LooksLikeInterchange(""));
}

}  // namespace
}  // namespace storage
