#include "ui/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QScreen* ActiveWindowScreen() {
  if (QWidget* active = QApplication::activeWindow())
    if (QScreen* screen = active->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

void CentreOnScreen(QWidget* window, QScreen* screen) {
  if (!screen) return;
  const QRect area = screen->geometry();
  // Before the window manager has framed a window the frame is unknown and counts as nothing.
  const QSize outer = window->frameGeometry().size();
  const int left = std::max(0, (area.width() - outer.width()) / 2);
  const int top = std::max(0, (area.height() - outer.height()) / 2);
  window->move(area.x() + left, area.y() + top);
}
