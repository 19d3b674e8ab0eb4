// The files the windows save: the set-up sheet's PDF and its printing to a file, the plot's PNG
// and SVG. A write that fails or a program killed while writing leaves an earlier file of the
// same name byte for byte; a target that is not a regular file is refused before it is opened.
//
// The failing disk is the file size limit (RLIMIT_FSIZE), which any user may set: with SIGXFSZ
// ignored, every write past it fails with EFBIG, after a part of the first one was written, as
// on a disk that fills up. A child process, this program started with --save, makes the save
// under the limit; to be killed while writing, it stops in the signal's handler at the first
// write past the limit and says so.
#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ModalProbe.h"
#include "base/fault.h"
#include "calc/calc.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/SetupSheet.h"
#include "ui/views/SetupSheetForm.h"

namespace {

// The writes past this many bytes of a file fail; every save below writes more.
constexpr rlim_t kLimit = 8192;

SheetSource Source() {
  SheetSource s;
  s.Gear = calc::gtHelical;
  s.Input = {40, 15, 3, 2.5, 1};
  s.Time.FaceWidthText = "30";
  s.Time.OverrunText = "5";
  s.Time.StartsText = "1";
  s.Time.HobSpeedText = "100";
  s.Date = QDate(2026, 12, 20);
  return s;
}

QString Extension(const QString& kind) {
  return kind == QLatin1String("print") ? QStringLiteral("pdf") : kind;
}

// Saves a file of kind ("pdf", "print", "png", "svg") at path as the user would; writing starts
// right after armed runs. Throws what the save throws.
void Save(const QString& kind, const QString& path, const std::function<void()>& armed) {
  if (kind == QLatin1String("pdf") || kind == QLatin1String("print")) {
    SetupSheetForm form(Source());
    const SheetContent content = form.Content();
    // The fonts are found and read before the disk fails.
    QImage page(595, 842, QImage::Format_RGB32);
    {
      QPainter painter(&page);
      RenderSheet(painter, content);
    }
    if (kind == QLatin1String("pdf")) {
      armed();
      SaveSheetPdf(content, path);
      return;
    }
    // «Печать…», the file printer chosen in the print dialog and the path typed there.
    ModalProbe probe(Dismissal::CloseBox, [&](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      if (!dialog) return;
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (!printers || !name) return;
      printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
      name->setText(path);
      armed();
      dialog->accept();
    });
    form.PrintClick();
    return;
  }
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  plot.resize(800, 500);
  plot.show();
  if (!QTest::qWaitForWindowExposed(&plot)) throw base::Exception("the plot is not shown");
  armed();
  kind == QLatin1String("png") ? plot.SavePng(path) : plot.SaveSvg(path);
}

void SayStalled(int) {
  static const char kStalled[] = "stalled\n";
  [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, kStalled, sizeof kStalled - 1);
  for (;;) ::pause();
}

// The child: saves under the limit, mode "full" failing its writes, "killed" stopping at the
// first write past the limit. Writes the fault's message and returns 1, or returns 0.
int SaveInChild(const QString& kind, const QString& mode, const QString& path) {
  const auto armed = [&] {
    struct sigaction action {};
    action.sa_handler = mode == QLatin1String("killed") ? SayStalled : SIG_IGN;
    ::sigaction(SIGXFSZ, &action, nullptr);
    const struct rlimit limit { kLimit, kLimit };
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  try {
    Save(kind, path, armed);
  } catch (const std::exception& fault) {
    std::fputs(fault.what(), stdout);
    std::fflush(stdout);
    return 1;
  }
  return 0;
}

QByteArray Earlier() {
  return QByteArray("an earlier file of the same name\n").repeated(1000);
}

// What lies in folder: each name with its inode and kind, links not followed.
QStringList Entries(const QString& folder) {
  QStringList entries;
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot)) {
    struct stat info {};
    ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info);
    entries << QStringLiteral("%1 %2 %3").arg(name).arg(info.st_ino).arg(info.st_mode, 0, 8);
  }
  return entries;
}

}  // namespace

class TestSaving : public QObject {
  Q_OBJECT
 private slots:
  void interruptedSaveKeepsTheEarlierFile_data();
  void interruptedSaveKeepsTheEarlierFile();
  void targetThatIsNoRegularFileIsRefused_data();
  void targetThatIsNoRegularFileIsRefused();
};

void TestSaving::interruptedSaveKeepsTheEarlierFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("mode");
  for (const char* kind : {"pdf", "print", "png", "svg"})
    for (const char* mode : {"full", "killed"})
      QTest::addRow("%s, %s", kind, mode) << QString::fromLatin1(kind) << QString::fromLatin1(mode);
}

void TestSaving::interruptedSaveKeepsTheEarlierFile() {
  QFETCH(QString, kind);
  QFETCH(QString, mode);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("earlier.") + Extension(kind));
  {
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(Earlier()) == Earlier().size());
  }
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--save"), kind, mode, target});
  QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
  if (mode == QLatin1String("full")) {
    QVERIFY(child.waitForFinished(120000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() != 0, qPrintable(said));
    // The system's reason, and no temporary file left behind.
    QCOMPARE(said, QStringLiteral("Cannot write file \"%1\". %2")
                       .arg(QFileInfo(target).absoluteFilePath(),
                            QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QFileInfo(target).fileName()});
  } else {
    QByteArray said;
    while (!said.contains("stalled") && child.waitForReadyRead(120000))
      said += child.readAllStandardOutput();
    QVERIFY2(said.contains("stalled"), said.constData());
    child.kill();
    QVERIFY(child.waitForFinished());
  }
  QFile earlier(target);
  QVERIFY(earlier.open(QIODevice::ReadOnly));
  QVERIFY2(earlier.readAll() == Earlier(), "the earlier file has changed");
}

void TestSaving::targetThatIsNoRegularFileIsRefused_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("what");
  for (const char* kind : {"pdf", "print", "png", "svg"})
    for (const char* what : {"FIFO", "FIFO behind a link", "socket", "directory"})
      QTest::addRow("%s, %s", kind, what) << QString::fromLatin1(kind) << QString::fromLatin1(what);
}

// A FIFO without a reader would keep the window waiting in its opening, also behind a link; a
// socket cannot be opened; a directory is no file to replace. None is opened or replaced. (No
// device: run as root, a save that replaced its target would replace the device's node.)
void TestSaving::targetThatIsNoRegularFileIsRefused() {
  QFETCH(QString, kind);
  QFETCH(QString, what);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("target.") + Extension(kind));
  const QByteArray local = QFile::encodeName(target);
  int socket = -1;
  const auto closeSocket = qScopeGuard([&] {
    if (socket >= 0) ::close(socket);
  });
  if (what == QLatin1String("FIFO")) {
    QVERIFY(::mkfifo(local.constData(), 0600) == 0);
  } else if (what == QLatin1String("FIFO behind a link")) {
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) ==
            0);
    QVERIFY(QFile::link(QStringLiteral("fifo"), target));
  } else if (what == QLatin1String("socket")) {
    socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(socket >= 0 && size_t(local.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, local.constData(), size_t(local.size()));
    QVERIFY(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
  } else {
    QVERIFY(QDir().mkdir(target));
  }
  const QStringList before = Entries(dir.path());

  ::alarm(60);  // an opening that blocks ends the test rather than hangs it
  QString message;
  try {
    Save(kind, target, [] {});
  } catch (const base::Exception& fault) {
    message = QString::fromUtf8(fault.what());
  }
  ::alarm(0);
  QCOMPARE(message, QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(target));
  QCOMPARE(Entries(dir.path()), before);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 5 && std::strcmp(argv[1], "--save") == 0)
    return SaveInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QFile::decodeName(argv[4]));
  TestSaving test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_saving.moc"
