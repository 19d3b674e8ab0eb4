// Linked into a start-up harness beside the program's main(): once the main window has been
// painted, opens the all-variants window twice as the main window's button does, the first time
// with the views module still to load, the second time made anew with the module loaded, and
// writes the time from each click to that window's first paint on screen, in nanoseconds, as
// "first second" on standard output; then ends the process.
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

#include "ui/windows/Unit1.h"
#include "ui/windows/Views.h"

namespace {

class Openings : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        !static_cast<QWidget*>(watched)->isWindow())
      return false;
    if (!started_ && watched == Form1) {
      started_ = true;
      QMetaObject::invokeMethod(
          this, [this] { Open(); }, Qt::QueuedConnection);
    } else if (opening_ && Form1 && watched == Form1->AllVariantsWindow()) {
      opening_ = false;
      // As for the main window: the window's children are painted and flushed before the
      // event loop takes this call.
      QMetaObject::invokeMethod(
          this, [this] { Opened(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Open() {
    if (done_ == 0) {
      Form1->edt2->setText(QStringLiteral("40"));
      Form1->edt3->setText(QStringLiteral("15"));
      Form1->edt4->setText(QStringLiteral("3"));
      Form1->edt6->setText(QStringLiteral("-2"));
    }
    opening_ = true;
    clock_.start();
    Form1->AllVariantsClick();                  // as the button does
    if (!Form1->AllVariantsWindow()) _exit(1);  // the module did not load
  }

  void Opened() {
    times_[done_++] = clock_.nsecsElapsed();
    if (done_ == 2) {
      std::printf("%lld %lld\n", times_[0], times_[1]);
      std::fflush(stdout);
      _exit(0);
    }
    delete Form1->AllVariantsWindow();
    Open();
  }

  bool started_ = false, opening_ = false;
  int done_ = 0;
  long long times_[2] = {};
  QElapsedTimer clock_;
};

void InstallProbe() {
  QCoreApplication::instance()->installEventFilter(new Openings);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
