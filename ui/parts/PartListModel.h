// The parts window's table: the list's rows as read (storage::ReadPartList), the texts made for
// the rows on screen only, and a search over designation, name, material and machine that
// narrows the rows as the user types.
//
// The search folds case in the program, not in the engine: SQLite's LIKE folds ASCII only, and
// PostgreSQL's ILIKE depends on the database's locale. Each row keeps one key, its four texts
// joined and case-folded by QString::toCaseFolded (Unicode's full folding: Cyrillic as Latin,
// the two cases of every Cyrillic letter alike), made once when the list is read; a search folds
// the typed text the same way and keeps the rows whose key holds it. A text that extends the last
// one searches only the rows that matched it.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "presentation/language.h"
#include "storage/part_list.h"

class PartListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    colDesignation,
    colName,
    colMaterial,
    colMachine,
    colGear,
    colTeeth,
    colModule,
    colHelix,
    colVariant,
    colPieceTime,
    colChanged,
    kColumnCount
  };

  PartListModel(presentation::Language language, char point, QObject* parent = nullptr);

  // The rows of a list read anew; the search stays.
  void SetRows(std::vector<storage::PartListRow> rows);
  // Keeps the rows whose designation, name, material or machine holds text, whatever its case.
  void Search(const QString& text);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows listed in all, and the row of the list shown at a table row.
  int TotalCount() const { return static_cast<int>(rows_.size()); }
  const storage::PartListRow& RowAt(int shownRow) const { return rows_[shown_[shownRow]]; }
  // The table row of a designation, -1 when it is not shown.
  int ShownRowOf(const std::string& designation) const;

 private:
  void Filter(bool narrowing);

  presentation::Language language_;
  char point_;
  std::vector<storage::PartListRow> rows_;
  std::vector<QString> keys_;  // per row: the folded search key
  std::vector<int> shown_;     // the rows that match, in list order
  QString search_;             // folded
};
