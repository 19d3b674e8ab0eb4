#include "ui/Application.h"

#include <QIcon>
#include <QWidget>

#include "calc/calc.h"
#include "ui/Messages.h"

// The resources live in a static library: name them once so that the linker keeps them.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InitResources();
  setWindowIcon(QIcon(QStringLiteral(":/icons/hobcalc.xpm")));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    // Qt hands a locale change to each widget; reloading once per window, before the window
    // sees it, keeps it between two requests.
    if (event->type() == QEvent::LocaleChange &&
        (receiver == this ||
         (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())))
      calc::LoadDecimalPoint();
    return QApplication::notify(receiver, event);
  } catch (const std::exception& fault) {
    ReportUnhandledError(fault);
  } catch (...) {
    ReportUnhandledError(std::string());
  }
  return false;
}
