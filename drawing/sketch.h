// The schematic sketch of a helical variant's set-up: the gear and the hob with the hands of
// their teeth and thread, the hob's sense of rotation, the sign of S and the cutting sequence.
// The helical chart draws it on every card; the set-up sheet draws the chosen variant's.
#pragma once

#include <QRect>
#include <QSize>

#include "calc/variants.h"
#include "presentation/language.h"

class QPainter;

namespace drawing {

// The size in pixels the sketch is drawn for (kSketchWidth x kSketchHeight).
QSize SketchSize();

// Draws the sketch into area, a box of SketchSize(), its words in language. Throws when the
// chart font is missing.
void DrawSketch(QPainter& painter, const QRect& area, const calc::TVariantInfo& v,
                presentation::Language language);

}  // namespace drawing
