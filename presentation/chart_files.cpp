/*
 * Picks a chart's file name by language and gear; any gear but calc::gtSpur gets the helical name.
 */
#include "presentation/chart_files.h"

namespace presentation {

const char* ChartFileName(calc::TGearType gear, Language language) {
  if (language == Language::Russian)
    return gear == calc::gtSpur ? "Прямозубые.jpg" : "Косозубые.jpg";
  return gear == calc::gtSpur ? "spur-gears.jpg" : "helical-gears.jpg";
}

}  // namespace presentation
