/*
 * Shows variant outcomes as a sortable table and copies them as tab-separated text. The model
 * keeps the outcomes in the calculation's order; order_ maps each shown row to an outcome, and
 * sorting rearranges only that map. Cell() and TimeCell() take an outcome's index, while data(),
 * Outcome() and RowTexts() take a shown row and translate it first. Times arrive separately, after
 * the variants they belong to, and add four columns at the right. The view passes its palette to
 * the model, which derives its row colours from it.
 */
#include "ui/windows/VariantTable.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <numeric>

#include "presentation/time_texts.h"
#include "presentation/words.h"
#include "ui/kit/Contrast.h"
#include "ui/windows/Messages.h"

namespace {

constexpr presentation::Language kRussian = presentation::Language::Russian;

// The columns after the variant number, Los and the mark.
const char* const kSpurColumns[] = {"Формула"};
// HelicalCell() picks its cell by position in this list, so a column added or moved here needs the
// same change in its cases.
const char* const kHelicalColumns[] = {"Вращение фрезы",    "Подача",  "K0 (витки фрезы)",
                                       "K1 (зубья колеса)", "Резание", "Los ="};

QString Hand(int k) {
  return (k > 0 ? QStringLiteral("+1, ") : QStringLiteral("−1, ")) +
         QString::fromUtf8(presentation::HandWord(k, presentation::Language::Russian));
}

QString HelicalCell(const calc::TVariantInfo& info, int column) {
  switch (column) {
    case 0:
      return QString::fromUtf8(
          presentation::RotationWord(info.Rotation, presentation::Language::Russian));
    case 1:
      return QString::fromUtf8(presentation::FeedWord(info.Feed, presentation::Language::Russian)) +
             QStringLiteral(", ") +
             QString::fromUtf8(
                 presentation::FeedSignWord(info.FeedSign, presentation::Language::Russian));
    case 2:
      return Hand(info.K0);
    case 3:
      return Hand(info.K1);
    case 4:
      return QString::fromStdString(
          presentation::CuttingSequence(info.CutFrom, info.CutTo, presentation::Language::Russian));
    case 5:
      return QString::fromUtf8(presentation::LosVectorWord(info.Los));
  }
  return {};
}

QString ShortestHint() {
  return QStringLiteral("Кратчайший Los среди рассчитанных вариантов; равные отмечены все");
}

}  // namespace

// order_ takes its size from all_, so all_ has to be declared before it in the class: members are
// initialised in the order of their declaration.
VariantTableModel::VariantTableModel(calc::TGearType gear, calc::TAllVariants all, char point,
                                     QObject* parent)
    : QAbstractTableModel(parent),
      gear_(gear),
      all_(std::move(all)),
      point_(point),
      order_(all_.Rows.size()) {
  std::iota(order_.begin(), order_.end(), size_t{0});
  SetPalette(QGuiApplication::palette());
}

// A full reset, because another gear type changes the columns as well as the rows.
void VariantTableModel::SetVariants(calc::TGearType gear, calc::TAllVariants all, char point) {
  beginResetModel();
  gear_ = gear;
  all_ = std::move(all);
  point_ = point;
  // Times are matched to outcomes by index alone, so the old ones would appear against the new
  // variants.
  times_ = {};
  order_.resize(all_.Rows.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  endResetModel();
}

int VariantTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int VariantTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return GearColumns() + (times_.Rows.empty() ? 0 : 4);
}

// The variant, Los and the mark, then the gear's own columns: 3 + 1 = 4 for a spur gear, 3 + 6 = 9
// for a helical one. The result is also the index of the first time column.
int VariantTableModel::GearColumns() const {
  return 3 + static_cast<int>(gear_ == calc::gtSpur ? std::size(kSpurColumns)
                                                    : std::size(kHelicalColumns));
}

// The row must lie between 0 and rowCount() - 1; neither lookup checks its index.
const calc::TVariantOutcome& VariantTableModel::Outcome(int row) const {
  return all_.Rows[order_[static_cast<size_t>(row)]];
}

bool VariantTableModel::IsShortest(int row) const {
  return Outcome(row).Shortest;
}

QString VariantTableModel::SignNote() {
  return QStringLiteral("знак S не соответствует направлению подачи");
}

void VariantTableModel::SetPalette(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base),
               alternate = palette.color(QPalette::AlternateBase);
  const QColor text = palette.color(QPalette::Text);
  // A text colour readable on both row colours.
  auto readable = [&](QColor colour) {
    // Adjusting the colour for the alternate rows can take away contrast it had just gained on the
    // base rows, so the pair of adjustments runs twice.
    for (int pass = 0; pass < 2; ++pass)
      colour = WithContrast(WithContrast(colour, base), alternate);
    return colour;
  };
  // The designed light green behind the shortest rows, darkened under a light text.
  shortestBackground_ = WithContrast(QColor(0xdc, 0xf0, 0xd8), text);
  faultText_ = readable(QColor(0xb0, 0x00, 0x00));
  // Grey: halfway from the text to the rows' colour, then back as far as reading needs.
  disagreeingText_ =
      readable(QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                      (text.blue() + base.blue()) / 2));
  // Views repaint the cells only when told that they changed. An empty table has no valid corner
  // index to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString VariantTableModel::Cell(size_t outcome, int column) const {
  if (column >= GearColumns()) return TimeCell(outcome, column - GearColumns());
  const calc::TVariantOutcome& row = all_.Rows[outcome];
  switch (column) {
    case colVariant:
      return QString::number(row.VariantNo);
    case colLos:
      // A variant that failed shows its error message in place of the value.
      return QString::fromStdString(row.Succeeded ? calc::FormatResultText(row.Los, point_, true)
                                                  : row.Text);
    case colShortest:
      // The tick takes precedence; the note on the feed sign can appear only in a row without it.
      if (row.Shortest) return QStringLiteral("✓");
      return row.FeedSignMatches ? QString() : SignNote();
  }
  if (gear_ == calc::gtSpur) {
    const calc::TFormulaPair* pair = calc::FindFormula(gear_, row.VariantNo);
    return pair ? QString::fromUtf8(pair->Formula) : QString();
  }
  const calc::TVariantInfo* info = calc::FindVariantInfo(row.VariantNo);
  // Column 3 is the first of the helical columns, so it becomes case 0 and column 8 becomes case
  // 5.
  return info ? HelicalCell(*info, column - 3) : QString();
}

QVariant VariantTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  const calc::TVariantOutcome& outcome = Outcome(row);
  switch (role) {
    case Qt::DisplayRole:
      return Cell(order_[static_cast<size_t>(row)], column);
    case Qt::UserRole:  // the value behind the Los column, for sorting and the plot
      // The number itself rather than its formatted text; a failed variant gives an invalid
      // QVariant, which a reader must tell apart from zero.
      return column == colLos && outcome.Succeeded ? QVariant(outcome.Los) : QVariant();
    case Qt::TextAlignmentRole:
      // Without times StrokeColumn() is -1, and the comparison alone would then hold for every
      // column.
      if (StrokeColumn() >= 0 && column >= StrokeColumn())  // the time columns
        return int((column == StrokeColumn() + 3 ? Qt::AlignHCenter : Qt::AlignRight) |
                   Qt::AlignVCenter);
      if (column == colLos) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (column == colVariant || column == colShortest)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
      return IsShortest(row) ? QVariant(bold_) : QVariant();
    case Qt::ForegroundRole:
      // The fault colour is tested before the grey, so an error message stays red even in a row
      // whose feed sign disagrees.
      if (!outcome.Succeeded && column == colLos) return faultText_;
      if (!outcome.FeedSignMatches) return disagreeingText_;
      return {};
    case Qt::BackgroundRole:
      if (IsShortest(row)) return shortestBackground_;
      return {};
    case Qt::ToolTipRole:
      if (column == colShortest && IsShortest(row)) return ShortestHint();
      if (!outcome.FeedSignMatches)
        return QStringLiteral("Вариант %1: %2").arg(outcome.VariantNo).arg(SignNote());
      // A spur row repeats the cell's own text as its tooltip, so that a formula or message cut
      // off by a narrow column can still be read.
      if (gear_ == calc::gtSpur && column > colShortest) return Cell(order_[size_t(row)], column);
      return {};
  }
  return {};
}

QStringList VariantTableModel::HeaderTexts() const {
  QStringList texts{QStringLiteral("Вариант"), QStringLiteral("Los"), QStringLiteral("Мин.")};
  if (gear_ == calc::gtSpur)
    for (const char* text : kSpurColumns) texts << QString::fromUtf8(text);
  else
    for (const char* text : kHelicalColumns) texts << QString::fromUtf8(text);
  if (!times_.Rows.empty())
    texts << QStringLiteral("L") << QStringLiteral("Tₒ") << QStringLiteral("мин:с")
          << QStringLiteral("Мин. Tₒ");
  return texts;
}

QVariant VariantTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The rows are headed by their variant numbers, for assistive technologies (the view shows
  // the number in its first column and hides this header).
  if (orientation != Qt::Horizontal) {
    if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
      return QString::number(Outcome(section).VariantNo);
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // value() gives an empty string for a section outside the list.
  if (role == Qt::DisplayRole) return HeaderTexts().value(section);
  if (role == Qt::TextAlignmentRole && section == colLos)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  // Over its marks, which the note of a disagreeing feed sign can make a wide column.
  if (role == Qt::TextAlignmentRole && section == colShortest)
    return int(Qt::AlignHCenter | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole && section == colShortest) return ShortestHint();
  return {};
}

QStringList VariantTableModel::RowTexts(int row) const {
  QStringList texts;
  for (int column = 0; column < columnCount(); ++column)
    texts << Cell(order_[static_cast<size_t>(row)], column);
  return texts;
}

// Reorders order_ and moves the persistent indexes along with it, so that the selection and the
// current cell stay on their variants. The indexes are collected after the first signal because
// views may create some in answer to it.
void VariantTableModel::sort(int column, Qt::SortOrder order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<size_t> outcomes;  // what each persistent index pointed at
  for (const QModelIndex& index : before) outcomes.push_back(order_[size_t(index.row())]);

  // Each sort starts again from the calculation's order, and the sorts are stable, so equal rows
  // do not depend on how the table was sorted before. A column outside the table, such as -1,
  // leaves this order as it is.
  std::iota(order_.begin(), order_.end(), size_t{0});
  const bool up = order == Qt::AscendingOrder;
  const auto& rows = all_.Rows;
  if (column == colLos) {
    // Failed variants come last in both directions: Los of 5, a fault and 3 sort to 3, 5, fault
    // ascending and to 5, 3, fault descending. Two faults compare as equal, as a strict weak
    // ordering requires.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      if (rows[a].Succeeded != rows[b].Succeeded) return rows[a].Succeeded;
      if (!rows[a].Succeeded) return false;
      return up ? rows[a].Los < rows[b].Los : rows[b].Los < rows[a].Los;
    });
  } else if (column == colVariant) {
    // The variant numbers are not compared: ascending is the calculation's order, descending its
    // reverse.
    if (!up) std::reverse(order_.begin(), order_.end());
  } else if (StrokeColumn() >= 0 && (column == StrokeColumn() || column == StrokeColumn() + 1 ||
                                     column == StrokeColumn() + 2)) {
    // By value, the rows without one last in either order.
    const bool stroke = column == StrokeColumn();
    // The minutes and seconds column is sorted by the time behind it; as text, "10:05" would come
    // before "9:30".
    auto has = [&](size_t i) {
      return stroke ? times_.Rows[i].HasStroke() : times_.Rows[i].Succeeded();
    };
    auto value = [&](size_t i) { return stroke ? times_.Rows[i].Stroke : times_.Rows[i].Time; };
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      if (has(a) != has(b)) return has(a);
      if (!has(a)) return false;
      return up ? value(a) < value(b) : value(b) < value(a);
    });
  } else if (column > colVariant && column < columnCount()) {
    // The remaining columns, the tick for the shortest time among them, are sorted by their shown
    // text under the locale's rules.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      const int c = QString::localeAwareCompare(Cell(a, column), Cell(b, column));
      return up ? c < 0 : c > 0;
    });
  }

  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i) {
    // Finds where each remembered outcome went. If order_ is now {2, 0, 1}, an index that pointed
    // at outcome 0 moves to row 1; its column is unchanged.
    const auto row = std::find(order_.begin(), order_.end(), outcomes[size_t(i)]) - order_.begin();
    after << index(static_cast<int>(row), before[i].column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

VariantTable::VariantTable(VariantTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
  // The model needs the table's font and colours before the columns are measured at the end of
  // this constructor.
  model->SetFont(font());
  model->SetPalette(palette());
  setModel(model);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control; the arrow keys walk the cells.
  setTabKeyNavigation(false);
  setAlternatingRowColors(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  // A little air around the small face of the main window.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The hidden header still sets the height of the rows: a font 15 pixels high gives rows of 23.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Enabling sorting sorts at once by whatever the header's indicator holds, so the wanted column
  // and direction are set straight after it.
  setSortingEnabled(true);
  sortByColumn(VariantTableModel::colVariant, Qt::AscendingOrder);
  resizeColumnsToContents();
}

// Gives the header and then the rows in the order shown, each line ended by a break, the last one
// too. With nothing selected it falls back to all rows, so CopySelection() then copies the same
// text as CopyAll().
QString VariantTable::TabSeparated(bool selectedOnly) const {
  QList<int> rows;
  if (selectedOnly && selectionModel())
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
  if (rows.isEmpty())
    for (int row = 0; row < model_->rowCount(); ++row) rows << row;
  // selectedRows() follows the order of selecting: row 6 picked before row 2 would otherwise be
  // copied first.
  std::sort(rows.begin(), rows.end());
  QString text = model_->HeaderTexts().join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (int row : rows) text += model_->RowTexts(row).join(QLatin1Char('\t')) + QLatin1Char('\n');
  return text;
}

void VariantTable::CopySelection() {
  QGuiApplication::clipboard()->setText(TabSeparated(true));
}

void VariantTable::CopyAll() {
  QGuiApplication::clipboard()->setText(TabSeparated(false));
}

void VariantTable::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) model_->SetPalette(palette());
  QTableView::changeEvent(event);
}

void VariantTable::keyPressEvent(QKeyEvent* event) {
  // Handled before the base class, whose own copy command would put only the current cell on the
  // clipboard.
  if (event->matches(QKeySequence::Copy)) {
    Guarded([this] { CopySelection(); });
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void VariantTable::contextMenuEvent(QContextMenuEvent* event) {
  Guarded([&] {
    // The menu lives on the stack; exec() blocks until it closes, so a chosen action has run
    // before the menu is destroyed. The shortcut set here is for display, since keyPressEvent()
    // answers the key while no menu is open.
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Копировать"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    QAction* copyAll = menu.addAction(QStringLiteral("Копировать всё"));
    connect(copyAll, &QAction::triggered, this, [this] { CopyAll(); });
    menu.exec(event->globalPos());
  });
  event->accept();
}

// A reset, because the column count changes: from 4 to 8 for a spur gear, from 9 to 13 for a
// helical one. order_ is kept, so the rows stay sorted. Unless empty, times must hold one entry
// per outcome in the calculation's order, as sort() indexes it without a check.
void VariantTableModel::SetTimes(const calc::TAllVariantTimes& times) {
  beginResetModel();
  times_ = times;
  endResetModel();
}

int VariantTableModel::StrokeColumn() const {
  return times_.Rows.empty() ? -1 : GearColumns();
}

// The column counts from the first time column, not from the table's left edge.
QString VariantTableModel::TimeCell(size_t outcome, int column) const {
  if (outcome >= times_.Rows.size()) return {};
  const calc::TMachiningTime& t = times_.Rows[outcome];
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  switch (column) {
    case 0:  // L, or the fault of Los in its place
      return t.HasStroke() ? text(presentation::StrokeText(t.Stroke, point_, kRussian))
                           : text(presentation::TimeFaultText(t, kRussian));
    case 1:
      // Stroke and time are tested separately, so a row can show its stroke in one column and the
      // reason for a missing time in the next.
      return t.Succeeded() ? text(presentation::TimeText(t.Time, point_, kRussian))
                           : text(presentation::TimeFaultText(t, kRussian));
    case 2:
      return t.Succeeded() ? text(calc::FormatMinSecText(t.Time)) : QString();
    case 3:
      return times_.Shortest[outcome] ? QStringLiteral("✓") : QString();
  }
  return {};
}
