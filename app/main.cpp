// Start-up of the program: the command line, the decimal point, the application in its language
// with its title, the two windows, and the event loop until the main window is closed.
#include <cxxabi.h>

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "calc/calc.h"
#include "ui/windows/Application.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

// The kind of the fault being handled, as the type name the source spells.
std::string CurrentFaultKind() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type->name();
}

bool IsSet(const char* variable) {
  return !qEnvironmentVariableIsEmpty(variable);
}

// Whether one of the platforms Qt would try can open: without one Qt aborts. The display
// servers need their address; other platforms (offscreen, minimal, vnc, eglfs, ...) are left
// to Qt.
bool SomePlatformCanOpen() {
  const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
  if (requested.isEmpty()) return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  for (const QByteArray& entry : requested.split(';')) {
    const QByteArray name = entry.split(':').first().trimmed();
    if (name == "xcb") {
      if (IsSet("DISPLAY")) return true;
    } else if (name.startsWith("wayland")) {
      if (IsSet("WAYLAND_DISPLAY")) return true;
    } else if (!name.isEmpty()) {
      return true;
    }
  }
  return false;
}

[[noreturn]] void CannotStart(const QString& why) {
  std::fprintf(stderr, "hobcalc: cannot open a graphical display: %s\n", qUtf8Printable(why));
  std::fflush(stderr);
  std::_Exit(1);
}

// While the application object is created, Qt's messages are held back: when the platform
// still fails to open (a display that does not answer), Qt's warnings and its abort give way
// to one line and exit status 1; otherwise they are passed on as they came.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
QList<HeldMessage> heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray category = context.category ? context.category : "";
  if (type != QtFatalMsg) {
    heldMessages.append({type, category, message});
    return;
  }
  // The platform plugin's own complaint says why ("could not connect to display :1").
  for (const HeldMessage& held : heldMessages)
    if (held.type != QtDebugMsg && held.type != QtInfoMsg && held.category.startsWith("qt.qpa.") &&
        held.category != "qt.qpa.plugin")
      CannotStart(held.text);
  CannotStart(message.section(QLatin1Char('\n'), 0, 0));
}

void PassOnHeldMessages() {
  qInstallMessageHandler(nullptr);
  for (const HeldMessage& held : std::exchange(heldMessages, {})) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Read before any display is needed: --help and --version print without one.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLine command = ReadCommandLine(arguments, QLocale::system().uiLanguages());
  if (!command.Run) {
    std::FILE* out = command.ExitStatus == 0 ? stdout : stderr;
    std::fputs(command.Output.toLocal8Bit().constData(), out);
    return std::fflush(out) == 0 ? command.ExitStatus : 1;
  }
  if (!SomePlatformCanOpen())
    CannotStart(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
  calc::LoadDecimalPoint();
  // Qt gets no argument: its own options are not the program's, and the command line has
  // refused them already.
  int qtArgc = 1;
  qInstallMessageHandler(HoldMessage);
  TApplication app(qtArgc, argv, command.Language);
  PassOnHeldMessages();
  try {
    // The message forms' caption; the main window's caption is its own and stays as it is,
    // since no display name is set for Qt to append to it.
    QApplication::setApplicationName(ApplicationTitle());
    // Lets the desktop match the windows with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(HOBCALC_APP_ID));
    Form1 = new TForm1;  // runs FormCreate, which reports its own faults
    Form2 = new TForm2;
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
    // Qt hands the application's icon to a window's native counterpart twice, when it makes it
    // and when the widget takes the icon, converting and sending every size each time. Made
    // while the application has no icon, the main window's native window gets it once, when
    // the icon is set again, before the window is shown.
    const QIcon icon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    Form1->winId();
    QApplication::setWindowIcon(icon);
    Form1->show();
  } catch (const std::exception& fault) {
    ShowApplicationError(CurrentFaultKind(), fault.what());
    return 1;
  } catch (...) {
    ShowApplicationError(CurrentFaultKind(), std::string());
    return 1;
  }
  // Closing the main window ends the loop: it is the one window that counts for quitting.
  QApplication::exec();
  delete Form2;
  delete Form1;
  return 0;
}
