#include "ui/views/PlotTicks.h"

#include <cmath>

namespace {

constexpr int kFewestTicks = 5;
constexpr int kMostTicks = 10;

// units * 10^power, rounded once where the power of ten is exact, so that a tick is the double
// nearest its decimal value and 0.1 + 0.2 never shows as a tick.
double Decimal(double units, int power) {
  if (power >= 0 && power <= 22) return units * std::pow(10.0, power);
  if (power < 0 && power >= -22) return units / std::pow(10.0, -power);
  return units * std::pow(10.0, power);
}

// The ticks of the step units * 10^power (units 1, 2, 5 or 25).
PlotTicks Ticks(double low, double high, bool widen, double units, int power) {
  PlotTicks ticks;
  ticks.Step = Decimal(units, power);
  double first = std::ceil(low / ticks.Step), last = std::floor(high / ticks.Step);
  ticks.Low = low;
  ticks.High = high;
  if (widen) {
    first = std::floor(low / ticks.Step);
    last = std::ceil(high / ticks.Step);
    ticks.Low = Decimal(first * units, power);
    ticks.High = Decimal(last * units, power);
    // At the ends of the double range a widened end may not exist.
    if (!std::isfinite(ticks.Low)) {
      ticks.Low = low;
      first += 1;
    }
    if (!std::isfinite(ticks.High)) {
      ticks.High = high;
      last -= 1;
    }
  }
  if (last - first + 1 > kMostTicks) return ticks;  // Values left empty: too many
  for (double k = first; k <= last; ++k) {
    const double value = Decimal(k * units, power);
    if (value >= ticks.Low && value <= ticks.High) ticks.Values.push_back(value);
  }
  return ticks;
}

}  // namespace

PlotTicks NiceTicks(double low, double high, bool widen,
                    const std::function<bool(const PlotTicks&)>& fit) {
  // Halves, so that ends far apart cannot overflow the width.
  const double halfWidth = high / 2 - low / 2;
  // The smallest step that could give at most ten ticks, rounded down to a power of ten. The
  // steps tried grow by at most a factor of two, so the first that gives ten ticks or fewer
  // gives five or more.
  const int first = static_cast<int>(std::floor(std::log10(halfWidth / 5)));
  PlotTicks chosen;
  for (int power = first; power <= first + 3; ++power)
    for (const auto& [units, shift] : {std::pair{1.0, 0}, {2.0, 0}, {25.0, -1}, {5.0, 0}}) {
      PlotTicks ticks = Ticks(low, high, widen, units, power + shift);
      if (ticks.Values.empty()) continue;
      if (!chosen.Values.empty() && ticks.Values.size() < kFewestTicks) return chosen;
      chosen = std::move(ticks);
      if (!fit || fit(chosen)) return chosen;
    }
  return chosen;
}
