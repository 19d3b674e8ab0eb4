// The main window: the inputs of one calculation, its result and the two commands.
#pragma once

#include <QHash>
#include <QWidget>

#include "calc/request.h"
#include "ui/windows/SchemeList.h"

class QAction;
class QLabel;
class QLineEdit;
class TButton;
class TComboBox;

class TForm1 : public QWidget {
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
  // The texts of the inputs and of the visible variant list, with the decimal separator as the
  // regional settings give it now: one request of the calculate command or the all-variants
  // window.
  calc::TCalcRequest Request() const;

 protected:
  // Centres the window on the primary screen whenever it is shown in its normal state.
  void showEvent(QShowEvent* event) override;
  // The context-menu key on a control without a menu of its own opens lbl9's menu, since the
  // label itself takes no focus.
  void contextMenuEvent(QContextMenuEvent* event) override;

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

  double scale_ = 1.0;
  // The right edge of each label at its design place.
  QHash<const QLabel*, int> designRight_;
};

extern TForm1* Form1;
