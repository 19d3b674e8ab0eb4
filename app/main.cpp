// Start-up of the program: the decimal point, the application with its title, the two
// windows, and the event loop until the main window is closed.
#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "calc/calc.h"
#include "ui/Application.h"
#include "ui/Messages.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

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

}  // namespace

int main(int argc, char** argv) {
  calc::LoadDecimalPoint();
  TApplication app(argc, argv);
  try {
    // The message forms' caption; the main window's caption is its own and stays as it is,
    // since no display name is set for Qt to append to it.
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    // Lets the desktop match the windows with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(HOBCALC_APP_ID));
    Form1 = new TForm1;  // runs FormCreate, which reports its own faults
    Form2 = new TForm2;
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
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
