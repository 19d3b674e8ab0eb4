// The all-variants window: every variant of the selected gear type for the current inputs, as a
// table and as a plot of Los against the feed.
#pragma once

#include <QDialog>
#include <string>

#include "calc/calc.h"

class QLabel;
class QPushButton;
class QTabWidget;
class FeedPlot;
class VariantTable;
class VariantTableModel;

class AllVariantsForm : public QDialog {
  Q_OBJECT
 public:
  AllVariantsForm(calc::TGearType gear, const calc::TPlungeInput& input, QWidget* parent = nullptr);

  QLabel* lblInputs = nullptr;
  QTabWidget* Tabs = nullptr;
  VariantTableModel* Model = nullptr;
  VariantTable* Table = nullptr;
  QPushButton* btnCopy = nullptr;
  FeedPlot* Plot = nullptr;
  QPushButton* btnClose = nullptr;
};

// Converts the texts of the input fields once, as the calculate command does, and shows the
// window modally. An unusable text shows the input-error notice instead; a feed beyond the
// double range (EOverflow) leaves as a fault, for the general error report.
void ShowAllVariants(QWidget* parent, int gearIndex, const std::string& teethText,
                     const std::string& helixAngleText, const std::string& moduleText,
                     const std::string& feedText);
