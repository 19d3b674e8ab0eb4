// The scheme charts the build draws and installs: one picture per gear type and language, by
// the file name the program looks for when no "shemes" file names its pictures.
#pragma once

#include "calc/model.h"
#include "presentation/language.h"

namespace presentation {

// The default chart of a gear type in a language: "Прямозубые.jpg" and "Косозубые.jpg" in
// Russian, the names the program has always looked for; "spur-gears.jpg" and
// "helical-gears.jpg" in English.
const char* ChartFileName(calc::TGearType gear, Language language);

}  // namespace presentation
