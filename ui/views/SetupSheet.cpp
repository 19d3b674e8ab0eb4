/*
 * Turns calculated gear data and typed fields into one printable page, in three steps.
 * MakeSheetContent gathers the facts and has them worded, LayoutSheet measures those words on a
 * given device and records boxes, fonts and colours, and PaintSheet draws the record without
 * measuring again. RenderSheet runs the last two for the painter's own device, because a layout
 * holds device units and suits only the device it was measured on. Saving, and printing to a file,
 * go through a PDF built in memory; a real printer is painted directly.
 */
#include "ui/views/SetupSheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>

#include "base/fault.h"
#include "drawing/sketch.h"
#include "ui/windows/UserFile.h"

namespace {

const QColor kInk(0x20, 0x24, 0x2a);
const QColor kMuted(0x55, 0x5c, 0x66);
const QColor kLine(0x8a, 0x96, 0xa8);
const QColor kBand(0xe8, 0xee, 0xf6);
const QColor kShortest(0xdc, 0xf0, 0xd8);
const QColor kWarning(0xb0, 0x00, 0x00);
const QColor kWarningFill(0xfd, 0xec, 0xea);
const QColor kGreyed(0x8a, 0x8f, 0x96);

// Liberation Sans (fonts-liberation2) has Cyrillic and the subscripts n₀, dₐ₀, Tₒ.
constexpr char kFamily[] = "Liberation Sans";
// On A4, 210 x 297 mm, this leaves a printable area of 186 x 273 mm.
constexpr double kMarginMm = 12.0;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string Utf8(const QString& text) {
  return text.toStdString();
}

// The text of a field on one line.
QString Inline(const presentation::LabelValue& field) {
  return Q(presentation::InlineText(field));
}

}  // namespace

// The calculated facts come first and the typed fields are then written over them, so the order
// matters. An invalid date leaves facts.Date as the calculation returned it, and without an
// operation facts.Operation stays untouched in the same way.
SheetContent MakeSheetContent(const SheetSource& source, presentation::Language language) {
  presentation::SheetFacts facts =
      presentation::CalculateSheetFacts(source.Gear, source.Input, source.Time);
  facts.Part = {Utf8(source.Part.Designation), Utf8(source.Part.Name), Utf8(source.Part.Material),
                Utf8(source.Part.Machine)};
  if (source.Date.isValid())
    facts.Date = {source.Date.year(), source.Date.month(), source.Date.day()};
  facts.Version = HOBCALC_VERSION;
  if (source.Operation)
    facts.Operation =
        presentation::CalculateSheetOperation(source.Gear, source.Input, *source.Operation);
  // Signers are matched to the facts by position alone, so both arrays must keep the same order of
  // roles.
  for (size_t i = 0; i < facts.Signatures.size(); ++i)
    facts.Signatures[i] = {Utf8(source.Signers[i].Name), Utf8(source.Signers[i].Date)};
  return {presentation::MakeSetupSheet(facts, language), source.DrawPlot, source.PlotAspect};
}

// ---------------------------------------------------------------------------------------------
// Layout.

namespace {

// Collects cells and texts into a layout while measuring with the device's fonts. It keeps
// references to both, so it must not outlive either; LayoutSheet uses it as a local.
class SheetBuilder {
 public:
  // The scale comes from the vertical resolution and serves widths as well: at 600 dpi a
  // millimetre is 600 / 25.4, about 23.6 units.
  SheetBuilder(const QPaintDevice& device, SheetLayout& layout)
      : device_(device), layout_(layout), mm_(device.logicalDpiY() / 25.4) {}

  double Mm(double mm) const { return mm * mm_; }

  void Cell(const QRectF& box, QColor fill = Qt::transparent, bool frame = true) {
    layout_.Cells.push_back({box, fill, frame});
  }

  // A text in room (inside cell), wrapped at words (when wrap) and made smaller until it fits;
  // at the smallest size what still does not fit is elided, so nothing is ever clipped.
  void Text(const QRectF& cell, const QRectF& room, const QString& text, double points,
            bool bold = false, int align = Qt::AlignLeft | Qt::AlignVCenter, QColor color = kInk,
            bool wrap = true) {
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    // A text asked for at less than 5 points keeps its size instead of being enlarged to 5.
    const double smallest = std::min(points, 5.0);
    int flags = align | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    QString shown = text;
    QRectF box;
    // Steps down by half a point: 6.5 is tried as 6.5, 6, 5.5 and 5. The clamp below makes the
    // last try exactly the smallest size even when the steps would jump past it, as 5.3 to 4.8
    // would.
    for (double size = points;; size -= 0.5) {
      font.setPointSizeF(std::max(size, smallest));
      // The metrics are taken for the device, not the screen; otherwise the measured box would be
      // in other units than the room.
      const QFontMetricsF metrics(font, &device_);
      // The box is placed in the room by the alignment flags and may stick out of it when the text
      // is too large, which is what Fits looks for.
      box = metrics.boundingRect(room, flags, shown);
      if (Fits(box, room)) break;
      if (size <= smallest) {
        // One line, elided to the room's width; the room is at least a line high.
        flags = align | Qt::TextSingleLine;
        // Line breaks become spaces because the text now has to run on one line. The changed flags
        // are stored too, so that painting does not wrap what was measured as a single line.
        shown =
            metrics.elidedText(QString(text).replace('\n', ' '), Qt::ElideRight, room.width() - 1);
        // Measured again so that the stored box belongs to the elided text and not to the full
        // one.
        box = metrics.boundingRect(room, flags, shown);
        break;
      }
    }
    // The font still has the size of the last try, the one the box was measured with.
    layout_.Texts.push_back({shown, font, flags, color, cell, room, box});
  }

  // A caption at the top of a framed cell and a value under it.
  void Field(const QRectF& cell, const QString& caption, const QString& value,
             double valuePoints = 10, bool bold = false) {
    Cell(cell);
    // The caption takes 3.2 mm and the value the rest: a field 10 mm high has 8.8 mm inside the
    // padding, so 5.6 mm remain for the value.
    const double pad = Mm(1.2);
    const QRectF inner = cell.adjusted(pad, Mm(0.6), -pad, -Mm(0.6));
    const QRectF top(inner.left(), inner.top(), inner.width(), Mm(3.2));
    Text(cell, top, caption, 6.5, false, Qt::AlignLeft | Qt::AlignTop, kMuted);
    Text(cell, QRectF(inner.left(), top.bottom(), inner.width(), inner.bottom() - top.bottom()),
         value, valuePoints, bold);
  }

 private:
  // The 0.01 of a unit absorbs rounding in the floating-point edges, without which a text that
  // just fills its room could be shrunk for nothing.
  static bool Fits(const QRectF& box, const QRectF& room) {
    return box.left() >= room.left() - 0.01 && box.top() >= room.top() - 0.01 &&
           box.right() <= room.right() + 0.01 && box.bottom() <= room.bottom() + 0.01;
  }

  const QPaintDevice& device_;
  SheetLayout& layout_;
  double mm_;
};

// Splits width into columns by weights.
std::vector<QRectF> Columns(const QRectF& band, const std::vector<double>& weights) {
  // The weights are relative and need a positive sum: {3, 1} on a width of 186 mm gives 139.5 and
  // 46.5 mm. The columns touch, so a caller that wants a gap takes it off the boxes itself.
  double total = 0;
  for (double w : weights) total += w;
  std::vector<QRectF> out;
  double x = band.left();
  for (double w : weights) {
    const double width = band.width() * w / total;
    out.emplace_back(x, band.top(), width, band.height());
    x += width;
  }
  return out;
}

}  // namespace

// Works from both ends of the page. The sections from the title to the operation are stacked
// downwards from the top, the footer and signature block are placed up from the bottom, and the
// variants' table with the plot gets the height left between them.
SheetLayout LayoutSheet(const SheetContent& content, const QPaintDevice& device) {
  const presentation::SetupSheet& c = content.Sheet;
  SheetLayout layout;
  layout.Page = QRectF(0, 0, device.width(), device.height());
  SheetBuilder b(device, layout);
  const QRectF page = layout.Page;
  const double gap = b.Mm(2.5);
  double y = 0;
  // Each call takes a strip at y and moves y past it and one gap, so the order of the calls is the
  // order on the page. The first one, 9 mm high, leaves y at 11.5 mm.
  auto band = [&](double heightMm) {
    const QRectF r(page.left(), y, page.width(), b.Mm(heightMm));
    y = r.bottom() + gap;
    return r;
  };
  // The field of a section, or an empty one.
  auto field = [](const presentation::SheetSection& section, size_t i) {
    return i < section.Fields.size() ? section.Fields[i] : presentation::LabelValue{};
  };

  // Title and date.
  const QRectF title = band(9);
  const std::vector<QRectF> head = Columns(title, {3, 1});
  b.Text(title, head[0], Q(c.Title), 16, true, Qt::AlignLeft | Qt::AlignVCenter);
  b.Text(title, head[1], Inline(c.Date), 10, false, Qt::AlignRight | Qt::AlignVCenter);

  // The part, two by two.
  for (int row = 0; row < 2; ++row) {
    // The two rows touch, so they are placed by hand; band() would put a gap between them. That is
    // why y is moved only once, after the loop.
    const QRectF r(page.left(), y + row * b.Mm(10), page.width(), b.Mm(10));
    const std::vector<QRectF> cells = Columns(r, {1, 1});
    for (int column = 0; column < 2; ++column) {
      // Fields are read row by row: row 1, column 0 is index 2. Missing fields still get their
      // framed cell, only without text.
      const presentation::LabelValue part = field(c.Part, size_t(row * 2 + column));
      b.Field(cells[size_t(column)], Q(part.Label), Q(part.Value));
    }
  }
  y += b.Mm(20) + gap;

  // The gear and its inputs.
  {
    const QRectF r = band(10);
    const std::vector<QRectF> cells = Columns(r, {1.6, 1, 1.2, 0.9, 1.2});
    for (size_t i = 0; i < cells.size(); ++i)
      b.Field(cells[i], Q(field(c.Gear, i).Label), Q(field(c.Gear, i).Value));
  }

  // The chosen variant: its set-up in words and, for helical gears, its sketch; a band for
  // each warning at the bottom.
  {
    // A variant that is not found gives no sketch; layout.Sketch then stays empty and the words
    // use the full width.
    const bool sketch = calc::FindVariantInfo(c.Sketch.Variant) != nullptr;
    const double warnings = double(c.Warnings.size());
    const double lines = std::max<double>(double(c.Setup.Fields.size()), 2);
    // The 7 mm are the top padding of 1.5 and the heading of 5.5. Three lines need 7 + 13.8 = 20.8
    // mm, but a sketch raises that to 40, and two warnings add 12 for a band of 52 mm.
    const QRectF r = band(std::max(7.0 + 4.6 * lines, sketch ? 40.0 : 0.0) + 6 * warnings);
    b.Cell(r);
    const double pad = b.Mm(1.5);
    QRectF words = r.adjusted(pad, pad, -pad, -pad);
    if (sketch) {
      // The proportions the chart draws the sketch in.
      const QSize size = drawing::SketchSize();
      // The height reserved for warnings is taken off first, so the sketch ends above them. In a
      // 40 mm band without warnings 37 mm are left inside the padding, and the cap of 36 applies.
      const double h = std::min(words.height() - b.Mm(6) * warnings, b.Mm(36));
      const double w = h * size.width() / size.height();
      layout.Sketch = QRectF(words.right() - w, words.top(), w, h);
      // The words now end one padding before the sketch; this has to happen before the line
      // rectangle below is made from their width.
      words.setRight(layout.Sketch.left() - pad);
    }
    QRectF line(words.left(), words.top(), words.width(), b.Mm(5.5));
    b.Text(r, line, Q(c.Setup.Heading), 11, true);
    for (const presentation::LabelValue& setup : c.Setup.Fields) {
      // Moves by the height of the previous line before setting the new one: 5.5 mm under the
      // heading, then 4.6 each time. Swapping the two statements would put the first line over the
      // heading.
      line.translate(0, line.height());
      line.setHeight(b.Mm(4.6));
      b.Text(r, line, Inline(setup), 9);
    }
    for (size_t i = 0; i < c.Warnings.size(); ++i) {
      // Counts the warnings below this one, so the last sits lowest and they read in order from
      // the top. With two, the first is 6 mm higher: 5 mm of band and 1 mm between.
      const double above = b.Mm(6) * double(c.Warnings.size() - 1 - i);
      const QRectF warn(r.left() + pad, r.bottom() - pad - b.Mm(5) - above, r.width() - 2 * pad,
                        b.Mm(5));
      b.Cell(warn, kWarningFill);
      b.Text(warn, warn.adjusted(pad, 0, -pad, 0), Q(c.Warnings[i].Text), 9, true,
             Qt::AlignLeft | Qt::AlignVCenter, kWarning);
    }
  }

  // Los, L, n0 and T_o, then what the time was worked out from: the inputs on one line, the
  // message of each unusable one on a line of its own.
  {
    const QRectF r = band(11);
    const std::vector<QRectF> cells = Columns(r, {1, 1.1, 1.1, 1.1});
    for (size_t i = 0; i < cells.size(); ++i)
      b.Field(cells[i], Q(field(c.Results, i).Label), Q(field(c.Results, i).Value), 10.5, true);
    QStringList given;
    for (const presentation::LabelValue& input : c.TimeInputs.Fields) given << Inline(input);
    QString inputs =
        Q(c.TimeInputs.Heading) + QStringLiteral(": ") + given.join(QStringLiteral("; "));
    // Each message begins a new line, and the band below grows by 3.8 mm for each: two messages
    // make it 12.1 mm high.
    for (const presentation::SheetNote& error : c.TimeErrors) inputs += '\n' + Q(error.Text);
    const QRectF lines = band(4.5 + 3.8 * double(c.TimeErrors.size()));
    b.Text(lines, lines, inputs, 8.5, false, Qt::AlignLeft | Qt::AlignTop);
    QStringList notes;
    for (const presentation::SheetNote& note : c.Notes) notes << Q(note.Text);
    const QRectF band2 = band(6.5);
    b.Text(band2, band2, notes.join(' '), 7, false, Qt::AlignLeft | Qt::AlignTop, kMuted);
  }

  // A table of framed cells: a header row in the band's colour, then the rows; each column's
  // weight of the width, centred in the first and last columns.
  auto table = [&](const QRectF& box, double rowHeight, const std::vector<std::string>& columns,
                   const std::vector<presentation::SheetTableRow>& rows,
                   const std::vector<double>& weights, double points) {
    // Row 0 is the header, so data row i is rows[i - 1], and a table without rows still draws its
    // header. The row height is in device units, unlike the millimetres band() takes.
    for (size_t i = 0; i <= rows.size(); ++i) {
      const QRectF r(box.left(), box.top() + double(i) * rowHeight, box.width(), rowHeight);
      const bool header = i == 0;
      // Null for the header; the tests of Shortest and Disagrees below rely on checking it first.
      const presentation::SheetTableRow* row = header ? nullptr : &rows[i - 1];
      const bool marked = row && row->Shortest;
      const bool greyed = row && row->Disagrees;
      const std::vector<QRectF> boxes = Columns(r, weights);
      std::vector<presentation::SheetTableCell> cells;
      if (header)
        for (const std::string& column : columns) cells.push_back({column});
      else
        cells = row->Cells;
      size_t column = 0;
      for (const presentation::SheetTableCell& text : cells) {
        // A span below 1 counts as 1, so the column index moves on with every cell.
        const size_t span = size_t(std::max(text.Span, 1));
        // A cell that would run past the last column ends the row, and the cells after it are
        // dropped as well: with six columns, a span of 3 starting at column 4 is not drawn.
        if (column + span > boxes.size()) break;
        // A cell across columns (a fault of Los across L, T_o and min:s) may wrap.
        QRectF cell = boxes[column];
        // The cell reaches to the right edge of the last column it covers: a span of 3 from column
        // 2 ends with column 4.
        cell.setRight(boxes[column + span - 1].right());
        b.Cell(cell, header ? kBand : marked ? kShortest : QColor(Qt::transparent));
        // A spanning cell that reaches the last column is centred too; the others align right so
        // that their figures line up.
        const bool centred = header || column == 0 || column + span == boxes.size();
        const int align = (centred ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
        // A cell of one column must stay on its line, so a long text there shrinks and is then
        // elided. Grey text and the fill are independent: a row can have both.
        b.Text(cell, cell.adjusted(b.Mm(0.8), 0, -b.Mm(0.8), 0), Q(text.Text), points,
               header || marked, align, greyed ? kGreyed : kInk, span > 1);
        column += span;
      }
    }
  };
  // Lines "label: value" in a framed cell, its heading in bold above them.
  auto lines = [&](const QRectF& box, const presentation::SheetSection& section, double lineMm) {
    // The box needs room for one line more than there are fields, for the heading, plus 0.6 mm at
    // the top; nothing here checks its height.
    b.Cell(box);
    const double pad = b.Mm(1.2);
    QRectF line(box.left() + pad, box.top() + b.Mm(0.6), box.width() - 2 * pad, b.Mm(lineMm));
    b.Text(box, line, Q(section.Heading), 8, true);
    for (const presentation::LabelValue& value : section.Fields) {
      line.translate(0, line.height());
      b.Text(box, line, Inline(value), 7.5, false, Qt::AlignLeft | Qt::AlignVCenter,
             value.Kind == presentation::ValueKind::Fault ? kWarning : kInk, false);
    }
  };

  // The operation: its cuts, then its times and the hob's life and cost side by side.
  const presentation::SheetOperation& op = c.Operation;
  // When the operation is off, y does not move and the table and plot below gain the height.
  if (op.On) {
    const double rowHeight = b.Mm(4.6);
    // The 4.6 here must stay equal to rowHeight above, or the table would not fill its band
    // exactly; the added 1 is the header row.
    const QRectF cuts = band(4.6 * double(op.Cuts.Rows.size() + 1));
    table(cuts, rowHeight, op.Cuts.Columns, op.Cuts.Rows, {1.5, 0.9, 1.1, 1.1, 1.1, 1.3, 1.3}, 7.5);
    const double lineMm = 3.5;
    // Both boxes get the height of the longer list plus a heading: with 4 and 6 fields that is 7
    // lines, 3.5 * 7 + 1.2 = 25.7 mm.
    const size_t count = std::max(op.Times.Fields.size(), op.HobLife.Fields.size()) + 1;
    const QRectF both = band(lineMm * double(count) + 1.2);
    const std::vector<QRectF> halves = Columns(both, {1, 1});
    // Each half gives up half a gap on its inner side, which leaves one whole gap between them.
    lines(halves[0].adjusted(0, 0, -gap / 2, 0), op.Times, lineMm);
    lines(halves[1].adjusted(gap / 2, 0, 0, 0), op.HobLife, lineMm);
  }

  // At the bottom, above the footer: the operation's notes beside the signature block.
  const double footer = b.Mm(5);
  const double signRow = b.Mm(6), signHeader = b.Mm(4.2);
  // Placed from the bottom of the page, independently of y: three rows make it 4.2 + 18 = 22.2 mm
  // high, and it ends one gap above the footer.
  const QRectF signBand(
      page.left(),
      page.bottom() - footer - gap - signHeader - signRow * double(c.Signatures.Rows.size()),
      page.width(), signHeader + signRow * double(c.Signatures.Rows.size()));
  {
    const std::vector<QRectF> parts = Columns(signBand, {0.9, 1.1});
    QStringList notes;
    for (const presentation::SheetNote& note : op.Notes) notes << Q(note.Text);
    const QRectF noteRoom = parts[0].adjusted(0, 0, -gap, 0);
    if (!notes.isEmpty())
      b.Text(noteRoom, noteRoom, notes.join('\n'), 7, false, Qt::AlignLeft | Qt::AlignTop, kMuted);
    const QRectF sign = parts[1];
    const std::vector<double> weights = {1.1, 2.0, 1.4, 1.1};
    const std::vector<QRectF> head =
        Columns(QRectF(sign.left(), sign.top(), sign.width(), signHeader), weights);
    // Bounded by both counts, so a heading beyond the four weights is ignored.
    for (size_t i = 0; i < head.size() && i < c.Signatures.Columns.size(); ++i) {
      b.Cell(head[i], kBand);
      b.Text(head[i], head[i].adjusted(b.Mm(0.8), 0, -b.Mm(0.8), 0), Q(c.Signatures.Columns[i]), 7,
             true, Qt::AlignCenter);
    }
    for (size_t i = 0; i < c.Signatures.Rows.size(); ++i) {
      const presentation::SheetSignatureRow& row = c.Signatures.Rows[i];
      const QRectF r(sign.left(), sign.top() + signHeader + double(i) * signRow, sign.width(),
                     signRow);
      const std::vector<QRectF> boxes = Columns(r, weights);
      // One text for each of the four weights; a fifth weight without a fifth text would read past
      // this array. The third is empty, which leaves a blank framed box between name and date.
      const QString texts[] = {Q(row.Role), Q(row.Name), QString(), Q(row.Date)};
      for (size_t k = 0; k < boxes.size(); ++k) {
        b.Cell(boxes[k]);
        b.Text(boxes[k], boxes[k].adjusted(b.Mm(0.8), 0, -b.Mm(0.8), 0), texts[k], 8, k == 0,
               (k == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, kInk, false);
      }
    }
  }

  // The variants and the plot in what is left: the plot under the table in the proportions it
  // has in the window, or beside it when that leaves it too low.
  const QRectF rest(page.left(), y, page.width(), signBand.top() - gap - y);
  {
    // An aspect of 0 or less, as when none was given, becomes 2; others are held between 1.2 and
    // 3.5, so an odd window shape cannot make the plot very tall or very flat.
    const double aspect = content.PlotAspect > 0 ? std::clamp(content.PlotAspect, 1.2, 3.5) : 2.0;
    const size_t rows = c.Table.Rows.size() + 1;
    const std::vector<double> weights = {0.8, 1.6, 1.6, 1.3, 0.9, 0.6};
    const double fullRow = b.Mm(5.5);
    // The height that would remain for the plot under a table with rows of the full 5.5 mm.
    const double below = rest.height() - double(rows) * fullRow - gap;
    QRectF tableBox, plot;
    // The plot goes below if it gets its full proportions or at least 60 mm. On a width of 186 mm
    // an aspect of 2 asks for 93 mm, so 60 suffices; an aspect of 3.5 needs only about 53.
    if (below >= std::min(rest.width() / aspect, b.Mm(60))) {
      tableBox = QRectF(rest.left(), rest.top(), rest.width(), double(rows) * fullRow);
      plot = QRectF(rest.left(), tableBox.bottom() + gap, rest.width(),
                    std::min(rest.width() / aspect, below));
    } else {
      const double tableWidth = rest.width() * 0.56;
      // Beside the plot the table may be squeezed: if the rows do not fit at 5.5 mm they share the
      // height there is, and their text shrinks with them.
      tableBox = QRectF(rest.left(), rest.top(), tableWidth,
                        std::min(rest.height(), double(rows) * fullRow));
      const double plotWidth = rest.width() - tableWidth - gap;
      // At least as high as the table, so that the two end level, or higher if the proportions ask
      // for it, but never beyond the space left.
      plot = QRectF(tableBox.right() + gap, rest.top(), plotWidth,
                    std::min(rest.height(), std::max(tableBox.height(), plotWidth / aspect)));
    }
    table(tableBox, tableBox.height() / double(rows), c.Table.Columns, c.Table.Rows, weights, 7.5);
    b.Cell(plot);
    // The plot's own area lies 1 mm inside its cell, which keeps the drawing off the frame.
    layout.Plot = plot.adjusted(b.Mm(1), b.Mm(1), -b.Mm(1), -b.Mm(1));
  }

  const QRectF foot(page.left(), page.bottom() - footer, page.width(), footer);
  // Has neither frame nor fill, so it leaves no mark on the paper.
  b.Cell(foot, Qt::transparent, false);
  b.Text(foot, foot, Q(c.Footer), 7, false, Qt::AlignLeft | Qt::AlignBottom, kMuted);
  return layout;
}

// Cells are drawn in the order they were added, so a warning's fill lies over the frame around its
// section, and all texts come after all cells so that no fill hides them. The layout must have
// been made for this painter's device.
void PaintSheet(QPainter& painter, const SheetContent& content, const SheetLayout& layout) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Lines scale with the page: at 600 dpi a width of 186 mm is about 4394 units and gives a pen of
  // 2.2; on a coarse device the pen stays at 1 unit.
  const double line = std::max(1.0, layout.Page.width() / 2000.0);
  for (const SheetCell& cell : layout.Cells) {
    painter.setPen(cell.Frame ? QPen(kLine, line) : QPen(Qt::NoPen));
    painter.setBrush(cell.Fill.alpha() ? QBrush(cell.Fill) : QBrush(Qt::NoBrush));
    painter.drawRect(cell.Box);
  }
  for (const SheetText& text : layout.Texts) {
    painter.setFont(text.Font);
    painter.setPen(text.Color);
    // Uses the same room and flags as the measurement, so the text lands in the box the layout
    // recorded.
    painter.drawText(text.Room, text.Flags, text.Text);
  }
  if (const calc::TVariantInfo* sketch = calc::FindVariantInfo(content.Sheet.Sketch.Variant);
      sketch && !layout.Sketch.isEmpty()) {
    const QSize size = drawing::SketchSize();
    painter.save();
    // Moves before scaling, so the corner is taken in page units; the sketch then draws from (0,
    // 0) in its own size.
    painter.translate(layout.Sketch.topLeft());
    painter.scale(layout.Sketch.width() / size.width(), layout.Sketch.height() / size.height());
    drawing::DrawSketch(painter, QRect(QPoint(0, 0), size), *sketch, content.Sheet.Lang);
    painter.restore();
  }
  if (content.DrawPlot && !layout.Plot.isEmpty()) {
    painter.save();
    // Keeps the callback from painting outside its area; the restore after it removes the clip.
    painter.setClipRect(layout.Plot);
    content.DrawPlot(painter, layout.Plot);
    painter.restore();
  }
  painter.restore();
}

namespace {

QPageLayout SheetPage() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

}  // namespace

void SetSheetPage(QPagedPaintDevice& device) {
  device.setPageLayout(SheetPage());
}

// The painter must already be active, since its device supplies the size, resolution and font
// metrics.
void RenderSheet(QPainter& painter, const SheetContent& content) {
  PaintSheet(painter, content, LayoutSheet(content, *painter.device()));
}

namespace {

// The sheet as a one-page PDF.
QByteArray SheetPdf(const SheetContent& content, const QPageLayout& page, int resolution,
                    const QString& title) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  // Resolution and page are set before the painter starts, because the layout reads the size and
  // resolution of the page from the writer.
  writer.setResolution(resolution);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("hobcalc " HOBCALC_VERSION));
  writer.setPageLayout(page);
  QPainter painter;
  if (!painter.begin(&writer)) throw base::Exception("The PDF writer cannot start");
  RenderSheet(painter, content);
  // Ending the painter writes the closing part of the PDF; the buffer read before that would hold
  // an incomplete document.
  painter.end();
  return pdf.data();
}

}  // namespace

void SaveSheetPdf(const SheetContent& content, const QString& path) {
  SaveUserFile(path, SheetPdf(content, SheetPage(), 600, Q(content.Sheet.Title)));
}

// Decides by the output file name: with one, a PDF is built and saved and the printer is never
// painted on; without one, the sheet goes to the printer and the job ends when the local painter
// is destroyed.
void PrintSheet(QPrinter& printer, const SheetContent& content) {
  // Printing to a file is a save like the window's PDF command: the printer would truncate the
  // file first and never say that a write failed.
  if (!printer.outputFileName().isEmpty()) {  // the print engines write PDF into a file
    SaveUserFile(printer.outputFileName(),
                 SheetPdf(content, printer.pageLayout(), printer.resolution(), printer.docName()));
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer))
    throw base::Exception("Cannot print on \"" + printer.printerName().toStdString() + "\"");
  RenderSheet(painter, content);
}
