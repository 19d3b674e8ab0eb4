// The language and the command line the program starts with. Read as the program reads them,
// before Qt's translations are installed: the help and the errors are English.
#include <QTest>

#include "ui/windows/Application.h"

using presentation::Language;
// Makes the enum a metatype, the form in which addColumn and QFETCH store and read a column's
// values.
Q_DECLARE_METATYPE(Language)

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs a slot once for each row added by the slot of the same name with _data, so a new
  // case is a new row there.
  void languageOfTheDesktop_data();
  void languageOfTheDesktop();
  void commandLine_data();
  void commandLine();
};

// QLocale::uiLanguages as Qt gives it for LANG, LC_MESSAGES, LC_ALL and LANGUAGE: the first
// Russian or English entry decides, else Russian.
void TestCommandLine::languageOfTheDesktop_data() {
  QTest::addColumn<QStringList>("uiLanguages");
  QTest::addColumn<Language>("language");
  const Language ru = Language::Russian, en = Language::English;
  QTest::newRow("LANG=ru_RU.UTF-8") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << ru;
  QTest::newRow("LC_MESSAGES=en_GB.UTF-8") << QStringList{"en-GB", "en-Latn-GB"} << en;
  // German decides nothing: the three de entries are passed over and the fourth, ru, gives
  // Russian.
  QTest::newRow("LANGUAGE=de:ru, LANG=en_US.UTF-8")
      << QStringList{"de", "de-Latn-DE", "de-DE", "ru", "ru-Cyrl-RU", "ru-RU"} << ru;
  QTest::newRow("German, then English") << QStringList{"de-DE", "en-US"} << en;
  QTest::newRow("Ukrainian only") << QStringList{"uk-UA", "uk-Cyrl-UA", "uk"} << ru;
  QTest::newRow("LANG=C or POSIX") << QStringList{"C"} << ru;
  QTest::newRow("none") << QStringList{} << ru;
  // "rue" begins with the letters "ru", so comparing two letters would give Russian here. The
  // language part has to match whole; the entry is passed over and en decides.
  QTest::newRow("Rusyn is not Russian") << QStringList{"rue-UA", "en"} << en;
  // fr_FR is passed over, then EN_us counts as English before ru is reached.
  QTest::newRow("underscore and letter case") << QStringList{"fr_FR", "EN_us", "ru"} << en;
}

void TestCommandLine::languageOfTheDesktop() {
  QFETCH(QStringList, uiLanguages);
  QFETCH(Language, language);
  QCOMPARE(LanguageOfLocale(uiLanguages), language);
}

void TestCommandLine::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("status");  // -1: the program runs
  // Compared only where the program runs; in the rows with status 0 or 2, ru just fills the
  // column.
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("firstLine");  // of what is printed
  const Language ru = Language::Russian, en = Language::English;
  const QString usage = QStringLiteral("Usage: hobcalc [options]");
  QTest::newRow("none: the desktop's English") << QStringList{} << -1 << en << "";
  QTest::newRow("--lang ru over the desktop's English")
      << QStringList{"--lang", "ru"} << -1 << ru << "";
  QTest::newRow("--lang=en") << QStringList{"--lang=en"} << -1 << en << "";
  QTest::newRow("the last --lang") << QStringList{"--lang", "en", "--lang", "ru"} << -1 << ru << "";
  QTest::newRow("--help") << QStringList{"--help"} << 0 << ru << usage;
  // The value de would be an error with status 2, but the help is answered first, with status 0.
  QTest::newRow("-h, before a bad language")
      << QStringList{"-h", "--lang", "de"} << 0 << ru << usage;
  QTest::newRow("--version") << QStringList{"--version"} << 0 << ru << "hobcalc " HOBCALC_VERSION;
  // A word after a single dash is reported whole, as 'platform' and not as the letter 'p', and
  // ahead of the stray argument xcb.
  QTest::newRow("Qt's -platform") << QStringList{"-platform", "xcb"} << 2 << ru
                                  << "hobcalc: Unknown option 'platform'.";
  QTest::newRow("Qt's --help-all")
      << QStringList{"--help-all"} << 2 << ru << "hobcalc: Unknown option 'help-all'.";
  QTest::newRow("-v is not --version")
      << QStringList{"-v"} << 2 << ru << "hobcalc: Unknown option 'v'.";
  QTest::newRow("an argument") << QStringList{"--lang", "en", "a.jpg"} << 2 << ru
                               << "hobcalc: unexpected argument 'a.jpg'.";
  // Letter case counts here, unlike in the desktop's EN_us above.
  QTest::newRow("--lang RU") << QStringList{"--lang", "RU"} << 2 << ru
                             << "hobcalc: --lang takes ru or en, not 'RU'.";
  QTest::newRow("--lang with nothing")
      << QStringList{"--lang="} << 2 << ru << "hobcalc: --lang takes ru or en, not ''.";
}

void TestCommandLine::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(Language, language);
  QFETCH(QString, firstLine);
  // English comes first in the desktop's list, so a Russian result can come only from --lang. The
  // first argument is the program's path, as in argv; it is not taken for an unexpected argument.
  const CommandLine command =
      ReadCommandLine(QStringList{"/usr/bin/hobcalc"} + arguments, {"en-US", "ru-RU"});
  QCOMPARE(command.Run, status < 0);
  if (command.Run) {
    QCOMPARE(command.Language, language);
    return;
  }
  QCOMPARE(command.ExitStatus, status);
  QCOMPARE(command.Output.section(QLatin1Char('\n'), 0, 0), firstLine);
  QVERIFY(command.Output.endsWith(QLatin1Char('\n')));
  // An error shows the usage after its line.
  if (status == 2) QVERIFY(command.Output.contains(QStringLiteral("\nUsage: hobcalc [options]\n")));
}

// Creates a QCoreApplication instead of TApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
