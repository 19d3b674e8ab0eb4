// What the page's binding assembles beside the core's own results.
#include "web/binding/page_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "presentation/feed_plot.h"
#include "presentation/time_texts.h"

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

// Each plotted value is the model's Los at its sampled feed, handed over on the samples
// themselves, and a feed where the model faults has none there and nowhere else: the dividing
// formulas fault everywhere for z = 0. The widest range the plot draws keeps every value too.
TEST(PagePlot, ValuesAreTheModelsOnTheSamples) {
  const struct {
    int32_t teeth;
    const char *from, *to;
    double fromFeed, toFeed;
  } cases[] = {
      {30, "-5e5", "5e5", -5e5, 5e5}, {0, "-3", "3", -3, 3}, {40, "-1,5", "4,5", -1.5, 4.5}};
  for (const auto& c : cases) {
    calc::TPlungeInput input;
    input.Teeth = c.teeth;
    input.Module = 4;
    const web::TPagePlot drawn = web::PagePlot(calc::gtSpur, input, c.from, c.to, ',', nullptr,
                                               presentation::Language::Russian);
    ASSERT_EQ(drawn.Refusal, "");
    const presentation::FeedPlotModel& plot = drawn.Plot;
    ASSERT_EQ(plot.Feeds, calc::FeedSamples(c.fromFeed, c.toFeed));
    ASSERT_EQ(plot.Series.size(), calc::SpurFormulas.size());
    int faults = 0;
    for (size_t k = 0; k < plot.Series.size(); ++k) {
      const presentation::PlotSeries& series = plot.Series[k];
      ASSERT_EQ(series.Values.size(), plot.Feeds.size());
      calc::TPlungeInput at = input;
      at.VariantNo = calc::SpurFormulas[k].First;
      for (size_t i = 0; i < plot.Feeds.size(); ++i) {
        at.Feed = plot.Feeds[i];
        bool ok = true;
        double los = 0;
        try {
          los = calc::CalcPlungeLength(calc::gtSpur, at);
        } catch (const calc::EMathError&) {
          ok = false;
          ++faults;
        }
        ASSERT_EQ(series.Values[i].has_value(), ok) << c.from << " " << series.Name << " " << i;
        if (ok) {
          EXPECT_TRUE(SameBits(*series.Values[i], los)) << series.Name << " point " << i;
        }
      }
    }
    EXPECT_EQ(faults > 0, c.teeth == 0) << c.from;
  }
}

// With the time inputs each value is T_o of the model's Los at that feed; around S = 0, where
// T_o grows without bound, the curves leave out the tenth of the range's larger end.
TEST(PagePlot, MainTimeBreaksAroundZeroFeed) {
  calc::TPlungeInput input;
  input.Teeth = 40;
  input.Module = 3;
  input.Feed = 2;
  calc::TTimeInput time;
  time.FaceWidth = 30;
  time.Overrun = 5;
  time.Starts = 1;
  time.HobSpeed = 240;
  const web::TPagePlot drawn =
      web::PagePlot(calc::gtSpur, input, "-1", "5", '.', &time, presentation::Language::English);
  ASSERT_EQ(drawn.Refusal, "");
  const presentation::FeedPlotModel& plot = drawn.Plot;
  EXPECT_TRUE(plot.Time);
  EXPECT_EQ(plot.ValueAxis, "Tₒ, min");
  for (size_t k = 0; k < plot.Series.size(); ++k) {
    calc::TPlungeInput at = input;
    at.VariantNo = calc::SpurFormulas[k].First;
    for (size_t i = 0; i < plot.Feeds.size(); ++i) {
      at.Feed = plot.Feeds[i];
      const bool inGap = std::fabs(at.Feed) <= 0.5;
      ASSERT_EQ(plot.Series[k].Values[i].has_value(), !inGap)
          << "point " << i << " S = " << at.Feed;
      if (inGap) continue;
      const double los = calc::CalcPlungeLength(calc::gtSpur, at);
      const calc::TMachiningTime t = calc::CalcMachiningTime(time, at.Teeth, at.Feed, los);
      EXPECT_TRUE(SameBits(*plot.Series[k].Values[i], t.Time)) << "point " << i;
    }
  }
}

// The ranges that give no plot, in the words the desktop shows beside its range fields.
TEST(PagePlot, RangeThatGivesNoPlot) {
  calc::TPlungeInput input;
  const char* order = "The start of the range must be below its end";
  const char* unreadable = "Some input values are invalid. Check the marked fields.";
  const char* wide = "The range must be no wider than 1000000 mm/rev";
  const struct {
    const char *from, *to, *russian, *english;
  } refused[] = {
      {"2", "1", "Начало диапазона должно быть меньше конца", order},
      {"1", "1", "Начало диапазона должно быть меньше конца", order},
      {"1.5", "3", "Ошибка в исходных данных!", unreadable},
      {"1", "1e400", "Ошибка в исходных данных!", unreadable},
      // Ends in order that the plot still cannot draw: too narrow for 15 digits, or too wide.
      {"0", "1e-300", "Диапазон слишком узок для 15 значащих цифр",
       "The range is too narrow for 15 significant digits"},
      {"-1e308", "1e308", "Диапазон должен быть не шире 1000000 мм/об", wide},
      {"1e307", "1,0000000001e307", "Диапазон должен быть не шире 1000000 мм/об", wide},
      {"1e154", "1e155", "Диапазон должен быть не шире 1000000 мм/об", wide},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    for (const auto& [language, words] : {std::pair{presentation::Language::Russian, c.russian},
                                          std::pair{presentation::Language::English, c.english}}) {
      const web::TPagePlot drawn =
          web::PagePlot(calc::gtSpur, input, c.from, c.to, ',', nullptr, language);
      EXPECT_EQ(drawn.Refusal, words);
      EXPECT_TRUE(drawn.Plot.Feeds.empty() && drawn.Plot.Series.empty());
    }
  }
}

void ExpectSameCells(const presentation::TableCell& page, const presentation::TableCell& desk,
                     const std::string& where) {
  EXPECT_EQ(page.Text, desk.Text) << where;
  EXPECT_EQ(page.Hint, desk.Hint) << where;
  EXPECT_EQ(page.Fault, desk.Fault) << where;
  ASSERT_EQ(page.Value.has_value(), desk.Value.has_value()) << where;
  if (page.Value) {
    EXPECT_TRUE(SameBits(*page.Value, *desk.Value)) << where;
  }
}

// The page's table, time tab and plot for a table of requests, in both languages, against the
// desktop's models of the same outcomes: the same columns, cells, marks, notes and figures; a Los
// at or below zero never marked shortest, for Los or for the time, and said to lie outside the
// formulas; the cutting sequence with the minus sign; n₀ to whole rev/min beside its exact
// value; each series in its colour, the pairs whose feed direction disagrees with S set apart.
TEST(PageViews, TheDesktopsModelsForRequests) {
  using presentation::Language;
  using presentation::VariantColumn;
  const struct {
    calc::TGearType gear;
    calc::TPlungeInput input;  // z, β1, m, S, the variant chosen
    int outside;               // rows whose Los lies at or below zero
    int faulted;               // rows whose Los faults
    int apart;                 // pairs whose feed direction disagrees with S
  } requests[] = {
      {calc::gtHelical, {40, 15, 3, -10, 1}, 4, 0, 4},
      {calc::gtSpur, {40, 0, 3, -10, 33}, 4, 0, 0},
      {calc::gtSpur, {0, 0, 3, 2, 11}, 0, 2, 0},  // 11/22 divides by z
      {calc::gtHelical, {40, 15, 3, 1.5, 5}, 0, 0, 4},
  };
  calc::TTimeRequest timeRequest;
  timeRequest.FaceWidthText = "30";
  timeRequest.OverrunText = "5";
  timeRequest.StartsText = "1";
  timeRequest.SpeedSource = calc::THobSpeedSource::CuttingSpeed;
  timeRequest.CuttingSpeedText = "60";
  timeRequest.HobDiameterText = "80";
  timeRequest.DecimalPoint = ',';
  const calc::TTimeInput time = calc::ConvertTimeInputs(timeRequest).Input;
  for (const auto& r : requests) {
    for (const Language language : {Language::Russian, Language::English}) {
      const std::string where = std::to_string(r.input.Teeth) +
                                " S = " + std::to_string(r.input.Feed) +
                                (language == Language::English ? " en" : " ru");
      SCOPED_TRACE(where);
      const calc::TAllVariants all = calc::CalcAllVariants(r.gear, r.input, ',');
      const calc::TAllVariantTimes times = calc::CalcAllVariantTimes(r.input, all, time);
      const presentation::VariantTable desk =
          presentation::MakeVariantTable(r.gear, all, &times, ',', language);

      const web::TPageTable table = web::PageTable(r.gear, r.input, ',', language);
      EXPECT_EQ(table.Caption, presentation::InputsCaption(r.gear, r.input, ',', language));
      EXPECT_EQ(table.Table.Legend, desk.Legend);
      ASSERT_EQ(table.Table.Columns.size(), static_cast<size_t>(desk.StrokeColumn));
      ASSERT_EQ(table.Table.Rows.size(), all.Rows.size());
      int outside = 0, faulted = 0;
      for (size_t i = 0; i < all.Rows.size(); ++i) {
        const presentation::TableRow& row = table.Table.Rows[i];
        EXPECT_EQ(row.Shortest, desk.Rows[i].Shortest);
        EXPECT_EQ(row.Greyed, desk.Rows[i].Greyed);
        for (size_t c = 0; c < table.Table.Columns.size(); ++c) {
          EXPECT_EQ(table.Table.Columns[c].Header, desk.Columns[c].Header);
          ExpectSameCells(row.Cells[c], desk.Rows[i].Cells[c], "row " + std::to_string(i));
          if (table.Table.Columns[c].Kind == VariantColumn::Sequence) {
            EXPECT_EQ(row.Cells[c].Text.find('-'), std::string::npos) << row.Cells[c].Text;
            EXPECT_NE(row.Cells[c].Text.find("\u2212"), std::string::npos) << row.Cells[c].Text;
          }
        }
        const calc::TVariantOutcome& outcome = all.Rows[i];
        faulted += !outcome.Succeeded;
        if (!outcome.Succeeded || outcome.Los > 0) continue;
        ++outside;
        EXPECT_FALSE(row.Shortest) << outcome.VariantNo;
        EXPECT_NE(row.Cells[2].Text.find(
                      presentation::Text(presentation::TextId::LosOutsideFormula, language)),
                  std::string::npos)
            << row.Cells[2].Text;
      }
      EXPECT_EQ(outside, r.outside);
      EXPECT_EQ(faulted, r.faulted);

      const web::TPageTimes page =
          web::PageTimes(r.gear, r.input, timeRequest, r.input.VariantNo, language);
      ASSERT_TRUE(page.Calculated);
      std::vector<VariantColumn> kinds;
      for (const presentation::TableColumn& column : page.Table.Columns)
        kinds.push_back(column.Kind);
      EXPECT_EQ(kinds,
                (std::vector<VariantColumn>{VariantColumn::Variant, VariantColumn::Los,
                                            VariantColumn::Stroke, VariantColumn::Time,
                                            VariantColumn::MinSec, VariantColumn::ShortestTime}));
      EXPECT_EQ(page.Table.StrokeColumn, 2);
      const size_t deskColumns[] = {0,
                                    1,
                                    static_cast<size_t>(desk.StrokeColumn),
                                    static_cast<size_t>(desk.StrokeColumn) + 1,
                                    static_cast<size_t>(desk.StrokeColumn) + 2,
                                    static_cast<size_t>(desk.StrokeColumn) + 3};
      for (size_t i = 0; i < all.Rows.size(); ++i) {
        for (size_t c = 0; c < kinds.size(); ++c)
          ExpectSameCells(page.Table.Rows[i].Cells[c], desk.Rows[i].Cells[deskColumns[c]],
                          "time row " + std::to_string(i));
        if (all.Rows[i].Succeeded && all.Rows[i].Los <= 0) {
          EXPECT_EQ(page.Table.Rows[i].Cells[5].Text, "") << all.Rows[i].VariantNo;
        }
      }
      const presentation::TimeResults results =
          presentation::MakeTimeResults(all, times, time, r.input.VariantNo, ',', language);
      EXPECT_EQ(page.Results.Stroke, results.Stroke);
      EXPECT_EQ(page.Results.Time, results.Time);
      EXPECT_EQ(page.Results.Shortest, results.Shortest);
      EXPECT_EQ(page.Results.HobSpeed, language == Language::Russian ? "239 об/мин" : "239 rpm");
      EXPECT_EQ(page.Results.HobSpeedExact,
                presentation::HobSpeedText(238.732414637843, ',', language));

      const web::TRange range = web::DefaultRange(r.input.Feed, ',');
      const web::TPagePlot drawn =
          web::PagePlot(r.gear, r.input, range.From, range.To, ',', nullptr, language);
      ASSERT_EQ(drawn.Refusal, "");
      const calc::FeedRangeEnds ends = calc::PlotStartRange(r.input.Feed);
      const std::vector<double> feeds = calc::FeedSamples(ends.From, ends.To);
      const presentation::FeedPlotModel plot = presentation::MakeFeedPlot(
          r.gear, r.input, feeds, calc::SweepFeed(r.gear, r.input, feeds, ','), nullptr, ',',
          language);
      EXPECT_EQ(drawn.Plot.Feeds, plot.Feeds);
      EXPECT_EQ(drawn.Plot.Title, table.Caption);
      EXPECT_EQ(drawn.Plot.FeedLabel, plot.FeedLabel);
      EXPECT_TRUE(drawn.Plot.FeedShown);
      ASSERT_EQ(drawn.Plot.Series.size(), plot.Series.size());
      int apart = 0;
      for (size_t k = 0; k < plot.Series.size(); ++k) {
        const presentation::PlotSeries& series = drawn.Plot.Series[k];
        EXPECT_EQ(series.Label, plot.Series[k].Label);
        EXPECT_EQ(series.Colour, presentation::SeriesColour(k));
        EXPECT_EQ(series.Apart, plot.Series[k].Apart);
        apart += series.Apart;
        EXPECT_EQ(series.Apart,
                  series.Label.find(presentation::TextWith(presentation::TextId::ApartSeries,
                                                           language, {""})) != std::string::npos)
            << series.Label;
        ASSERT_EQ(series.Values.size(), feeds.size());
        for (size_t i = 0; i < feeds.size(); ++i) {
          ASSERT_EQ(series.Values[i].has_value(), plot.Series[k].Values[i].has_value());
          if (series.Values[i]) {
            EXPECT_TRUE(SameBits(*series.Values[i], *plot.Series[k].Values[i]));
          }
        }
      }
      EXPECT_EQ(apart, r.apart);
    }
  }
  EXPECT_EQ(web::ColourText(presentation::SeriesColour(0)), "#1f77b4");
  EXPECT_EQ(web::ColourText({0x05, 0xa0, 0xff}), "#05a0ff");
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
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, presentation::Language::Russian),
            calc::InputErrorText);
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, presentation::Language::English),
            "Some input values are invalid. Check the marked fields.");
  // The arithmetic faults are worded alike in either language, from the kind alone.
  const std::pair<calc::TFaultKind, const char*> faults[] = {
      {calc::TFaultKind::ZeroDivide, "Floating point division by zero"},
      {calc::TFaultKind::Overflow, "Floating point overflow"},
      {calc::TFaultKind::InvalidOp, "Invalid floating point operation"},
      {calc::TFaultKind::None, ""},
  };
  for (const auto language : {presentation::Language::Russian, presentation::Language::English})
    for (const auto& [kind, text] : faults) EXPECT_EQ(web::FaultMessage(kind, language), text);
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
