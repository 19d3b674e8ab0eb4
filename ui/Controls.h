// Controls of the main window that behave differently from Qt's stock widgets.
#pragma once

#include <QPushButton>

// A push button that Enter presses while it has the focus, as Space does, without being a
// default button. Qt's own button reacts to Enter only as a dialog's (auto-)default button.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
