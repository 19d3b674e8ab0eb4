// The application object: its icon, and the net for faults that escape event delivery.
#pragma once

#include <QApplication>

// The name the desktop lists the program by, and the caption of the message forms.
inline constexpr char ApplicationTitle[] = "Расчет";

class TApplication : public QApplication {
 public:
  // Creates the application with its icon.
  TApplication(int& argc, char** argv);

  // Every fault that escapes the delivery of an event goes to the general error report and
  // the event counts as not handled. The decimal point is reloaded when the locale changes.
  bool notify(QObject* receiver, QEvent* event) override;
};
