// The results of the time tab, from the times worked out for every variant: the working stroke,
// the hob speed and the main time of the variant chosen in the main window, and the variants of
// the shortest time, in either language.
#pragma once

#include <cstdint>
#include <string>

#include "calc/all_variants.h"
#include "calc/machining_time.h"
#include "presentation/language.h"

namespace presentation {

struct TimeResults {
  std::string Stroke;         // "45,7 мм", or why there is none; "—" without the variant
  std::string HobSpeed;       // to whole rev/min: "239 об/мин"
  std::string HobSpeedExact;  // with the result's digits, for its tooltip: "238,73… об/мин"
  std::string Time;      // "3,83 мин (3:50)", or why there is none; "—" without the variant
  std::string Shortest;  // "вариант 1, 4 — 3,83 мин (3:50)", or "—" when none has a time
};

// times are those of all's rows for the time input; chosen is the variant of the main window.
TimeResults MakeTimeResults(const calc::TAllVariants& all, const calc::TAllVariantTimes& times,
                            const calc::TTimeInput& input, int32_t chosen, char point,
                            Language language);

// T_o with its minutes and seconds: "4,00 мин (4:00)"; a time too large for minutes and seconds
// alone, without brackets.
std::string MinutesText(double minutes, char point, Language language);

}  // namespace presentation
