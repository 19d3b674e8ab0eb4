// The application object: its icon, Qt's own texts in Russian, and the net for faults that
// escape event delivery.
#pragma once

#include <QApplication>
#include <QTranslator>

// The name the desktop lists the program by, and the caption of the message forms.
inline constexpr char ApplicationTitle[] = "Расчет";

class TApplication : public QApplication {
 public:
  // Creates the application with its icon and with Qt's Russian translations installed (from
  // Debian's qt6-translations-l10n; without them Qt's dialogs stay English).
  TApplication(int& argc, char** argv);

  // Every fault that escapes the delivery of an event goes to the general error report and
  // the event counts as not handled. The decimal point is reloaded when the locale changes.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // The file dialogs, the print dialog and the edit fields' menu speak Russian like the
  // program; the message forms' "OK" is the same word in both languages.
  QTranslator qtTranslations_;
};
