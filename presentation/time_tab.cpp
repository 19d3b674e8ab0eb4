/*
 * Turns the times worked out for all variants into the finished strings of the time tab. A single
 * pass over the rows picks out the chosen variant's stroke and time and gathers the numbers of the
 * variants marked as shortest, while the figures and fault messages come from the time text
 * functions.
 */
#include "presentation/time_tab.h"

#include "presentation/catalogue.h"
#include "presentation/time_texts.h"

namespace presentation {

std::string MinutesText(double minutes, char point, Language language) {
  const std::string text = TimeText(minutes, point, language);
  const std::string minSec = calc::FormatMinSecText(minutes);
  return minSec.empty() ? text : text + " (" + minSec + ")";
}

TimeResults MakeTimeResults(const calc::TAllVariants& all, const calc::TAllVariantTimes& times,
                            const calc::TTimeInput& input, int32_t chosen, char point,
                            Language language) {
  TimeResults out;
  const std::string none = Text(TextId::NoValue, language);
  // The dash stays wherever the loop below finds nothing: no row for chosen, or no variant marked
  // shortest.
  out.Stroke = out.Time = out.Shortest = none;
  out.HobSpeed = WholeHobSpeedText(input.HobSpeed, point, language);
  out.HobSpeedExact = HobSpeedText(input.HobSpeed, point, language);
  std::string shortest;
  int marked = 0;
  const calc::TMachiningTime* least = nullptr;
  // Row i of all belongs to row i of times; the double bound keeps to the rows both have.
  for (size_t i = 0; i < all.Rows.size() && i < times.Rows.size(); ++i) {
    const calc::TMachiningTime& t = times.Rows[i];
    if (all.Rows[i].VariantNo == chosen) {
      // Stroke and time are tested apart, so a row with a stroke but no time shows the figure
      // beside the fault.
      out.Stroke =
          t.HasStroke() ? StrokeText(t.Stroke, point, language) : TimeFaultText(t, language);
      out.Time = t.Succeeded() ? MinutesText(t.Time, point, language) : TimeFaultText(t, language);
    }
    if (i < times.Shortest.size() && times.Shortest[i]) {
      // The count places the commas and later picks the plural text: variants 1 and 4 give "1, 4"
      // and marked = 2.
      if (marked++ > 0) shortest += ", ";
      shortest += std::to_string(all.Rows[i].VariantNo);
      // The last marked row supplies the one time shown for the whole list.
      least = &t;
    }
  }
  if (least)
    out.Shortest = TextWith(marked > 1 ? TextId::ShortestTimeVariants : TextId::ShortestTimeVariant,
                            language, {shortest, MinutesText(least->Time, point, language)});
  return out;
}

}  // namespace presentation
