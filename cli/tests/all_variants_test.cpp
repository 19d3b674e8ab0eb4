#include "cli/all_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "calc/calc.h"
#include "run_program.h"

namespace {

std::vector<std::string> AllArgs(const char* gear, const char* z, const char* b, const char* m,
                                 const char* s, const char* format) {
  return {"--all",    "--gear", gear,       "--teeth", z,
          "--helix",  b,        "--module", m,         std::string("--feed=") + s,
          "--format", format};
}

}  // namespace

// The JSON has every variant in the offered order, each with the window's text or the fault,
// exactly one marked shortest, and the helical set-up.
TEST(AllVariants, JsonMarksTheShortest) {
  calc::DecimalPoint = '.';
  for (const char* z : {"40", "0"}) {
    const ProgramRun run = RunProgram(AllArgs("helical", z, "15", "3", "-1.5", "json"));
    EXPECT_EQ(run.status, std::string(z) == "0" ? 1 : 0) << run.err;  // 55 and 88 divide by z
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    const calc::TAllVariants all =
        calc::CalcAllVariants(calc::gtHelical, calc::ConvertInputs(z, "15", "3", "-1.5"));
    ASSERT_EQ(doc["variants"].size(), calc::HelicalVariants.size());
    EXPECT_EQ(doc["shortest"], all.Rows[all.Shortest].VariantNo);
    int marked = 0;
    for (size_t i = 0; i < all.Rows.size(); ++i) {
      const nlohmann::json& row = doc["variants"][i];
      const std::string variant = std::to_string(calc::HelicalVariants[i]);
      EXPECT_EQ(row["variant"], calc::HelicalVariants[i]);
      try {
        EXPECT_EQ(row["los"], calc::RunCalculation(1, z, "15", "3", "-1.5", variant).Text);
        EXPECT_TRUE(row["error"].is_null());
      } catch (const calc::EMathError& fault) {
        EXPECT_TRUE(row["los"].is_null());
        EXPECT_EQ(row["error"], fault.what());
      }
      if (row["shortest"] == true) {
        ++marked;
        EXPECT_EQ(static_cast<int>(i), all.Shortest);
      }
    }
    EXPECT_EQ(marked, 1);
  }
  const nlohmann::json six = nlohmann::json::parse(
      RunProgram(AllArgs("helical", "40", "15", "3", "2", "json")).out)["variants"][5];
  EXPECT_EQ(six["variant"], 6);
  EXPECT_EQ(six["rotation"], "clockwise");
  EXPECT_EQ(six["feed"], "climb");
  EXPECT_EQ(six["feed_sign"], "+");
  EXPECT_EQ(six["k0"], 1);
  EXPECT_EQ(six["k1"], -1);
  EXPECT_EQ(six["sequence"], "-G to +H");
  EXPECT_EQ(six["los_is"], "L_out");
}

TEST(AllVariants, DelimitedAndTextForms) {
  const ProgramRun csv = RunProgram(AllArgs("spur", "0", "0", "4", "1", "csv"));
  EXPECT_EQ(csv.status, 1);  // 11 and 22 divide by z
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "variant,los,error,shortest");
  EXPECT_NE(csv.out.find("\n11,,Floating point division by zero,\n"), std::string::npos);
  const calc::TAllVariants all =
      calc::CalcAllVariants(calc::gtSpur, calc::ConvertInputs("0", "0", "4", "1"));
  const calc::TVariantOutcome& best = all.Rows[all.Shortest];
  EXPECT_NE(csv.out.find("\n" + std::to_string(best.VariantNo) + "," + best.Text + ",,*\n"),
            std::string::npos)
      << csv.out;
  const ProgramRun text = RunProgram(AllArgs("spur", "30", "0", "4", "1", "text"));
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '*'), 1);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 9);
  // Inputs are converted once; an unusable one ends the command before any table.
  const ProgramRun bad = RunProgram(AllArgs("spur", "30", "0", "4", "1.5.", "json"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "hobcalc-cli: --feed: '1.5.' is not a number with the decimal separator '.'\n");
  EXPECT_EQ(RunProgram(AllArgs("spur", "30", "0", "4", "1e400", "csv")).err,
            "hobcalc-cli: Floating point overflow\n");
}
