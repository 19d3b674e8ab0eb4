// The application object: its icon, its language and Qt's own texts in it, the net for faults
// that escape event delivery, and the program's command line.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "presentation/language.h"

// The language of the windows, chosen once at start: the language TApplication was created
// with, Russian before that.
presentation::Language ApplicationLanguage();

// The name the desktop lists the program by, and the caption of the message forms, in the
// application's language.
QString ApplicationTitle();

// The language the desktop's settings ask for: the first of the user's languages, in
// QLocale::uiLanguages' form ("ru-RU", "en", "C"), whose language is Russian or English
// decides; with neither, Russian.
presentation::Language LanguageOfLocale(const QStringList& uiLanguages);

// What the command line asks for. The program takes --lang ru|en, --help and --version, and
// nothing else (Qt's own options neither); help and errors are English in every locale.
struct CommandLine {
  bool Run = true;     // false: print Output, exit with ExitStatus
  int ExitStatus = 0;  // 0 for --help and --version, 2 for a usage error
  QString Output;      // what is printed: to stdout for status 0, else to stderr
  presentation::Language Language = presentation::Language::Russian;  // when Run
};
// arguments: the program's name first, as argv gives it. uiLanguages: the desktop's, which
// decide when --lang is not given.
CommandLine ReadCommandLine(const QStringList& arguments, const QStringList& uiLanguages);

class TApplication : public QApplication {
 public:
  // Creates the application with its icon, in the language, which becomes
  // ApplicationLanguage(). For Russian, Qt's Russian translations are installed (from Debian's
  // qt6-translations-l10n; without them Qt's dialogs stay English); English needs none.
  TApplication(int& argc, char** argv,
               presentation::Language language = presentation::Language::Russian);

  // Every fault that escapes the delivery of an event goes to the general error report and
  // the event counts as not handled. The decimal point is reloaded when the locale changes.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // The file dialogs, the print dialog and the edit fields' menu speak the program's language;
  // the message forms' "OK" is the same word in both languages.
  QTranslator qtTranslations_;
};
