#include "ui/windows/Application.h"

#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QWidget>

#include "calc/text.h"
#include "ui/windows/Messages.h"

// The resources live in a static library: name them once so that the linker keeps them.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InitResources();
  // Read as what it is: a reader left to detect the format loads every image format plugin
  // first, which costs the start-up several milliseconds.
  QImageReader icon(QStringLiteral(":/icons/hobcalc.xpm"), "xpm");
  icon.setAutoDetectImageFormat(false);
  setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
  if (qtTranslations_.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&qtTranslations_);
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
