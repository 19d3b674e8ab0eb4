// "Выбор схемы" end to end: the scheme list names a real file, the main window's command loads
// it with the real readers and shows the viewer modally; failures go to the error report.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "ui/kit/Controls.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

// A single colour is enough, as the tests compare only sizes.
QImage Chart(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(30, 90, 160));
  return image;
}

// Writes the picture a row names into the current directory.
void MakePicture(const QString& name, const QString& source) {
  // Leaves no file under the name, so that the load meets a missing one.
  if (source == QLatin1String("none")) return;
  // The prefix "fixture:" is 8 characters long, and mid(8) leaves the file's name in the test data
  // folder.
  if (source.startsWith(QLatin1String("fixture:"))) {
    QFile::copy(QStringLiteral(HOBCALC_TEST_DATA "/") + source.mid(8), name);
    return;
  }
  // "WxH FORMAT": a picture drawn here and saved by Qt's writer in that format.
  const QStringList parts = source.split(QLatin1Char(' '));
  // "800x600 JPEG" gives the parts "800x600" and "JPEG", and the first of them 800 and 600. The
  // format is passed to the writer explicitly and so overrides the extension: that is how
  // "chart.bmp" can hold JPEG data.
  const QStringList size = parts[0].split(QLatin1Char('x'));
  QVERIFY(Chart(size[0].toInt(), size[1].toInt()).save(name, qPrintable(parts[1])));
}

}  // namespace

// The tests share the current directory and the global Form1 and Form2. init empties the directory
// before each row, the test writes its picture, CreateWindows writes the list and makes both
// windows, and cleanup removes the windows again, also after a failed check.
class TestSchemeCommand : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void opensViewer_data();
  void opensViewer();
  void failureIsReported_data();
  void failureIsReported();
  void decodeErrorWhileViewerIsOpen();

 private:
  // Writes "shemes" naming path for both gear types, then creates the windows.
  void CreateWindows(const QString& path);

  // One directory serves all rows and is deleted with the test object.
  QTemporaryDir scratch_;
  QString previous_;
};

void TestSchemeCommand::init() {
  QVERIFY(scratch_.isValid());
  previous_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(scratch_.path()));
  // Deletes files of the current directory, so it must stay behind the check that the change to
  // the scratch directory succeeded.
  for (const QString& entry : QDir().entryList(QDir::Files)) QFile::remove(entry);
}

// Deleting a null pointer does nothing, so this also serves a test that stopped before its windows
// were made. Resetting the pointers keeps the next row from deleting the same windows twice.
void TestSchemeCommand::cleanup() {
  delete Form2;
  delete Form1;
  Form2 = nullptr;
  Form1 = nullptr;
  QDir::setCurrent(previous_);
}

void TestSchemeCommand::CreateWindows(const QString& path) {
  QFile list(QStringLiteral("shemes"));
  QVERIFY(list.open(QIODevice::WriteOnly));
  list.write((path + QLatin1Char('\n') + path + QLatin1Char('\n')).toUtf8());
  // Closing writes out the buffered lines, so the list is complete on disk before a window can
  // read it.
  list.close();
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestSchemeCommand::opensViewer_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QSize>("size");
  QTest::newRow("jpeg") << "Прямозубые.jpg"
                        << "800x600 JPEG" << QSize(800, 600);
  QTest::newRow("jpeg, upper case") << "CHART.JPEG"
                                    << "300x900 JPEG" << QSize(300, 900);
  QTest::newRow("bitmap") << "chart.bmp"
                          << "640x480 BMP" << QSize(640, 480);
  QTest::newRow("icon") << "chart.Ico"
                        << "32x32 ICO" << QSize(32, 32);
  QTest::newRow("enhanced metafile") << "chart.emf"
                                     << "fixture:chart-inkscape.emf" << QSize(401, 302);
  // QSize() is invalid, which makes the test ask only for a picture that is not empty.
  QTest::newRow("windows metafile") << "chart.WMF"
                                    << "fixture:chart-libreoffice.wmf" << QSize();
}

void TestSchemeCommand::opensViewer() {
  QFETCH(QString, name);
  QFETCH(QString, source);
  QFETCH(QSize, size);
  MakePicture(name, source);
  CreateWindows(name);

  // Both gear types name the same picture, so only the viewer's title differs between the passes.
  // The second pass also shows that the viewer opens again after it was closed.
  for (int gear : {1, 0}) {
    Form1->ComboBox1->setCurrentIndex(gear);
    QSize shown;
    bool natural = false;
    // The click below returns only after the viewer has closed, so its state is copied out here. A
    // check that fails in the callback leaves only the callback; natural then stays false and
    // fails the test itself.
    ModalProbe probe(Dismissal::CloseBox, [&](QWidget* modal) {
      QCOMPARE(modal, static_cast<QWidget*>(Form2));
      QTRY_VERIFY(Form2->isVisible());
      natural = !Form2->CheckBox1->isChecked() && !Form2->Image1->Stretch;
      if (TGraphic* picture = Form2->Image1->Picture())
        shown = QSize(picture->Width(), picture->Height());
    });
    QTest::mouseClick(Form1->btn2, Qt::LeftButton);
    QCOMPARE(probe.seen.size(), 1);
    QCOMPARE(probe.seen.first().title, Form1->ComboBox1->itemText(gear));
    QVERIFY(natural);
    if (size.isValid())
      QCOMPARE(shown, size);
    else
      QVERIFY(!shown.isEmpty());
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isEnabled());
  }
}

void TestSchemeCommand::failureIsReported_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("message");  // as the report shows it
  // QtTest asks for the rows before init has changed the directory, so the path is built from the
  // scratch directory and not from the current one.
  const QString missing = QDir(scratch_.path()).absoluteFilePath(QStringLiteral("Косозубые.jpg"));
  QTest::newRow("missing file") << "Косозубые.jpg"
                                << "none"
                                << QStringLiteral(
                                       "Cannot open file \"%1\". No such file or "
                                       "directory.")
                                       .arg(missing);
  QTest::newRow("unknown extension") << "chart.png"
                                     << "64x64 PNG"
                                     << "Unknown picture file extension (.png)";
  QTest::newRow("jpeg named bmp") << "chart.bmp"
                                  << "64x64 JPEG"
                                  << "Bitmap image is not valid.";
  QTest::newRow("bitmap named jpg") << "chart.jpg"
                                    << "64x64 BMP"
                                    << "JPEG error #53.";
  QTest::newRow("empty path") << ""
                              << "none"
                              << "Unknown picture file extension (.)";
}

void TestSchemeCommand::failureIsReported() {
  QFETCH(QString, name);
  QFETCH(QString, source);
  QFETCH(QString, message);
  MakePicture(name, source);
  CreateWindows(name);
  // A picture shown before stays in the viewer after a failed load.
  QVERIFY(Chart(20, 10).save(QStringLiteral("good.bmp")));
  // This picture is 20 wide and the drawn ones of the rows are 64, so a width of 20 after the
  // click means that the failed load replaced nothing.
  Form2->Image1->LoadFromFile("good.bmp");

  ModalProbe probe;
  QTest::mouseClick(Form1->btn2, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().icon, QMessageBox::Critical);
  QCOMPARE(probe.seen.first().title, QStringLiteral("Расчет"));
  QCOMPARE(probe.seen.first().text, message);
  QVERIFY(!Form2->isVisible());
  QCOMPARE(Form2->Image1->Picture()->Width(), 20);
  QVERIFY(Form1->isEnabled());
}

void TestSchemeCommand::decodeErrorWhileViewerIsOpen() {
  // The header reads, but the picture has no quantization tables: decoding fails at the
  // first drawing, after the viewer is open.
  QVERIFY(Chart(64, 48).save(QStringLiteral("whole.jpg"), "JPEG"));
  QFile whole(QStringLiteral("whole.jpg"));
  QVERIFY(whole.open(QIODevice::ReadOnly));
  QByteArray bytes = whole.readAll();
  // FF DB marks a quantization table segment. The two bytes after it hold the length, high byte
  // first, counting themselves but not the marker: 00 43 is 67, so 69 bytes go. The search starts
  // anew until no marker is left and indexOf gives -1.
  for (qsizetype at; (at = bytes.indexOf("\xFF\xDB")) > 0;)
    bytes.remove(at, 2 + ((uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3])));
  QFile broken(QStringLiteral("broken.jpg"));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  broken.write(bytes);
  broken.close();
  CreateWindows(QStringLiteral("broken.jpg"));

  // The report opens on its own once the viewer has painted, over the open viewer; closing it
  // leaves the viewer showing, and further paints of the broken picture stay quiet.
  bool viewerOpenDuringReport = false;
  // Called for the report and for the viewer, which the casts and comparisons tell apart.
  ModalProbe probe(Dismissal::CloseBox, [&](QWidget* modal) {
    if (qobject_cast<QMessageBox*>(modal)) viewerOpenDuringReport = Form2->isVisible();
    if (modal == Form2) {
      // Paints the broken picture again at once; the wait then lets a report queued by that open,
      // which would make the count below 3.
      Form2->Image1->repaint();
      QTest::qWait(50);
    }
  });
  QTest::mouseClick(Form1->btn2, Qt::LeftButton);
  // The report comes first in the list although the viewer opened before it.
  QCOMPARE(probe.seen.size(), 2);
  QCOMPARE(probe.seen[0].icon, QMessageBox::Critical);
  QVERIFY2(probe.seen[0].text.startsWith(QStringLiteral("JPEG error #")),
           qPrintable(probe.seen[0].text));
  QCOMPARE(probe.seen[1].className, QStringLiteral("TForm2"));
  QVERIFY(viewerOpenDuringReport);
  QVERIFY(!Form2->isVisible());
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestSchemeCommand test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_schemecommand.moc"
