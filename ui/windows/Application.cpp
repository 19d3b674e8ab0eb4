#include "ui/windows/Application.h"

#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QWidget>

#include "calc/text.h"
#include "ui/windows/Messages.h"

// The resources live in static libraries: name them once so that the linker keeps them.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(window_icons);
}

namespace {

// Read as what it is: a reader left to detect the format loads every image format plugin
// first, which costs the start-up several milliseconds.
QPixmap ReadIconImage(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The design's 32 x 32 icon, and at every other size the desktop icon's rendering of the same
// drawing (16 to 256 pixels, for title bars, task bars and docks on any screen density).
QIcon WindowIcon() {
  QIcon icon(ReadIconImage(QStringLiteral(":/icons/hobcalc.xpm"), "xpm"));
  const QDir sizes(QStringLiteral(":/icons/window"));
  for (const QString& name : sizes.entryList(QDir::Files))
    icon.addPixmap(ReadIconImage(sizes.filePath(name), "png"));
  return icon;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InitResources();
  setWindowIcon(WindowIcon());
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
