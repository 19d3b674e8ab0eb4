// The parts module as the program loads it: this test links the windows as the program does and
// not the module, so that it sees that the start-up maps neither the module nor the engines'
// libraries, nor does the all-variants window, that the parts command loads all three, and that
// the operation's tab reads the library's hobs through the module.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "presentation/parts_texts.h"
#include "ui/kit/Controls.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Views.h"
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
  // Nor does the all-variants window, whose time tab is not shown yet.
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-1.5"));
  Form1->AllVariantsClick();
  AllVariantsDialog* variants = Form1->AllVariantsWindow();
  QVERIFY(variants && variants->isVisible());
  QCOMPARE(MappedLibraries(kPartsLibraries), QSet<QString>());

  QVERIFY(Form1->btnParts && Form1->btnParts->isVisible());
  QTest::mouseClick(Form1->btnParts, Qt::LeftButton);
  QDialog* window = Form1->PartsWindow();
  QVERIFY(window && window->isVisible());
  // libpq comes only with a PostgreSQL library, which this one is not.
  QCOMPARE(MappedLibraries(kPartsLibraries), (QSet<QString>{"libsqlite3", "libhobcalc-parts"}));
  // The default file is made on the first save, not by opening the window.
  QVERIFY(!QFile::exists(home.filePath(QStringLiteral("data/hobcalc/parts.sqlite"))));
  QTest::mouseClick(Form1->btnParts, Qt::LeftButton);
  QCOMPARE(Form1->PartsWindow(), window);  // one a session

  // A hob saved in the parts window's editor is listed by the time tab when it is first shown.
  const auto text = [](presentation::PartsTextId id) {
    return QString::fromUtf8(presentation::PartsText(id, ApplicationLanguage()));
  };
  QPushButton* equipment = nullptr;
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == text(presentation::PartsTextId::EquipmentButton)) equipment = button;
  QVERIFY(equipment);
  {
    ModalProbe probe(Dismissal::Escape, [&](QWidget* editor) {
      QWidget* hobs = editor->findChild<QTabWidget*>()->currentWidget();
      hobs->findChild<QComboBox*>()->setEditText(QStringLiteral("2510-4187"));
      for (QPushButton* button : hobs->findChildren<QPushButton*>())
        if (button->text() == text(presentation::PartsTextId::SaveButton))
          QTest::mouseClick(button, Qt::LeftButton);
    });
    QTest::mouseClick(equipment, Qt::LeftButton);
    QCOMPARE(probe.seen.size(), 1);
  }
  auto* tabs = variants->findChild<QTabWidget*>();
  QVERIFY(tabs);
  tabs->setCurrentIndex(2);
  QStringList hobs;
  for (const QComboBox* list : tabs->widget(2)->findChildren<QComboBox*>())
    for (int i = 0; i < list->count(); ++i) hobs << list->itemText(i);
  QCOMPARE(hobs, QStringList{QStringLiteral("2510-4187")});
  delete Form1;
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestPartsModule test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_partsmodule.moc"
