// Size of a picture fitted into an area with its proportions kept.
#pragma once

#include <QSize>

// The largest size of picture's proportions that fits area, each side truncated to whole
// pixels. Small pictures are enlarged as well as large ones reduced. An empty picture gives an
// empty size.
QSize FitSize(QSize picture, QSize area);
