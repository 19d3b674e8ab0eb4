#include "ui/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Watches a window that has just been shown until the window manager has framed it, then
// centres it by its outer frame and goes away. Gone too when the window is hidden first, or
// when the platform never reports a frame (no window manager, offscreen).
class TFrameWatcher : public QObject {
 public:
  TFrameWatcher(QWidget* window, QScreen* screen) : QObject(window), screen_(screen) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Hide:
        deleteLater();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Expose:
      case QEvent::WindowActivate:
        if (window->frameGeometry().size() != window->size()) {
          window->removeEventFilter(this);
          if (screen_) CentreOnScreen(window, screen_);
          deleteLater();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<QScreen> screen_;
};

}  // namespace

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

void CentreOnScreenWhenFramed(QWidget* window, QScreen* screen) {
  CentreOnScreen(window, screen);
  if (window->frameGeometry().size() == window->size()) new TFrameWatcher(window, screen);
}
