// The views module as the program loads it: this test links the windows as the program does and
// not the module, so that it sees what the start-up maps into the process, finds the module
// through its RUNPATH as the program does, and sees the loader refuse what is not the module.
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "ModalProbe.h"
#include "ui/kit/Controls.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Views.h"

namespace {

// The libraries of the process, by file name, whose names start with one of prefixes.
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

// What the windows of the module need and the main window does not, and the module itself.
const std::initializer_list<const char*> kViewsLibraries = {
    "libQt6Charts", "libQt6OpenGL.",    "libQt6OpenGLWidgets", "libQt6PrintSupport",
    "libQt6Svg.",   "libQt6SvgWidgets", "libhobcalc-views"};

}  // namespace

class TestViews : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void startsWithoutTheViews();
  void opensTheAllVariantsWindowFromTheModule();
  void refusesWhatIsNotTheModule_data();
  void refusesWhatIsNotTheModule();
  void cleanupTestCase();
};

void TestViews::initTestCase() {
  Form1 = new TForm1;
  Form2 = new TForm2;
}

void TestViews::cleanupTestCase() {
  delete Form2;
  delete Form1;
}

// The main window painted, and a message form shown and closed: none of the libraries of the
// module's windows is loaded, nor the module.
void TestViews::startsWithoutTheViews() {
  Form1->show();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  QTest::qWait(50);  // its first paint
  {
    ModalProbe probe;
    Form1->btn1Click();  // the fields are empty: the input-error notice
    QCOMPARE(probe.seen.size(), 1);
  }
  QCOMPARE(MappedLibraries(kViewsLibraries), QSet<QString>());
}

void TestViews::opensTheAllVariantsWindowFromTheModule() {
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-2"));
  QTest::mouseClick(Form1->btnAllVariants, Qt::LeftButton);
  AllVariantsDialog* window = Form1->AllVariantsWindow();
  QVERIFY(window && window->isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const QSet<QString> loaded = MappedLibraries(kViewsLibraries);
  for (const char* library :
       {"libhobcalc-views", "libQt6Charts", "libQt6PrintSupport", "libQt6Svg"})
    QVERIFY2(loaded.contains(QLatin1String(library)), library);
  // Driven through the interface: the window follows another calculation and marks earlier
  // inputs.
  window->SetEarlier(true);
  QVERIFY(window->ShowsEarlierInputs());
  Form1->edt6->setText(QStringLiteral("-3"));
  Form1->btn1Click();
  QVERIFY(!window->ShowsEarlierInputs());
  QCOMPARE(Form1->AllVariantsWindow(), window);
}

void TestViews::refusesWhatIsNotTheModule_data() {
  static QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString text = dir.filePath(QStringLiteral("libhobcalc-views.so"));
  QFile file(text);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("not a shared object\n");
  file.close();
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("why");  // a part of the reason
  QTest::newRow("missing") << dir.filePath(QStringLiteral("gone.so"))
                           << QStringLiteral("No such file");
  QTest::newRow("no shared object") << text << text;
  // A shared library of the system, without the module's entry point.
  QTest::newRow("no entry point") << QStringLiteral("libz.so.1")
                                  << QStringLiteral("no hobcalc_views_factory");
}

void TestViews::refusesWhatIsNotTheModule() {
  QFETCH(QString, file);
  QFETCH(QString, why);
  std::string reason;
  QVERIFY(!LoadViews(file.toLocal8Bit().constData(), reason));
  QVERIFY2(QString::fromStdString(reason).contains(why), reason.c_str());
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestViews test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_views.moc"
