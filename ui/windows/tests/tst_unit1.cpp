// The main window driven through its widgets: layout, the gear-type switch, the calculation
// with its notice and error report, the result greyed beside other inputs, the notes of refused
// fields and the warnings of a result, keyboard behaviour, the choose-scheme command's faults,
// the variant hints and copying the result.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "ui/kit/Contrast.h"
#include "ui/kit/Controls.h"
#include "ui/views/AllVariants.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/VariantHints.h"

namespace {

QWidget* Control(const char* name) {
  // The controls are public members; the table below names them as the layout does.
  const std::pair<const char*, QWidget*> controls[] = {{"lbl10", Form1->lbl10},
                                                       {"lbl1", Form1->lbl1},
                                                       {"ComboBox1", Form1->ComboBox1},
                                                       {"lbl2", Form1->lbl2},
                                                       {"edt2", Form1->edt2},
                                                       {"lbl7", Form1->lbl7},
                                                       {"lbl3", Form1->lbl3},
                                                       {"edt3", Form1->edt3},
                                                       {"lbl11", Form1->lbl11},
                                                       {"lbl4", Form1->lbl4},
                                                       {"edt4", Form1->edt4},
                                                       {"lbl12", Form1->lbl12},
                                                       {"lbl6", Form1->lbl6},
                                                       {"edt6", Form1->edt6},
                                                       {"lbl13", Form1->lbl13},
                                                       {"btn2", Form1->btn2},
                                                       {"lbl8", Form1->lbl8},
                                                       {"cbPZ", Form1->cbPZ},
                                                       {"cbKZ", Form1->cbKZ},
                                                       {"btn1", Form1->btn1},
                                                       {"lbl14", Form1->lbl14},
                                                       {"lbl9", Form1->lbl9},
                                                       {"btnAllVariants", Form1->btnAllVariants}};
  for (const auto& [controlName, control] : controls)
    if (qstrcmp(controlName, name) == 0) return control;
  return nullptr;
}

// Tries the widget types in turn and returns the caption, the typed text or, for a list, the item
// chosen now. Any other widget, or null, gives an empty string, since qobject_cast then fails
// throughout.
QString TextOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
  return {};
}

// Keeps the list's order, so comparing the result checks the sequence of the items as well as
// their presence.
QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Puts teeth, angle, module and feed into edt2, edt3, edt4 and edt6. It leaves the gear type and
// both variant lists alone, so a test picks those itself. Fractions are written with a comma, as
// in "-1,5", to match the decimal point that init() sets.
void Fill(const char* teeth, const char* angle, const char* module, const char* feed) {
  Form1->edt2->setText(QString::fromUtf8(teeth));
  Form1->edt3->setText(QString::fromUtf8(angle));
  Form1->edt4->setText(QString::fromUtf8(module));
  Form1->edt6->setText(QString::fromUtf8(feed));
}

// The window's shown controls that overlap another shown one, or leave the window.
QStringList Overlapping() {
  QList<QWidget*> shown;
  for (QWidget* child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) shown << child;
  QStringList found;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (!Form1->rect().contains(shown[i]->geometry())) found << TextOf(shown[i]);
    for (qsizetype j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        found << TextOf(shown[i]) + QStringLiteral(" / ") + TextOf(shown[j]);
  }
  return found;
}

// The note shown beside a field, by the field's name; none while it shows nothing.
QMap<QString, QString> ShownNotes() {
  QMap<QString, QString> notes;
  for (const char* field : {"edt2", "edt3", "edt4", "edt6"})
    if (Control(field) == Form1->NotedField()) notes.insert(field, Form1->lblNote->text());
  if (!Form1->NotedField() && Form1->lblNote && Form1->lblNote->isVisible())
    notes.insert(QStringLiteral("no field"), Form1->lblNote->text());
  return notes;
}

// The colour lbl9's text is written in.
QColor ResultColour() {
  return Form1->lbl9->palette().color(QPalette::WindowText);
}

}  // namespace

class TestUnit1 : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startState();
  void applicationIconIsTheProgramsImage();
  void layout_data();
  void layout();
  void droppedDownListShowsEightItems();
  void listDroppedByUserShowsEightItems_data();
  void listDroppedByUserShowsEightItems();
  void gearTypeSwitchKeepsBothSelections();
  void calculationShowsResult();
  void calculationUsesTheSelectedGearType_data();
  void calculationUsesTheSelectedGearType();
  void failureKeepsThePreviousResult_data();
  void failureKeepsThePreviousResult();
  void inputErrorShowsNotice();
  void resultOfOtherInputsIsGreyed_data();
  void resultOfOtherInputsIsGreyed();
  void refusedFieldIsNoted_data();
  void refusedFieldIsNoted();
  void notesGoWhenTheNextCalculationConverts();
  void resultIsWarned_data();
  void resultIsWarned();
  void buttonOpensEveryVariant();
  void decimalModuleAndHelixAngle();
  void pastedLongFeedIsReadWhole_data();
  void pastedLongFeedIsReadWhole();
  void divisionByZeroGoesToErrorReport();
  void tabOrderSkipsHiddenList();
  void tabSelectsFieldTextClickDoesNot();
  void enterInFieldPressesNothing();
  void enterAndSpaceOnButtonPressIt_data();
  void enterAndSpaceOnButtonPressIt();
  void schemeFaultGoesToErrorReport();
  void schemeListFaultIsReportedAtCreation();
  void localeChangeReloadsDecimalPoint();
  void variantListsCarryHints();
  void resultCanBeCopied();
  void controlsAreNamedByTheirCaptions();
  void resultIsReadAfterEveryCalculation();

 private:
  // Declared outside the slots section, because QtTest would otherwise run it as a test of its
  // own.
  void ExpectEightRowsDropped();

  // Lives as long as the test object, so the directory that initTestCase() makes current exists
  // through the whole run and is removed after it.
  QTemporaryDir scratch_;
};

void TestUnit1::initTestCase() {
  // No "shemes" and no pictures in the current directory.
  QVERIFY(scratch_.isValid());
  // Done before the first init(), so that even the first TForm1 is created with this directory
  // current. schemeFaultGoesToErrorReport() counts on it when it expects the default picture name.
  QVERIFY(QDir::setCurrent(scratch_.path()));
}

void TestUnit1::init() {
  // This is a global that localeChangeReloadsDecimalPoint() has the window overwrite, so it is set
  // again for each test; the typed feeds and the expected results use a comma.
  calc::DecimalPoint = ',';
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->show();
  // Focus checks and key events need an active window, so the test does not begin until the window
  // system has granted activation.
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// Runs after a failed test too, so the next init() never leaks or overlaps the previous windows.
// The globals are cleared because they would otherwise point to deleted windows until init() sets
// them again.
void TestUnit1::cleanup() {
  delete Form2;
  delete Form1;
  Form2 = nullptr;
  Form1 = nullptr;
}

void TestUnit1::applicationIconIsTheProgramsImage() {
  // Every size of the desktop's icon theme, read from the program's own resources: the pixels
  // of the theme's PNG of that size, and at 32 x 32 the design's own image, as the window
  // system takes them (ARGB32, not premultiplied).
  const QIcon icon = QApplication::windowIcon();
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  QCOMPARE(sizes, (QList<QSize>{
                      {16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  for (const QSize size : sizes) {
    const QString file =
        size.width() == 32
            ? QStringLiteral(":/icons/hobcalc.xpm")
            : QStringLiteral(HOBCALC_THEME_ICONS "/%1x%1/" HOBCALC_APP_ID ".png").arg(size.width());
    const QImage decoded(file);
    QVERIFY2(!decoded.isNull(), qPrintable(file));
    QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
             decoded.convertToFormat(QImage::Format_ARGB32));
  }
}

void TestUnit1::startState() {
  QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчёт величины врезания"));
  QCOMPARE(Form1->windowIconText(), QStringLiteral("Расчет"));
  QCOMPARE(Form1->size(), QSize(568, 273));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
  const Qt::WindowFlags flags = Form1->windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QCOMPARE(Form1->palette().color(QPalette::Window), Form1->palette().color(QPalette::Button));

  // Centred on the primary screen.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = Form1->frameGeometry();
  // The frame with its borders is centred, not the client area alone. For example, a frame 568
  // wide on a screen 800 wide starts at (800 - 568) / 2 = 116. Integer division drops an odd
  // pixel.
  QCOMPARE(frame.x(), (screen.width() - frame.width()) / 2);
  QCOMPARE(frame.y(), (screen.height() - frame.height()) / 2);

  QCOMPARE(QApplication::focusWidget(), Form1->edt2);
  QCOMPARE(Items(Form1->ComboBox1),
           (QStringList{QStringLiteral("Прямозубое колесо"), QStringLiteral("Косозубое колесо")}));
  QCOMPARE(Form1->ComboBox1->currentIndex(), 0);
  QCOMPARE(Items(Form1->cbPZ), (QStringList{"1", "2", "3", "4", "11", "22", "33", "44"}));
  QCOMPARE(Items(Form1->cbKZ), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "11", "22",
                                            "33", "44", "55", "66", "77", "88"}));
  QCOMPARE(Form1->cbPZ->currentText(), QStringLiteral("1"));
  QCOMPARE(Form1->cbKZ->currentText(), QStringLiteral("1"));
  QVERIFY(Form1->cbPZ->isVisible());
  QVERIFY(!Form1->cbKZ->isVisible());
  // The two variant lists lie in the same place and the gear type decides which one shows, so a
  // difference here would make the list jump on a switch.
  QCOMPARE(Form1->cbKZ->geometry(), Form1->cbPZ->geometry());
  for (QComboBox* list : {Form1->ComboBox1, Form1->cbPZ, Form1->cbKZ}) {
    QVERIFY(!list->isEditable());
    // Eight rows hold the whole spur list, while the sixteen helical variants have to scroll;
    // ExpectEightRowsDropped() measures this on the open list.
    QCOMPARE(list->maxVisibleItems(), 8);
  }
  for (TButton* button : {Form1->btn1, Form1->btn2})
    QVERIFY(!button->isDefault() && !button->autoDefault());
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));

  // The faces the layout is made for: fonts-wine's Tahoma and fontconfig's stand-in for
  // Times New Roman.
  QCOMPARE(QFontInfo(Form1->edt2->font()).family(), QStringLiteral("Tahoma"));
  QCOMPARE(Form1->font().pixelSize(), 11);
  const QFont title = Form1->lbl10->font();
  QVERIFY(title.bold());
  QCOMPARE(title.pixelSize(), 16);
  QVERIFY2(QStringList({"Times New Roman", "Liberation Serif"}).contains(QFontInfo(title).family()),
           qPrintable(QFontInfo(title).family()));
  const QImage band = Form1->lbl10->grab().toImage();
  bool blue = false;
  // Stops at the first pixel of exactly (0, 0, 255). Pixels blended at the edges of letters have
  // other values and do not count, so at least one fully blue pixel is needed.
  for (int y = 0; y < band.height() && !blue; ++y)
    for (int x = 0; x < band.width() && !blue; ++x) blue = band.pixel(x, y) == qRgb(0, 0, 255);
  QVERIFY2(blue, "the title band is drawn in blue");
  QCOMPARE(Form1->lbl10->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void TestUnit1::layout_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("design");
  QTest::addColumn<QString>("rightNeighbour");  // a label's text must end before it
  auto row = [](const char* name, const char* text, int x, int y, int w, int h,
                const char* neighbour = "") {
    QTest::newRow(name) << QString::fromUtf8(text) << QRect(x, y, w, h)
                        << QString::fromLatin1(neighbour);
  };
  row("lbl10", "Расчёт величины врезания при радиально-осевом зубофрезеровании", 0, 0, 568, 19);
  row("lbl1", "Выберите  тип обрабатываемого колеса", 65, 31, 206, 13, "ComboBox1");
  row("ComboBox1", "Прямозубое колесо", 279, 27, 145, 21);
  row("lbl2", "Число зубьев колеса", 164, 56, 106, 13, "edt2");
  row("edt2", "", 281, 53, 121, 21);
  row("lbl7", "шт.", 408, 58, 18, 13);
  row("lbl3", "Угол наклона зубьев  В1", 144, 81, 125, 13, "edt3");
  row("edt3", "", 281, 79, 121, 21);
  row("lbl11", "град.", 408, 87, 28, 13);
  row("lbl4", "Модуль", 232, 107, 39, 13, "edt4");
  row("edt4", "", 281, 105, 121, 21);
  row("lbl12", "мм", 408, 110, 12, 13);
  row("lbl6", "Величина подачи (встречное: -S,  попутное: +S)", 23, 133, 248, 13, "edt6");
  row("edt6", "", 281, 131, 121, 21);
  row("lbl13", "мм/об", 408, 136, 28, 13);
  row("btn2", "Выбор схемы", 405, 154, 79, 25);
  row("lbl8", "Номер варианта обработки", 129, 159, 139, 13, "cbPZ");
  row("cbPZ", "1", 282, 156, 112, 21);
  row("btn1", "Произвести расчёт Los ", 269, 185, 139, 25);
  row("lbl14", "Длина вектора Los", 227, 224, 96, 13, "lbl9");
  row("lbl9", "---", 329, 225, 12, 13);
  // Beside the result, an addition to the design.
  row("btnAllVariants", "Все варианты…", 476, 219, 88, 25);
}

void TestUnit1::layout() {
  QFETCH(QString, text);
  QFETCH(QRect, design);
  QFETCH(QString, rightNeighbour);
  QWidget* control = Control(QTest::currentDataTag());
  QVERIFY(control);
  QCOMPARE(TextOf(control), text);
  auto* label = qobject_cast<QLabel*>(control);
  // Controls that are not labels, and the title band, have a fixed rectangle, so all four numbers
  // must match exactly.
  if (!label || label == Form1->lbl10) {
    QCOMPARE(control->geometry(), design);
  } else {
    // Sized to its text from its design corner: the whole text shows, and it ends before
    // the control it names.
    QCOMPARE(label->pos(), design.topLeft());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(label->height() >= label->fontMetrics().height());
    // right() is the last pixel inside the label, x + width - 1. With the design width, lbl1 would
    // end at 65 + 206 - 1 = 270, short of ComboBox1 at 279. A font that makes it 9 or more pixels
    // wider fails here.
    if (!rightNeighbour.isEmpty())
      QVERIFY2(label->geometry().right() < Control(qPrintable(rightNeighbour))->x(),
               qPrintable(QString::number(label->geometry().right())));
  }
  // The caption must leave more than 6 pixels of the button's width free: on btn2, 79 wide, the
  // text has to be narrower than 73.
  if (auto* button = qobject_cast<QPushButton*>(control))
    QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width() - 6);
  // The band keeps its width of 568 whatever the font, so a title that outgrew it would be cut
  // off.
  if (label == Form1->lbl10)
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
}

// The helical list, just dropped down: a plain list of eight rows of the window's line height.
void TestUnit1::ExpectEightRowsDropped() {
  // A failed check in this helper returns from the helper only and the calling test would go on,
  // which is why both callers invoke it as their last statement.
  QAbstractItemView* view = Form1->cbKZ->view();
  QTRY_VERIFY(view->isVisible());
  const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
  QCOMPARE(rowHeight, std::max(13, Form1->fontMetrics().height()));
  // Integer division tolerates a remainder smaller than one row: with rows of 13 pixels, a
  // viewport 104 to 116 pixels high counts as eight.
  QCOMPARE(view->viewport()->height() / rowHeight, 8);
  Form1->cbKZ->hidePopup();
}

void TestUnit1::droppedDownListShowsEightItems() {
  // The helical type has to be chosen first, since cbKZ is hidden while the spur type is selected.
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->showPopup();
  ExpectEightRowsDropped();
}

void TestUnit1::listDroppedByUserShowsEightItems_data() {
  QTest::addColumn<bool>("byMouse");
  QTest::newRow("click") << true;
  QTest::newRow("F4") << false;
}

// Qt builds the dropped-down list on a click before dropping it down; the list must still be a
// plain list of eight rows, not a menu of all sixteen.
void TestUnit1::listDroppedByUserShowsEightItems() {
  QFETCH(bool, byMouse);
  Form1->ComboBox1->setCurrentIndex(1);
  if (byMouse) {
    // Only a press is sent, without a release: the list is expected to drop on the press itself.
    QTest::mousePress(Form1->cbKZ, Qt::LeftButton);
  } else {
    Form1->cbKZ->setFocus();
    QTest::keyClick(Form1->cbKZ, Qt::Key_F4);
  }
  ExpectEightRowsDropped();
}

void TestUnit1::gearTypeSwitchKeepsBothSelections() {
  // findText() gives -1 for a missing item, which would clear the selection; the later comparison
  // with "33" would then fail, so a changed item list does not go unnoticed.
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText("33"));
  Form1->ComboBox1->setFocus();
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);  // "Косозубое колесо"
  QCOMPARE(Form1->ComboBox1->currentIndex(), 1);
  QVERIFY(!Form1->cbPZ->isVisible());
  QVERIFY(Form1->cbKZ->isVisible());
  QCOMPARE(Form1->cbKZ->currentText(), QStringLiteral("1"));
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText("77"));

  // Choosing the item that is already selected changes nothing.
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);
  QCOMPARE(Form1->ComboBox1->currentIndex(), 1);
  QVERIFY(Form1->cbKZ->isVisible());

  // Going back to the first item must bring back 33, while 77 stays selected in the list that is
  // now hidden. Neither list copies from or resets the other.
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Up);
  QVERIFY(Form1->cbPZ->isVisible());
  QVERIFY(!Form1->cbKZ->isVisible());
  QCOMPARE(Form1->cbPZ->currentText(), QStringLiteral("33"));
  QCOMPARE(Form1->cbKZ->currentText(), QStringLiteral("77"));
}

// Needs the real calculation core.
void TestUnit1::calculationShowsResult() {
  Fill("40", "0", "3", "-1,5");
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText("33"));
  ModalProbe probe;
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 0);
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("9,858 мм"));
  QVERIFY(Form1->lbl9->width() >= Form1->lbl9->fontMetrics().horizontalAdvance("9,858 мм"));
  QCOMPARE(Form1->lbl9->x(), 329);

  // The result stays while the inputs change, until the next successful calculation; it is
  // greyed meanwhile.
  Form1->edt2->setText("abc");
  Form1->ComboBox1->setCurrentIndex(1);
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("9,858 мм"));
  QVERIFY(Form1->ResultOfOtherInputs());
}

// The gear type chooses both the formula and the variant list that is read; the other list
// holds a variant that would give another result.
void TestUnit1::calculationUsesTheSelectedGearType_data() {
  QTest::addColumn<int>("gearType");
  QTest::addColumn<QString>("spurVariant");
  QTest::addColumn<QString>("helicalVariant");
  QTest::addColumn<QString>("result");
  QTest::newRow("spur") << 0 << "1"
                        << "7"
                        << "10,2495 мм";
  QTest::newRow("helical, a variant only helical gears have") << 1 << "44"
                                                              << "7"
                                                              << "7,5978096 мм";
  // Both lists hold the same number here, so only the formula can make the difference: the same
  // inputs and variant 1 give 10,2495 for the spur type and 7,4139 for the helical one.
  QTest::newRow("helical, a number both lists have") << 1 << "1"
                                                     << "1"
                                                     << "7,4139 мм";
}

void TestUnit1::calculationUsesTheSelectedGearType() {
  QFETCH(int, gearType);
  QFETCH(QString, spurVariant);
  QFETCH(QString, helicalVariant);
  QFETCH(QString, result);
  Fill("40", "20", "3", "-1,5");
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText(spurVariant));
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(helicalVariant));
  // Chosen after both variants are set, so one of them was set while its list was hidden and must
  // still count once that list is the one read.
  Form1->ComboBox1->setCurrentIndex(gearType);
  ModalProbe probe;
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 0);
  QCOMPARE(Form1->lbl9->text(), result);
}

// Each failure after a successful calculation: its message, and the earlier result stays.
void TestUnit1::failureKeepsThePreviousResult_data() {
  QTest::addColumn<QString>("teeth");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<QString>("message");
  QTest::newRow("input error") << "abc"
                               << "33"
                               << "Ошибка в исходных данных!";
  // Zero teeth is a readable number, so it passes the input check and fails only in the
  // calculation. The two rows therefore cover two different kinds of message.
  QTest::newRow("division by zero") << "0"
                                    << "11"
                                    << "Floating point division by zero.";
}

void TestUnit1::failureKeepsThePreviousResult() {
  QFETCH(QString, teeth);
  QFETCH(QString, variant);
  QFETCH(QString, message);
  Fill("40", "0", "3", "-1,5");
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText("33"));
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  // Confirms that there is an earlier result to keep; without this the last check could pass on a
  // value that was never calculated.
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("9,858 мм"));

  Form1->edt2->setText(teeth);
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText(variant));
  // Created only after the successful calculation, so the single box it must record belongs to the
  // failing one.
  ModalProbe probe;
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().text, message);
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("9,858 мм"));
}

void TestUnit1::inputErrorShowsNotice() {
  // The fields of a fresh window are empty, which is the input error wanted here. The focus is put
  // on the button so that the end of the test can tell that closing the notice returned it there.
  Form1->btn1->setFocus();
  ModalProbe probe;
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 1);
  const ModalSeen& notice = probe.seen.first();
  QCOMPARE(notice.title, QStringLiteral("Расчет"));
  QCOMPARE(notice.text, QStringLiteral("Ошибка в исходных данных!"));
  QCOMPARE(notice.buttons, QStringList{QStringLiteral("OK")});
  // The missing icon sets the notice for bad input apart from the error report, which
  // divisionByZeroGoesToErrorReport() expects to be marked critical.
  QVERIFY(!notice.hasIcon);
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));
  // Activation comes back from the window system some time after the box closes, so it is polled
  // for before the focus is read.
  QTRY_VERIFY(Form1->isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), Form1->btn1);
}

// A result beside inputs it does not belong to is greyed, readably, and described by the inputs
// it came from; the inputs put back as they were make it the result shown again. Each row
// changes one input after a helical calculation, or calculates again in vain.
void TestUnit1::resultOfOtherInputsIsGreyed_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");  // a field's text, or a list's item
  QTest::addColumn<bool>("calculate");
  QTest::newRow("z") << "edt2"
                     << "41" << false;
  QTest::newRow("β1") << "edt3"
                      << "16" << false;
  QTest::newRow("m") << "edt4"
                     << "4" << false;
  QTest::newRow("S") << "edt6"
                     << "-1,50" << false;  // the same number, another text
  QTest::newRow("gear type") << "ComboBox1"
                             << "Прямозубое колесо" << false;
  QTest::newRow("variant") << "cbKZ"
                           << "2" << false;
  QTest::newRow("refused") << "edt2"
                           << "сорок" << true;
  QTest::newRow("failed") << "edt2"
                          << "0" << true;  // variant 55 divides by zero
}

void TestUnit1::resultOfOtherInputsIsGreyed() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  QFETCH(bool, calculate);
  const QColor normal = ResultColour();
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(calculate ? "55" : "1"));
  Fill("40", "15", "3", "-1,5");
  QVERIFY(!Form1->ResultOfOtherInputs());  // no result yet
  Form1->btn1Click();
  const QString result = Form1->lbl9->text();
  QVERIFY(!Form1->ResultOfOtherInputs());
  QCOMPARE(ResultColour(), normal);
  QCOMPARE(Form1->lbl9->accessibleDescription(), QStringLiteral("Длина вектора Los"));
  QCOMPARE(Form1->lbl9->toolTip(), QString());

  QWidget* changed = Control(qPrintable(control));
  QString before;
  auto set = [&](const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(changed)) {
      edit->setText(value);
    } else {
      auto* list = qobject_cast<QComboBox*>(changed);
      list->setCurrentIndex(list->findText(value));
    }
  };
  before = TextOf(changed);
  set(text);
  if (calculate) {
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 1);  // the notice or the error report
  }
  QCOMPARE(Form1->lbl9->text(), result);
  QVERIFY(Form1->ResultOfOtherInputs());
  const QPalette window = Form1->palette();
  QCOMPARE(ResultColour(),
           GreyedTextColour(window.color(QPalette::WindowText), window.color(QPalette::Window)));
  QVERIFY(ResultColour() != normal);
  QVERIFY(ContrastRatio(ResultColour(), window.color(QPalette::Window)) >= 4.5);
  const QString came = QStringLiteral(
                           "Длина вектора Los для других исходных данных: Косозубое колесо, "
                           "вариант %1, z = 40, β1 = "
                           "15°, m = 3 мм, S = -1,5 мм/об")
                           .arg(calculate ? "55" : "1");
  QCOMPARE(Form1->lbl9->accessibleDescription(), came);
  QCOMPARE(Form1->lbl9->toolTip(), came);

  set(before);
  QVERIFY(!Form1->ResultOfOtherInputs());
  QCOMPARE(ResultColour(), normal);
  QCOMPARE(Form1->lbl9->accessibleDescription(), QStringLiteral("Длина вектора Los"));
  QCOMPARE(Form1->lbl9->toolTip(), QString());
}

// A refused text is named beside its field in the words of the time tab's messages, in the
// column right of the units, without covering another control; the notice stays as it is. The
// feed beyond the double range goes to the error report, and is named all the same.
void TestUnit1::refusedFieldIsNoted_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("note");
  QTest::newRow("z empty") << "edt2"
                           << ""
                           << "Число зубьев z: введите значение";
  QTest::newRow("z not whole") << "edt2"
                               << "4O"
                               << "Число зубьев z: нужно целое число";
  QTest::newRow("z too large") << "edt2"
                               << "99999999999"
                               << "Число зубьев z: слишком большое значение";
  QTest::newRow("β1 not a number")
      << "edt3"
      << "1.5"
      << "Угол наклона зубьев β1: не число (дробная часть — через «,»)";
  QTest::newRow("β1 minutes") << "edt3"
                              << "15°60'"
                              << "Угол наклона зубьев β1: не число (дробная часть — через «,»)";
  QTest::newRow("β1 too large") << "edt3"
                                << "-$1FFFFFFFF"
                                << "Угол наклона зубьев β1: слишком большое значение";
  QTest::newRow("m empty") << "edt4"
                           << "  "
                           << "Модуль m: введите значение";
  QTest::newRow("m not a number") << "edt4"
                                  << "2.5"
                                  << "Модуль m: не число (дробная часть — через «,»)";
  QTest::newRow("S empty") << "edt6"
                           << ""
                           << "Подача S: введите значение";
  QTest::newRow("S not a number") << "edt6"
                                  << "-1.5"
                                  << "Подача S: не число (дробная часть — через «,»)";
  QTest::newRow("S too large") << "edt6"
                               << "1e400"
                               << "Подача S: слишком большое значение";
}

void TestUnit1::refusedFieldIsNoted() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, note);
  Form1->ComboBox1->setCurrentIndex(1);
  Fill("40", "15", "3", "-1,5");
  auto* edit = qobject_cast<QLineEdit*>(Control(qPrintable(field)));
  const QString unit = edit->accessibleDescription();
  edit->setText(text);
  for (const bool allVariants : {false, true}) {  // either command notes it
    ModalProbe probe;
    allVariants ? Form1->AllVariantsClick() : Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 1);
    QCOMPARE(probe.seen.first().text, field == "edt6" && text == "1e400"
                                          ? QStringLiteral("Floating point overflow.")
                                          : QStringLiteral("Ошибка в исходных данных!"));
    QCOMPARE(ShownNotes(), (QMap<QString, QString>{{field, note}}));
    QStringList overlapping = Overlapping();
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(" | ")));
    const QLabel* shown = Form1->lblNote;
    QVERIFY(shown && shown->isVisible());
    // Whole: right of the units, within the window, as high as its wrapped lines.
    QVERIFY(shown->x() > Form1->lbl13->geometry().right());
    QVERIFY(shown->height() >= shown->heightForWidth(shown->width()));
    QCOMPARE(edit->accessibleDescription(), unit + QStringLiteral("; ") + note);
    QVERIFY(!Form1->AllVariantsWindow());
  }
  // Edited, the field loses its note.
  edit->setText(edit->text() + QStringLiteral("1"));
  QCOMPARE(ShownNotes(), (QMap<QString, QString>{}));
  QCOMPARE(edit->accessibleDescription(), unit);
}

// A calculation that converts takes every note away, also where its field was not edited: here
// the separator changed from the comma to the point that the feed was written with.
void TestUnit1::notesGoWhenTheNextCalculationConverts() {
  Fill("40", "0", "3", "-1.5");
  {
    ModalProbe probe;
    Form1->btn1Click();
  }
  QCOMPARE(ShownNotes().keys(), QStringList{"edt6"});
  calc::DecimalPoint = '.';
  Form1->btn1Click();
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("10.2495 мм"));
  QCOMPARE(ShownNotes(), (QMap<QString, QString>{}));
  // Another refusal moves the note to its own field.
  Form1->edt4->setText(QStringLiteral("m"));
  Form1->edt6->setText(QStringLiteral("x"));
  {
    ModalProbe probe;
    Form1->btn1Click();
  }
  QCOMPARE(ShownNotes(),
           (QMap<QString, QString>{{"edt4", "Модуль m: не число (дробная часть — через «.»)"}}));
}

// Under the result: the chosen helical variant's feed direction against the sign of S (S = ±0
// agrees with both), and Los <= 0; greyed with a result of other inputs.
void TestUnit1::resultIsWarned_data() {
  QTest::addColumn<int>("gear");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<QString>("feed");
  QTest::addColumn<QStringList>("warnings");
  const QString sign = QStringLiteral("знак S не соответствует направлению подачи");
  const QString outside = QStringLiteral("вне области формулы");
  QTest::newRow("conventional, -S") << 1 << "1"
                                    << "-1,5" << QStringList{};
  QTest::newRow("climb, -S") << 1 << "6"
                             << "-1,5" << QStringList{sign};
  QTest::newRow("climb, +S") << 1 << "6"
                             << "1,5" << QStringList{};
  QTest::newRow("conventional, +S") << 1 << "2"
                                    << "1,5" << QStringList{sign};
  QTest::newRow("S = 0") << 1 << "6"
                         << "0" << QStringList{};
  QTest::newRow("S = -0") << 1 << "1"
                          << "-0" << QStringList{};
  QTest::newRow("negative Los") << 1 << "1"
                                << "-10" << QStringList{outside};
  QTest::newRow("both") << 1 << "6"
                        << "-10" << QStringList{sign, outside};
  QTest::newRow("spur, negative Los") << 0 << "1"
                                      << "-10" << QStringList{outside};
  QTest::newRow("spur, +S") << 0 << "33"
                            << "1,5" << QStringList{};
}

void TestUnit1::resultIsWarned() {
  QFETCH(int, gear);
  QFETCH(QString, variant);
  QFETCH(QString, feed);
  QFETCH(QStringList, warnings);
  Form1->ComboBox1->setCurrentIndex(gear);
  QComboBox* list = gear == 0 ? Form1->cbPZ : Form1->cbKZ;
  list->setCurrentIndex(list->findText(variant));
  Fill("40", "15", "3", qPrintable(feed));
  Form1->btn1Click();
  QVERIFY(Form1->lbl9->text().endsWith(QStringLiteral(" мм")));
  QCOMPARE(Form1->lblWarnings && Form1->lblWarnings->isVisible(), !warnings.isEmpty());
  if (warnings.isEmpty()) {
    QCOMPARE(Form1->lbl9->accessibleDescription(), QStringLiteral("Длина вектора Los"));
    return;
  }
  QCOMPARE(Form1->lblWarnings->text(), warnings.join('\n'));
  QCOMPARE(Form1->lbl9->accessibleDescription(),
           QStringLiteral("Длина вектора Los; ") + warnings.join(QStringLiteral("; ")));
  QStringList overlapping = Overlapping();
  QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(" | ")));
  QVERIFY(Form1->lblWarnings->height() >=
          Form1->lblWarnings->heightForWidth(Form1->lblWarnings->width()));
  const QColor warned = Form1->lblWarnings->palette().color(QPalette::WindowText);
  QVERIFY(ContrastRatio(warned, Form1->palette().color(QPalette::Window)) >= 4.5);
  // Another input: the warnings are of the result, greyed with it.
  Form1->edt2->setText(QStringLiteral("41"));
  QCOMPARE(Form1->lblWarnings->palette().color(QPalette::WindowText), ResultColour());
  QVERIFY(ResultColour() != warned);
  Form1->edt2->setText(QStringLiteral("40"));
  QCOMPARE(Form1->lblWarnings->palette().color(QPalette::WindowText), warned);
}

// The button beside the result opens the all-variants window for the inputs, as the result's
// menu does, and a refused input opens none.
void TestUnit1::buttonOpensEveryVariant() {
  Fill("40", "15", "3", "");
  {
    ModalProbe probe;
    QTest::mouseClick(Form1->btnAllVariants, Qt::LeftButton);
    QCOMPARE(probe.seen.size(), 1);
  }
  QVERIFY(!Form1->AllVariantsWindow());
  Form1->edt6->setText(QStringLiteral("-1,5"));
  QTest::mouseClick(Form1->btnAllVariants, Qt::LeftButton);
  AllVariantsForm* window = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(window && window->isVisible() && !window->isModal());
  QCOMPARE(window->lblInputs->text(),
           QStringLiteral("Прямозубое колесо: z = 40, β1 = 15°, m = 3 мм, S = -1,5 мм/об"));
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));  // the result is left alone
}

// A fractional module and the helix angle in degrees and minutes, in the result, the table of
// every variant and its caption; the decimal angle gives the same result.
void TestUnit1::decimalModuleAndHelixAngle() {
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText("1"));
  for (const char* helix : {"15°30'", "15,5", "15:30"}) {
    Fill("40", helix, "2,5", "-2");
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 0);
    QCOMPARE(Form1->lbl9->text(), QStringLiteral("5,9055 мм"));
  }
  QTest::mouseClick(Form1->btnAllVariants, Qt::LeftButton);
  AllVariantsForm* window = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(window);
  QCOMPARE(window->lblInputs->text(),
           QStringLiteral("Косозубое колесо: z = 40, β1 = 15,5°, m = 2,5 мм, S = -2 мм/об"));
  QVERIFY(window->Model->RowTexts(0).contains(QStringLiteral("5,9055 мм")));
}

// In the first row the "-2" and 32765 blanks fill exactly 32767 characters and the "x" is number
// 32768. A field that cut the text at its default limit would read a valid -2 and calculate, so
// only the whole text gives the notice. The second row, 40002 characters long, shows that trailing
// blanks are accepted.
void TestUnit1::pastedLongFeedIsReadWhole_data() {
  QTest::addColumn<QString>("feed");
  QTest::addColumn<QString>("result");  // empty: the input-error notice
  // Longer than the 32,767 characters an edit field keeps by default: the tail decides.
  QTest::newRow("letter after the blanks") << "-2" + QString(32765, ' ') + 'x' << QString();
  QTest::newRow("blanks after the number")
      << "-2" + QString(40000, ' ') << QStringLiteral("11,968 мм");
}

void TestUnit1::pastedLongFeedIsReadWhole() {
  QFETCH(QString, feed);
  QFETCH(QString, result);
  Fill("30", "0", "4", "");
  Form1->edt6->setFocus();
  QGuiApplication::clipboard()->setText(feed);
  QTest::keyClick(Form1->edt6, Qt::Key_V, Qt::ControlModifier);
  // Catches a cut made by the paste itself, before the calculation has a chance to hide it.
  QCOMPARE(Form1->edt6->text().size(), feed.size());
  ModalProbe probe;
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  if (result.isEmpty()) {
    QCOMPARE(probe.seen.size(), 1);
    QCOMPARE(probe.seen.first().text, QStringLiteral("Ошибка в исходных данных!"));
    QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));
  } else {
    QCOMPARE(probe.seen.size(), 0);
    QCOMPARE(Form1->lbl9->text(), result);
  }
}

// Needs the real calculation core for the other fields' values to be valid.
void TestUnit1::divisionByZeroGoesToErrorReport() {
  Fill("0", "0", "3", "1");
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText("11"));
  Form1->edt6->setFocus();
  // The callback runs while the box is open. The click goes to the native window and not straight
  // to the button widget, so it passes through Qt's modal blocking as a user's click would. If it
  // got through, the same zero inputs would fail again and the probe would record a second box.
  ModalProbe probe(Dismissal::ClickOk, [](QWidget*) {
    // The main window takes no input meanwhile: a click on the button starts nothing.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, Form1->btn1->geometry().center());
  });
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 1);
  const ModalSeen& box = probe.seen.first();
  QCOMPARE(box.title, QStringLiteral("Расчет"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
  QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));
  QTRY_VERIFY(Form1->isActiveWindow());
}

void TestUnit1::tabOrderSkipsHiddenList() {
  // The parts button follows the all-variants one in a build with the library of parts.
  const QList<QWidget*> added = Form1->btnParts
                                    ? QList<QWidget*>{Form1->btnAllVariants, Form1->btnParts}
                                    : QList<QWidget*>{Form1->btnAllVariants};
  auto walk = [&] {
    QList<QWidget*> seen;
    for (int i = 0; i < 8 + added.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget();
    }
    return seen;
  };
  Form1->edt2->setFocus();
  // The design's order, then the buttons that were added to it.
  QCOMPARE(walk(), QList<QWidget*>({Form1->edt3, Form1->edt4, Form1->edt6, Form1->btn1, Form1->btn2,
                                    Form1->ComboBox1, Form1->cbPZ}) +
                       added + QList<QWidget*>{Form1->edt2});
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->edt2->setFocus();
  QCOMPARE(walk(), QList<QWidget*>({Form1->edt3, Form1->edt4, Form1->edt6, Form1->btn1, Form1->btn2,
                                    Form1->ComboBox1, Form1->cbKZ}) +
                       added + QList<QWidget*>{Form1->edt2});
}

void TestUnit1::tabSelectsFieldTextClickDoesNot() {
  Fill("40", "0", "3", "-1,5");
  Form1->edt2->setFocus();
  QTest::keyClick(Form1->edt2, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Form1->edt3);
  QCOMPARE(Form1->edt3->selectedText(), QStringLiteral("0"));
  QTest::mouseClick(Form1->edt4, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), Form1->edt4);
  QVERIFY(!Form1->edt4->hasSelectedText());
}

void TestUnit1::enterInFieldPressesNothing() {
  Fill("40", "0", "3", "-1,5");
  ModalProbe probe;
  // The inputs are valid here, so a press triggered by either Enter key would replace the "---" in
  // lbl9, which the last check would notice. The emptied field below covers the other outcome, the
  // notice.
  for (QLineEdit* field : {Form1->edt2, Form1->edt3, Form1->edt4, Form1->edt6}) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
  }
  Form1->edt2->clear();  // would give the notice if anything ran
  QTest::keyClick(Form1->edt2, Qt::Key_Return);
  // Gives a press that was merely queued time to take effect before the checks declare that
  // nothing happened.
  QTest::qWait(50);
  QCOMPARE(probe.seen.size(), 0);
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));
}

void TestUnit1::enterAndSpaceOnButtonPressIt_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  QTest::newRow("Space") << int(Qt::Key_Space);
}

// Counterpart of enterInFieldPressesNothing(): the buttons have autoDefault off, yet Enter must
// work while one of them has the focus. Exactly one notice also shows that a key press does not
// click twice.
void TestUnit1::enterAndSpaceOnButtonPressIt() {
  QFETCH(int, key);
  // Empty fields: pressing btn1 shows the notice.
  Form1->btn1->setFocus();
  ModalProbe probe;
  QTest::keyClick(Form1->btn1, Qt::Key(key));
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().text, QStringLiteral("Ошибка в исходных данных!"));
}

void TestUnit1::schemeFaultGoesToErrorReport() {
  // No picture files here, and none installed: the default picture cannot be loaded.
  QCOMPARE(SchemeFiles[0], std::string("Прямозубые.jpg"));
  // An empty directory replaces the places where installed data is looked for, so a copy of the
  // program installed on the machine cannot supply the picture. The variables stay set for the
  // tests that follow.
  QTemporaryDir nothing;
  qputenv("XDG_DATA_HOME", QFile::encodeName(nothing.path()));
  qputenv("XDG_DATA_DIRS", QFile::encodeName(nothing.path()));
  Form1->ComboBox1->setCurrentIndex(1);
  ModalProbe probe;
  QTest::mouseClick(Form1->btn2, Qt::LeftButton);
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().icon, QMessageBox::Critical);
  QVERIFY2(probe.seen.first().text.contains(QStringLiteral("Косозубые.jpg")),
           qPrintable(probe.seen.first().text));
  // The title already follows the gear type although the picture failed to load, while the window
  // itself must stay hidden.
  QCOMPARE(Form2->windowTitle(), QStringLiteral("Косозубое колесо"));
  QVERIFY(!Form2->isVisible());
}

void TestUnit1::schemeListFaultIsReportedAtCreation() {
  // Another program holds "shemes" for writing: the fault is reported while the window is
  // created, and the window is made all the same.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  QFile file(QString::fromLatin1(SchemeListFileName));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("a.jpg\nb.jpg\n");
  // Moves the names out of QFile's buffer into the file, so the list has contents to read and the
  // lock is what prevents it.
  file.flush();
  // A flock lock belongs to the open file description, not to the process, so the window's own
  // opening of the file meets a conflict even though the same process holds the lock. The lock
  // lasts until the file object is destroyed at the end of the test.
  QVERIFY(flock(file.handle(), LOCK_EX) == 0);
  // Comes before the form because the box is shown inside the constructor.
  ModalProbe probe;
  TForm1 form;
  // Restored before the checks, since a failed check leaves the test at once and the following
  // tests would then run in a directory that has been removed.
  QDir::setCurrent(previous);
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen.first().title, QStringLiteral("Расчет"));
  // The message carries the system's error number, so it is built from EWOULDBLOCK and not written
  // out as a figure.
  QCOMPARE(probe.seen.first().text, QStringLiteral("I/O error %1.").arg(EWOULDBLOCK));
  QCOMPARE(SchemeFiles[0], std::string());
  QCOMPARE(SchemeFiles[1], std::string());
  QVERIFY(form.lbl9 && form.cbKZ);
}

void TestUnit1::localeChangeReloadsDecimalPoint() {
  calc::DecimalPoint = '#';
  Fill("40", "0", "3", "-1#5");
  Form1->btn1Click();
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("10#2495 мм"));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(Form1, &change);
  QVERIFY(calc::DecimalPoint != '#');
  // The same texts now read otherwise: the result is of other inputs.
  QVERIFY(Form1->ResultOfOtherInputs());
  QVERIFY(Form1->lbl9->accessibleDescription().endsWith(QStringLiteral("S = -1#5 мм/об")));
}

void TestUnit1::variantListsCarryHints() {
  for (int i = 0; i < Form1->cbKZ->count(); ++i) {
    const QString hint = Form1->cbKZ->itemData(i, Qt::ToolTipRole).toString();
    QCOMPARE(hint, QString::fromStdString(HelicalVariantHint(Form1->cbKZ->itemText(i).toInt(),
                                                             ApplicationLanguage())));
    QVERIFY(!hint.isEmpty());
  }
  for (int i = 0; i < Form1->cbPZ->count(); ++i) {
    const QString hint = Form1->cbPZ->itemData(i, Qt::ToolTipRole).toString();
    QCOMPARE(hint, QString::fromStdString(
                       SpurVariantHint(Form1->cbPZ->itemText(i).toInt(), ApplicationLanguage())));
    QVERIFY(!hint.isEmpty());
  }
}

void TestUnit1::resultCanBeCopied() {
  Fill("40", "0", "3", "-1,5");
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  // Selectable with the mouse, without taking the focus.
  Form1->edt3->setFocus();
  QLabel* result = Form1->lbl9;
  // Dragging from the left edge to the last pixel at mid-height should cover the whole text,
  // number and unit.
  QTest::mousePress(result, Qt::LeftButton, {}, QPoint(0, result->height() / 2));
  QTest::mouseMove(result, QPoint(result->width() - 1, result->height() / 2));
  QTest::mouseRelease(result, Qt::LeftButton, {},
                      QPoint(result->width() - 1, result->height() / 2));
  QCOMPARE(result->selectedText(), result->text());
  QCOMPARE(QApplication::focusWidget(), Form1->edt3);
  // Emptied so that the text found at the end can only have come from the menu entry.
  QGuiApplication::clipboard()->clear();
  // Opens the label's context menu and picks its entry, as the user would.
  QStringList entries;
  // Queued before the menu is opened, because the menu runs its own event loop and the code after
  // sendEvent() waits until it closes. If no menu comes up, the entries stay empty and the
  // comparison below fails.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) entries << action->text();
    menu->actions().first()->trigger();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                          Form1->lbl9->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Form1->lbl9, &event);
  QCOMPARE(entries, (QStringList{QStringLiteral("Копировать"), QStringLiteral("Все варианты…")}));
  QCOMPARE(QGuiApplication::clipboard()->text(), Form1->lbl9->text());
  // Rules out a pass in which the calculation failed and the placeholder was copied.
  QVERIFY(Form1->lbl9->text() != QStringLiteral("---"));
}

void TestUnit1::controlsAreNamedByTheirCaptions() {
  // What a screen reader gets: each field and list carries its caption as its name and is
  // labelled by it (the relation is how Qt names a list on Linux, where the list's own name is
  // its value).
  const auto iface = [](QObject* object) { return QAccessible::queryAccessibleInterface(object); };
  // Walks the accessible relations of the control and tells whether one of the labels is the given
  // caption. It asks for the interface on each call, so it reflects the relation as it is after a
  // gear-type switch.
  const auto labelledBy = [&](QWidget* control, QLabel* label) {
    for (const auto& [other, relation] : iface(control)->relations(QAccessible::Label))
      if (other->object() == label) return true;
    return false;
  };
  const std::pair<QLabel*, QWidget*> captions[] = {
      {Form1->lbl1, Form1->ComboBox1}, {Form1->lbl2, Form1->edt2}, {Form1->lbl3, Form1->edt3},
      {Form1->lbl4, Form1->edt4},      {Form1->lbl6, Form1->edt6}, {Form1->lbl8, Form1->cbPZ}};
  for (const auto& [label, control] : captions) {
    // simplified() matters for lbl1, whose caption has two blanks after its first word; the
    // accessible name is expected with a single one.
    QCOMPARE(control->accessibleName(), label->text().simplified());
    QVERIFY2(labelledBy(control, label), qPrintable(label->text()));
    QVERIFY(!label->text().contains(QLatin1Char('&')));
  }
  for (QLineEdit* edit : {Form1->edt2, Form1->edt3, Form1->edt4, Form1->edt6})
    QCOMPARE(iface(edit)->text(QAccessible::Name), edit->accessibleName());
  // The unit beside the field is passed on as its description, so a listener hears what the number
  // counts.
  QCOMPARE(iface(Form1->edt2)->text(QAccessible::Description), QStringLiteral("шт."));

  // The variant caption labels whichever list is shown.
  QCOMPARE(Form1->cbKZ->accessibleName(), Form1->cbPZ->accessibleName());
  Form1->ComboBox1->setCurrentIndex(1);
  QVERIFY(labelledBy(Form1->cbKZ, Form1->lbl8));
  QVERIFY(!labelledBy(Form1->cbPZ, Form1->lbl8));
  Form1->ComboBox1->setCurrentIndex(0);
  QVERIFY(labelledBy(Form1->cbPZ, Form1->lbl8));
}

// What a screen reader reads after a calculation: the result's own text, value and unit,
// labelled and described by its caption. (The announcement of each change goes to the platform's
// bridge, which the offscreen platform has none of; the README says how to hear it.)
void TestUnit1::resultIsReadAfterEveryCalculation() {
  // The same interface is used before and after the calculation, so the later checks show that it
  // reads the label's current text and not a stored copy.
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Form1->lbl9);
  QCOMPARE(result->text(QAccessible::Name), QStringLiteral("---"));
  QCOMPARE(result->text(QAccessible::Description), QStringLiteral("Длина вектора Los"));
  bool labelled = false;
  for (const auto& [other, relation] : result->relations(QAccessible::Label))
    labelled = labelled || other->object() == Form1->lbl14;
  QVERIFY(labelled);

  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-1,5"));
  // Calls the handler directly instead of clicking, since the subject is what can be read
  // afterwards and not how the button is pressed.
  Form1->btn1Click();
  QCOMPARE(result->text(QAccessible::Name), Form1->lbl9->text());
  QVERIFY(result->text(QAccessible::Name).endsWith(QStringLiteral(" мм")));
  // Writes what would be read out to the test log. The role appears only in this line; no check
  // depends on it.
  qInfo("after a calculation: %s \"%s\", described \"%s\"",
        result->role() == QAccessible::StaticText ? "label" : "?",
        qPrintable(result->text(QAccessible::Name)),
        qPrintable(result->text(QAccessible::Description)));
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestUnit1 test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_unit1.moc"
