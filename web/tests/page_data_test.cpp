// What the page's binding assembles beside the core's own results.
#include "web/binding/page_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "presentation/feed_plot.h"

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything a set-up sheet says, its texts with what they are: the kinds and joints of its
// fields, the spans and marks of its table, the sketch's parameters and the kinds of its notes.
std::vector<std::string> Described(const presentation::SetupSheet& sheet) {
  std::vector<std::string> all = presentation::SheetTexts(sheet);
  all.push_back(std::to_string(static_cast<int>(sheet.Lang)) + sheet.DecimalPoint);
  all.push_back(std::to_string(sheet.Variant));
  for (const presentation::SheetSection* section :
       {&sheet.Part, &sheet.Gear, &sheet.Setup, &sheet.Results, &sheet.TimeInputs})
    for (const presentation::LabelValue& field : section->Fields)
      all.push_back(std::to_string(static_cast<int>(field.Kind)) +
                    std::to_string(static_cast<int>(field.Joint)));
  const presentation::SheetSketch& sketch = sheet.Sketch;
  all.push_back(std::to_string(sketch.Variant) + " " +
                std::to_string(static_cast<int>(sketch.Rotation)) + " " +
                std::to_string(sketch.FeedSign) + " " + std::to_string(sketch.K0) + " " +
                std::to_string(sketch.K1));
  for (const std::vector<presentation::SheetNote>* notes :
       {&sheet.Warnings, &sheet.TimeErrors, &sheet.Notes})
    for (const presentation::SheetNote& note : *notes)
      all.push_back(std::to_string(static_cast<int>(note.Kind)));
  for (const presentation::SheetTableRow& row : sheet.Table.Rows) {
    all.push_back(std::to_string(row.Variant) + (row.Shortest ? " shortest" : "") +
                  (row.Disagrees ? " disagrees" : ""));
    for (const presentation::SheetTableCell& cell : row.Cells)
      all.push_back(std::to_string(static_cast<int>(cell.Kind)) + " " + std::to_string(cell.Span));
  }
  return all;
}

calc::TTimeRequest TimeFields(const char* faceWidth, const char* hobSpeed, char point) {
  calc::TTimeRequest time;
  time.FaceWidthText = faceWidth;
  time.OverrunText = "5";
  time.StartsText = "1";
  if (hobSpeed) {
    time.HobSpeedText = hobSpeed;
  } else {
    time.SpeedSource = calc::THobSpeedSource::CuttingSpeed;
    time.CuttingSpeedText = point == ',' ? "60,5" : "60.5";
    time.HobDiameterText = "80";
  }
  time.DecimalPoint = point;
  return time;
}

// Each plotted point is the model's Los at that feed, and a feed where the model faults breaks
// the curve there and nowhere else: the dividing formulas fault everywhere for z = 0. The
// widest range the plot draws keeps every point too.
TEST(SweepCurves, PointsAreTheModelsAndFaultsBreakTheCurve) {
  const struct {
    int32_t teeth;
    const char *from, *to;
  } cases[] = {{30, "-5e5", "5e5"}, {0, "-3", "3"}, {40, "-1,5", "4,5"}};
  for (const auto& c : cases) {
    calc::TPlungeInput input;
    input.Teeth = c.teeth;
    input.Module = 4;
    const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, c.from, c.to, ',');
    ASSERT_EQ(curves.RangeError, web::TRangeError::None);
    ASSERT_EQ(curves.Feeds.size(), 241u);
    ASSERT_EQ(curves.Curves.size(), calc::SpurFormulas.size());
    int faults = 0;
    for (size_t k = 0; k < curves.Curves.size(); ++k) {
      const web::TCurve& curve = curves.Curves[k];
      calc::TPlungeInput at = input;
      at.VariantNo = calc::SpurFormulas[k].First;
      for (size_t i = 0; i < curves.Feeds.size(); ++i) {
        at.Feed = curves.Feeds[i];
        bool ok = true;
        double los = 0;
        try {
          los = calc::CalcPlungeLength(calc::gtSpur, at);
        } catch (const calc::EMathError&) {
          ok = false;
          ++faults;
        }
        ASSERT_EQ(curve.Ok[i], ok) << c.from << " curve " << curve.Label << " point " << i;
        if (ok) {
          EXPECT_TRUE(SameBits(curve.Los[i], los)) << curve.Label << " point " << i;
        }
      }
    }
    EXPECT_EQ(faults > 0, c.teeth == 0) << c.from;
  }
}

// With the time inputs each point is T_o of the model's Los at that feed; around S = 0, where
// T_o grows without bound, the curves leave out the tenth of the range's larger end.
TEST(SweepCurves, MainTimeBreaksAroundZeroFeed) {
  calc::TPlungeInput input;
  input.Teeth = 40;
  input.Module = 3;
  input.Feed = 2;
  calc::TTimeInput time;
  time.FaceWidth = 30;
  time.Overrun = 5;
  time.Starts = 1;
  time.HobSpeed = 240;
  const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, "-1", "5", '.', &time);
  ASSERT_EQ(curves.RangeError, web::TRangeError::None);
  for (size_t k = 0; k < curves.Curves.size(); ++k) {
    calc::TPlungeInput at = input;
    at.VariantNo = calc::SpurFormulas[k].First;
    for (size_t i = 0; i < curves.Feeds.size(); ++i) {
      at.Feed = curves.Feeds[i];
      const bool inGap = std::fabs(at.Feed) <= 0.5;
      ASSERT_EQ(curves.Curves[k].Ok[i], !inGap) << "point " << i << " S = " << at.Feed;
      if (inGap) continue;
      const double los = calc::CalcPlungeLength(calc::gtSpur, at);
      const calc::TMachiningTime t = calc::CalcMachiningTime(time, at.Teeth, at.Feed, los);
      EXPECT_TRUE(SameBits(curves.Curves[k].Los[i], t.Time)) << "point " << i;
    }
  }
}

// The ranges that give no plot, in the words beside the range fields: in Russian those of the
// desktop plot, in English the page's.
TEST(SweepCurves, RangeThatGivesNoPlot) {
  calc::TPlungeInput input;
  const struct {
    const char *from, *to;
    web::TRangeError error;
    const char* english;
  } refused[] = {
      {"2", "1", web::TRangeError::Order, "The start of the range must be less than its end"},
      {"1", "1", web::TRangeError::Order, "The start of the range must be less than its end"},
      {"1.5", "3", web::TRangeError::Unreadable,
       "Some input values are invalid. Check the marked fields."},
      {"1", "1e400", web::TRangeError::Unreadable,
       "Some input values are invalid. Check the marked fields."},
      // Ends in order that the plot still cannot draw: too narrow for 15 digits, or too wide.
      {"0", "1e-300", web::TRangeError::TooNarrow,
       "The range is too narrow for 15 significant digits"},
      {"-1e308", "1e308", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
      {"1e307", "1,0000000001e307", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
      {"1e154", "1e155", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, c.from, c.to, ',');
    EXPECT_EQ(curves.RangeError, c.error);
    EXPECT_TRUE(curves.Feeds.empty() && curves.Curves.empty());
    const calc::FeedReading from = calc::ReadFeed(c.from, ',');
    const calc::FeedReading to = calc::ReadFeed(c.to, ',');
    const std::string russian =
        presentation::PlotRangeError(from, to, presentation::Language::Russian);
    EXPECT_EQ(web::RangeErrorText(curves.RangeError, presentation::Language::Russian), russian);
    EXPECT_EQ(web::RangeErrorText(curves.RangeError, presentation::Language::English), c.english);
  }
  EXPECT_EQ(web::RangeErrorText(web::TRangeError::None, presentation::Language::English), "");
}

// The result and the fault texts: in Russian byte for byte what the calculate command writes, in
// English the same figure with the English unit.
TEST(PageTexts, ResultAndFaultTexts) {
  for (const double los : {9.858, -2.3772, 0.0, 1e300, 4.9645925, 12345.6789012345678}) {
    for (const char point : {'.', ','}) {
      SCOPED_TRACE(los);
      const std::string russian = web::ResultText(los, point, presentation::Language::Russian);
      EXPECT_EQ(russian, calc::FormatResultText(los, point, true));
      EXPECT_EQ(web::ResultText(los, point, presentation::Language::English),
                calc::FormatResultText(los, point, false) + " mm");
    }
  }
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, calc::InputErrorText,
                              presentation::Language::Russian),
            calc::InputErrorText);
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, calc::InputErrorText,
                              presentation::Language::English),
            "Some input values are invalid. Check the marked fields.");
  for (const auto language : {presentation::Language::Russian, presentation::Language::English})
    EXPECT_EQ(web::FaultMessage(calc::TFaultKind::ZeroDivide, "Floating point division by zero",
                                language),
              "Floating point division by zero");
  EXPECT_EQ(web::PageLanguage("en"), presentation::Language::English);
  for (const char* code : {"ru", "", "EN", "de", "en-US"})
    EXPECT_EQ(web::PageLanguage(code), presentation::Language::Russian) << code;
}

// The page's sheet of a request is the document the desktop's sheet draws for the same inputs:
// the texts converted as the calculate command converts them (a hexadecimal z, either
// separator, the variant's text), with the time fields, the part, the date and the version
// handed on, in either language; a fault of the model still gives the whole sheet. Texts that
// do not convert give a sheet of only its title, date and part.
TEST(RequestSheet, TheDesktopsDocumentOfTheSameInputs) {
  const presentation::SheetPart part{"SH-20.01.003", "Gear wheel", "40Kh", "5K324"};
  const presentation::SheetDate date{2026, 12, 20};
  using presentation::Language;
  const struct {
    calc::TCalcRequest request;  // the texts
    calc::TTimeRequest time;
    Language language;
    calc::TGearType gear;
    calc::TPlungeInput input;  // the texts as numbers
  } cases[] = {
      {{1, "25", "15", "2", "-2,5", "88", ','},
       TimeFields("30", "240", ','),
       Language::Russian,
       calc::gtHelical,
       {25, 15, 2, -2.5, 88}},
      {{1, "40", "20", "3", "1.5", "1", '.'},
       TimeFields("30", nullptr, '.'),
       Language::English,
       calc::gtHelical,
       {40, 20, 3, 1.5, 1}},
      {{0, "$1F", "0", "2", "1e-2", "22", '.'},
       TimeFields(" ", "240", '.'),
       Language::English,
       calc::gtSpur,
       {31, 0, 2, 0.01, 22}},
      {{0, "0", "0", "3", "-1,5", "11", ','},
       TimeFields("30", nullptr, ','),
       Language::Russian,
       calc::gtSpur,
       {0, 0, 3, -1.5, 11}},
  };
  for (const auto& c : cases) {
    const calc::TCalcRequest& request = c.request;
    SCOPED_TRACE(request.TeethText + " " + request.FeedText + " variant " + request.VariantText);
    const web::TRequestSheet page =
        web::RequestSheet(request, c.time, part, date, "1.2.3", c.language);
    presentation::SheetFacts facts = presentation::CalculateSheetFacts(c.gear, c.input, c.time);
    facts.Part = part;
    facts.Date = date;
    facts.Version = "1.2.3";
    const presentation::SetupSheet desktop = presentation::MakeSetupSheet(facts, c.language);
    ASSERT_TRUE(page.Calculated);
    EXPECT_EQ(Described(page.Sheet), Described(desktop));
    EXPECT_FALSE(page.Sheet.Table.Rows.empty());
  }

  for (const char* feed : {"1.5", "1e400"}) {  // the wrong separator, beyond the doubles
    SCOPED_TRACE(feed);
    const calc::TCalcRequest request{0, "30", "0", "4", feed, "1", ','};
    for (const Language language : {Language::Russian, Language::English}) {
      const web::TRequestSheet page =
          web::RequestSheet(request, TimeFields("30", "240", ','), part, date, "1.2.3", language);
      const web::TRequestSheet blank = web::BlankSheet(part, date, language);
      EXPECT_FALSE(page.Calculated);
      EXPECT_EQ(Described(page.Sheet), Described(blank.Sheet));
      EXPECT_EQ(page.Sheet.Title, language == Language::Russian ? "Карта наладки" : "Setup sheet");
      EXPECT_EQ(presentation::InlineText(page.Sheet.Date),
                language == Language::Russian ? "Дата: 20.12.2026" : "Date: 2026-12-20");
      ASSERT_EQ(page.Sheet.Part.Fields.size(), 4u);
      EXPECT_EQ(page.Sheet.Part.Fields[3].Value, "5K324");
      EXPECT_TRUE(page.Sheet.Gear.Fields.empty() && page.Sheet.Table.Rows.empty() &&
                  page.Sheet.Results.Fields.empty() && page.Sheet.Footer.empty());
    }
  }
}

}  // namespace
