/*
 * Makes the one-page set-up sheet of a chosen hobbing variant in three passes. MakeSheetContent
 * recalculates all variants and turns the results into texts, LayoutSheet measures those texts
 * against a device and fixes their boxes and fonts, and PaintSheet draws what the two recorded.
 * RenderSheet runs the last two on the painter's own device, because the layout is in that
 * device's units and holds for no other resolution. A save and a print into a file both build the
 * PDF in memory and hand it to SaveUserFile; a real printer is painted on directly.
 */
#include "ui/windows/SetupSheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "base/fault.h"
#include "drawing/sketch.h"
#include "presentation/time_texts.h"
#include "presentation/words.h"
#include "ui/windows/UserFile.h"
#include "ui/windows/VariantTable.h"

namespace {

// The captions below are written out in Russian, so the words for times, strokes and faults are
// asked for in Russian too, whatever language the program runs in.
constexpr presentation::Language kRussian = presentation::Language::Russian;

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
// On all four sides: an A4 page of 210 x 297 mm leaves 186 x 273 mm to lay out.
constexpr double kMarginMm = 12.0;

QString Figure(double value, char point) {
  return QString::fromStdString(calc::FormatResultText(value, point, false));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// For the user's own entries, which are quoted as typed rather than as converted; trimming keeps
// stray spaces from standing between a figure and its unit.
QString Typed(const std::string& text) {
  return QString::fromStdString(text).trimmed();
}

QString GearName(calc::TGearType gear) {
  return QString::fromUtf8(presentation::GearTypeWord(gear, presentation::Language::Russian));
}

// The chosen variant's set-up as the all-variants table words it, a line per column after the
// mark: "Вращение фрезы: по часовой стрелке", ..., "Los = L_in"; the spur formula likewise.
QStringList SetupLines(const VariantTableModel& table, int32_t variant) {
  QStringList lines;
  const QStringList headers = table.HeaderTexts();
  for (int row = 0; row < table.rowCount(); ++row) {
    // Rows are matched by variant number, not by position, so a number the table lacks gives no
    // lines at all.
    if (table.Outcome(row).VariantNo != variant) continue;
    const QStringList cells = table.RowTexts(row);
    for (int column = VariantTableModel::colShortest + 1; column < headers.size(); ++column) {
      const QString& header = headers[column];
      lines << header + (header.endsWith('=') ? QStringLiteral(" ") : QStringLiteral(": ")) +
                   cells.value(column);
    }
  }
  return lines;
}

}  // namespace

// Takes only inputs from the source and calculates everything again. Unusable input does not stop
// the sheet: a fault becomes text in its cell, and a figure that cannot be worked out becomes a
// dash. A variant number that matches no row leaves dashes for Los, L and the time.
SheetContent MakeSheetContent(const SheetSource& source) {
  const char point = source.Time.DecimalPoint;
  const calc::TPlungeInput& in = source.Input;
  SheetContent c;
  c.Title = QStringLiteral("Карта наладки");
  c.Date = QStringLiteral("Дата: ") + source.Date.toString(QStringLiteral("dd.MM.yyyy"));
  c.PartCaptions = {QStringLiteral("Обозначение детали"), QStringLiteral("Наименование"),
                    QStringLiteral("Материал"), QStringLiteral("Станок")};
  c.PartValues = {source.Part.Designation, source.Part.Name, source.Part.Material,
                  source.Part.Machine};
  c.InputCaptions = {QStringLiteral("Тип колеса"), QStringLiteral("Число зубьев z"),
                     QStringLiteral("Угол наклона зубьев β1"), QStringLiteral("Модуль m"),
                     QStringLiteral("Подача S")};
  c.InputValues = {GearName(source.Gear), QString::number(in.Teeth) + QStringLiteral(" шт."),
                   QString::number(in.HelixAngle) + QStringLiteral(" град."),
                   QString::number(in.Module) + QStringLiteral(" мм"),
                   Figure(in.Feed, point) + QStringLiteral(" мм/об")};

  c.VariantHeading = QStringLiteral("Вариант обработки %1").arg(in.VariantNo);
  // Set for helical gears alone. LayoutSheet reserves room for a sketch and PaintSheet draws one
  // only when this is set, so a spur sheet gives the full width to the words.
  if (source.Gear == calc::gtHelical) c.Sketch = calc::FindVariantInfo(in.VariantNo);

  // Every variant, and the time of each where the time fields are usable.
  const calc::TAllVariants all = calc::CalcAllVariants(source.Gear, in, point);
  // The variant is still calculated and printed when the sign of S does not suit it; the warning
  // and the greyed table row are what tell the reader.
  for (const calc::TVariantOutcome& row : all.Rows)
    if (row.VariantNo == in.VariantNo && !row.FeedSignMatches)
      c.Warning = QStringLiteral("Внимание: знак S не соответствует направлению подачи варианта %1")
                      .arg(in.VariantNo);
  c.SetupLines = SetupLines(VariantTableModel(source.Gear, all, point), in.VariantNo);
  // The table shows a helical variant's formula only on the chart; the sheet carries it.
  if (const calc::TFormulaPair* pair = calc::FindFormula(source.Gear, in.VariantNo);
      pair && source.Gear == calc::gtHelical)
    c.SetupLines << QStringLiteral("Формула: ") + QString::fromUtf8(pair->Formula);
  const calc::TTimeInputs time = calc::ConvertTimeInputs(source.Time);
  const bool timed = time.Succeeded();
  calc::TAllVariantTimes rows;
  if (timed) {
    rows = calc::CalcAllVariantTimes(in, all, time.Input);
  } else {  // only the faults of Los are known
    // Rows must stay parallel to all.Rows, since the table loop below reads both with one index. A
    // variant whose Los succeeded gets a default record as a filler, and one whose Los failed
    // carries that fault.
    for (const calc::TVariantOutcome& row : all.Rows)
      rows.Rows.push_back(row.Succeeded ? calc::TMachiningTime{} : calc::LosFaultTime(row.Fault));
    rows.Shortest.assign(all.Rows.size(), false);
  }
  const std::vector<calc::TMachiningTime>& times = rows.Rows;
  // A copy, because the marks may be replaced by those of the least Los just below; the times are
  // only read and stay a reference.
  std::vector<bool> shortest = rows.Shortest;
  // Without a time the mark is the least Los, as the window's table has it.
  if (!timed || std::none_of(shortest.begin(), shortest.end(), [](bool b) { return b; }))
    for (size_t i = 0; i < all.Rows.size(); ++i) shortest[i] = all.Rows[i].Shortest;

  // Without usable time fields a record free of faults is only the filler made above, so a dash is
  // shown instead of its meaningless figures. A Los fault is real in either case and passes on to
  // the fault text.
  auto strokeText = [&](const calc::TMachiningTime& t) {
    if (!timed && t.Fault == calc::TTimeFault::None) return QStringLiteral("—");
    return t.HasStroke() ? Q(presentation::StrokeText(t.Stroke, point, kRussian))
                         : Q(presentation::TimeFaultText(t, kRussian));
  };
  auto timeText = [&](const calc::TMachiningTime& t) {
    if (!timed && t.Fault == calc::TTimeFault::None) return QStringLiteral("—");
    return t.Succeeded() ? Q(presentation::TimeText(t.Time, point, kRussian))
                         : Q(presentation::TimeFaultText(t, kRussian));
  };

  c.TableHeader = {QStringLiteral("Вариант"), QStringLiteral("Los"),   QStringLiteral("L"),
                   QStringLiteral("Tₒ"),      QStringLiteral("мин:с"), QStringLiteral("Мин.")};
  // Both point into all.Rows and the times, which outlive their use here, and they are set
  // together, so testing one answers for the other.
  const calc::TVariantOutcome* chosen = nullptr;
  const calc::TMachiningTime* chosenTime = nullptr;
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const calc::TVariantOutcome& row = all.Rows[i];
    const calc::TMachiningTime& t = times[i];
    if (row.VariantNo == in.VariantNo) {
      chosen = &row;
      chosenTime = &t;
    }
    QStringList cells{QString::number(row.VariantNo), Q(row.Text)};  // written with point
    // Both branches add three cells, which keeps the mark in column 5. LayoutSheet recognises a
    // Los fault by this very pattern, text in cell 2 with cells 3 and 4 empty, and joins the three
    // into one.
    if (t.Fault == calc::TTimeFault::Los)  // the fault stands in place of L and T_o
      cells << Q(presentation::TimeFaultText(t, kRussian)) << QString() << QString();
    else
      cells << strokeText(t) << timeText(t)
            << (t.Succeeded() && timed ? Q(calc::FormatMinSecText(t.Time)) : QString());
    cells << (shortest[i] ? QStringLiteral("✓") : QString());
    c.TableRows.push_back(cells);
    c.TableShortest.push_back(shortest[i]);
    c.TableGreyed.push_back(!row.FeedSignMatches);
  }

  c.ResultCaptions = {
      QStringLiteral("Длина врезания Los"), QStringLiteral("Рабочий ход L = b + Los + Lп"),
      QStringLiteral("Частота вращения фрезы n₀"), QStringLiteral("Основное время Tₒ (мин:с)")};
  // The hob speed comes from the time fields and not from a variant, so it is shown whenever those
  // fields are usable, even if no row was chosen.
  c.ResultValues = {chosen ? Q(chosen->Text) : QStringLiteral("—"), QStringLiteral("—"),
                    timed ? Q(presentation::HobSpeedText(time.Input.HobSpeed, point, kRussian))
                          : QStringLiteral("—"),
                    QStringLiteral("—")};
  // A Los fault is shown even when the time fields are unusable, since it does not depend on them;
  // otherwise L and the time keep their dashes.
  if (chosenTime && (timed || chosenTime->Fault == calc::TTimeFault::Los)) {
    c.ResultValues[1] = strokeText(*chosenTime);
    c.ResultValues[3] = timeText(*chosenTime);
    // Beyond minutes and seconds (a huge time) the figure stands alone.
    if (const std::string minSec = calc::FormatMinSecText(chosenTime->Time);
        chosenTime->Succeeded() && !minSec.empty())
      c.ResultValues[3] += QStringLiteral(" (") + Q(minSec) + ")";
  }

  const calc::TTimeRequest& r = source.Time;
  QStringList given{QStringLiteral("b = %1 мм").arg(Typed(r.FaceWidthText)),
                    QStringLiteral("Lп = %1 мм").arg(Typed(r.OverrunText)),
                    QStringLiteral("k = %1").arg(Typed(r.StartsText))};
  // Only the fields the speed was worked out from are listed: either n₀ itself, or the cutting
  // speed and hob diameter that give it.
  if (r.SpeedSource == calc::THobSpeedSource::HobSpeed)
    given << QStringLiteral("n₀ = %1 об/мин").arg(Typed(r.HobSpeedText));
  else
    given << QStringLiteral("v = %1 м/мин").arg(Typed(r.CuttingSpeedText))
          << QStringLiteral("dₐ₀ = %1 мм").arg(Typed(r.HobDiameterText));
  c.TimeInputs = QStringLiteral("Исходные данные времени: ") + given.join(QStringLiteral("; "));
  // Each error goes on a line of its own; LayoutSheet counts the line breaks to decide how high
  // this block must be.
  for (const calc::TTimeFieldError& error : time.Errors)
    c.TimeInputs += QStringLiteral("\n") + Q(presentation::TimeFieldErrorText(error, kRussian));
  c.Notes = QStringLiteral(
      "Tₒ = z·L/(n₀·k·|S|), n₀ = 1000·v/(π·dₐ₀): R. Endoy, «Estimating Hobbing Times», Gear "
      "Technology, ур. 1; Machinery's Handbook. Время одного прохода: второй (чистовой) проход "
      "не учтён — его время рассчитывается так же и складывается с этим.");

  c.Footer = QStringLiteral(
      "Расчёт величины врезания при радиально-осевом зубофрезеровании — "
      "hobcalc " HOBCALC_VERSION);
  c.DrawPlot = source.DrawPlot;
  c.PlotAspect = source.PlotAspect;
  return c;
}

// ---------------------------------------------------------------------------------------------
// Layout.

namespace {

// Appends cells and texts to the layout without painting. All lengths are in device units,
// converted from millimetres with the vertical resolution, so at 600 dpi Mm(10) is about 236. It
// keeps references to the device and the layout, which must both outlive it.
class SheetBuilder {
 public:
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
    // The size goes down in half points to 5: a 6.5 point caption is tried at 6.5, 6, 5.5 and 5
    // before it is elided. A text that starts below 5 points keeps its size rather than being
    // enlarged.
    const double smallest = std::min(points, 5.0);
    int flags = align | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    QString shown = text;
    QRectF box;
    for (double size = points;; size -= 0.5) {
      font.setPointSizeF(std::max(size, smallest));
      const QFontMetricsF metrics(font, &device_);
      box = metrics.boundingRect(room, flags, shown);
      if (Fits(box, room)) break;
      if (size <= smallest) {
        // One line, elided to the room's width; the room is at least a line high.
        flags = align | Qt::TextSingleLine;
        // Line breaks become spaces so that the whole text counts as one line, and it is always
        // cut from the full text. The one unit held back leaves a margin for rounding in the
        // width.
        shown =
            metrics.elidedText(QString(text).replace('\n', ' '), Qt::ElideRight, room.width() - 1);
        box = metrics.boundingRect(room, flags, shown);
        break;
      }
    }
    // PaintSheet draws from the room and the flags, so the flags stored must be those of the last
    // measurement; box records where that measurement put the text.
    layout_.Texts.push_back({shown, font, flags, color, cell, room, box});
  }

  // A caption at the top of a framed cell and a value under it.
  void Field(const QRectF& cell, const QString& caption, const QString& value,
             double valuePoints = 10, bool bold = false) {
    Cell(cell);
    const double pad = Mm(1.2);
    const QRectF inner = cell.adjusted(pad, Mm(0.6), -pad, -Mm(0.6));
    const QRectF top(inner.left(), inner.top(), inner.width(), Mm(3.2));
    Text(cell, top, caption, 6.5, false, Qt::AlignLeft | Qt::AlignTop, kMuted);
    Text(cell, QRectF(inner.left(), top.bottom(), inner.width(), inner.bottom() - top.bottom()),
         value, valuePoints, bold);
  }

 private:
  // The small tolerance keeps floating-point rounding from shrinking a text that fills its room
  // exactly.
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
  double total = 0;
  for (double w : weights) total += w;
  std::vector<QRectF> out;
  double x = band.left();
  for (double w : weights) {
    // Only the ratios count: weights 3 and 1 over 186 mm give 139.5 and 46.5 mm. The weights must
    // not add up to zero.
    const double width = band.width() * w / total;
    out.emplace_back(x, band.top(), width, band.height());
    x += width;
  }
  return out;
}

}  // namespace

// Stacks the blocks from the top down, with y as the top of the next free strip. The upper blocks
// take fixed heights or heights counted from their lines; the table and the plot share what is
// left above the footer. The order of the blocks in the code is therefore their order on the page.
SheetLayout LayoutSheet(const SheetContent& c, const QPaintDevice& device) {
  SheetLayout layout;
  layout.Page = QRectF(0, 0, device.width(), device.height());
  SheetBuilder b(device, layout);
  const QRectF page = layout.Page;
  const double gap = b.Mm(2.5);
  double y = 0;
  // Each call hands out a full-width strip and moves y past it and the gap, so it must be called
  // once per strip: after the 9 mm title, y stands at 11.5 mm.
  auto band = [&](double heightMm) {
    const QRectF r(page.left(), y, page.width(), b.Mm(heightMm));
    y = r.bottom() + gap;
    return r;
  };

  // Title and date.
  const QRectF title = band(9);
  const std::vector<QRectF> head = Columns(title, {3, 1});
  b.Text(title, head[0], c.Title, 16, true, Qt::AlignLeft | Qt::AlignVCenter);
  b.Text(title, head[1], c.Date, 10, false, Qt::AlignRight | Qt::AlignVCenter);

  // The part, two by two.
  for (int row = 0; row < 2; ++row) {
    const QRectF r(page.left(), y + row * b.Mm(10), page.width(), b.Mm(10));
    const std::vector<QRectF> cells = Columns(r, {1, 1});
    for (int column = 0; column < 2; ++column) {
      const int i = row * 2 + column;
      b.Field(cells[size_t(column)], c.PartCaptions.value(i), c.PartValues.value(i));
    }
  }
  y += b.Mm(20) + gap;

  // The gear and its inputs.
  {
    const QRectF r = band(10);
    const std::vector<QRectF> cells = Columns(r, {1.6, 1, 1.2, 0.9, 1.2});
    for (size_t i = 0; i < cells.size(); ++i)
      b.Field(cells[i], c.InputCaptions.value(int(i)), c.InputValues.value(int(i)));
  }

  // The chosen variant: its set-up in words and, for helical gears, its sketch.
  {
    // The 7 mm are the 1.5 mm padding and the 5.5 mm heading, then 4.6 mm follow for each line.
    // Five lines need 30 mm, which a sketch raises to 40, and a warning adds 6 more.
    const double lines = std::max<double>(c.SetupLines.size(), 2);
    const QRectF r =
        band(std::max(7.0 + 4.6 * lines, c.Sketch ? 40.0 : 0.0) + (c.Warning.isEmpty() ? 0 : 6));
    b.Cell(r);
    const double pad = b.Mm(1.5);
    QRectF words = r.adjusted(pad, pad, -pad, -pad);
    if (c.Sketch) {
      // The proportions the chart draws the sketch in.
      const QSize size = drawing::SketchSize();
      // The warning strip lies across the foot of the cell, so its 6 mm are taken off before the
      // sketch is sized; the width then follows from the height.
      const double h = std::min(words.height() - (c.Warning.isEmpty() ? 0 : b.Mm(6)), b.Mm(36));
      const double w = h * size.width() / size.height();
      layout.Sketch = QRectF(words.right() - w, words.top(), w, h);
      words.setRight(layout.Sketch.left() - pad);
    }
    QRectF line(words.left(), words.top(), words.width(), b.Mm(5.5));
    b.Text(r, line, c.VariantHeading, 11, true);
    for (const QString& text : c.SetupLines) {
      // Moved by the height of the line before, so this must precede the change of height: the
      // first step is the heading's 5.5 mm, later ones 4.6 mm.
      line.translate(0, line.height());
      line.setHeight(b.Mm(4.6));
      b.Text(r, line, text, 9);
    }
    if (!c.Warning.isEmpty()) {
      const QRectF warn(r.left() + pad, r.bottom() - pad - b.Mm(5), r.width() - 2 * pad, b.Mm(5));
      b.Cell(warn, kWarningFill);
      b.Text(warn, warn.adjusted(pad, 0, -pad, 0), c.Warning, 9, true,
             Qt::AlignLeft | Qt::AlignVCenter, kWarning);
    }
  }

  // Los, L, n0 and T_o, then what the time was worked out from.
  {
    const QRectF r = band(11);
    const std::vector<QRectF> cells = Columns(r, {1, 1.1, 1.1, 1.1});
    for (size_t i = 0; i < cells.size(); ++i)
      b.Field(cells[i], c.ResultCaptions.value(int(i)), c.ResultValues.value(int(i)), 10.5, true);
    // One line takes 4.5 mm and each field error adds 3.8, so two errors make 12.1 mm, taken from
    // the table and plot below.
    const QRectF given = band(4.5 + 3.8 * int(c.TimeInputs.count('\n')));
    b.Text(given, given, c.TimeInputs, 8.5, false, Qt::AlignLeft | Qt::AlignTop);
    const QRectF notes = band(6.5);
    b.Text(notes, notes, c.Notes, 7, false, Qt::AlignLeft | Qt::AlignTop, kMuted);
  }

  // The variants, then the plot in the proportions it has in the window, down to the footer.
  const double footer = b.Mm(5);
  const QRectF rest(page.left(), y, page.width(), page.bottom() - footer - gap - y);
  {
    // A missing or extreme window shape must not spoil the page: zero or less counts as 2, and
    // others are held between 1.2 and 3.5. At 186 mm wide, an aspect of 2 asks for 93 mm of
    // height, but at most half the remaining space is set aside.
    const double aspect = c.PlotAspect > 0 ? std::clamp(c.PlotAspect, 1.2, 3.5) : 2.0;
    const double plotHeight = std::min(rest.width() / aspect, rest.height() / 2);
    const QRectF table(rest.left(), rest.top(), rest.width(), rest.height() - plotHeight - gap);
    const size_t rows = c.TableRows.size() + 1;
    // Rows are 6 mm high until there are too many for the table's share, then all shrink alike and
    // Text reduces the font to match. The header is counted, so rows is at least 1.
    const double rowHeight = std::min(table.height() / double(rows), b.Mm(6));
    const std::vector<double> weights = {0.8, 1.6, 1.6, 1.3, 0.9, 0.6};
    for (size_t i = 0; i < rows; ++i) {
      const QRectF r(table.left(), table.top() + double(i) * rowHeight, table.width(), rowHeight);
      const bool header = i == 0;
      const QStringList& cells = header ? c.TableHeader : c.TableRows[i - 1];
      const bool marked = !header && c.TableShortest[i - 1];
      const bool greyed = !header && c.TableGreyed[i - 1];
      std::vector<QRectF> boxes = Columns(r, weights);
      // A Los fault stands across L, T_o and min:s.
      if (!header && cells.value(3).isEmpty() && cells.value(4).isEmpty() &&
          !cells.value(2).isEmpty()) {
        // The message box must be widened to the right edge of box 4 before boxes 3 and 4 are
        // erased.
        boxes[2].setRight(boxes[4].right());
        boxes.erase(boxes.begin() + 3, boxes.begin() + 5);
      }
      size_t column = 0;
      for (size_t k = 0; k < boxes.size(); ++k, ++column) {
        // With four boxes left, the last one is still the mark column, so its index jumps from 3
        // to 5 to pick the right cell text and centring.
        if (boxes.size() == 4 && k == 3) column = 5;
        const QRectF cell = boxes[k];
        b.Cell(cell, header ? kBand : marked ? kShortest : QColor(Qt::transparent));
        const int align = (column == 0 || column == 5) ? Qt::AlignHCenter | Qt::AlignVCenter
                          : header                     ? Qt::AlignHCenter | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter;
        // One line a row; a fault's message across three columns may wrap.
        b.Text(cell, cell.adjusted(b.Mm(0.8), 0, -b.Mm(0.8), 0), cells.value(int(column)), 7.5,
               header || marked, align, greyed ? kGreyed : kInk, boxes.size() == 4 && k == 2);
      }
    }
    // Measured from the rows as drawn, not from the space set aside for them: when rows stop at 6
    // mm the space left over goes to the plot, up to its full proportions.
    const double top = table.top() + double(rows) * rowHeight + gap;
    const QRectF plot(rest.left(), top, rest.width(),
                      std::min(rest.width() / aspect, rest.bottom() - top));
    b.Cell(plot);
    layout.Plot = plot.adjusted(b.Mm(1), b.Mm(1), -b.Mm(1), -b.Mm(1));
  }

  const QRectF foot(page.left(), page.bottom() - footer, page.width(), footer);
  // Neither filled nor framed, so it paints nothing and only records the footer's area among the
  // cells.
  b.Cell(foot, Qt::transparent, false);
  b.Text(foot, foot, c.Footer, 7, false, Qt::AlignLeft | Qt::AlignBottom, kMuted);
  return layout;
}

// Expects the layout made from this same content, for a device with the painter's resolution;
// another one would give fonts that no longer fit their rooms. Cells go first because their fills
// would cover the texts, and in the order recorded, so the warning's fill lies over the cell
// around it.
void PaintSheet(QPainter& painter, const SheetContent& content, const SheetLayout& layout) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A share of the page width, so that frames look alike at any resolution: 186 mm at 600 dpi is
  // about 4394 units, giving a line of 2.2. It never goes below one unit.
  const double line = std::max(1.0, layout.Page.width() / 2000.0);
  for (const SheetCell& cell : layout.Cells) {
    painter.setPen(cell.Frame ? QPen(kLine, line) : QPen(Qt::NoPen));
    painter.setBrush(cell.Fill.alpha() ? QBrush(cell.Fill) : QBrush(Qt::NoBrush));
    painter.drawRect(cell.Box);
  }
  for (const SheetText& text : layout.Texts) {
    painter.setFont(text.Font);
    painter.setPen(text.Color);
    painter.drawText(text.Room, text.Flags, text.Text);
  }
  if (content.Sketch && !layout.Sketch.isEmpty()) {
    const QSize size = drawing::SketchSize();
    painter.save();
    painter.translate(layout.Sketch.topLeft());
    // The sketch is drawn in its own fixed size and scaled as a whole, lettering included.
    painter.scale(layout.Sketch.width() / size.width(), layout.Sketch.height() / size.height());
    drawing::DrawSketch(painter, QRect(QPoint(0, 0), size), *content.Sketch, kRussian);
    painter.restore();
  }
  if (content.DrawPlot && !layout.Plot.isEmpty()) {
    painter.save();
    // The plot is drawn by a callback of the source; the clip and the saved state keep its drawing
    // inside the frame and its painter settings out of what follows.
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

// PrintSheet does not set the page itself but uses the layout the printer holds, so this is the
// way to give a device the sheet's A4 page and margins.
void SetSheetPage(QPagedPaintDevice& device) {
  device.setPageLayout(SheetPage());
}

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
  // Resolution and page layout are set before the painter begins, since LayoutSheet takes its
  // measures from the device they define.
  writer.setResolution(resolution);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("hobcalc " HOBCALC_VERSION));
  writer.setPageLayout(page);
  QPainter painter;
  if (!painter.begin(&writer)) throw base::Exception("The PDF writer cannot start");
  RenderSheet(painter, content);
  // Ending the painter makes the writer finish the document; the buffer read before that would
  // lack the end of the PDF.
  painter.end();
  return pdf.data();
}

}  // namespace

// The PDF is complete in memory before SaveUserFile is called, so a fault while drawing leaves the
// file at path untouched.
void SaveSheetPdf(const SheetContent& content, const QString& path) {
  SaveUserFile(path, SheetPdf(content, SheetPage(), 600, content.Title));
}

void PrintSheet(QPrinter& printer, const SheetContent& content) {
  // Printing to a file is a save like «Сохранить PDF…»: the printer would truncate the file
  // first and never say that a write failed.
  if (!printer.outputFileName().isEmpty()) {  // the print engines write PDF into a file
    // The user's choices in the printer, its page, resolution and document name, are carried over
    // to the PDF made here.
    SaveUserFile(printer.outputFileName(),
                 SheetPdf(content, printer.pageLayout(), printer.resolution(), printer.docName()));
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer))
    throw base::Exception("Cannot print on \"" + printer.printerName().toStdString() + "\"");
  // The painter's destructor ends the print job on return.
  RenderSheet(painter, content);
}
