/*
 * Holds the rows of the parts list for a Qt table view and narrows them by a folded search.
 * SetRows takes a fresh list and builds one key per row, so rows_ and keys_ share their indexes;
 * shown_ holds the indexes that pass the current search, and the view sees the rows through it.
 * SetRows and Search both rebuild shown_ through Filter, inside a model reset. Cell texts are made
 * in data when the view asks for them.
 */
#include "ui/parts/PartListModel.h"

#include <QDateTime>

#include "presentation/parts_texts.h"
#include "presentation/words.h"

namespace {

using presentation::PartsTextId;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The key of a row: its four texts, each folded, apart by a character no search holds (a
// search cannot match across two of them).
QString SearchKey(const storage::PartListRow& row) {
  // The UTF-8 byte counts are at least the UTF-16 lengths, so the reserve covers the four texts
  // and their three separators.
  QString key;
  key.reserve(static_cast<qsizetype>(row.designation.size() + row.name.size() +
                                     row.material.size() + row.machine.size() + 3));
  for (const std::string* text : {&row.designation, &row.name, &row.material, &row.machine}) {
    if (!key.isEmpty()) key += QChar(0x1f);
    key += Q(*text);
  }
  return key.toCaseFolded();
}

}  // namespace

PartListModel::PartListModel(presentation::Language language, char point, QObject* parent)
    : QAbstractTableModel(parent), language_(language), point_(point) {}

void PartListModel::SetRows(std::vector<storage::PartListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  keys_.clear();
  keys_.reserve(rows_.size());
  for (const storage::PartListRow& row : rows_) keys_.push_back(SearchKey(row));
  // The old shown_ indexes the former rows, so the search has to run over the whole new list.
  Filter(false);
  endResetModel();
}

void PartListModel::Search(const QString& text) {
  QString folded = text.toCaseFolded();
  // A pasted separator would let a search match across two texts, so it is dropped.
  folded.remove(QChar(0x1f));
  if (folded == search_) return;
  // With "12" in force, "a12" looks only at the rows shown, while "1" goes back to all rows. An
  // empty search_ is held by any text, and then shown_ already lists every row.
  const bool narrowing = folded.contains(search_);
  // Filter tests against search_, so the new text must be in place before it runs.
  search_ = folded;
  beginResetModel();
  Filter(narrowing);
  endResetModel();
}

void PartListModel::Filter(bool narrowing) {
  // A key that holds the new text holds the old one too, which it extends: only the rows shown
  // need looking at.
  if (search_.isEmpty()) {
    shown_.resize(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) shown_[i] = static_cast<int>(i);
    return;
  }
  // Matches go to a separate list because shown_ may be the one being walked.
  std::vector<int> matching;
  auto test = [&](int row) {
    if (keys_[static_cast<size_t>(row)].contains(search_)) matching.push_back(row);
  };
  if (narrowing) {
    for (const int row : shown_) test(row);
  } else {
    for (size_t i = 0; i < rows_.size(); ++i) test(static_cast<int>(i));
  }
  shown_ = std::move(matching);
}

int PartListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int PartListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PartListModel::data(const QModelIndex& index, int role) const {
  // The row is checked here because RowAt indexes shown_ and rows_ without a check of its own.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const storage::PartListRow& row = RowAt(index.row());
  if (role == Qt::TextAlignmentRole) {
    switch (index.column()) {
      case colTeeth:
      case colModule:
      case colHelix:
      case colVariant:
      case colPieceTime:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  if (role == Qt::ToolTipRole && index.column() == colChanged) return Q(row.changedBy);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case colDesignation:
      return Q(row.designation);
    case colName:
      return Q(row.name);
    case colMaterial:
      return Q(row.material);
    case colMachine:
      return Q(row.machine);
    case colGear: {
      // The stored word is looked up as English and shown in the window's language; a word not
      // recognised is shown as stored.
      const auto gear = presentation::GearTypeFromWord(row.gear, presentation::Language::English);
      return gear ? QString::fromUtf8(
                        presentation::GearTypeWord(*gear, language_, presentation::Spelling::Shown))
                  : Q(row.gear);
    }
    case colTeeth:
      return Q(row.teeth);
    case colModule:
      return Q(row.module);
    case colHelix:
      return Q(row.helix);
    case colVariant:
      return Q(row.variant);
    case colPieceTime:
      return row.pieceTime ? Q(presentation::PieceTimeText(*row.pieceTime, point_)) : QString();
    case colChanged: {
      // Kept in UTC; shown in the user's time, to the minute.
      const QDateTime at = QDateTime::fromString(Q(row.changedAt), Qt::ISODate);
      return at.isValid() ? at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                          : Q(row.changedAt);
    }
    default:
      return {};
  }
}

QVariant PartListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount)
    return {};
  // The heading texts must follow ColumnDesignation in the order of Column: colTeeth is 5, so its
  // heading is the fifth id after ColumnDesignation.
  const auto id =
      static_cast<PartsTextId>(static_cast<size_t>(PartsTextId::ColumnDesignation) + section);
  return QString::fromUtf8(presentation::PartsText(id, language_));
}

// The comparison is exact, case included, unlike the search.
int PartListModel::ShownRowOf(const std::string& designation) const {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (rows_[static_cast<size_t>(shown_[i])].designation == designation)
      return static_cast<int>(i);
  return -1;
}
