// The two message forms, the start-up fault box and the net for faults that escape event
// delivery.
#include <unistd.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

#include "ModalProbe.h"
#include "ui/windows/Application.h"
#include "ui/windows/Messages.h"

namespace {

// A window with two fields, the second focused, and a button that counts its presses; shown
// and active.
class WindowFixture {
 public:
  // window owns the layout, the fields and the button as its children, so the raw pointers stay
  // valid as long as the fixture does. The focus goes to second and not to first, so that a test
  // which finds it on second later sees it restored and not merely set to the first field.
  WindowFixture() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first = new QLineEdit(&window));
    layout->addWidget(second = new QLineEdit(&window));
    layout->addWidget(button = new QPushButton(QStringLiteral("press"), &window));
    QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
    window.show();
    window.activateWindow();
    second->setFocus();
  }
  // Activation is asynchronous: the constructor only asks for it. A test must wait here before it
  // relies on the focus, as QApplication::focusWidget() returns null while no window of the
  // program is active.
  bool Ready() { return QTest::qWaitForWindowActive(&window); }

  QWidget window;
  QLineEdit* first;
  QLineEdit* second;
  QPushButton* button;
  int presses = 0;
};

// Throws from the delivery of every event it receives.
class ThrowingObject : public QObject {
 public:
  // The text has no full stop, so the report's text also shows whether this path adds one.
  bool event(QEvent*) override { throw std::runtime_error("Thrown from an event"); }
};

}  // namespace

// Each test creates its ModalProbe before the call that opens a box, because that call returns
// only once the box is closed; without a probe in place nothing would close it. What can be seen
// only while the box is open is taken in the probe's callback and compared afterwards.
class TestMessages : public QObject {
  Q_OBJECT
 private slots:
  void errorReportAddsFullStop_data();
  void errorReportAddsFullStop();
  void errorReportReleasesGrabAndRestoresFocus();
  void errorReportShortensAHugeMessage();
  void noticeShowsTextCaptionAndOneOk();
  void noticeIsDismissedEveryWay_data();
  void noticeIsDismissedEveryWay();
  void noticeWrapsLongTextAtHalfTheScreen();
  void faultEscapingEventDeliveryIsReported();
  void startUpFaultBox();
};

// The rows expect a stop after a last character that lies above '.' (0x2E) in code order, and none
// otherwise. '/' is 0x2F and gets one; '-' is 0x2D and gets none, like the comma, the parenthesis,
// the exclamation mark, the blank and the line break below it. An empty message stays empty.
void TestMessages::errorReportAddsFullStop_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Floating point division by zero"
                          << "Floating point division by zero.";
  QTest::newRow("digit") << "I/O error 11"
                         << "I/O error 11.";
  QTest::newRow("Cyrillic letter") << "Ошибка"
                                   << "Ошибка.";
  QTest::newRow("slash, just above the stop") << "a/"
                                              << "a/.";
  QTest::newRow("full stop") << "Range check error."
                             << "Range check error.";
  QTest::newRow("exclamation mark") << "Stop!"
                                    << "Stop!";
  QTest::newRow("comma") << "a,"
                         << "a,";
  QTest::newRow("hyphen, just below the stop") << "a-"
                                               << "a-";
  QTest::newRow("closing parenthesis") << "Unknown picture file extension (.)"
                                       << "Unknown picture file extension (.)";
  QTest::newRow("blank") << "a "
                         << "a ";
  QTest::newRow("line break") << "a\n"
                              << "a\n";
  QTest::newRow("empty") << ""
                         << "";
}

// The message goes in as UTF-8 and is compared as a QString, so the Cyrillic row also checks the
// decoding.
void TestMessages::errorReportAddsFullStop() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  ModalProbe probe;
  ReportUnhandledError(message.toStdString());
  QCOMPARE(probe.seen.size(), 1);
  const ModalSeen& box = probe.seen.first();
  QCOMPARE(box.text, shown);
  QCOMPARE(box.title, QStringLiteral("Расчет"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
}

void TestMessages::errorReportReleasesGrabAndRestoresFocus() {
  WindowFixture fixture;
  QVERIFY(fixture.Ready());
  fixture.first->grabMouse();
  // Starts as a non-null value, so that the comparison with nullptr below fails if the callback
  // never runs.
  QWidget* grabberWhileOpen = fixture.first;
  ModalProbe probe(Dismissal::ClickOk, [&](QWidget*) {
    grabberWhileOpen = QWidget::mouseGrabber();
    // Through the window system, where modality applies.
    QTest::mouseClick(fixture.window.windowHandle(), Qt::LeftButton, {},
                      fixture.button->geometry().center());
  });
  ReportUnhandledError(std::runtime_error("Floating point overflow"));
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().text, QStringLiteral("Floating point overflow."));
  QCOMPARE(grabberWhileOpen, nullptr);
  QCOMPARE(fixture.presses, 0);  // the window took no input while the box was open
  // The window becomes active again only through later events, hence the retry. The focus is
  // compared after that, since there is no focus widget before the window is active.
  QTRY_VERIFY(fixture.window.isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), fixture.second);
  // The same click reaches the window once the box is closed.
  QTest::mouseClick(fixture.window.windowHandle(), Qt::LeftButton, {},
                    fixture.button->geometry().center());
  // Shows that the click does hit the button, so the count of 0 above came from the open box and
  // not from a wrong position.
  QCOMPARE(fixture.presses, 1);
}

namespace {

// Runs report with standard error going to a file and returns what was written there.
QByteArray StandardErrorOf(const std::function<void()>& report) {
  // The capture works on the file descriptor, not on the stdio stream, so it also catches text
  // written to descriptor 2 by other means.
  QTemporaryFile capture;
  if (!capture.open()) qFatal("no temporary file");
  // Text still buffered from before belongs to the old target; unflushed, it would end up in the
  // capture.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(capture.handle(), STDERR_FILENO);
  report();
  // Must come before the descriptor is put back, or buffered text of the report would miss the
  // file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  // Both descriptors share one file offset, which stands at the end of the text after the writing.
  capture.seek(0);
  return capture.readAll();
}

}  // namespace

// The box shows a shortened text, while the clipboard and standard error must still get the whole
// message.
void TestMessages::errorReportShortensAHugeMessage() {
  // A path of a megabyte without a blank, as a "shemes" line may give.
  const std::string message =
      "Cannot open file \"/" + std::string(1 << 20, 'a') + "/end.jpg\". No such file or directory";
  // The message ends in a letter, so the full text is the message and a stop, over 1,048,576
  // characters long.
  const QString full = QString::fromStdString(WithFullStop(message));
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  QString copied;
  int boxWidth = 0;
  // The box exists only during the call, so its width and what Ctrl+C copies are taken here.
  // Clearing the clipboard first keeps an earlier content from passing for the copied text.
  ModalProbe probe(Dismissal::ClickOk, [&](QWidget* box) {
    boxWidth = box->width();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    copied = QGuiApplication::clipboard()->text();
  });
  const QByteArray written = StandardErrorOf([&] { ReportUnhandledError(message); });
  QCOMPARE(probe.seen.size(), 1);
  const QString shown = probe.seen.first().text;
  // Both ends of the message must survive within fewer than 1000 characters, with an ellipsis
  // (U+2026) for what was cut out.
  QVERIFY2(shown.size() < 1000, qPrintable(QString::number(shown.size())));
  QVERIFY(shown.startsWith(QStringLiteral("Cannot open file \"/aaa")));
  QVERIFY(shown.endsWith(QStringLiteral("/end.jpg\". No such file or directory.")));
  QVERIFY(shown.contains(QChar(0x2026)));
  QVERIFY2(boxWidth <= screenWidth * 3 / 4, qPrintable(QString::number(boxWidth)));
  QVERIFY(copied.contains(full));
  QVERIFY(written.contains(full.toUtf8()));
}

void TestMessages::noticeShowsTextCaptionAndOneOk() {
  WindowFixture fixture;
  QVERIFY(fixture.Ready());
  ModalProbe probe;
  ShowNotice("Ошибка в исходных данных!");
  QCOMPARE(probe.seen.size(), 1);
  const ModalSeen& notice = probe.seen.first();
  QCOMPARE(notice.title, QStringLiteral("Расчет"));
  QCOMPARE(notice.text, QStringLiteral("Ошибка в исходных данных!"));
  QCOMPARE(notice.buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(notice.defaultButton, QStringLiteral("OK"));
  QVERIFY(!notice.hasIcon);
  // A close box only, and a fixed size.
  QVERIFY(notice.flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(notice.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                            Qt::WindowContextHelpButtonHint)));
  // A minimum and a maximum equal to the present size are what keep the user from resizing the
  // notice.
  QCOMPARE(notice.minimumSize, notice.size);
  QCOMPARE(notice.maximumSize, notice.size);
  QTRY_VERIFY(fixture.window.isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), fixture.second);
}

void TestMessages::noticeIsDismissedEveryWay_data() {
  QTest::addColumn<Dismissal>("how");
  QTest::newRow("click OK") << Dismissal::ClickOk;
  QTest::newRow("Enter") << Dismissal::Enter;
  QTest::newRow("Esc") << Dismissal::Escape;
  QTest::newRow("close box") << Dismissal::CloseBox;
}

// ShowNotice returns only when the notice has closed, so a way of dismissal that does not work
// cannot reach the checks as a plain success.
void TestMessages::noticeIsDismissedEveryWay() {
  QFETCH(Dismissal, how);
  ModalProbe probe(how);
  ShowNotice("text");
  QCOMPARE(probe.seen.size(), 1);
  QVERIFY(!probe.forced);
}

// The text is 60 words of five letters and a blank, 360 characters, which can wrap at the blanks.
// The label may take at most half the screen's width, 400 on a screen of 800, and must be at least
// two lines high.
void TestMessages::noticeWrapsLongTextAtHalfTheScreen() {
  QString text;
  for (int i = 0; i < 60; ++i) text += QStringLiteral("слово ");
  const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
  int labelWidth = 0, labelHeight = 0, lineHeight = 0;
  ModalProbe probe(Dismissal::ClickOk, [&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    labelWidth = label->width();
    labelHeight = label->height();
    lineHeight = label->fontMetrics().height();
  });
  ShowNotice(text.toStdString());
  QCOMPARE(probe.seen.size(), 1);
  QVERIFY2(labelWidth <= half, qPrintable(QString::number(labelWidth)));
  QVERIFY(labelHeight >= 2 * lineHeight);

  // A short text stays on one line.
  ModalProbe shortProbe(Dismissal::ClickOk, [&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    labelHeight = label->height();
    lineHeight = label->fontMetrics().height();
  });
  ShowNotice("Ошибка в исходных данных!");
  // Equality, not an upper bound: the label is exactly as high as one line, with no margin added.
  QCOMPARE(labelHeight, lineHeight);
}

// sendEvent passes through notify of the application object, which is the TApplication made in
// main. The fault must end there as one report and a result of false, without reaching this
// caller.
void TestMessages::faultEscapingEventDeliveryIsReported() {
  ThrowingObject object;
  ModalProbe probe;
  QEvent event(QEvent::User);
  QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().text, QStringLiteral("Thrown from an event."));
  QCOMPARE(probe.seen.first().icon, QMessageBox::Critical);
}

// The first argument is named in the first line and the second one forms the line below, with a
// stop added. The module is the running program's name, so renaming this test program changes the
// expected text.
void TestMessages::startUpFaultBox() {
  ModalProbe probe;
  ShowApplicationError("std::bad_alloc", "std::bad_alloc");
  QCOMPARE(probe.seen.size(), 1);
  const ModalSeen& box = probe.seen.first();
  QCOMPARE(box.title, QStringLiteral("Application Error"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(box.text, QStringLiteral("Exception std::bad_alloc in module tst_messages.\n"
                                    "std::bad_alloc."));
}

// The application object must exist before any widget and outlive the tests. The result is the
// number of failed tests, so 0 means success.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestMessages test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_messages.moc"
