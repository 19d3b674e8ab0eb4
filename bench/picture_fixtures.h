// What the picture benchmarks and the viewer benchmarks share: the pictures they are made of,
// the viewer's picture area, and the running of a program's benchmarks with its ratio table.
// Linking this also registers the two baselines both programs divide by: BM_DrawPrescaled (a
// fitted repaint at its cheapest) and BM_BlitArea (a scroll step at its cheapest).
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "ui/pictures/Picture.h"

namespace bench {

// The photo-like JPEG: its size, and the file written for this run.
constexpr int kJpegWidth = 6000;
constexpr int kJpegHeight = 4000;
const std::string& JpegPath();

// The viewer's picture area at its design size, and a picture of the JPEG's proportions
// fitted into it.
const QSize kArea(617, 412);
const QRect kFitted(0, 0, 617, 411);

// The large chart: an enhanced metafile of kEmfSize pixels of short lines, kEmfRecords records.
constexpr int kEmfRecords = 340000;
const QSize kEmfSize(2400, 1800);
std::unique_ptr<TGraphic> LargeEmf();

// The part of the large chart shown after step scroll steps.
QRect ScrollStep(int64_t step);

// A placeable Windows metafile that creates 65,535 pens, the most its object table holds; with
// deleteEach every pen is deleted right after its creation.
std::string PenMetafile(bool deleteEach);

// Writes the JPEG to a temporary file, runs the benchmarks with interleaved repetitions, prints
// the ratio table of rows and removes the file. The caller has made the Qt application.
int RunPictureBenchmarks(int argc, char** argv, const std::vector<Ratio>& rows);

}  // namespace bench
