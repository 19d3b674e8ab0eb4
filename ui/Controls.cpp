#include "ui/Controls.h"

#include <QKeyEvent>

void TButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == 0) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
