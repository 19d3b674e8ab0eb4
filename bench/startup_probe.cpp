// Linked into a start-up harness beside its main(): ends the process as soon as the first
// window has been painted and put on screen, so that the harness's run time, measured from
// outside, is the time to first paint. It adds nothing to what the main() under test does.
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      // The window's children are painted and the result flushed to the screen before the
      // event loop takes this call.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { _exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void InstallProbe() {
  QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
