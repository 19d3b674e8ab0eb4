/*
 * Serves a set of variant outcomes to a Qt table view as ready-made text cells, sorted and
 * coloured, and copies them to the clipboard as tab-separated text. The model keeps the outcomes
 * and the presentation table built from them in one fixed order and sorts only order_, a list of
 * indices into both. A shown row therefore has to pass through order_ before it reaches an outcome
 * or a cell. The view gives the model its font and palette, sorts through it, and builds the
 * copied text from the model's header and row texts, so a copy follows the order on screen.
 */
#include "ui/views/VariantTable.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "presentation/catalogue.h"
#include "ui/kit/Contrast.h"
#include "ui/windows/Messages.h"

namespace {

// Combines the horizontal alignment with vertical centring, as an int because that is what Qt
// expects for TextAlignmentRole. Right leaves the switch and shares the final return, so every
// path returns a value.
int Aligned(presentation::Alignment alignment) {
  switch (alignment) {
    case presentation::Alignment::Left:
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case presentation::Alignment::Centre:
      return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case presentation::Alignment::Right:
      break;
  }
  return int(Qt::AlignRight | Qt::AlignVCenter);
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The table and the size of order_ are taken from all_, since the parameter has been moved from by
// then. Members are initialised in the order the class declares them, so gear_, all_, point_ and
// language_ must stay declared before table_, and all_ before order_.
VariantTableModel::VariantTableModel(calc::TGearType gear, calc::TAllVariants all, char point,
                                     QObject* parent, presentation::Language language)
    : QAbstractTableModel(parent),
      gear_(gear),
      all_(std::move(all)),
      point_(point),
      language_(language),
      table_(presentation::MakeVariantTable(gear_, all_, nullptr, point_, language_)),
      order_(all_.Rows.size()) {
  std::iota(order_.begin(), order_.end(), size_t{0});
  SetPalette(QGuiApplication::palette());
}

// Replaces the outcomes and rebuilds the table without times, so SetTimes has to be called again
// for the new set. The rows return to the order in which they were given. The reset brackets all
// the assignments because order_ and table_ must agree in size whenever a view reads them.
void VariantTableModel::SetVariants(calc::TGearType gear, calc::TAllVariants all, char point) {
  beginResetModel();
  gear_ = gear;
  all_ = std::move(all);
  point_ = point;
  table_ = presentation::MakeVariantTable(gear_, all_, nullptr, point_, language_);
  order_.resize(all_.Rows.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  endResetModel();
}

// A valid parent means a cell, and cells of a flat table have no children, hence 0.
int VariantTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int VariantTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Columns.size());
}

// Takes a shown row, not an index into all_.Rows; it must lie within 0 and rowCount() - 1, as it
// is not checked here.
const calc::TVariantOutcome& VariantTableModel::Outcome(int row) const {
  return all_.Rows[order_[static_cast<size_t>(row)]];
}

bool VariantTableModel::IsShortest(int row) const {
  return Outcome(row).Shortest;
}

QString VariantTableModel::SignNote(presentation::Language language) {
  return QString::fromUtf8(presentation::Text(presentation::TextId::SignNote, language));
}

QString VariantTableModel::Legend() const {
  return Q(table_.Legend);
}

void VariantTableModel::SetPalette(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base),
               alternate = palette.color(QPalette::AlternateBase);
  const QColor text = palette.color(QPalette::Text);
  // A text colour readable on both row colours.
  auto readable = [&](QColor colour) {
    // Adjusting for the alternate colour can change the contrast with the base colour, so both are
    // gone through twice.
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
  // No roles are named, which tells views that every role may have changed. An empty table is
  // skipped because it has no last row to point at.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Unlike Outcome, this takes the index of an outcome, already mapped through order_; sort relies
// on that to compare cells while order_ is being rearranged.
const presentation::TableCell& VariantTableModel::Cell(size_t outcome, int column) const {
  return table_.Rows[outcome].Cells[static_cast<size_t>(column)];
}

QVariant VariantTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  const size_t outcome = order_[static_cast<size_t>(row)];
  const presentation::TableRow& shown = table_.Rows[outcome];
  const presentation::TableCell& cell = Cell(outcome, column);
  switch (role) {
    case Qt::DisplayRole:
      return Q(cell.Text);
    case Qt::UserRole:  // the value behind the Los column, for sorting and the plot
      return column == colLos && cell.Value ? QVariant(*cell.Value) : QVariant();
    case Qt::TextAlignmentRole:
      return Aligned(table_.Columns[static_cast<size_t>(column)].CellAlignment);
    case Qt::FontRole:
      return shown.Shortest ? QVariant(bold_) : QVariant();
    case Qt::ForegroundRole:
      // A fault outranks the grey, so a faulty cell in a greyed row keeps the fault colour.
      if (cell.Fault) return faultText_;
      if (shown.Greyed) return disagreeingText_;
      return {};
    case Qt::BackgroundRole:
      if (shown.Shortest) return shortestBackground_;
      // An empty value leaves the background to the view, which keeps its alternating row colours.
      return {};
    case Qt::ToolTipRole:
      return cell.Hint.empty() ? QVariant() : QVariant(Q(cell.Hint));
  }
  return {};
}

QStringList VariantTableModel::HeaderTexts() const {
  QStringList texts;
  for (const presentation::TableColumn& column : table_.Columns) texts << Q(column.Header);
  return texts;
}

QVariant VariantTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The rows are headed by their variant numbers, for assistive technologies and for the view
  // scrolled sideways (which shows the numbers in its first column and hides this header).
  if (orientation != Qt::Horizontal) {
    // The number comes from the outcome shown in that row, so it moves with the row when the table
    // is sorted.
    if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
      return QString::number(Outcome(section).VariantNo);
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (section < 0 || section >= columnCount()) return {};
  const presentation::TableColumn& column = table_.Columns[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return Q(column.Header);
  // The headers lie at the view's default alignment, to the left, unless their column says.
  if (role == Qt::TextAlignmentRole && column.HeaderAlignment != presentation::Alignment::Left)
    return Aligned(column.HeaderAlignment);
  if (role == Qt::ToolTipRole && !column.Hint.empty()) return Q(column.Hint);
  return {};
}

QStringList VariantTableModel::RowTexts(int row) const {
  QStringList texts;
  for (int column = 0; column < columnCount(); ++column)
    texts << Q(Cell(order_[static_cast<size_t>(row)], column).Text);
  return texts;
}

// Rearranges order_ alone; the outcomes and cells stay where they are. Persistent indexes, which
// carry the selection and the current cell, are moved along with their outcomes.
void VariantTableModel::sort(int column, Qt::SortOrder order) {
  // Must come before the persistent indexes are read: the selection model answers this signal by
  // saving its selection as persistent indexes.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<size_t> outcomes;  // what each persistent index pointed at
  for (const QModelIndex& index : before) outcomes.push_back(order_[size_t(index.row())]);

  // Each sort starts from the given order, so the result depends only on the column and direction,
  // not on earlier sorts.
  std::iota(order_.begin(), order_.end(), size_t{0});
  const bool up = order == Qt::AscendingOrder;
  // A column outside the table, such as -1, falls back to the given order.
  const presentation::ColumnSort by = column >= 0 && column < columnCount()
                                          ? table_.Columns[static_cast<size_t>(column)].Sort
                                          : presentation::ColumnSort::Offered;
  switch (by) {
    case presentation::ColumnSort::Offered:
      if (!up) std::reverse(order_.begin(), order_.end());
      break;
    case presentation::ColumnSort::ByValue:
      std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const std::optional<double>&x = Cell(a, column).Value, &y = Cell(b, column).Value;
        // Cells without a value go last in both directions: 3, none, 1 becomes 1, 3, none
        // ascending and 3, 1, none descending.
        if (x.has_value() != y.has_value()) return x.has_value();
        if (!x) return false;
        // Descending swaps the strict comparison instead of reversing the result, so equal values
        // keep their given order either way. A non-strict comparison would break the ordering
        // std::stable_sort requires.
        return up ? *x < *y : *y < *x;
      });
      break;
    case presentation::ColumnSort::ByText:
      std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const int c = QString::localeAwareCompare(Q(Cell(a, column).Text), Q(Cell(b, column).Text));
        return up ? c < 0 : c > 0;
      });
      break;
  }

  QModelIndexList after;
  for (int i = 0; i < before.size(); ++i) {
    // Finds where each remembered outcome now stands. With order_ changed from 0, 1, 2 to 2, 0, 1,
    // an index on row 0 moves to row 1.
    const auto row = std::find(order_.begin(), order_.end(), outcomes[size_t(i)]) - order_.begin();
    after << index(static_cast<int>(row), before[i].column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

VariantTable::VariantTable(VariantTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
  // The model supplies fonts and colours through data(), so it gets the view's own before it is
  // attached, replacing the application palette it was built with.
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
  // The first column names the variant; scrolled out of view, the rows' header takes over.
  verticalHeader()->hide();
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { verticalHeader()->setVisible(value > 0); });
  // A little air around the small face of the main window.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Enabling sorting sorts at once by whatever the header's indicator holds; the call after it
  // sets the starting order explicitly.
  setSortingEnabled(true);
  sortByColumn(VariantTableModel::colVariant, Qt::AscendingOrder);
  // Done last, since the widths are measured from the model's texts in the view's font.
  resizeColumnsToContents();
}

// Gives a header line and then one line per row, each ended by a newline. With nothing selected,
// selectedOnly gives the whole table.
QString VariantTable::TabSeparated(bool selectedOnly) const {
  QList<int> rows;
  if (selectedOnly && selectionModel())
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
  if (rows.isEmpty())
    for (int row = 0; row < model_->rowCount(); ++row) rows << row;
  // The selection lists rows in no promised order; sorting puts them as shown, so rows picked as
  // 4, 1 are copied as 1, 4.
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
  // The row colours are worked out from the palette, so a switch between light and dark needs them
  // computed again.
  if (event->type() == QEvent::PaletteChange) model_->SetPalette(palette());
  QTableView::changeEvent(event);
}

void VariantTable::keyPressEvent(QKeyEvent* event) {
  // Handled before the base class, whose own copy would take only the current cell's text.
  if (event->matches(QKeySequence::Copy)) {
    Guarded([this] { CopySelection(); });
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void VariantTable::contextMenuEvent(QContextMenuEvent* event) {
  Guarded([&] {
    QMenu menu(this);
    const presentation::Language language = model_->TextLanguage();
    QAction* copy = menu.addAction(
        QString::fromUtf8(presentation::Text(presentation::TextId::CopyCommand, language)));
    // Shows the key beside the command; while the menu is closed, keyPressEvent does the copying.
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    QAction* copyAll = menu.addAction(
        QString::fromUtf8(presentation::Text(presentation::TextId::CopyAllCommand, language)));
    connect(copyAll, &QAction::triggered, this, [this] { CopyAll(); });
    // Blocks until the menu closes, so the menu can live on the stack and the chosen command runs
    // before it is destroyed.
    menu.exec(event->globalPos());
  });
  event->accept();
}

// Rebuilds the table from the same outcomes, now with their times. order_ is left alone, so the
// rows keep their places, and the reset covers a change of columns as well as of cells.
void VariantTableModel::SetTimes(const calc::TAllVariantTimes& times) {
  beginResetModel();
  table_ = presentation::MakeVariantTable(gear_, all_, &times, point_, language_);
  endResetModel();
}

// Belongs to the current table_, so ask again after SetVariants or SetTimes.
int VariantTableModel::StrokeColumn() const {
  return table_.StrokeColumn;
}
