#include "cli/all_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "calc/calc.h"
#include "run_program.h"

namespace {

using Env = std::map<std::string, std::string>;

std::vector<std::string> AllArgs(const char* gear, const char* z, const char* b, const char* m,
                                 const char* s, const char* format) {
  return {"--all",    "--gear", gear,       "--teeth", z,
          "--helix",  b,        "--module", m,         std::string("--feed=") + s,
          "--format", format};
}

}  // namespace

// The JSON has every variant in the offered order, each with the window's text or the fault,
// the rows the calculation marks shortest marked, and the helical set-up.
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
      EXPECT_EQ(row["shortest"], all.Rows[i].Shortest);
      EXPECT_EQ(row["feed_sign_matches"], all.Rows[i].FeedSignMatches);
      marked += row["shortest"] == true;
    }
    EXPECT_GE(marked, 1);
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
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "variant,los,error,shortest,feed_sign_matches");
  EXPECT_NE(csv.out.find("\n11,,Floating point division by zero,,true\n"), std::string::npos);
  const calc::TAllVariants all =
      calc::CalcAllVariants(calc::gtSpur, calc::ConvertInputs("0", "0", "4", "1"));
  const calc::TVariantOutcome& best = all.Rows[all.Shortest];
  EXPECT_NE(csv.out.find("\n" + std::to_string(best.VariantNo) + "," + best.Text + ",,*,true\n"),
            std::string::npos)
      << csv.out;
  const ProgramRun text = RunProgram(AllArgs("spur", "30", "0", "4", "1", "text"));
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '*'), 2);  // 3 and 4 tie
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

// The shortest is judged among the variants whose feed direction agrees with the sign of S, and
// every tie is marked: with S = -2 the climb variants 6 and 7 (S positive) are shorter but not
// marked, and the pair 1, 4 ties. For S = 0 every variant is compared.
TEST(AllVariants, ShortestAmongMatchingSignsWithEveryTie) {
  auto marked = [](const std::string& out, const char* column) {
    std::set<int> variants;
    const nlohmann::json doc = nlohmann::json::parse(out);
    for (const nlohmann::json& row : doc["variants"])
      if (row[column] == (std::string(column) == "shortest"))
        variants.insert(row["variant"].get<int>());
    return variants;
  };
  const ProgramRun minus = RunProgram(AllArgs("helical", "40", "15", "3", "-2", "json"));
  EXPECT_EQ(marked(minus.out, "shortest"), (std::set<int>{1, 4}));
  EXPECT_EQ(marked(minus.out, "feed_sign_matches"), (std::set<int>{5, 6, 7, 8, 11, 22, 33, 44}));
  const ProgramRun zero = RunProgram(AllArgs("helical", "40", "15", "3", "-0", "json"));
  EXPECT_EQ(marked(zero.out, "feed_sign_matches"), (std::set<int>{}));
  EXPECT_EQ(marked(RunProgram(AllArgs("spur", "30", "0", "4", "-2", "json")).out, "shortest"),
            (std::set<int>{3, 4}));
  // Aligned text marks both ties and says which signs disagree.
  const ProgramRun text = RunProgram(AllArgs("helical", "40", "15", "3", "-2", "text"));
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '*'), 2);
  EXPECT_NE(text.out.find("feed_sign_matches"), std::string::npos);
}

// The aligned text holds the CSV's cells under the JSON keys, the fault in the los column and
// the agreement as yes or no: in Russian the very texts, in English with the units " mm" and
// " min" and the hob turning "counterclockwise" (the data formats keep "anticlockwise").
TEST(AllVariants, TextFormInEitherLanguage) {
  const struct {
    const char *gear, *z, *b, *m, *s;
    bool timed;
  } cases[] = {
      {"helical", "40", "15", "3", "-2", true},
      {"helical", "0", "15", "3", "-1.5", false},  // 55 and 88 divide by z
      {"spur", "30", "0", "4", "1", true},
  };
  auto split = [](const std::string& text, char by) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) {
      rows.emplace_back();
      std::stringstream cells(line);
      for (std::string cell; std::getline(cells, cell, by);) rows.back().push_back(cell);
      if (!line.empty() && line.back() == by) rows.back().emplace_back();
    }
    return rows;
  };
  // The aligned column's key and the CSV column it shows.
  const std::map<std::string, std::string> shown = {{"variant", "variant"},
                                                    {"los", "los"},
                                                    {"shortest", "shortest"},
                                                    {"stroke", "stroke"},
                                                    {"time_min", "time_min"},
                                                    {"feed_sign_matches", "feed_sign_matches"},
                                                    {"rotation", "rotation"},
                                                    {"feed", "feed"},
                                                    {"feed_sign", "feed sign"},
                                                    {"k0", "K0"},
                                                    {"k1", "K1"},
                                                    {"sequence", "sequence"},
                                                    {"los_is", "los is"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gear) + " z " + c.z);
    auto args = [&](const char* format) {
      std::vector<std::string> a = AllArgs(c.gear, c.z, c.b, c.m, c.s, format);
      if (c.timed)
        a.insert(a.end(),
                 {"--face-width", "30", "--overrun", "5", "--starts", "1", "--hob-speed", "200"});
      return a;
    };
    const ProgramRun csvRun = RunProgram(args("csv"));
    const std::vector<std::vector<std::string>> csv = split(csvRun.out, ',');
    std::map<std::string, size_t> csvAt;
    for (size_t k = 0; k < csv[0].size(); ++k) csvAt[csv[0][k]] = k;
    for (const bool english : {false, true}) {
      SCOPED_TRACE(english ? "English" : "Russian");
      const ProgramRun run =
          RunProgram(args("text"), "", english ? Env{} : Env{{"LANGUAGE", "ru"}});
      EXPECT_EQ(run.status, csvRun.status);
      const std::vector<std::vector<std::string>> text = split(run.out, '\n');
      ASSERT_EQ(text.size(), csv.size());
      std::vector<std::string> titles;
      std::stringstream header(text[0][0]);
      for (std::string title; header >> title;) titles.push_back(title);
      // The error is in the los column; the agreement of a spur gear, always, is not shown.
      EXPECT_EQ(titles.size(), csv[0].size() - (std::string(c.gear) == "spur" ? 2 : 1))
          << text[0][0];
      const std::vector<size_t> starts = TitleStarts(text[0][0], titles);
      ASSERT_EQ(starts.size(), titles.size());
      for (size_t r = 1; r < csv.size(); ++r) {
        const std::vector<std::string> cells = AlignedCells(text[r][0], starts);
        for (size_t i = 0; i < titles.size(); ++i) {
          ASSERT_TRUE(shown.count(titles[i])) << titles[i];
          std::string want = csv[r][csvAt.at(shown.at(titles[i]))];
          if (titles[i] == "los" && want.empty()) want = csv[r][csvAt.at("error")];
          if (titles[i] == "feed_sign_matches") want = want == "true" ? "yes" : "no";
          for (const auto& [data, word] : {std::pair{" мм", " mm"}, std::pair{" мин", " min"},
                                           std::pair{"anticlockwise", "counterclockwise"}})
            if (const size_t at = want.find(data); english && at != std::string::npos)
              want.replace(at, std::strlen(data), word);
          EXPECT_EQ(cells[i], want) << titles[i] << " in " << text[r][0];
        }
      }
    }
  }
}
