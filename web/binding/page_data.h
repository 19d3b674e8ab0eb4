// What the page shows beside the core's own results, assembled from the core and the
// presentation library without Qt: the page's texts in its language, the result and fault texts,
// the set-up words of a variant, the gear names, the desktop's models of the variant table, the
// time tab and the feed plot, and the set-up sheet of a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/catalogue.h"
#include "presentation/feed_plot.h"
#include "presentation/language.h"
#include "presentation/setup_sheet.h"
#include "presentation/time_tab.h"
#include "presentation/variant_table.h"
#include "presentation/words.h"

namespace web {

// The language a page names by its code: "en" English, any other Russian.
presentation::Language PageLanguage(const std::string& code);

// The texts of the catalogue that the page shows, each under the name of its id
// ("ApplicationTitle"), which the page's markup and scripts use.
struct TPageText {
  const char* Key;
  presentation::TextId Id;
};
struct TPageTexts {
  const TPageText* Texts;
  size_t Count;
  const TPageText* begin() const { return Texts; }
  const TPageText* end() const { return Texts + Count; }
};
TPageTexts PageTexts();

// Los with its unit, as the result field shows it: the calculate command's result text in
// Russian, "9,858 mm" in English.
std::string ResultText(double los, char point, presentation::Language language);
// The message of a request's fault: the input-error notice in the language for Input, the
// arithmetic fault's message (presentation::FaultText) otherwise, empty for None.
std::string FaultMessage(calc::TFaultKind kind, presentation::Language language);

// The set-up of a helical variant in the page's words; empty for another number.
presentation::ShownSetup SetupWords(int32_t number, presentation::Language language);
// The gear type's name in the page's words (presentation::ShownGearTypeWord).
std::string GearName(calc::TGearType gear, presentation::Language language);

// The table of every variant as the page shows it, the desktop's (presentation::MakeVariantTable
// of calc::CalcAllVariants), with the inputs it belongs to above it.
struct TPageTable {
  std::string Caption;  // presentation::InputsCaption
  presentation::VariantTable Table;
};
TPageTable PageTable(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                     presentation::Language language);

// The time tab of a request with its time fields, once they are usable (Calculated): the table
// of the times (the desktop's table with the times, of its columns the variant, Los and the
// time's own) and the time tab's results for the variant chosen on the form.
struct TPageTimes {
  bool Calculated = false;
  presentation::VariantTable Table;
  presentation::TimeResults Results;
};
TPageTimes PageTimes(calc::TGearType gear, const calc::TPlungeInput& input,
                     const calc::TTimeRequest& request, int32_t chosen,
                     presentation::Language language);

// The plot of a range typed into the plot's fields: the desktop's model
// (presentation::MakeFeedPlot over calc::FeedSamples of the range) with Los, or with time the
// main time T_o, or why there is none in the words the desktop shows beside its range fields
// (presentation::PlotRangeError).
struct TPagePlot {
  std::string Refusal;  // empty when the range is drawn
  presentation::FeedPlotModel Plot;
};
TPagePlot PagePlot(calc::TGearType gear, const calc::TPlungeInput& input,
                   const std::string& fromText, const std::string& toText, char point,
                   const calc::TTimeInput* time, presentation::Language language);

// A colour as the page's styles write it: "#1f77b4".
std::string ColourText(const presentation::Rgb& colour);

// The range the plot starts with, as the desktop plot starts.
struct TRange {
  std::string From, To;
};
TRange DefaultRange(double feed, char point);

// The set-up sheet of a request, the document the desktop's sheet draws
// (presentation::MakeSetupSheet): the request's texts converted and calculated as the calculate
// command does it, then every variant and its time from the time fields, with the part, the date
// and the program's version. Calculated is false when the texts do not convert (an unusable
// text, a feed beyond the doubles), which leaves a sheet with only its title, date and part; a
// fault of the model still gives the whole sheet, the fault in place of Los.
struct TRequestSheet {
  bool Calculated = false;
  presentation::SetupSheet Sheet;
};
TRequestSheet RequestSheet(const calc::TCalcRequest& request, const calc::TTimeRequest& time,
                           const presentation::SheetPart& part, const presentation::SheetDate& date,
                           const std::string& version, presentation::Language language);
// The same sheet without a request: its title, date and part.
TRequestSheet BlankSheet(const presentation::SheetPart& part, const presentation::SheetDate& date,
                         presentation::Language language);

// A number as the result is written, without the unit: for the plot's readouts.
std::string DecimalText(double value, const std::string& point);

}  // namespace web
