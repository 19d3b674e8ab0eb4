// The set-up sheet drawn: one A4 portrait page with the part, the gear and its inputs, the
// chosen variant and its set-up, Los with the working stroke and the main time, every variant
// in a table and the plot, as the document presentation::SetupSheet says them. One layout
// serves the preview, the printer and the PDF file: it is made for the device it is drawn on,
// in that device's units and font metrics.
#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/setup_sheet.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

// The fields the user types on the sheet; each may stay empty.
struct SheetPart {
  QString Designation;
  QString Name;
  QString Material;
  QString Machine;
};

// A line of the signature block as typed on the sheet's window; each may stay empty.
struct SheetSigner {
  QString Name;
  QString Date;
};

// What the sheet is made from: the all-variants window's inputs and time fields, the variant
// selected in the main window, the operation of its time tab, the part and the signatures.
struct SheetSource {
  calc::TGearType Gear = calc::gtSpur;
  calc::TPlungeInput Input;  // z, beta1, m, S; VariantNo is the chosen variant
  calc::TTimeRequest Time;   // its DecimalPoint writes every figure of the sheet
  // The operation's fields as the time tab holds them; none: the sheet of one cut.
  std::optional<presentation::SheetOperationSource> Operation;
  SheetPart Part;
  std::array<SheetSigner, presentation::kSheetSignatureCount>
      Signers;  // prepared, checked, approved
  QDate Date;
  // Draws the plot into a rectangle of the page; none leaves the plot's cell empty.
  std::function<void(QPainter&, const QRectF&)> DrawPlot;
  double PlotAspect = 0;  // the plot's width over its height, as the window shows it
};

// The sheet as the windows draw it: the document, in the language of the window that opened
// it, and the plot.
struct SheetContent {
  presentation::SetupSheet Sheet;
  std::function<void(QPainter&, const QRectF&)> DrawPlot;
  double PlotAspect = 0;
};

SheetContent MakeSheetContent(const SheetSource& source,
                              presentation::Language language = presentation::Language::Russian);

// One text of the page: drawn with Font and Flags in Room, where it takes Box; Room lies in
// Cell, which is the frame or band it belongs to.
struct SheetText {
  QString Text;
  QFont Font;
  int Flags = 0;
  QColor Color;
  QRectF Cell, Room, Box;
};

struct SheetCell {
  QRectF Box;
  QColor Fill;  // transparent for none
  bool Frame = true;
};

struct SheetLayout {
  QRectF Page;  // the printable area, in device units from its top left corner
  std::vector<SheetCell> Cells;
  std::vector<SheetText> Texts;
  QRectF Sketch, Plot;  // empty when there is none
};

// The page for a device of Page's size and the device's resolution and font metrics.
SheetLayout LayoutSheet(const SheetContent& content, const QPaintDevice& device);

void PaintSheet(QPainter& painter, const SheetContent& content, const SheetLayout& layout);

// A4 portrait, the sheet's margins; for a printer, a PDF writer and the preview alike.
void SetSheetPage(QPagedPaintDevice& device);

// Lays the sheet out for the painter's device and paints it.
void RenderSheet(QPainter& painter, const SheetContent& content);

// Writes the sheet as a one-page PDF, through a temporary file beside path that replaces path
// only once complete (SaveUserFile). Throws base::Exception when the file cannot be written,
// leaving an earlier file of that name as it was.
void SaveSheetPdf(const SheetContent& content, const QString& path);

// Prints the sheet on printer, as its print dialog left it. Printing to a file saves a PDF as
// SaveSheetPdf does, on the printer's page and at its resolution; the dialog's grey scale,
// copies and page range apply to a real printer only (the PDF writer has no grey scale).
void PrintSheet(QPrinter& printer, const SheetContent& content);
