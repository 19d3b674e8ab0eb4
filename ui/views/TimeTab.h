// The machining-time tab of the all-variants window: the fields the main time needs beside
// the main window's inputs (b, Lov, k, and n0 or v with da0), the working stroke and the main
// time of the chosen variant, and the time of every variant for the table and the plot. Its
// texts are the presentation library's, in the window's language.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/language.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TimeTab : public QWidget {
  Q_OBJECT
 public:
  // input's VariantNo is the variant chosen in the main window; point is the decimal separator
  // of the window's request, for reading the fields and writing the figures.
  TimeTab(calc::TGearType gear, const calc::TPlungeInput& input, char point,
          QWidget* parent = nullptr,
          presentation::Language language = presentation::Language::Russian);

  // The fields' texts, with the window's decimal separator.
  calc::TTimeRequest Request() const;

  // The fields' texts by the operation's names for the batch's columns (b "face_width", Lov
  // "roughing_overrun", k "starts", n0 "roughing_hob_speed", v "roughing_cutting_speed", da0
  // "hob_diameter"), of a saved part: SetPartTexts fills the fields named, choosing the cutting
  // speed when a part gives v and no n0; PartTexts gives the speed the switch chooses, the other
  // left empty, as the batch reads a row.
  void SetPartTexts(const std::map<std::string, std::string>& texts);
  std::map<std::string, std::string> PartTexts() const;

  // The main window's inputs of another calculation, keeping the fields: the times worked out
  // go, and are worked out anew for the new inputs if there were any.
  void SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point);

  // Reads the fields. With an unusable one, or S = 0 or z <= 0, says so beside it, changes
  // nothing else and returns false; otherwise works out every variant's time, shows the
  // chosen one's and emits TimesChanged.
  bool Recalculate();

  // The last times worked out, in the order of CalcAllVariants' rows; empty before the first.
  const calc::TAllVariantTimes& Times() const { return times_; }
  // The time input of the last calculation, for the plot.
  const std::optional<calc::TTimeInput>& TimeInput() const { return timeInput_; }

  QLineEdit* edtFaceWidth = nullptr;
  QLineEdit* edtOverrun = nullptr;
  QLineEdit* edtStarts = nullptr;
  QRadioButton* rbHobSpeed = nullptr;
  QRadioButton* rbCuttingSpeed = nullptr;
  QLineEdit* edtHobSpeed = nullptr;
  QLineEdit* edtCuttingSpeed = nullptr;
  QLineEdit* edtHobDiameter = nullptr;
  QPushButton* btnCalculate = nullptr;
  QLabel* lblStroke = nullptr;
  QLabel* lblHobSpeed = nullptr;  // n₀ to whole rev/min, the exact value in its tooltip
  QLabel* lblTime = nullptr;
  QLabel* lblShortest = nullptr;
  QLabel* lblNote = nullptr;  // the formula, its source and the cut left out

  // The message beside a field, empty when the field is usable.
  QString ErrorText(calc::TTimeField field) const;

 signals:
  void TimesChanged();

 private:
  QLabel* ErrorLabel(calc::TTimeField field) const;

  calc::TGearType gear_;
  calc::TPlungeInput input_;
  calc::TAllVariantTimes times_;
  std::optional<calc::TTimeInput> timeInput_;
  char point_;
  presentation::Language language_;
  std::vector<std::pair<calc::TTimeField, QLabel*>> errors_;
  // What the main window gave: z, S and the chosen variant.
  QLabel* teeth_ = nullptr;
  QLabel* feed_ = nullptr;
  QLabel* chosen_ = nullptr;
};
