// What the page shows beside the core's own results, assembled from the core and the
// presentation library without Qt: the page's texts in its language, the result and fault texts,
// the set-up words of a variant, the gear names, the curves of the feed plot and the set-up
// sheet of a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/catalogue.h"
#include "presentation/language.h"
#include "presentation/setup_sheet.h"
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
// arithmetic fault's own message (message) otherwise.
std::string FaultMessage(calc::TFaultKind kind, const std::string& message,
                         presentation::Language language);

// The set-up of a helical variant in the page's words; empty for another number.
presentation::ShownSetup SetupWords(int32_t number, presentation::Language language);
// The gear type's name in the page's words (presentation::ShownGearTypeWord).
std::string GearName(calc::TGearType gear, presentation::Language language);

// Why the plot's range fields give no plot: a text that does not read as a feed, or a range
// the plot refuses (calc::CheckPlotRange).
enum class TRangeError { None, Unreadable, Order, TooWide, TooNarrow };
// The words shown beside the range fields; empty for None.
std::string RangeErrorText(TRangeError error, presentation::Language language);

struct TCurve {
  std::string Label;        // the formula pair, "1/2"
  std::vector<double> Los;  // or T_o
  std::vector<bool> Ok;     // false where the calculation faulted
};
struct TCurves {
  TRangeError RangeError = TRangeError::None;
  std::vector<double> Feeds;
  std::vector<TCurve> Curves;
};
// Los against S, or with time the main time T_o (no value where |S| is near 0, see the body).
TCurves SweepCurves(calc::TGearType gear, const calc::TPlungeInput& input,
                    const std::string& fromText, const std::string& toText, char point,
                    const calc::TTimeInput* time = nullptr);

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
