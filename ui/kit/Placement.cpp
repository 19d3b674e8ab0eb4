#include "ui/kit/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The frame the window manager has put around window: none before it has framed it, and none
// without a window manager (offscreen). Asked of the window system each time, since Qt's
// widgets take note of a new frame only with their next move or resize.
QMargins OwnFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  // Until the window manager announces the frame, X11 measures it from the window tree, which
  // shows the frame half built: the client area still in its top left corner, the frame
  // window as small as one pixel.
  const bool built = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
                     frame.bottom() >= 0 && (frame.left() > 0 || frame.top() > 0);
  return built ? frame : QMargins();
}

// The frame window is going to get: its own once it has one, before that the frame of another
// framed window of the program (the window manager decorates them alike), else none.
QMargins ExpectedFrame(const QWidget* window) {
  const QMargins own = OwnFrame(window);
  if (!own.isNull()) return own;
  QWidgetList others = QApplication::topLevelWidgets();
  if (QWidget* active = QApplication::activeWindow()) others.prepend(active);
  for (const QWidget* other : others) {
    const Qt::WindowType type = other->windowType();
    if (other == window || !other->isVisible() || (type != Qt::Window && type != Qt::Dialog))
      continue;
    const QMargins frame = OwnFrame(other);
    if (!frame.isNull()) return frame;
  }
  return {};
}

// A size the window can keep: the platform reports passing sizes too, such as the one the
// window was created with before its layout fixed it.
bool IsFinalSize(const QWidget* window, const QSize& size) {
  return !size.isEmpty() &&
         size == size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
}

// The client area of window when window, in frame, stands in the middle of screen.
QRect CentredClientArea(const QWidget* window, const QScreen* screen, const QMargins& frame) {
  const QRect area = screen->geometry();
  const QSize outer = window->size().grownBy(frame);
  const int left = std::max(0, (area.width() - outer.width()) / 2);
  const int top = std::max(0, (area.height() - outer.height()) / 2);
  return QRect(area.topLeft() + QPoint(left + frame.left(), top + frame.top()), window->size());
}

void Place(QWidget* window, QScreen* screen, const QMargins& frame) {
  const QPoint client = CentredClientArea(window, screen, frame).topLeft();
  // move() takes the corner of the frame that the widget last took note of, which may be stale
  // or none; the client area then goes by that same offset, so aim at the client area.
  window->move(client - (window->geometry().topLeft() - window->pos()));
}

// Centres a window that has just been shown again each time the window manager reports its
// frame or the window's size anew: the frame becomes known some events after the window is
// mapped, and the platform reports passing frames and sizes on the way. A move alone never
// places it, so the window stays where the user or the window manager puts it later. Gone when
// the window is hidden or the user starts working in it.
class FrameWatcher : public QObject {
 public:
  static constexpr const char* kName = "frameWatcher";

  FrameWatcher(QWidget* window, QScreen* screen)
      : QObject(window), window_(window), handle_(window->windowHandle()), screen_(screen) {
    setObjectName(kName);
    window->installEventFilter(this);
    if (handle_) handle_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Hide:
        if (watched == window_) Finish();
        break;
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
        if (watched == handle_) Finish();
        break;
      // What a window gets when the window manager frames, maps, places and activates it.
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Expose:
      case QEvent::WindowStateChange:
      case QEvent::FocusIn:
        if (watched == handle_) CheckLater();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Checks once the event has been handled: only then has the widget its new size.
  void CheckLater() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          Check();
        },
        Qt::QueuedConnection);
  }

  void Check() {
    if (finished_ || !screen_) return;
    const QMargins frame = OwnFrame(window_);
    const QSize size = window_->size();
    if (frame.isNull() || !IsFinalSize(window_, size)) return;
    if (placed_ && frame == placedFrame_ && size == placedSize_) return;
    placed_ = true;
    placedFrame_ = frame;
    placedSize_ = size;
    Place(window_, screen_, frame);
  }

  void Finish() {
    finished_ = true;
    window_->removeEventFilter(this);
    if (handle_) handle_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* window_;
  QPointer<QWindow> handle_;
  QPointer<QScreen> screen_;
  bool pending_ = false;
  bool finished_ = false;
  bool placed_ = false;
  QMargins placedFrame_;
  QSize placedSize_;
};

}  // namespace

QScreen* ActiveWindowScreen() {
  if (QWidget* active = QApplication::activeWindow())
    if (QScreen* screen = active->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

void CentreOnScreen(QWidget* window, QScreen* screen) {
  if (screen) Place(window, screen, ExpectedFrame(window));
}

void CentreBeforeCreated(QWidget* window, QScreen* screen) {
  // The client area itself: move() would take a corner of a frame not known yet.
  if (screen) window->setGeometry(CentredClientArea(window, screen, ExpectedFrame(window)));
}

void CentreOnScreenWhenFramed(QWidget* window, QScreen* screen) {
  CentreOnScreen(window, screen);
  const QString name = QString::fromLatin1(FrameWatcher::kName);
  for (QObject* old : window->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly)) delete old;
  new FrameWatcher(window, screen);
}

void KeepWithinScreen(QWidget* window, QScreen* screen) {
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = ExpectedFrame(window);
  const QSize room = area.size().shrunkBy(frame);
  const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  const QRect client = window->geometry();
  const QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
  if (area.contains(outer)) return;
  const int left = std::clamp(outer.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - outer.width()));
  const int top =
      std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  const QPoint target(left + frame.left(), top + frame.top());
  window->move(target - (client.topLeft() - window->pos()));
}
