// The file names of the built-in charts of machining diagrams, as the build draws them and the
// package installs them: the charts the scheme viewer opens when no "shemes" file names others.
#pragma once

namespace presentation {

inline constexpr const char* kSpurChartFile = "Прямозубые.jpg";
inline constexpr const char* kHelicalChartFile = "Косозубые.jpg";

}  // namespace presentation
