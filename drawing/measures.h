// The sizes in pixels the drawings are made for, without Qt, so that the charts' layout can
// leave room for them.
#pragma once

namespace drawing {

// The drawings' body text: the charts' legends, cells, set-up lines and formulas, and the
// labels of the sketch.
inline constexpr int kBodyTextSize = 13;

// The box the sketch is drawn for: a card of the helical chart holds it beside the card's
// set-up lines, the set-up sheet scales it into its cell.
inline constexpr int kSketchWidth = 226;
inline constexpr int kSketchHeight = 132;

}  // namespace drawing
