// Controls of the main window that behave differently from Qt's stock widgets.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QStyledItemDelegate>

// A push button that Enter presses while it has the focus, as Space does, without being a
// default button. Qt's own button reacts to Enter only as a dialog's (auto-)default button.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A drop-down-only list whose dropped-down list shows at most 8 items, each one line of the
// font high. Styles that drop a plain list down like a menu would show every item.
class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  // itemHeight: the height of one item in the dropped-down list.
  TComboBox(int itemHeight, QWidget* parent);

  void showPopup() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // Gives the list its style and item height, once.
  void StylePopup();

  int itemHeight_;
  bool popupStyled_ = false;
};
