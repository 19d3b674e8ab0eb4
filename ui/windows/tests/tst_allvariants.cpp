// The all-variants window: opened from the result label's menu or its button, beside the main
// window, following its calculations and keeping its fields; its rows for both gear types, the
// shortest mark, the error paths, copying as tab-separated text and sorting, the variant
// numbers kept in view, and the window in English without a Cyrillic letter.
#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <limits>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "presentation/catalogue.h"
#include "ui/kit/Contrast.h"
#include "ui/kit/Controls.h"
#include "ui/views/AllVariants.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/Application.h"
#include "ui/windows/SaveFolder.h"
#include "ui/windows/Unit1.h"

Q_DECLARE_METATYPE(presentation::Language)

namespace {

const QString kCheck = QStringLiteral("✓");

// Only the four text fields are set; the gear type and the variant lists stay as they are. The
// texts go in unparsed, so a test can also enter faulty ones.
void Fill(const char* teeth, const char* angle, const char* module, const char* feed) {
  Form1->edt2->setText(QString::fromUtf8(teeth));
  Form1->edt3->setText(QString::fromUtf8(angle));
  Form1->edt4->setText(QString::fromUtf8(module));
  Form1->edt6->setText(QString::fromUtf8(feed));
}

// Opens the window through the label's context menu, as the user would; it stays open beside
// the main window.
AllVariantsForm* OpenFromMenu() {
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* all = menu->actions().value(1);
    menu->close();
    if (all) all->trigger();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                          Form1->lbl9->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Form1->lbl9, &event);
  return qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
}

// Follows the current row order, so after a sort the texts come back sorted.
QStringList Column(const VariantTableModel* model, int column) {
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row) texts << model->RowTexts(row).value(column);
  return texts;
}

// The variant numbers of the rows whose cells in column are ✓.
QStringList MarkedVariants(const VariantTableModel* model, int column) {
  QStringList variants;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->RowTexts(row).value(column) == kCheck) variants << model->RowTexts(row).value(0);
  return variants;
}

// Every interface below root, depth first.
QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  // The root itself is the first entry. Children are taken one by one, and a null child is
  // skipped.
  QList<QAccessibleInterface*> all{root};
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) all += Tree(child);
  return all;
}

// Everything a person or a screen reader can read in window as it is now: the names,
// descriptions, values and help of its accessibility tree; every widget's title, tooltip and
// accessible texts and every action's text; the cells, headers and tooltips of its item views;
// the texts drawn in its charts and the names of their series.
QStringList ReadableTexts(QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (QAccessibleInterface* node : Tree(QAccessible::queryAccessibleInterface(window)))
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      texts << node->text(kind);
  for (const QWidget* widget : window->findChildren<QWidget*>())
    texts << widget->windowTitle() << widget->toolTip() << widget->whatsThis()
          << widget->accessibleName() << widget->accessibleDescription();
  for (const QAction* action : window->findChildren<QAction*>())
    texts << action->text() << action->toolTip();
  for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!model) continue;
    for (int column = 0; column < model->columnCount(); ++column)
      for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
        texts << model->headerData(column, Qt::Horizontal, role).toString();
    for (int row = 0; row < model->rowCount(); ++row) {
      texts << model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
      for (int column = 0; column < model->columnCount(); ++column)
        for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
          texts << model->data(model->index(row, column), role).toString();
    }
  }
  for (const QChartView* view : window->findChildren<QChartView*>()) {
    for (const QAbstractSeries* series : view->chart()->series()) texts << series->name();
    for (const QGraphicsItem* item : view->scene()->items()) {
      if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
        texts << text->toPlainText();
      else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
        texts << simple->text();
      texts << item->toolTip();
    }
  }
  texts.removeAll(QString());
  texts.removeDuplicates();
  return texts;
}

// The texts that hold a Cyrillic letter.
QStringList Cyrillic(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts)
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if ((u >= 0x400 && u <= 0x52F) || (u >= 0x1C80 && u <= 0x1C8F) ||
          (u >= 0x2DE0 && u <= 0x2DFF) || (u >= 0xA640 && u <= 0xA69F)) {
        found << text;
        break;
      }
    }
  return found;
}

// Qt's own texts untranslated while it lives, as a session in English has them (the application
// object installs Qt's Russian ones): the translator installed last is asked first, and this one
// answers every text with itself.
class Untranslated : public QTranslator {
 public:
  Untranslated() { QCoreApplication::installTranslator(this); }
  ~Untranslated() override { QCoreApplication::removeTranslator(this); }
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* source, const char*, int) const override {
    return QString::fromUtf8(source);
  }
};

// Fills the time tab's fields and works the times out.
void FillTime(TimeTab* tab, const char* b, const char* overrun, const char* n0) {
  tab->edtFaceWidth->setText(QString::fromUtf8(b));
  tab->edtOverrun->setText(QString::fromUtf8(overrun));
  tab->edtStarts->setText(QStringLiteral("1"));
  tab->rbHobSpeed->setChecked(true);
  tab->edtHobSpeed->setText(QString::fromUtf8(n0));
  tab->Recalculate();
}

}  // namespace

class TestAllVariants : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void rowsForBothGearTypes_data();
  void rowsForBothGearTypes();
  void helicalRowsDescribeTheSetUp();
  void faultingRowShowsItsMessage();
  void inputErrorShowsNoticeAndNoTable();
  void oneWindowBesideTheMainWindow();
  void followsEachCalculationThatConverts();
  void keepsTheTimeAndPartFields();
  void feedOverflowGoesToErrorReport();
  void copiesTabSeparatedText();
  void sortsByLosWithFaultsLast();
  void menuKeysOpenTheMenu();
  void separatorIsReadOncePerRequest();
  void disagreeingSignIsGreyedAndNotMarked_data();
  void disagreeingSignIsGreyedAndNotMarked();
  void keyboardLeavesTheTable();
  void accessibleTree();
  void everyButtonHasAnAccelerator_data();
  void everyButtonHasAnAccelerator();
  void losAtOrBelowZeroIsNeverShortest();
  void variantNumbersStayInViewScrolledSideways();
  void englishWindowHasNoCyrillic();
  void cyrillicCheckFindsAPlantedText_data();
  void cyrillicCheckFindsAPlantedText();

 private:
  // The directory is deleted together with the test object.
  QTemporaryDir scratch_;
};

void TestAllVariants::initTestCase() {
  QVERIFY(scratch_.isValid());
  // Anything written under a relative path during the tests now lands in the scratch directory.
  QVERIFY(QDir::setCurrent(scratch_.path()));
}

void TestAllVariants::init() {
  // The separator is a global that one of the tests changes, so it is put back before each test.
  calc::DecimalPoint = ',';
  Form1 = new TForm1;
  Form1->show();
  // Key presses and focus checks depend on the window being active.
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestAllVariants::cleanup() {
  delete Form1;
  Form1 = nullptr;
}

// gear is both the index in ComboBox1 and the gear argument of RunCalculation: 0 for spur, 1 for
// helical.
void TestAllVariants::rowsForBothGearTypes_data() {
  QTest::addColumn<int>("gear");
  QTest::addColumn<QStringList>("variants");
  QTest::newRow("spur") << 0 << QStringList{"1", "2", "3", "4", "11", "22", "33", "44"};
  QTest::newRow("helical") << 1 << QStringList{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                               "11", "22", "33", "44", "55", "66", "77", "88"};
}

void TestAllVariants::rowsForBothGearTypes() {
  QFETCH(int, gear);
  QFETCH(QStringList, variants);
  Fill("40", "15", "3", "-1,5");
  Form1->ComboBox1->setCurrentIndex(gear);
  AllVariantsForm* form = OpenFromMenu();
  QVERIFY(form && form->isVisible());
  QVERIFY(!form->isModal());
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(form->windowTitle(), QStringLiteral("Все варианты"));
  QCOMPARE(form->Tabs->tabText(0), QStringLiteral("&Таблица"));
  QCOMPARE(form->Tabs->tabText(1), QStringLiteral("&График"));
  QCOMPARE(Column(form->Model, 0), variants);
  const QStringList los = Column(form->Model, 1);
  const QStringList marks = Column(form->Model, 2);

  // Each row shows what the calculate command would put into the label for that variant.
  // The mark sits on every row with the least Los among those compared (a spur pair shares
  // its formula, so there are at least two); a helical set-up whose feed direction asks for
  // +S is not compared for S = -1.5 and carries the note instead.
  QStringList expected;
  std::vector<double> values;
  std::vector<bool> compared;
  double least = std::numeric_limits<double>::infinity();
  for (const QString& variant : variants) {
    const calc::TCalcResult single =
        calc::RunCalculation(gear, "40", "15", "3", "-1,5", variant.toStdString());
    expected << QString::fromStdString(single.Text);
    calc::TPlungeInput input{40, 15, 3, -1.5, variant.toInt()};
    values.push_back(calc::CalcPlungeLength(gear == 0 ? calc::gtSpur : calc::gtHelical, input));
    const calc::TVariantInfo* info = gear == 0 ? nullptr : calc::FindVariantInfo(input.VariantNo);
    compared.push_back(!info || info->FeedSign < 0);
    if (compared.back()) least = std::min(least, values.back());
  }
  QStringList expectedMarks;
  for (size_t i = 0; i < values.size(); ++i)
    expectedMarks << (compared[i] ? (values[i] == least ? kCheck : QString())
                                  : VariantTableModel::SignNote());
  QCOMPARE(los, expected);
  QCOMPARE(marks, expectedMarks);
  QVERIFY(marks.count(kCheck) >= (gear == 0 ? 2 : 1));
  QCOMPARE(Form1->lbl9->text(), QStringLiteral("---"));  // the label is left alone
}

void TestAllVariants::helicalRowsDescribeTheSetUp() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, 1.5, 0}, ',');
  const QStringList header = form.Model->HeaderTexts();
  const QStringList row = form.Model->RowTexts(5);  // variant 6
  QCOMPARE(header.mid(3), (QStringList{"Вращение фрезы", "Подача", "K0 (витки фрезы)",
                                       "K1 (зубья колеса)", "Резание", "Los ="}));
  // The cutting sequence with the minus sign of the other cells.
  QCOMPARE(row.mid(3), (QStringList{"по часовой стрелке", "попутная, +S", "+1, правое", "−1, левое",
                                    "от −G по +H", "L_out"}));
  const QStringList row88 = form.Model->RowTexts(15);
  QCOMPARE(row88.mid(3), (QStringList{"против часовой стрелки", "попутная, −S", "−1, левое",
                                      "−1, левое", "от −E по +F", "L_out"}));
  // Spur rows name their formula instead.
  AllVariantsForm spur(calc::gtSpur, {40, 15, 3, 1.5, 0}, ',');
  QCOMPARE(spur.Model->columnCount(), 4);
  QCOMPARE(spur.Model->RowTexts(4).value(3), QString::fromUtf8(calc::SpurFormulas[2].Formula));
}

void TestAllVariants::faultingRowShowsItsMessage() {
  // z = 0 divides by zero in spur variants 11 and 22 only; the mark goes to the least of the
  // others.
  AllVariantsForm form(calc::gtSpur, {0, 0, 4, -2.0, 0}, ',');
  const VariantTableModel* model = form.Model;
  // Rows 4 and 5 hold variants 11 and 22.
  QCOMPARE(model->RowTexts(4).value(1), QStringLiteral("Floating point division by zero"));
  QCOMPARE(model->RowTexts(5).value(1), QStringLiteral("Floating point division by zero"));
  // A failed row gets no mark, and for a spur gear no note on the feed sign either.
  QCOMPARE(model->RowTexts(4).value(2), QString());
  int marked = Column(model, 2).indexOf(kCheck);
  // indexOf gives -1 when no row is marked, which must not reach Outcome below.
  QVERIFY(marked >= 0);
  // Failed rows are passed over, as their Los means nothing.
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->Outcome(row).Succeeded)
      QVERIFY(model->Outcome(marked).Los <= model->Outcome(row).Los);
}

void TestAllVariants::inputErrorShowsNoticeAndNoTable() {
  const char* const cases[][4] = {{"", "15", "3", "1"},
                                  {"40", "1.5", "3", "1"},
                                  {"40", "15", "m", "1"},
                                  {"40", "15", "3", "1.5"},
                                  {"40", "15", "3", "1,5x"}};
  for (const auto& texts : cases) {
    Fill(texts[0], texts[1], texts[2], texts[3]);
    ModalProbe probe(Dismissal::ClickOk);
    Form1->AllVariantsClick();
    QCOMPARE(probe.seen.size(), 1);
    QCOMPARE(probe.seen[0].title, QStringLiteral("Расчет"));
    QCOMPARE(probe.seen[0].text, QStringLiteral("Ошибка в исходных данных!"));
    QVERIFY(probe.seen[0].className != QStringLiteral("AllVariantsForm"));
  }
  QVERIFY(!Form1->AllVariantsWindow());
}

// The button beside the result opens the window as the menu does. It is not modal: the main
// window takes keys and clicks while it is open. The session has one window: closed and opened
// again, it is the same.
void TestAllVariants::oneWindowBesideTheMainWindow() {
  Fill("40", "15", "3", "-1,5");
  QTest::mouseClick(Form1->btnAllVariants, Qt::LeftButton);
  const QPointer<AllVariantsForm> form = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(form && form->isVisible() && !form->isModal());
  QTRY_VERIFY(form->isActiveWindow());
  QVERIFY(!QApplication::activeModalWidget());

  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->edt2->setFocus();
  Form1->edt2->end(false);
  QTest::keyClicks(Form1->edt2, QStringLiteral("1"));
  QCOMPARE(Form1->edt2->text(), QStringLiteral("401"));
  QTest::mouseClick(Form1->btn1, Qt::LeftButton);
  QVERIFY(Form1->lbl9->text().endsWith(QStringLiteral(" мм")));
  QVERIFY(form->isVisible());

  QTest::keyClick(form.data(), Qt::Key_Escape);
  QVERIFY(!form->isVisible());
  QCOMPARE(OpenFromMenu(), form.data());
  QVERIFY(form->isVisible());
  QTRY_VERIFY(form->isActiveWindow());
  QCOMPARE(Form1->findChildren<AllVariantsForm*>().size(), 1);
}

// Each calculation of the main window whose texts convert, also one whose own variant faults,
// gives the window its inputs: the caption, the rows, the plot. After one that does not
// convert the window keeps the inputs it has, marked as earlier ones: its caption greyed and
// the banner shown.
void TestAllVariants::followsEachCalculationThatConverts() {
  Fill("40", "15", "3", "-1,5");
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->AllVariantsClick();
  AllVariantsForm* form = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(form);
  const QColor normal = form->lblInputs->palette().color(QPalette::WindowText);
  const struct {
    int gear;
    const char *teeth, *feed, *variant;
    int dialogs;          // the notice or the error report
    const char* caption;  // the inputs shown afterwards; nullptr: the earlier ones, marked
  } steps[] = {
      {0, "30", "-2", "1", 0, "Прямозубое колесо: z = 30, β1 = 15°, m = 3 мм, S = -2 мм/об"},
      {0, "abc", "-2", "1", 1, nullptr},
      {0, "0", "-2", "11", 1, "Прямозубое колесо: z = 0, β1 = 15°, m = 3 мм, S = -2 мм/об"},
      {0, "0", "1e400", "11", 1, nullptr},
      {1, "40", "1,5", "6", 0, "Косозубое колесо: z = 40, β1 = 15°, m = 3 мм, S = 1,5 мм/об"},
  };
  QString shown = form->lblInputs->text();
  for (const auto& step : steps) {
    Form1->ComboBox1->setCurrentIndex(step.gear);
    QComboBox* list = step.gear == 0 ? Form1->cbPZ : Form1->cbKZ;
    list->setCurrentIndex(list->findText(QString::fromLatin1(step.variant)));
    Form1->edt2->setText(QString::fromLatin1(step.teeth));
    Form1->edt6->setText(QString::fromLatin1(step.feed));
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), step.dialogs);
    QCOMPARE(qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow()), form);
    const bool follows = step.caption != nullptr;
    if (follows) shown = QString::fromUtf8(step.caption);
    QCOMPARE(form->lblInputs->text(), shown);
    QCOMPARE(form->ShowsEarlierInputs(), !follows);
    QCOMPARE(form->lblEarlier->isVisible(), !follows);
    const QColor caption = form->lblInputs->palette().color(QPalette::WindowText);
    if (follows) {
      QCOMPARE(caption, normal);
      QCOMPARE(form->Model->rowCount(), step.gear == 0 ? 8 : 16);
      QCOMPARE(form->Plot->Chart()->title(), shown);
      QCOMPARE(form->Plot->From(), calc::PlotStartRange(calc::ParseDecimal(step.feed, ',')).From);
      QCOMPARE(form->Table->accessibleDescription(), shown);
    } else {
      QVERIFY(caption != normal);
      QVERIFY(ContrastRatio(caption, form->palette().color(QPalette::Window)) >= 4.5);
      QCOMPARE(form->lblEarlier->text(),
               QStringLiteral("Прежние исходные данные: последний расчёт главного окна не "
                              "выполнен"));
      QVERIFY(form->Table->accessibleDescription().endsWith(form->lblEarlier->text()));
    }
  }
  // The faulting variant's row says so, as the window opened for those inputs would.
  Form1->ComboBox1->setCurrentIndex(0);
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText(QStringLiteral("11")));
  Fill("0", "15", "3", "-2");
  {
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 1);
  }
  QCOMPARE(form->Model->RowTexts(4).value(1), QStringLiteral("Floating point division by zero"));
  // The command itself makes it follow, too.
  Form1->edt2->setText(QStringLiteral("25"));
  Form1->AllVariantsClick();
  QCOMPARE(form->lblInputs->text(),
           QStringLiteral("Прямозубое колесо: z = 25, β1 = 15°, m = 3 мм, S = -2 мм/об"));
}

// The time tab's fields, and the part fields typed on the set-up sheet, stay for the session
// while the window follows other inputs; the times are worked out anew for them.
void TestAllVariants::keepsTheTimeAndPartFields() {
  Fill("40", "15", "3", "-1,5");
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->AllVariantsClick();
  AllVariantsForm* form = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(form);
  TimeTab* time = form->Time;
  time->edtFaceWidth->setText(QStringLiteral("30"));
  time->edtOverrun->setText(QStringLiteral("5"));
  time->edtStarts->setText(QStringLiteral("2"));
  time->edtHobSpeed->setText(QStringLiteral("100"));
  QVERIFY(time->Recalculate());
  QCOMPARE(time->Times().Rows.size(), size_t{16});
  auto sheetFields = [form](const std::function<void(SetupSheetForm*)>& onSheet) {
    ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
      if (auto* sheet = qobject_cast<SetupSheetForm*>(modal)) onSheet(sheet);
    });
    form->SheetClick();
    return probe.seen.size();
  };
  QCOMPARE(sheetFields([](SetupSheetForm* sheet) {
             sheet->edtDesignation->setText(QStringLiteral("ДК-12.01"));
             sheet->edtMaterial->setText(QStringLiteral("40Х"));
           }),
           1);

  Form1->ComboBox1->setCurrentIndex(0);
  Fill("30", "15", "3", "-2");
  Form1->btn1Click();
  QCOMPARE(qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow()), form);
  QCOMPARE(form->Time, time);
  QCOMPARE(time->edtFaceWidth->text(), QStringLiteral("30"));
  QCOMPARE(time->edtOverrun->text(), QStringLiteral("5"));
  QCOMPARE(time->edtStarts->text(), QStringLiteral("2"));
  QCOMPARE(time->edtHobSpeed->text(), QStringLiteral("100"));
  const calc::TPlungeInput spur{30, 15, 3, -2.0, 1};
  const calc::TAllVariantTimes expected = calc::CalcAllVariantTimes(
      spur, calc::CalcAllVariants(calc::gtSpur, spur, ','), time->TimeInput().value());
  QCOMPARE(time->Times().Rows.size(), size_t{8});
  for (size_t i = 0; i < expected.Rows.size(); ++i)
    QCOMPARE(time->Times().Rows[i].Time, expected.Rows[i].Time);
  QVERIFY(form->Model->StrokeColumn() >= 0);

  QString designation, name, material;
  QCOMPARE(sheetFields([&](SetupSheetForm* sheet) {
             designation = sheet->edtDesignation->text();
             name = sheet->edtName->text();
             material = sheet->edtMaterial->text();
           }),
           1);
  QCOMPARE(designation, QStringLiteral("ДК-12.01"));
  QCOMPARE(name, QString());
  QCOMPARE(material, QStringLiteral("40Х"));
}

void TestAllVariants::feedOverflowGoesToErrorReport() {
  Fill("40", "15", "3", "1e400");
  ModalProbe probe(Dismissal::ClickOk);
  Form1->AllVariantsClick();
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(probe.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(probe.seen[0].text, QStringLiteral("Floating point overflow."));
  QVERIFY(!Form1->AllVariantsWindow());
}

void TestAllVariants::copiesTabSeparatedText() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const VariantTableModel* model = form.Model;
  auto line = [&](int row) { return model->RowTexts(row).join('\t'); };
  const QString header = model->HeaderTexts().join('\t');
  // One tab fewer than columns, which also shows that no heading contains a tab of its own.
  QCOMPARE(header.count('\t'), model->columnCount() - 1);

  // Ctrl+C copies the selected rows, in the shown order, under the header.
  form.Table->selectRow(6);
  // Row 2 joins the selection after row 6, so the comparison below also shows that the copy
  // follows the table and not the order of selecting.
  form.Table->selectionModel()->select(model->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Cleared first, so that text left from an earlier copy cannot satisfy the check.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form.Table, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), header + '\n' + line(2) + '\n' + line(6) + '\n');
  // Row 2 is variant 3, confirmed by its number and not only by comparing the model with itself.
  QVERIFY(line(2).startsWith(QStringLiteral("3\t")));

  // The button copies every row.
  QGuiApplication::clipboard()->clear();
  // Two rows are still selected at this point; the button has to ignore them.
  QTest::mouseClick(form.btnCopy, Qt::LeftButton);
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  QCOMPARE(lines.size(), 1 + 16 + 1);  // header, rows, the empty rest after the last break
  QCOMPARE(lines.first(), header);
  QCOMPARE(lines[16], line(15));
  QCOMPARE(lines.last(), QString());
}

void TestAllVariants::sortsByLosWithFaultsLast() {
  // Helical z = 0: 55 and 88 divide by zero.
  AllVariantsForm form(calc::gtHelical, {0, 15, 3, -1.5, 0}, ',');
  const VariantTableModel* model = form.Model;
  for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    form.Table->sortByColumn(VariantTableModel::colLos, order);
    // Sixteen variants less the two that fail leave rows 0 to 13 with a value.
    for (int row = 0; row < 14; ++row) QVERIFY(model->Outcome(row).Succeeded);
    for (int row = 1; row < 14; ++row) {
      const double previous = model->Outcome(row - 1).Los, here = model->Outcome(row).Los;
      // Equal neighbours are allowed both ways, since variants can share a formula and so a Los.
      QVERIFY2(order == Qt::AscendingOrder ? previous <= here : previous >= here,
               qPrintable(QString::number(row)));
    }
    // The two failed rows stand in the offered order in both directions: descending does not turn
    // them into 88, 55.
    QCOMPARE((QStringList{model->RowTexts(14)[0], model->RowTexts(15)[0]}),
             (QStringList{"55", "88"}));
  }
  // The mark follows its row; sorting by the number gives the offered order back.
  form.Table->sortByColumn(VariantTableModel::colLos, Qt::AscendingOrder);
  // Holds only if the least Los falls on a row whose feed sign agrees with S, as disagreeing rows
  // are not marked.
  QCOMPARE(model->RowTexts(0)[2], kCheck);
  form.Table->sortByColumn(VariantTableModel::colVariant, Qt::AscendingOrder);
  QCOMPARE(Column(model, 0).first(), QStringLiteral("1"));
  QCOMPARE(Column(model, 0).last(), QStringLiteral("88"));
  QCOMPARE(form.Table->TabSeparated(false).split('\n').value(1).section('\t', 0, 0),
           QStringLiteral("1"));
}

void TestAllVariants::menuKeysOpenTheMenu() {
  // The label takes no focus: the context-menu key on a control without a menu of its own, and
  // Shift+F10 anywhere in the window, open the label's menu.
  auto entriesAfter = [](const std::function<void()>& press) {
    QStringList entries;
    QTimer closer;
    // press() does not return while a menu is open, so the entries are read from a timer that runs
    // inside the menu's loop. Closing the menu then lets press() return.
    connect(&closer, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // The timer also ticks before the menu opens and after it has closed.
      if (!menu) return;
      for (QAction* action : menu->actions()) entries << action->text();
      menu->close();
    });
    closer.start(5);
    press();
    // Leaves room for several ticks of 5 ms, in case the menu appears only after press() has
    // returned.
    QTest::qWait(20);
    return entries;
  };
  const QStringList both{QStringLiteral("Копировать"), QStringLiteral("Все варианты…")};
  QCOMPARE(entriesAfter([] {
             Form1->btn1->setFocus();
             // Sent by hand with the keyboard as its reason, which is what the context-menu key
             // produces.
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                     Form1->btn1->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(Form1->btn1, &event);
           }),
           both);
  // The focus check at the end needs an active window, which the popup may have left inactive.
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QCOMPARE(entriesAfter([] {
             Form1->edt2->setFocus();
             QTest::keyClick(Form1->edt2, Qt::Key_F10, Qt::ShiftModifier);
           }),
           both);
  // Once the menu is closed the user must be back in the field they were typing in.
  QCOMPARE(QApplication::focusWidget(), Form1->edt2);
}

void TestAllVariants::disagreeingSignIsGreyedAndNotMarked_data() {
  QTest::addColumn<double>("feed");
  QTest::addColumn<int>("greyed");  // how many of the sixteen helical rows
  // The sixteen set-ups split evenly: eight ask for +S and eight for −S, so either sign of the
  // feed greys eight.
  QTest::newRow("S = -2: the climb set-ups") << -2.0 << 8;
  QTest::newRow("S = +2: the conventional set-ups") << 2.0 << 8;
  QTest::newRow("S = 0: none is judged by its sign") << 0.0 << 0;
  // Negative zero carries a sign bit but compares equal to zero, so it must not be taken for a
  // negative feed.
  QTest::newRow("S = -0: none either") << -0.0 << 0;
}

void TestAllVariants::disagreeingSignIsGreyedAndNotMarked() {
  QFETCH(double, feed);
  QFETCH(int, greyed);
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, feed, 0}, ',');
  const VariantTableModel* model = form.Model;
  const QPalette palette = form.Table->palette();
  int seen = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    const calc::TVariantOutcome& outcome = model->Outcome(row);
    const calc::TVariantInfo* info = calc::FindVariantInfo(outcome.VariantNo);
    QVERIFY(info);
    // With S = -2 and FeedSign = +1 this compares true with false, so the row disagrees. A zero
    // feed fails the first condition and disagrees with nothing.
    const bool disagrees = feed != 0 && (feed < 0) != (info->FeedSign < 0);
    const QString what = QString::number(outcome.VariantNo);
    QCOMPARE(!outcome.FeedSignMatches, disagrees);
    // Read from column 3, because the Los column may take the fault colour instead.
    const QVariant colour = model->data(model->index(row, 3), Qt::ForegroundRole);
    // Read from the Los column, because the mark column has a hint of its own in the shortest
    // rows.
    const QVariant tip = model->data(model->index(row, 1), Qt::ToolTipRole);
    if (!disagrees) {
      // An invalid variant means that the view paints with its normal text colour.
      QVERIFY2(!colour.isValid(), qPrintable(what));
      QVERIFY2(!tip.toString().contains(VariantTableModel::SignNote()), qPrintable(what));
      continue;
    }
    ++seen;
    // Greyed yet readable on both row colours, the note beside it, the value still shown.
    const QColor grey = colour.value<QColor>();
    // Raising the contrast must not go so far that the grey ends up as the ordinary text colour.
    QVERIFY2(grey != palette.color(QPalette::Text), qPrintable(what));
    QVERIFY2(ContrastRatio(grey, palette.color(QPalette::Base)) >= 4.5, qPrintable(what));
    QVERIFY2(ContrastRatio(grey, palette.color(QPalette::AlternateBase)) >= 4.5, qPrintable(what));
    QCOMPARE(model->RowTexts(row).value(2), VariantTableModel::SignNote());
    QVERIFY(tip.toString().contains(VariantTableModel::SignNote()));
    QCOMPARE(model->RowTexts(row).value(1),
             QString::fromStdString(calc::FormatResultText(outcome.Los, ',', true)));
    // A disagreeing row stays unmarked however short its Los is.
    QVERIFY2(!outcome.Shortest, qPrintable(what));
  }
  QCOMPARE(seen, greyed);
  // Leaving out the greyed rows must still leave one to mark, at every feed tested.
  QVERIFY(Column(model, 2).contains(kCheck));
}

void TestAllVariants::separatorIsReadOncePerRequest() {
  // The window keeps the separator its request was read with, even when the regional settings
  // change while it is open: the plot's range and every figure stay in the same form.
  Fill("40", "15", "3", "-1,5");
  Form1->ComboBox1->setCurrentIndex(1);
  AllVariantsForm* form = OpenFromMenu();
  QVERIFY(form);
  calc::DecimalPoint = '.';
  QVERIFY(form->Plot->Replot());
  const QString los = form->Model->RowTexts(0).value(1);
  const QString caption = form->lblInputs->text();
  QVERIFY2(los.contains(QLatin1Char(',')) && !los.contains(QLatin1Char('.')), qPrintable(los));
  QVERIFY(caption.endsWith(QStringLiteral("S = -1,5 мм/об")));
}

void TestAllVariants::accessibleTree() {
  // What a screen reader finds in the window, walked through QAccessible: the table by its
  // name with the variant numbers heading its rows, every field named, the plot's values as
  // a table of their own.
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // The second tab is the plot; its table of values is opened by the button, and only then can the
  // walk find it.
  form.Tabs->setCurrentIndex(1);
  QTest::mouseClick(form.Plot->btnValues, Qt::LeftButton);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
  // Both stay null unless the walk meets a table with the expected name, and are tested for that
  // before use.
  QAccessibleInterface *table = nullptr, *values = nullptr;
  QStringList unnamedFields;
  const QList<QAccessibleInterface*> tree = Tree(window);
  for (QAccessibleInterface* node : tree) {
    if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == "Таблица вариантов")
      table = node;
    if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == "Таблица значений")
      values = node;
    // A field without a name is remembered by its value, so the failure message tells which one it
    // is.
    if (node->role() == QAccessible::EditableText && node->text(QAccessible::Name).isEmpty())
      unnamedFields << node->text(QAccessible::Value);
  }
  QVERIFY2(unnamedFields.isEmpty(), qPrintable(unnamedFields.join(" | ")));
  QVERIFY(table && table->tableInterface());
  QCOMPARE(table->tableInterface()->rowCount(), 16);
  // Variants 1, 11 and 88: the first row, the first of the doubled numbers and the last row.
  for (int row : {0, 8, 15}) {
    QAccessibleTableCellInterface* cell =
        table->tableInterface()->cellAt(row, 1)->tableCellInterface();
    QVERIFY(cell);
    const QList<QAccessibleInterface*> headers = cell->rowHeaderCells();
    // Also guards headers[0] below.
    QCOMPARE(headers.size(), 1);
    // The name is taken before the interfaces are released, as they cannot be asked afterwards.
    const QString header = headers[0]->text(QAccessible::Name);
    // Qt makes them anew at each call and keeps none: registered only to be released.
    for (QAccessibleInterface* made : headers)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QCOMPARE(header, form.Model->RowTexts(row).value(0));
  }
  QCOMPARE(table->tableInterface()->cellAt(8, 0)->text(QAccessible::Name), QStringLiteral("11"));

  QVERIFY(values && values->tableInterface());
  QCOMPARE(values->tableInterface()->rowCount(), calc::kPlotSamples);
  // One column for the feed and one for each helical formula.
  QCOMPARE(values->tableInterface()->columnCount(), 1 + int(calc::HelicalFormulas.size()));
  // The first sample lies at the start of the plotted range.
  QCOMPARE(values->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
           QString::fromStdString(calc::FormatResultText(form.Plot->From(), ',', false)));
  QCOMPARE(values->tableInterface()->columnDescription(1), QStringLiteral("1/4"));
  // Variant 1 stands for the column headed 1/4, at the feed of the first sample; the cell must
  // match a direct calculation.
  calc::TPlungeInput first{40, 15, 3, form.Plot->From(), 1};
  QCOMPARE(values->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
           QString::fromStdString(
               calc::FormatResultText(calc::CalcPlungeLength(calc::gtHelical, first), ',', false)));
}

void TestAllVariants::keyboardLeavesTheTable() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // The table has the focus from the start, so the arrow keys work without a click.
  QCOMPARE(QApplication::focusWidget(), form.Table);
  // Sends the key to whatever has the focus and returns what has it afterwards, so a chain of
  // presses follows the focus as a user's would.
  auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    return QApplication::focusWidget();
  };
  // The arrow keys walk the cells, as in a spreadsheet.
  form.Table->setCurrentIndex(form.Model->index(0, 0));
  press(Qt::Key_Right);
  press(Qt::Key_Down);
  QCOMPARE(form.Table->currentIndex(), form.Model->index(1, 1));
  // Tab goes on to the window's other controls and comes round to the table again.
  QList<QWidget*> visited;
  // The limit of twelve stops the loop if Tab never returns to the table; the check after it then
  // fails instead of the test hanging.
  while (visited.size() < 12 && (visited.isEmpty() || visited.last() != form.Table))
    visited << press(Qt::Key_Tab);
  QCOMPARE(visited.last(), form.Table);
  QVERIFY(visited.contains(form.btnCopy));
  QVERIFY(visited.contains(form.btnClose));
  QVERIFY(visited.size() > 2);
  QVERIFY(press(Qt::Key_Backtab, Qt::ShiftModifier) != form.Table);
  form.Table->setFocus();

  // The tabs switch from the table and from the plot's fields, both ways round.
  const std::pair<int, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Tab, Qt::ControlModifier},
      {Qt::Key_Tab, Qt::ControlModifier},
      {Qt::Key_PageDown, Qt::ControlModifier},
      {Qt::Key_PageUp, Qt::ControlModifier},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_PageUp, Qt::ControlModifier}};
  // Traced from tab 0: forward to 1 and 2, Page Down wraps to 0, Page Up wraps back to 2, then two
  // steps back to 1 and 0.
  const int expected[] = {1, 2, 0, 2, 1, 0};  // three tabs: the table, the plot, the time
  for (size_t i = 0; i < std::size(keys); ++i) {
    // On the plot tab the key is sent from inside a field, which must not keep it for itself.
    if (form.Tabs->currentIndex() == 1) form.Plot->edtFrom->setFocus();
    press(keys[i].first, keys[i].second);
    QCOMPARE(form.Tabs->currentIndex(), expected[i]);
  }
}

void TestAllVariants::everyButtonHasAnAccelerator_data() {
  QTest::addColumn<presentation::Language>("language");
  QTest::newRow("Russian") << presentation::Language::Russian;
  QTest::newRow("English") << presentation::Language::English;
}

void TestAllVariants::everyButtonHasAnAccelerator() {
  QFETCH(presentation::Language, language);
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',', nullptr, language);
  // The physical key of each letter, so that no two accelerators share a key in either layout.
  const QString russian = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");
  const QString latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.");
  QStringList texts;
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
    if (qobject_cast<const QPushButton*>(button)) texts << button->text();
  for (int i = 0; i < form.Tabs->count(); ++i) texts << form.Tabs->tabText(i);
  QVERIFY(texts.size() >= 7);
  QSet<QChar> physical;
  for (const QString& text : texts) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    QVERIFY2(!mnemonic.isEmpty(), qPrintable(text));
    const QChar letter = QChar(mnemonic[0].key()).toUpper();
    const QChar key = russian.contains(letter) ? latin[russian.indexOf(letter)] : letter;
    QVERIFY2(!physical.contains(key), qPrintable(text));
    physical << key;
  }
  // Pressed, an accelerator presses its button (after the button has shown itself pressed).
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  auto alt = [&](const QAbstractButton* button) {
    const int key = QKeySequence::mnemonic(button->text())[0].key();
    QTest::sendKeyEvent(QTest::Click, &form, Qt::Key(key), QString(QChar(key)), Qt::AltModifier);
  };
  QGuiApplication::clipboard()->clear();
  alt(form.btnCopy);
  QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(
      QString::fromUtf8(presentation::Text(presentation::TextId::ColumnVariant, language)) +
      QLatin1Char('\t')));
  alt(form.btnClose);
  QTRY_VERIFY(!form.isVisible());
}

// S = -10: variants 1 and 4 give Los = -2.3772 mm, outside the formulas. They are shown with
// a note and never marked, neither for the shortest Los nor, with their short stroke, for the
// shortest time; 55 and 88 are.
void TestAllVariants::losAtOrBelowZeroIsNeverShortest() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -10, 1}, ',');
  const VariantTableModel* model = form.Model;
  QCOMPARE(MarkedVariants(model, VariantTableModel::colShortest), (QStringList{"55", "88"}));
  for (int row : {0, 3}) {
    QCOMPARE(model->RowTexts(row).value(1), QStringLiteral("-2,3772 мм"));
    QCOMPARE(model->RowTexts(row).value(2), QStringLiteral("вне области формулы"));
  }
  FillTime(form.Time, "30", "5", "240");
  QCOMPARE(MarkedVariants(model, model->StrokeColumn() + 3), (QStringList{"55", "88"}));
  QVERIFY2(form.Time->lblShortest->text().startsWith(QStringLiteral("вариант 55, 88 — ")),
           qPrintable(form.Time->lblShortest->text()));
}

// Scrolled sideways past the first column, the table heads its rows with their variant
// numbers, in the shown order; scrolled back, the first column names them again.
void TestAllVariants::variantNumbersStayInViewScrolledSideways() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  FillTime(form.Time, "30", "5", "240");  // four more columns
  VariantTable* table = form.Table;
  const QHeaderView* numbers = table->verticalHeader();
  QVERIFY(numbers->isHidden());
  QScrollBar* sideways = table->horizontalScrollBar();
  QVERIFY(sideways->maximum() > 0);  // the window is narrower than the table
  table->sortByColumn(VariantTableModel::colLos, Qt::DescendingOrder);
  for (int value : {1, sideways->maximum()}) {
    sideways->setValue(value);
    QVERIFY(table->columnViewportPosition(VariantTableModel::colVariant) < 0);
    QVERIFY(numbers->isVisible());
    QVERIFY(numbers->width() > 0);
    for (int row = 0; row < form.Model->rowCount(); ++row)
      QCOMPARE(form.Model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString(),
               form.Model->RowTexts(row).value(VariantTableModel::colVariant));
  }
  sideways->setValue(0);
  QVERIFY(numbers->isHidden());
  QCOMPARE(table->columnViewportPosition(VariantTableModel::colVariant), 0);
}

// In English nothing the window shows or tells a screen reader holds a Cyrillic letter: every
// tab, the table with its time columns and notes, the time tab with its messages, the plot of
// Los and of T_o with its values table and a refused range, the table's menu and the plot's
// save dialog, for a helical and a spur gear and for S = -10 and S = 0.
void TestAllVariants::englishWindowHasNoCyrillic() {
  const Untranslated english;
  QTemporaryDir pictures;
  QVERIFY(pictures.isValid());
  RememberSaveFolder(pictures.filePath(QStringLiteral("plot.png")));
  QStringList seen;
  // A helical gear; S = -10 (Los <= 0); a spur gear with z = 0 (faults of Los, no time) and
  // with S = 0 (no time).
  const std::pair<calc::TGearType, calc::TPlungeInput> cases[] = {
      {calc::gtHelical, {40, 15, 3, -1.5, 1}},
      {calc::gtHelical, {40, 15, 3, -10, 4}},
      {calc::gtSpur, {0, 0, 4, 1, 11}},
      {calc::gtSpur, {30, 0, 4, 0, 1}}};
  for (const auto& [gear, input] : cases) {
    AllVariantsForm form(gear, input, '.', nullptr, presentation::Language::English);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto read = [&] { seen += ReadableTexts(&form); };
    for (int tab = 0; tab < form.Tabs->count(); ++tab) {
      form.Tabs->setCurrentIndex(tab);
      read();
    }
    // A field's message, then the times (or why there are none) in the tab, the table and the
    // plot.
    form.Tabs->setCurrentWidget(form.Time);
    FillTime(form.Time, "-1", "x", "0");
    read();
    FillTime(form.Time, "30", "5", "240");
    read();
    form.Tabs->setCurrentWidget(form.Plot);
    form.Plot->chkTime->setChecked(true);
    read();
    form.Plot->btnValues->setChecked(true);
    read();
    form.Plot->btnValues->setChecked(false);
    for (const auto& [from, to] : {std::pair{"x", "1"}, {"2", "1"}, {"-1e9", "1"}}) {
      form.Plot->edtFrom->setText(QString::fromLatin1(from));
      form.Plot->edtTo->setText(QString::fromLatin1(to));
      QVERIFY(!form.Plot->Replot());
      read();
    }
    // The table's menu.
    form.Tabs->setCurrentIndex(0);
    QTimer::singleShot(0, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* action : menu->actions()) seen << action->text();
        menu->close();
      }
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                            form.Table->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(form.Table, &event);
  }
  // The plot's save dialog: its title and the name it offers (the rest is Qt's own).
  {
    AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 1}, '.', nullptr,
                         presentation::Language::English);
    form.show();
    form.Tabs->setCurrentWidget(form.Plot);
    QString title, name;
    ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
      title = modal->windowTitle();
      for (const QLineEdit* edit : modal->findChildren<QLineEdit*>())
        if (edit->isVisible()) name += edit->text();
    });
    QTest::mouseClick(form.Plot->btnSavePng, Qt::LeftButton);
    QTRY_COMPARE(probe.seen.size(), 1);
    QCOMPARE(title, QStringLiteral("Save the plot"));
    QVERIFY2(name.contains(QStringLiteral("plot.png")), qPrintable(name));
  }
  // What was read is the window's English, and none of it Russian.
  for (const char* english :
       {"All variants", "Table of variants", "Variant", "Shortest", "counterclockwise",
        "Table of values", "Hob speed n₀", "Tₒ, min", "outside the formula's domain",
        "Axial feed S: the machining time is not defined for S = 0",
        "Number of teeth z: must be greater than zero for the machining time",
        "Floating point division by zero", "Face width b: the value cannot be negative",
        "The start of the range must be below its end", "Copy all"})
    QVERIFY2(seen.contains(QString::fromUtf8(english)), english);
  seen.removeDuplicates();
  const QStringList russian = Cyrillic(seen);
  QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral(" | "))));
}

void TestAllVariants::cyrillicCheckFindsAPlantedText_data() {
  QTest::addColumn<int>("place");
  QTest::newRow("a label of the time tab") << 0;
  QTest::newRow("a button's tooltip") << 1;
  QTest::newRow("a curve of the plot") << 2;
  QTest::newRow("the table's accessible description") << 3;
}

// The check of the English window finds a Russian text wherever it is planted.
void TestAllVariants::cyrillicCheckFindsAPlantedText() {
  QFETCH(int, place);
  const Untranslated english;
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 1}, '.', nullptr,
                       presentation::Language::English);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(Cyrillic(ReadableTexts(&form)), QStringList());
  const QString planted = QStringLiteral("Подача");
  switch (place) {
    case 0:
      new QLabel(planted, form.Time);
      break;
    case 1:
      form.Plot->btnSaveSvg->setToolTip(planted);
      break;
    case 2:
      form.Plot->Chart()->series().value(0)->setName(planted);
      break;
    default:
      form.Table->setAccessibleDescription(planted);
      break;
  }
  QCOMPARE(Cyrillic(ReadableTexts(&form)), QStringList{planted});
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestAllVariants test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_allvariants.moc"
