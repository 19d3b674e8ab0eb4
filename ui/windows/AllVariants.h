// The all-variants window: every variant of the selected gear type for the current inputs, as a
// table and as a plot of Los against the feed, in the language its opener gives.
#pragma once

#include <QDialog>
#include <string>

#include "calc/calc.h"
#include "presentation/language.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TimeTab;
class FeedPlot;
class VariantTable;
class VariantTableModel;

class AllVariantsForm : public QDialog {
  Q_OBJECT
 public:
  // point is the decimal separator of the request shown: every number is written with it.
  AllVariantsForm(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                  QWidget* parent = nullptr,
                  presentation::Language language = presentation::Language::Russian);

  QLabel* lblInputs = nullptr;
  QTabWidget* Tabs = nullptr;
  VariantTableModel* Model = nullptr;
  VariantTable* Table = nullptr;
  QPushButton* btnCopy = nullptr;
  FeedPlot* Plot = nullptr;
  TimeTab* Time = nullptr;
  QPushButton* btnSheet = nullptr;
  QPushButton* btnClose = nullptr;

  // The set-up sheet of the shown inputs, for the variant chosen in the main window
  // (input.VariantNo); opened by btnSheet.
  void SheetClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  calc::TGearType gear_;
  calc::TPlungeInput input_;
  presentation::Language language_;
};

// Converts the texts of the request once, as the calculate command does, and shows the window
// modally; the request's variant is the one chosen in the main window, for the set-up sheet.
// An unusable text shows the input-error notice instead; a feed beyond the double range
// (EOverflow) leaves as a fault, for the general error report. A fault of the chosen variant's
// own formula does not keep the window closed: its row shows it.
void ShowAllVariants(QWidget* parent, const calc::TCalcRequest& request,
                     presentation::Language language = presentation::Language::Russian);
