// The parts module as the program loads it: this test links the windows as the program does and
// not the module, so that it sees that the start-up maps neither the module nor the engines'
// libraries, and that the parts command loads all three.
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "ui/kit/Controls.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/tests/ModalProbe.h"

namespace {

// The libraries of the process whose file names start with one of prefixes.
QSet<QString> MappedLibraries(std::initializer_list<const char*> prefixes) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  QSet<QString> found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString name = QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
    for (const char* prefix : prefixes)
      if (name.startsWith(QLatin1String(prefix)))
        found.insert(name.section(QLatin1Char('.'), 0, 0));
  }
  return found;
}

const std::initializer_list<const char*> kPartsLibraries = {"libsqlite3", "libpq",
                                                            "libhobcalc-parts"};

}  // namespace

class TestPartsModule : public QObject {
  Q_OBJECT
 private slots:
  void startsWithoutTheLibraryAndLoadsItForTheWindow();
};

void TestPartsModule::startsWithoutTheLibraryAndLoadsItForTheWindow() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  Form1 = new TForm1;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  QTest::qWait(50);
  QCOMPARE(MappedLibraries(kPartsLibraries), QSet<QString>());

  QVERIFY(Form1->btnParts && Form1->btnParts->isVisible());
  QTest::mouseClick(Form1->btnParts, Qt::LeftButton);
  QDialog* window = Form1->PartsWindow();
  QVERIFY(window && window->isVisible());
  QCOMPARE(MappedLibraries(kPartsLibraries),
           (QSet<QString>{"libsqlite3", "libpq", "libhobcalc-parts"}));
  // The default file is made on the first save, not by opening the window.
  QVERIFY(!QFile::exists(home.filePath(QStringLiteral("data/hobcalc/parts.sqlite"))));
  QTest::mouseClick(Form1->btnParts, Qt::LeftButton);
  QCOMPARE(Form1->PartsWindow(), window);  // one a session
  delete Form1;
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestPartsModule test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_partsmodule.moc"
