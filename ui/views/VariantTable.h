// The table of the all-variants window: one row per variant number with its Los, the shortest
// marked, for helical gears the set-up in words; sortable, copied as tab-separated text. It shows
// the presentation library's table (presentation/variant_table.h) in the window's language.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTableView>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/language.h"
#include "presentation/variant_table.h"

class VariantTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { colVariant, colLos, colShortest };  // then the gear type's own columns

  // point writes each Los, as the request the rows come from read its feed.
  VariantTableModel(calc::TGearType gear, calc::TAllVariants all, char point,
                    QObject* parent = nullptr,
                    presentation::Language language = presentation::Language::Russian);

  // The rows of another calculation, in the offered order, without the time columns.
  void SetVariants(calc::TGearType gear, calc::TAllVariants all, char point);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // As each column of the presentation's table says: by the variant number the offered order,
  // by a figure (Los, L, T_o) by value with the rows without one last in either order, any other
  // column by its text, equal texts in the offered order.
  void sort(int column, Qt::SortOrder order) override;

  // The outcome shown in a row, in the current order.
  const calc::TVariantOutcome& Outcome(int row) const;
  bool IsShortest(int row) const;
  // The texts of a row, one a column, as shown.
  QStringList RowTexts(int row) const;
  QStringList HeaderTexts() const;
  // What ✓ and the grey mean, for the line under the table.
  QString Legend() const;
  presentation::Language TextLanguage() const { return language_; }
  // The working stroke and main time of every variant (in the order of the rows it was made
  // with), shown in four columns after the gear type's own: L, T_o, min:s and the mark of the
  // shortest time. Before the first call the table has no such columns.
  void SetTimes(const calc::TAllVariantTimes& times);
  // The first of the four time columns, or -1 while there are none.
  int StrokeColumn() const;
  // The face of the view, made bold for the shortest row.
  void SetFont(const QFont& font) {
    bold_ = font;
    bold_.setBold(true);
  }
  // The colours of the view: the marks of the shortest rows, of the faults and of the rows
  // whose feed sign disagrees are made from them so that each text stays readable.
  void SetPalette(const QPalette& palette);
  // The note of a helical row whose feed sign disagrees with S.
  static QString SignNote(presentation::Language language = presentation::Language::Russian);

 private:
  const presentation::TableCell& Cell(size_t outcome, int column) const;

  QFont bold_;
  QColor shortestBackground_, faultText_, disagreeingText_;
  calc::TGearType gear_;
  calc::TAllVariants all_;
  char point_;
  presentation::Language language_;
  presentation::VariantTable table_;  // the rows in the order of all_.Rows; no times until SetTimes
  std::vector<size_t> order_;         // row -> index into all_.Rows
};

class VariantTable : public QTableView {
  Q_OBJECT
 public:
  // The variant numbers stay in view when the table scrolls sideways: once the first column
  // has left the view, the rows' header shows them.
  explicit VariantTable(VariantTableModel* model, QWidget* parent = nullptr);

  // The header line and the rows (the selected ones, or all), in the shown order, cells
  // separated by tabs, each line ended by a line break.
  QString TabSeparated(bool selectedOnly) const;
  // Puts TabSeparated on the clipboard: the selection, or every row when nothing is selected.
  void CopySelection();
  void CopyAll();

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  VariantTableModel* model_;
};
