// What the page shows beside the core's own results, assembled from the core and the
// presentation library without Qt: the set-up words of a variant, the gear names and the curves of
// the feed plot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"

namespace web {

// The words of a helical variant's set-up, as the all-variants table writes them.
struct TSetupWords {
  std::string Rotation, Feed, K0, K1, Cut, Los;
};
TSetupWords SetupWords(int32_t number);
// "Прямозубое колесо", "Косозубое колесо".
std::string GearName(calc::TGearType gear);

struct TCurve {
  std::string Label;        // the formula pair, "1/2"
  std::vector<double> Los;  // or T_o
  std::vector<bool> Ok;     // false where the calculation faulted
};
struct TCurves {
  std::string RangeError;  // why FROM and TO give no range the plot draws, or empty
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

// A number as the result is written, without the unit: for the plot's readouts.
std::string DecimalText(double value, const std::string& point);

}  // namespace web
