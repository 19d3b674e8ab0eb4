// Reading the scheme list: the entries each "shemes" content gives, the defaults, the faults.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "ui/windows/SchemeList.h"

namespace {

// A fresh empty directory that is the current directory while the object lives.
class ScratchDir {
 public:
  // Both members are set up before the body runs, so previous_ holds the directory from before the
  // change.
  ScratchDir() : previous_(QDir::currentPath()) {
    // Others may enter it, for the case that reads it as an unprivileged user.
    chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    QDir::setCurrent(dir_.path());
  }
  // The body runs before the members are destroyed, so the process has already left the directory
  // when QTemporaryDir deletes it.
  ~ScratchDir() { QDir::setCurrent(previous_); }
  bool IsValid() const { return dir_.isValid(); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// Writes to a relative name, so a ScratchDir must be alive or the file lands in the caller's
// directory. A failed check here returns from this helper alone; the test is marked failed but its
// body goes on. The file closes on return, so the content is on disk before the next Load.
void WriteList(const QByteArray& content) {
  QFile file(QString::fromLatin1(SchemeListFileName));
  // Opened without QIODevice::Text, so CR, LF and Ctrl-Z bytes reach the file as given.
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
}

// What one LoadSchemeList gave.
struct LoadOutcome {
  // The two SchemeFiles entries as they stand after the call, whether it faulted or not.
  std::string first, second;
  bool faulted = false;
  int code = 0;
  std::string message;
};

LoadOutcome Load() {
  // Marks both entries, so that one the load leaves alone shows up as "stale" instead of passing
  // for an empty or correct result from an earlier test.
  SchemeFiles = {"stale", "stale"};
  LoadOutcome outcome;
  try {
    LoadSchemeList();
  } catch (const EInOutError& fault) {
    outcome.faulted = true;
    outcome.code = fault.ErrorCode;
    outcome.message = fault.what();
  }
  // Copied after a fault too: the fault tests rely on this to see that the entries were emptied.
  outcome.first = SchemeFiles[0];
  outcome.second = SchemeFiles[1];
  return outcome;
}

// Runs Load in a child process prepared by prepare (which returns false when it cannot do its
// part) and hands back what it gave. The parent's state stays untouched.
bool LoadInChild(bool (*prepare)(), LoadOutcome& outcome) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t pid = fork();
  // The child leaves through _exit on each path, so no destructors run in it and the parent's
  // ScratchDir is not deleted under the running test.
  if (pid == 0) {
    close(pipeFds[0]);
    if (!prepare()) _exit(2);
    const LoadOutcome got = Load();
    // Five fields parted by newlines, which works as long as no field holds a newline itself.
    // Access denied, for example, gives "1\n5\nFile access denied\n\n": five parts, the last two
    // empty.
    const std::string report = std::to_string(got.faulted) + '\n' + std::to_string(got.code) +
                               '\n' + got.message + '\n' + got.first + '\n' + got.second;
    const ssize_t written = write(pipeFds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
  }
  // The parent must drop its own writing end; while that stays open, read would wait for more data
  // instead of reporting the end.
  close(pipeFds[1]);
  QByteArray report;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  // Waits after the pipe is drained; the other way round, a report larger than the pipe's buffer
  // would leave child and parent waiting for each other.
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  const QList<QByteArray> parts = report.split('\n');
  // A child that reported nothing gives one empty part, so it is refused here rather than read as
  // an outcome without a fault.
  if (parts.size() != 5) return false;
  outcome.faulted = parts[0] == "1";
  outcome.code = parts[1].toInt();
  outcome.message = parts[2].toStdString();
  outcome.first = parts[3].toStdString();
  outcome.second = parts[4].toStdString();
  return true;
}

// Root may read a file whatever its mode bits say, so a test of denied access has to give up root
// first. Any other user is left as is.
bool BecomeNobody() {
  if (geteuid() != 0) return true;
  // The group goes first: once the user is no longer root, setgid would be refused.
  return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() == 65534;
}

// Makes the next open fail with EMFILE while the descriptors already open keep working. With 0 to
// 2 open, the pipe at 3 and 4, and 3 closed by the child, dup gives 3. The limit becomes 3, no new
// descriptor fits below it, and the report still goes out through 4.
bool UseUpDescriptors() {
  const int lowest = dup(0);
  if (lowest < 0) return false;
  close(lowest);
  // The hard limit drops as well, which an unprivileged process cannot raise again, so this
  // belongs in a child process.
  const rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
  return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The tests share the current directory and SchemeFiles, so each one that loads a
// list makes its own ScratchDir and goes through Load, which resets the entries.
class TestSchemeList : public QObject {
  Q_OBJECT
 private slots:
  void entriesFromFile_data();
  void entriesFromFile();
  void defaultsWhenNoFile_data();
  void defaultsWhenNoFile();
  void defaultsFromTheDataFolders_data();
  void defaultsFromTheDataFolders();
  void faultMessageByErrno_data();
  void faultMessageByErrno();
  void unreadableFileFaults();
  void tooManyOpenFilesFaults();
  void fileHeldForWritingFaults();
};

void TestSchemeList::entriesFromFile_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QByteArray>("first");
  QTest::addColumn<QByteArray>("second");
  const QByteArray longLine(300, 'x');
  const QByteArray veryLongLine(10000, 'y');  // longer than one read
  QTest::newRow("LF") << QByteArray("spur.jpg\nhelical.jpg\n") << QByteArray("spur.jpg")
                      << QByteArray("helical.jpg");
  QTest::newRow("CR LF") << QByteArray("spur.jpg\r\nhelical.jpg\r\n") << QByteArray("spur.jpg")
                         << QByteArray("helical.jpg");
  // A CR inside a line is dropped and does not end the line.
  QTest::newRow("lone CR joins") << QByteArray("sp\rur.jpg\nheli\rcal.jpg")
                                 << QByteArray("spur.jpg") << QByteArray("helical.jpg");
  QTest::newRow("CR before CR LF")
      << QByteArray("a.jpg\r\r\nb.jpg\r") << QByteArray("a.jpg") << QByteArray("b.jpg");
  // The literal is split because b is a hex digit and would otherwise be read as part of the \x1a
  // escape. Everything after Ctrl-Z is ignored, later lines included, so the second entry is
  // empty.
  QTest::newRow("Ctrl-Z ends the text") << QByteArray(
                                               "a.jpg\x1a"
                                               "b.jpg\nc.jpg\n")
                                        << QByteArray("a.jpg") << QByteArray("");
  QTest::newRow("Ctrl-Z on line 2") << QByteArray(
                                           "a.jpg\nb.jpg\x1a"
                                           "c\n")
                                    << QByteArray("a.jpg") << QByteArray("b.jpg");
  QTest::newRow("UTF-8 byte-order mark kept") << QByteArray(
                                                     "\xef\xbb\xbf"
                                                     "a.jpg\nb.jpg")
                                              << QByteArray(
                                                     "\xef\xbb\xbf"
                                                     "a.jpg")
                                              << QByteArray("b.jpg");
  QTest::newRow("blanks and tabs kept")
      << QByteArray("  a.jpg \n\tb.jpg  ") << QByteArray("  a.jpg ") << QByteArray("\tb.jpg  ");
  QTest::newRow("quotes kept") << QByteArray("\"a b.jpg\"\n'c.jpg'") << QByteArray("\"a b.jpg\"")
                               << QByteArray("'c.jpg'");
  // These bytes are not valid UTF-8, so any decoding and encoding on the way would change them.
  QTest::newRow("bytes passed on unchanged")
      << QByteArray("\xcf\xf0\xff.jpg\n/abs/\xd0\x9a.jpg") << QByteArray("\xcf\xf0\xff.jpg")
      << QByteArray("/abs/\xd0\x9a.jpg");
  QTest::newRow("one line with end")
      << QByteArray("a.jpg\n") << QByteArray("a.jpg") << QByteArray("");
  QTest::newRow("one line without end")
      << QByteArray("a.jpg") << QByteArray("a.jpg") << QByteArray("");
  // An empty line still takes its place, so b.jpg stays the second entry.
  QTest::newRow("empty first line")
      << QByteArray("\nb.jpg") << QByteArray("") << QByteArray("b.jpg");
  QTest::newRow("three lines") << QByteArray("a\nb\nc\n") << QByteArray("a") << QByteArray("b");
  // An existing but empty list gives two empty entries, not the default names that a missing list
  // gives.
  QTest::newRow("empty file") << QByteArray() << QByteArray() << QByteArray();
  QTest::newRow("long lines") << longLine + "\r\n" + veryLongLine << longLine << veryLongLine;
}

void TestSchemeList::entriesFromFile() {
  QFETCH(QByteArray, content);
  QFETCH(QByteArray, first);
  QFETCH(QByteArray, second);
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  WriteList(content);
  const LoadOutcome got = Load();
  QVERIFY(!got.faulted);
  QCOMPARE(QByteArray::fromStdString(got.first), first);
  QCOMPARE(QByteArray::fromStdString(got.second), second);
}

void TestSchemeList::defaultsWhenNoFile_data() {
  QTest::addColumn<bool>("folder");
  QTest::newRow("no file") << false;
  // A directory under the list's name counts as no list, not as a fault.
  QTest::newRow("folder named shemes") << true;
}

void TestSchemeList::defaultsWhenNoFile() {
  QFETCH(bool, folder);
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  if (folder) QVERIFY(QDir().mkdir(QString::fromLatin1(SchemeListFileName)));
  const LoadOutcome got = Load();
  QVERIFY(!got.faulted);
  QCOMPARE(got.first, std::string("Прямозубые.jpg"));
  QCOMPARE(got.second, std::string("Косозубые.jpg"));
}

// Where a default chart comes from: the current directory first, then the data folders; a path
// written in "shemes" is never looked for elsewhere.
void TestSchemeList::defaultsFromTheDataFolders_data() {
  QTest::addColumn<bool>("list");       // a "shemes" file names the default names
  QTest::addColumn<bool>("here");       // the charts lie in the current directory
  QTest::addColumn<bool>("installed");  // and in the second data folder
  QTest::addColumn<bool>("fromData");   // the paths are those in the data folder
  QTest::newRow("here and installed") << false << true << true << false;
  QTest::newRow("installed only") << false << false << true << true;
  QTest::newRow("nowhere") << false << false << false << false;
  // The list holds the very names used as defaults, so the mere presence of the file decides that
  // the data folder is not searched.
  QTest::newRow("written in shemes") << true << false << true << false;
}

void TestSchemeList::defaultsFromTheDataFolders() {
  QFETCH(bool, list);
  QFETCH(bool, here);
  QFETCH(bool, installed);
  QFETCH(bool, fromData);
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  // home and first stay empty, so the search has to pass over them to reach the charts in second.
  QTemporaryDir home, first, second;
  const QString charts = second.path() + QStringLiteral("/hobcalc/");
  const QStringList names = {QString::fromUtf8(DefaultSpurScheme()),
                             QString::fromUtf8(DefaultHelicalScheme())};
  QVERIFY(QDir().mkpath(charts));
  for (const QString& name : names) {
    // Opening for writing creates an empty file, which is enough because the test compares paths
    // and not content.
    if (here) QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    if (installed) QVERIFY(QFile(charts + name).open(QIODevice::WriteOnly));
  }
  if (list) WriteList((names[0] + '\n' + names[1] + '\n').toUtf8());
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME"), oldDirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
  qputenv("XDG_DATA_DIRS", QFile::encodeName(first.path() + ':' + second.path()));
  // A failed check returns early from the test; the guard puts the variables back on that path
  // too.
  const auto restore = qScopeGuard([&] {
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
  });
  QVERIFY(!Load().faulted);
  for (size_t gear = 0; gear < 2; ++gear) {
    const QString name = names[static_cast<int>(gear)];
    QCOMPARE(QFile::decodeName(SchemePath(gear).c_str()), fromData ? charts + name : name);
  }
}

void TestSchemeList::faultMessageByErrno_data() {
  QTest::addColumn<int>("err");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");
  QTest::newRow("ENOENT") << ENOENT << 2 << "File not found";
  QTest::newRow("ENOTDIR") << ENOTDIR << 3 << "Invalid filename";
  QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
  QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
  QTest::newRow("ENFILE") << ENFILE << 4 << "Too many open files";
  QTest::newRow("EACCES") << EACCES << 5 << "File access denied";
  QTest::newRow("EPERM") << EPERM << 5 << "File access denied";
  // The number is errno's own, even where it equals one of the codes above.
  QTest::newRow("EIO") << EIO << EIO << QStringLiteral("I/O error %1").arg(EIO);
  QTest::newRow("EWOULDBLOCK") << EWOULDBLOCK << EWOULDBLOCK
                               << QStringLiteral("I/O error %1").arg(EWOULDBLOCK);
}

void TestSchemeList::faultMessageByErrno() {
  QFETCH(int, err);
  QFETCH(int, code);
  QFETCH(QString, message);
  const EInOutError fault = InOutErrorFromErrno(err);
  // The code alone would not do: on Linux EIO is 5, the same as the code for access denied, and
  // the message tells them apart.
  QCOMPARE(fault.ErrorCode, code);
  QCOMPARE(QString::fromUtf8(fault.what()), message);
}

void TestSchemeList::unreadableFileFaults() {
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  WriteList("a.jpg\nb.jpg\n");
  QVERIFY(chmod(SchemeListFileName, 0) == 0);
  LoadOutcome got;
  if (!LoadInChild(&BecomeNobody, got))
    QSKIP("cannot read the file as an unprivileged user (no user \"nobody\" to switch to)");
  QVERIFY(got.faulted);
  QCOMPARE(got.code, 5);
  QCOMPARE(got.message, std::string("File access denied"));
  // Empty and not "stale": a load that faults clears the entries it found.
  QCOMPARE(got.first, std::string());
  QCOMPARE(got.second, std::string());
}

void TestSchemeList::tooManyOpenFilesFaults() {
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  WriteList("a.jpg\nb.jpg\n");
  LoadOutcome got;
  // Run in a child because the lowered limit would otherwise stay on the test process and break
  // the tests after it.
  QVERIFY(LoadInChild(&UseUpDescriptors, got));
  QVERIFY(got.faulted);
  QCOMPARE(got.code, 4);
  QCOMPARE(got.message, std::string("Too many open files"));
  QCOMPARE(got.first, std::string());
}

void TestSchemeList::fileHeldForWritingFaults() {
  ScratchDir dir;
  QVERIFY(dir.IsValid());
  WriteList("a.jpg\nb.jpg\n");
  const int holder = open(SchemeListFileName, O_RDWR | O_CLOEXEC);
  QVERIFY(holder >= 0);
  // A flock lock belongs to the open file description, so it also stands against a second open of
  // the file within this same process.
  QVERIFY(flock(holder, LOCK_EX) == 0);
  const LoadOutcome got = Load();
  // Closing releases the lock. It comes before the checks, so a failed one leaves no descriptor
  // open, and the reload at the end finds the file free.
  close(holder);
  QVERIFY(got.faulted);
  // EWOULDBLOCK has no code of its own in the mapping, so errno's number comes through: 11 on
  // Linux, with the message "I/O error 11".
  QCOMPARE(got.code, EWOULDBLOCK);
  QCOMPARE(got.message, "I/O error " + std::to_string(EWOULDBLOCK));
  QCOMPARE(got.first, std::string());
  QCOMPARE(got.second, std::string());
  // Once the writer lets go the file reads as usual.
  QCOMPARE(Load().second, std::string("b.jpg"));
}

// Needs no display, since this main creates a QCoreApplication.
QTEST_GUILESS_MAIN(TestSchemeList)
#include "tst_schemelist.moc"
