// The time tab of the all-variants window: the whole hobbing operation beside the main window's
// inputs. Its sections are the operation's (calc/operation.h): the hob and the stack of blanks,
// the roughing cut, the optional finishing cut (a check box in its frame's title), the radial
// infeed, the rapids, the time per piece, and the hob's life and cost with the currency; each
// field has its caption and unit, the message of a refused field beside it, each section its
// results under its fields, and the notes of what was not given or left out close the tab.
//
// The fields the machining time of one cut needs (b, Lov, k, and n0 or v with da0) are the
// roughing cut's, read as before: each must be given, and every variant's time at the main
// window's S fills the table's time columns and the plot. The roughing cut's variant and feed
// start as the main window's and follow each of its calculations while they hold the main
// window's last value or are empty (then the core's fields get the main window's text); a value
// typed here stays until it is emptied. Its texts are the presentation library's, in the
// window's language.
//
// The machine and the hob are chosen by name from the library's (or typed): choosing one fills
// its fields (the hob's dₐ₀, k, i₀, t₀ₛ, KL, Nₛ, price, sharpening cost and b₁; the machine's
// rapid rate R), and the machine's name is the set-up sheet's machine. The lists are read from
// the library only when the user wants them: the first time the tab is shown and each time a
// list is opened. Beside the fields the tab says what the machine and the hob chosen by name
// disagree with (presentation/equipment_checks.h): m and β1 of the main window beside the
// machine, the blank's diameter beside it, each cut's L beside its overtravel and its n₀ beside
// its speed, the hob's hand beside the hob; with the machine's speed or feed steps it offers the
// nearest step at or below n₀ and |S|, which a click takes.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "calc/operation.h"
#include "presentation/equipment_checks.h"
#include "presentation/language.h"
#include "presentation/operation_texts.h"
#include "presentation/setup_sheet.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

class TimeTab : public QWidget {
  Q_OBJECT
 public:
  // input's VariantNo is the variant chosen in the main window; point is the decimal separator
  // of the window's request, for reading the fields and writing the figures.
  TimeTab(calc::TGearType gear, const calc::TPlungeInput& input, char point,
          QWidget* parent = nullptr,
          presentation::Language language = presentation::Language::Russian);
  ~TimeTab() override;

  // The machining-time fields' texts, with the window's decimal separator.
  calc::TTimeRequest Request() const;
  // Every operation field's text, the speed sources and whether there is a finishing cut.
  calc::TOperationRequest OperationRequest() const;
  // The same with the currency and the hob's designation, for the set-up sheet.
  presentation::SheetOperationSource OperationSource() const;

  // The operation of a saved part under its keys (presentation/part_inputs.h), with the machine
  // ("machine") and the blank's diameter ("blank_diameter"). SetPartTexts fills every field, the
  // switches, the currency, the hob's designation, the machine and the blank's diameter, a key
  // not given emptying its field; the roughing cut's variant and feed take the part's own
  // (roughing_variant, roughing_feed) or else follow the main window. PartTexts gives them all
  // (presentation::WriteOperation), the roughing cut's variant and feed empty while they follow
  // the main window.
  void SetPartTexts(const std::map<std::string, std::string>& texts);
  std::map<std::string, std::string> PartTexts() const;

  // Where the machine and hob lists come from; none leaves them empty (the names are typed).
  void SetEquipmentSource(presentation::EquipmentSource source);
  // Reads the lists from the source now, keeping the names typed.
  void LoadEquipment();
  // A machine's or a hob's name given rather than chosen (a part opened, the sheet's machine):
  // its fields stay as they are. A name of the list typed by the user and left is chosen.
  void SetMachineName(const QString& name);
  void SetHobDesignation(const QString& designation);
  const presentation::EquipmentChoices& Equipment() const { return equipment_; }

  // Where the tab says what the machine and the hob disagree with, and offers a step.
  enum class Advice {
    Machine,  // m and β1 of the main window, the machine's limits that cannot be read
    Hob,      // the hob's hand against each cut's K0
    BlankDiameter,
    RoughingStroke,  // beside the overtravel
    RoughingSpeed,   // beside the speed fields: n₀ outside the range, the nearest step
    RoughingFeed,    // the nearest step of |S|
    FinishingStroke,
    FinishingSpeed,
    FinishingFeed,
  };
  static constexpr size_t kAdviceCount = 9;
  // What a place says now, its lines joined by '\n'; empty when it says nothing.
  QString AdviceText(Advice place) const;
  // The button that takes the offered step (speed and feed places), shown with the offer.
  QToolButton* TakeButton(Advice place) const;

  // The main window's inputs of another calculation, keeping the fields (but the roughing cut's
  // variant and feed that follow the main window): the figures worked out go, and are worked
  // out anew for the new inputs if there were any.
  void SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point);

  // Reads the fields. With an unusable one, or S = 0 or z <= 0, says so beside it, changes
  // nothing else and returns false; otherwise works out every variant's time and the
  // operation, shows the chosen variant's time and the operation's sections and notes, and
  // emits TimesChanged.
  bool Recalculate();

  // The last times worked out, in the order of CalcAllVariants' rows; empty before the first.
  const calc::TAllVariantTimes& Times() const { return times_; }
  // The time input of the last calculation, for the plot.
  const std::optional<calc::TTimeInput>& TimeInput() const { return timeInput_; }
  // The last operation worked out.
  const std::optional<calc::TOperationResult>& Operation() const { return operation_; }

  // The field of an operation input; the machining-time fields are the roughing cut's.
  QLineEdit* Field(calc::TOperationField field) const {
    return fields_[static_cast<size_t>(field)];
  }

  QScrollArea* Scroll = nullptr;
  QLineEdit* edtFaceWidth = nullptr;
  QLineEdit* edtOverrun = nullptr;
  QLineEdit* edtStarts = nullptr;
  QRadioButton* rbHobSpeed = nullptr;  // the roughing cut's n0 or v
  QRadioButton* rbCuttingSpeed = nullptr;
  QLineEdit* edtHobSpeed = nullptr;
  QLineEdit* edtCuttingSpeed = nullptr;
  QLineEdit* edtHobDiameter = nullptr;
  QGroupBox* grpFinishing = nullptr;  // checkable: whether there is a finishing cut
  QRadioButton* rbFinishingHobSpeed = nullptr;
  QRadioButton* rbFinishingCuttingSpeed = nullptr;
  QComboBox* cbMachine = nullptr;  // the library's machines; its line edit is edtMachine
  QLineEdit* edtMachine = nullptr;
  QComboBox* cbHob = nullptr;  // the library's hobs; its line edit is edtHobDesignation
  QLineEdit* edtHobDesignation = nullptr;
  QLineEdit* edtBlankDiameter = nullptr;
  QLineEdit* edtCurrency = nullptr;
  QPushButton* btnCalculate = nullptr;
  QLabel* lblStroke = nullptr;
  QLabel* lblHobSpeed = nullptr;  // n₀ to whole rev/min, the exact value in its tooltip
  QLabel* lblTime = nullptr;
  QLabel* lblShortest = nullptr;
  QLabel* lblOperationNotes = nullptr;  // not given, left out, stopped
  QLabel* lblNote = nullptr;            // the formula, its source

  // The message beside a field, empty when the field is usable.
  QString ErrorText(calc::TTimeField field) const;
  QString ErrorText(calc::TOperationField field) const;
  // A section's result lines as shown, "caption: value", and its warnings; empty before the
  // first calculation (and for the finishing cut when there is none).
  QStringList ResultLines(presentation::OperationSection section) const;

 signals:
  void TimesChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct AdviceRow {
    QWidget* Row = nullptr;
    QLabel* Warnings = nullptr;
    QLabel* Offer = nullptr;
    QToolButton* Take = nullptr;
    std::function<void()> TakeStep;
  };
  QWidget* NewAdvice(Advice place, QGridLayout* grid, QWidget* owner);
  void ChooseHob(int index);
  void ChooseMachine(int index);
  const presentation::HobChoice* ChosenHob() const;
  const presentation::MachineChoice* ChosenMachine() const;
  void UpdateEquipmentAdvice();
  bool RecalculateFields();
  QLabel* ErrorLabel(calc::TTimeField field) const;
  QLabel* ErrorLabel(calc::TOperationField field) const;
  void ShowOperation();
  void ClearOperation();
  void FollowMainWindow();
  void UpdateUnits();
  void UpdateSpeedFields();

  calc::TGearType gear_;
  calc::TPlungeInput input_;
  calc::TAllVariantTimes times_;
  std::optional<calc::TTimeInput> timeInput_;
  std::optional<calc::TOperationResult> operation_;
  char point_;
  presentation::Language language_;
  std::vector<std::pair<calc::TTimeField, QLabel*>> errors_;
  std::array<QLineEdit*, calc::kOperationFieldCount> fields_{};
  std::array<QLabel*, calc::kOperationFieldCount> fieldErrors_{};
  std::array<QLabel*, calc::kOperationFieldCount> units_{};
  // Each section's results, under its fields.
  std::array<QGridLayout*, presentation::kOperationSectionCount> results_{};
  std::array<QStringList, presentation::kOperationSectionCount> resultLines_;
  // The main window's variant and feed as last copied into the roughing cut's fields.
  QString mainVariant_, mainFeed_;
  // What the main window gave: z, S and the chosen variant.
  QLabel* teeth_ = nullptr;
  QLabel* feed_ = nullptr;
  QLabel* chosen_ = nullptr;
  QLabel* diameterCaption_ = nullptr;
  std::array<AdviceRow, kAdviceCount> advice_{};
  presentation::EquipmentSource equipmentSource_;
  presentation::EquipmentChoices equipment_;
  bool shown_ = false;
};
