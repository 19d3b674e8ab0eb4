// The main window: the inputs of one calculation, its result and the two commands.
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "calc/request.h"
#include "ui/windows/Parts.h"
#include "ui/windows/SchemeList.h"

class AllVariantsDialog;
class QAction;
class QLabel;
class QLineEdit;
class TButton;
class TComboBox;

class TForm1 : public QWidget, public PartsHost {
  Q_OBJECT
 public:
  // Builds the window from its layout, then runs FormCreate. Hidden until shown.
  explicit TForm1(QWidget* parent = nullptr);

  QLabel* lbl10;
  QLabel* lbl1;
  TComboBox* ComboBox1;
  QLabel* lbl2;
  QLineEdit* edt2;
  QLabel* lbl7;
  QLabel* lbl3;
  QLineEdit* edt3;
  QLabel* lbl11;
  QLabel* lbl4;
  QLineEdit* edt4;
  QLabel* lbl12;
  QLabel* lbl6;
  QLineEdit* edt6;
  QLabel* lbl13;
  TButton* btn2;
  QLabel* lbl8;
  TComboBox* cbPZ;
  TComboBox* cbKZ;
  TButton* btn1;
  QLabel* lbl14;
  QLabel* lbl9;
  // Additions to the design's window. The all-variants command beside the result; what the
  // result is warned of, under it; and beside the field whose text the last calculation
  // refused, its note. The two labels are made when first needed (nullptr before), and hidden
  // while there is nothing to say.
  TButton* btnAllVariants = nullptr;
  // The parts window's command, in the corner opposite the all-variants one; nullptr in a build
  // without the library of parts.
  TButton* btnParts = nullptr;
  QLabel* lblWarnings = nullptr;
  QLabel* lblNote = nullptr;
  // The entries of lbl9's context menu: copies the result as shown; opens every variant of
  // the gear type for the current inputs.
  QAction* actCopyResult;
  QAction* actAllVariants;

  // The handlers. A fault escaping one goes to the general error report.
  void FormCreate();
  void ComboBox1Change();
  void btn1Click();
  void btn2Click();
  void AllVariantsClick();
  void PartsClick();
  // The texts of the inputs and of the visible variant list, with the decimal separator as the
  // regional settings give it now: one request of the calculate command or the all-variants
  // window.
  calc::TCalcRequest Request() const;

  // Whether lbl9 shows a result of other inputs than the fields and lists show now (an input
  // changed, or the last calculation failed or was refused): it is greyed then, and described by
  // the inputs it came from. False while no result is shown.
  bool ResultOfOtherInputs() const;
  // The session's all-variants window, once the command has made it.
  AllVariantsDialog* AllVariantsWindow() const;
  // The field lblNote stands beside, or nullptr while it shows nothing.
  QLineEdit* NotedField() const;
  // The session's parts window, once the command has made it.
  QDialog* PartsWindow() const;

  // What the parts window reads and fills (Parts.h).
  calc::TCalcRequest PartRequest() const override;
  void ShowPartRequest(const calc::TCalcRequest& request) override;
  OperationTexts PartOperation() const override;
  void ShowPartOperation(const OperationTexts& texts) override;

 protected:
  // Centres the window on the primary screen whenever it is shown in its normal state.
  void showEvent(QShowEvent* event) override;
  // The context-menu key on a control without a menu of its own opens lbl9's menu, since the
  // label itself takes no focus.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A new decimal separator makes a result of the old one belong to other inputs.
  void changeEvent(QEvent* event) override;

 private:
  // Puts a control at its design place, scaled for the screen.
  void Place(QWidget* control, int left, int top, int width, int height);
  QLabel* AddLabel(const QString& text, int left, int top, int width);
  void SizeToText(QLabel* label) const;
  // Where the English texts need it: the buttons grow to their texts, and the captions end
  // where the design's captions end rather than start where they start.
  void WidenButtonsToText();
  void AlignCaptionsRight();
  // Condenses the fonts where a stand-in face would not leave a text its room.
  void FitFonts();
  // Names the fields and lists after their captions, and the result after its own.
  void NameControls();
  TComboBox* AddList(int left, int top, int width, int height);
  void ShowResultMenu(const QPoint& pos);

  // What a calculation's outcome means beside the result, for both commands: when its texts
  // converted the notes go and the all-variants window shows its inputs; otherwise the refused
  // field is noted and the window marked as showing earlier inputs. Returns whether they
  // converted.
  bool TakeOutcome(const calc::TCalcOutcome& outcome, char point);

  // A field that can be refused, with its unit; while noted, the field's description is its
  // unit and the note.
  struct NotedInput {
    QLineEdit* Field;
    QLabel* Unit;
    calc::TInputField Which;
  };
  // The note of the field an outcome refused, and none beside the others. The variant has no
  // note: its lists hold numbers only.
  void ShowNotes(const calc::TCalcOutcome& outcome, char point);
  void ShowNote(const NotedInput& input, const QString& text);
  void ClearNote();
  void PlaceNote(const NotedInput& input);
  std::vector<NotedInput> inputs_;
  const NotedInput* noted_ = nullptr;

  // lbl9 with a result: its text, what it is warned of, and the request it came from.
  void ShowResult(const calc::TCalcRequest& request, const calc::TCalcOutcome& outcome);
  void PlaceWarnings();
  // Greys the result and its warnings, and describes it, by whether it belongs to the inputs.
  void ShowResultState();
  // The request, gear type and inputs of the result lbl9 shows; none before the first.
  struct ShownResult {
    calc::TCalcRequest Request;
    calc::TGearType Gear;
    calc::TPlungeInput Input;
  };
  std::optional<ShownResult> result_;

  QPointer<AllVariantsDialog> allVariants_;
  QPointer<QDialog> parts_;
  // The operation of the part last opened, handed to the all-variants window when it is made,
  // and kept under what it holds for the next save (it shows only some of the fields).
  OperationTexts partOperation_;

  double scale_ = 1.0;
  // The right edge of each label at its design place.
  QHash<const QLabel*, int> designRight_;
};

extern TForm1* Form1;
