// The texts of a saved drawing, one text element per label. Qt writes a label as one text
// element per run of a script (Cyrillic, Latin, Greek), each placed by Qt's own measure of the
// runs before it; a renderer that measures a face a little differently then opens gaps or
// overlaps between the runs, as between a Russian caption and the "z = 40" after it.
#pragma once

#include <QByteArray>
#include <QStringList>

// Joins each sequence of adjacent text elements of Qt's SVG output that share their style and
// baseline and together spell the start of one of labels into one element at the first one's
// place. Anything else stays as written.
QByteArray JoinTextRuns(const QByteArray& svg, const QStringList& labels);
