// The all-variants window: every variant of the selected gear type for the main window's inputs,
// as a table and as a plot of Los against the feed, in the language its opener gives. One
// window a session, beside the main window (not modal): it follows the inputs of each of its
// calculations.
#pragma once

#include <string>

#include "calc/calc.h"
#include "presentation/language.h"
#include "ui/views/SetupSheet.h"
#include "ui/windows/Views.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TimeTab;
class FeedPlot;
class VariantTable;
class VariantTableModel;

class AllVariantsForm : public AllVariantsDialog {
  Q_OBJECT
 public:
  // point is the decimal separator of the request shown: every number is written with it.
  AllVariantsForm(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                  QWidget* parent = nullptr,
                  presentation::Language language = presentation::Language::Russian);

  QLabel* lblInputs = nullptr;
  // Shown while the window shows earlier inputs than the main window's, whose last calculation
  // did not convert them.
  QLabel* lblEarlier = nullptr;
  QTabWidget* Tabs = nullptr;
  VariantTableModel* Model = nullptr;
  VariantTable* Table = nullptr;
  QPushButton* btnCopy = nullptr;
  FeedPlot* Plot = nullptr;
  TimeTab* Time = nullptr;
  QPushButton* btnSheet = nullptr;
  QPushButton* btnClose = nullptr;

  // The set-up sheet of the shown inputs, for the variant chosen in the main window
  // (input.VariantNo) and the operation of the time tab; opened by btnSheet. The part fields
  // and the signatures typed on it are kept for the next sheet of the session; its machine is
  // the time tab's.
  void SheetClick();

  // Shows the inputs of another calculation, keeping the time fields and the part fields, and
  // no longer marks them earlier inputs.
  void Follow(calc::TGearType gear, const calc::TPlungeInput& input, char point) override;
  // Marks the inputs shown as earlier ones than the main window's (the caption greyed, the
  // banner lblEarlier shown), or no longer.
  void SetEarlier(bool earlier) override;
  bool ShowsEarlierInputs() const override { return earlier_; }
  // A saved part's operation: the time tab's fields (the machine and the blank's diameter
  // among them), the set-up sheet's part fields from "designation", "name" and "material", and
  // its signatures.
  void ShowPartInputs(const std::map<std::string, std::string>& texts) override;
  std::map<std::string, std::string> PartInputs() const override;
  void SetEquipmentSource(presentation::EquipmentSource source) override;
  // The signers the next sheet starts with.
  const std::array<SheetSigner, presentation::kSheetSignatureCount>& Signers() const {
    return signers_;
  }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  calc::TGearType gear_;
  calc::TPlungeInput input_;
  presentation::Language language_;
  QLabel* lblLegend_ = nullptr;
  SheetPart part_;
  std::array<SheetSigner, presentation::kSheetSignatureCount> signers_;
  bool earlier_ = false;
};
