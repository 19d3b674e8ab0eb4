#include "ui/windows/Application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>

#include "calc/text.h"
#include "presentation/catalogue.h"
#include "ui/kit/IconFiles.h"
#include "ui/windows/Messages.h"

// The resources live in static libraries: name them once so that the linker keeps them.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(window_icons);
}

namespace {

presentation::Language applicationLanguage = presentation::Language::Russian;

// The design's 32 x 32 icon, and at every other size the desktop icon's rendering of the same
// drawing (16 to 256 pixels, for title bars, task bars and docks on any screen density), each
// as its pixels, named by its size. None is read before a window system asks for its size:
// under the offscreen platform none is.
QIcon WindowIcon() {
  QList<IconFile> files;
  const QDir sizes(QStringLiteral(":/icons/window"));
  for (const QString& name : sizes.entryList(QDir::Files)) {
    const int size = name.section(QLatin1Char('.'), 0, 0).toInt();
    files.append({sizes.filePath(name), QSize(size, size)});
  }
  return IconOfFiles(files);
}

QString HelpText(const QCommandLineParser& parser) {
  // The usage line names the program as it is installed, not by the path that started it (nor
  // by Qt's placeholder, since no application exists yet).
  const QString text = parser.helpText();
  return QStringLiteral("Usage: hobcalc [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
}

CommandLine Ends(int status, const QString& output) {
  CommandLine command;
  command.Run = false;
  command.ExitStatus = status;
  command.Output = output;
  return command;
}

}  // namespace

presentation::Language ApplicationLanguage() {
  return applicationLanguage;
}

QString ApplicationTitle() {
  return QString::fromUtf8(
      presentation::Text(presentation::TextId::ApplicationTitle, ApplicationLanguage()));
}

presentation::Language LanguageOfLocale(const QStringList& uiLanguages) {
  // By the entry's language: "ru-RU" and "ru_RU" are Russian, "rue" (Rusyn) is not.
  for (const QString& entry : uiLanguages) {
    const QLocale::Language language = QLocale(entry).language();
    if (language == QLocale::Russian) return presentation::Language::Russian;
    if (language == QLocale::English) return presentation::Language::English;
  }
  return presentation::Language::Russian;
}

CommandLine ReadCommandLine(const QStringList& arguments, const QStringList& uiLanguages) {
  // Started from the menu: nothing to parse, and the parser's code stays out of the start-up.
  if (arguments.size() <= 1) {
    CommandLine command;
    command.Language = LanguageOfLocale(uiLanguages);
    return command;
  }
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Hob approach length Los for radial-axial hobbing: the desktop calculator.\n"
                     "The command-line calculator is hobcalc-cli."));
  // "-platform" is one unknown option, not eight.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption lang(
      QStringLiteral("lang"),
      QStringLiteral("The language of the windows: ru (Russian) or en (English). Without it, "
                     "the first Russian or English language of the desktop's settings, else "
                     "Russian."),
      QStringLiteral("ru|en"));
  // Qt's addHelpOption would also offer --help-all, for Qt's options, which the program does
  // not take.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  parser.addOptions({lang, help, version});
  const QString usage = HelpText(parser);
  const QString prefix = QStringLiteral("hobcalc: ");
  if (!parser.parse(arguments)) return Ends(2, prefix + parser.errorText() + '\n' + usage);
  if (!parser.positionalArguments().isEmpty())
    return Ends(2, prefix +
                       QStringLiteral("unexpected argument '%1'.\n")
                           .arg(parser.positionalArguments().first()) +
                       usage);
  if (parser.isSet(help)) return Ends(0, usage);
  if (parser.isSet(version))
    return Ends(
        0, QStringLiteral("hobcalc " HOBCALC_VERSION "\nCopyright (c) 2026 hobcalc contributors"
                          "\nLicense: MIT <https://opensource.org/licenses/MIT>\n"));
  CommandLine command;
  if (!parser.isSet(lang)) {
    command.Language = LanguageOfLocale(uiLanguages);
  } else if (const std::optional<presentation::Language> named =
                 presentation::LanguageOfCode(parser.value(lang).toStdString())) {
    command.Language = *named;
  } else {
    return Ends(
        2, prefix + QStringLiteral("--lang takes ru or en, not '%1'.\n").arg(parser.value(lang)) +
               usage);
  }
  return command;
}

TApplication::TApplication(int& argc, char** argv, presentation::Language language)
    : QApplication(argc, argv) {
  InitResources();
  if (!qEnvironmentVariableIsSet("NOICON")) setWindowIcon(WindowIcon());
  applicationLanguage = language;
  if (language == presentation::Language::Russian &&
      qtTranslations_.load(QStringLiteral("qtbase_ru"),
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
