// Round tick marks for the axes of the plot: a step of 1, 2, 2.5 or 5 times a power of ten that
// puts between 5 and 10 ticks on a range. The count comes from the range alone, never from an
// earlier spacing, so no range can make an axis lay out more than ten ticks.
#pragma once

#include <functional>
#include <vector>

struct PlotTicks {
  double Low = 0.0;  // the range, widened to whole steps when asked
  double High = 1.0;
  double Step = 0.0;
  std::vector<double> Values;  // the ticks within [Low, High], each the double nearest its
                               // decimal value (k times the step, written out)
};

// For low < high, both finite. With widen, Low and High become ticks themselves; without it
// they stay as given. Of the steps that give 5 to 10 ticks, the smallest that `fit` accepts
// (the first when fit is empty), else the largest.
PlotTicks NiceTicks(double low, double high, bool widen,
                    const std::function<bool(const PlotTicks&)>& fit = {});
