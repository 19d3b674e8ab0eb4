// The all-variants window: opened from the result label's menu or its button, beside the main
// window, following its calculations and keeping its fields; its rows for both gear types, the
// shortest mark, the error paths, copying as tab-separated text and sorting.
#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "ui/kit/Contrast.h"
#include "ui/kit/Controls.h"
#include "ui/windows/AllVariants.h"
#include "ui/windows/Application.h"
#include "ui/windows/FeedPlot.h"
#include "ui/windows/SetupSheetForm.h"
#include "ui/windows/TimeTab.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/VariantTable.h"

namespace {

const QString kCheck = QStringLiteral("✓");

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
  return Form1->AllVariantsWindow();
}

QStringList Column(const VariantTableModel* model, int column) {
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row) texts << model->RowTexts(row).value(column);
  return texts;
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
  void everyButtonHasAnAccelerator();

 private:
  QTemporaryDir scratch_;
};

void TestAllVariants::initTestCase() {
  QVERIFY(scratch_.isValid());
  QVERIFY(QDir::setCurrent(scratch_.path()));
}

void TestAllVariants::init() {
  calc::DecimalPoint = ',';
  Form1 = new TForm1;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestAllVariants::cleanup() {
  delete Form1;
  Form1 = nullptr;
}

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
  QCOMPARE(row.mid(3), (QStringList{"по часовой стрелке", "попутная, +S", "+1, правое", "−1, левое",
                                    "от -G по +H", "L_out"}));
  const QStringList row88 = form.Model->RowTexts(15);
  QCOMPARE(row88.mid(3), (QStringList{"против часовой стрелки", "попутная, −S", "−1, левое",
                                      "−1, левое", "от -E по +F", "L_out"}));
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
  QCOMPARE(model->RowTexts(4).value(1), QStringLiteral("Floating point division by zero"));
  QCOMPARE(model->RowTexts(5).value(1), QStringLiteral("Floating point division by zero"));
  QCOMPARE(model->RowTexts(4).value(2), QString());
  int marked = Column(model, 2).indexOf(kCheck);
  QVERIFY(marked >= 0);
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
  const QPointer<AllVariantsForm> form = Form1->AllVariantsWindow();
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
  AllVariantsForm* form = Form1->AllVariantsWindow();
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
    QCOMPARE(Form1->AllVariantsWindow(), form);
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
  AllVariantsForm* form = Form1->AllVariantsWindow();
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
  QCOMPARE(Form1->AllVariantsWindow(), form);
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
  QCOMPARE(header.count('\t'), model->columnCount() - 1);

  // Ctrl+C copies the selected rows, in the shown order, under the header.
  form.Table->selectRow(6);
  form.Table->selectionModel()->select(model->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form.Table, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), header + '\n' + line(2) + '\n' + line(6) + '\n');
  QVERIFY(line(2).startsWith(QStringLiteral("3\t")));

  // The button copies every row.
  QGuiApplication::clipboard()->clear();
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
    for (int row = 0; row < 14; ++row) QVERIFY(model->Outcome(row).Succeeded);
    for (int row = 1; row < 14; ++row) {
      const double previous = model->Outcome(row - 1).Los, here = model->Outcome(row).Los;
      QVERIFY2(order == Qt::AscendingOrder ? previous <= here : previous >= here,
               qPrintable(QString::number(row)));
    }
    QCOMPARE((QStringList{model->RowTexts(14)[0], model->RowTexts(15)[0]}),
             (QStringList{"55", "88"}));
  }
  // The mark follows its row; sorting by the number gives the offered order back.
  form.Table->sortByColumn(VariantTableModel::colLos, Qt::AscendingOrder);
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
    connect(&closer, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) entries << action->text();
      menu->close();
    });
    closer.start(5);
    press();
    QTest::qWait(20);
    return entries;
  };
  const QStringList both{QStringLiteral("Копировать"), QStringLiteral("Все варианты…")};
  QCOMPARE(entriesAfter([] {
             Form1->btn1->setFocus();
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                     Form1->btn1->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(Form1->btn1, &event);
           }),
           both);
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QCOMPARE(entriesAfter([] {
             Form1->edt2->setFocus();
             QTest::keyClick(Form1->edt2, Qt::Key_F10, Qt::ShiftModifier);
           }),
           both);
  QCOMPARE(QApplication::focusWidget(), Form1->edt2);
}

void TestAllVariants::disagreeingSignIsGreyedAndNotMarked_data() {
  QTest::addColumn<double>("feed");
  QTest::addColumn<int>("greyed");  // how many of the sixteen helical rows
  QTest::newRow("S = -2: the climb set-ups") << -2.0 << 8;
  QTest::newRow("S = +2: the conventional set-ups") << 2.0 << 8;
  QTest::newRow("S = 0: none is judged by its sign") << 0.0 << 0;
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
    const bool disagrees = feed != 0 && (feed < 0) != (info->FeedSign < 0);
    const QString what = QString::number(outcome.VariantNo);
    QCOMPARE(!outcome.FeedSignMatches, disagrees);
    const QVariant colour = model->data(model->index(row, 3), Qt::ForegroundRole);
    const QVariant tip = model->data(model->index(row, 1), Qt::ToolTipRole);
    if (!disagrees) {
      QVERIFY2(!colour.isValid(), qPrintable(what));
      QVERIFY2(!tip.toString().contains(VariantTableModel::SignNote()), qPrintable(what));
      continue;
    }
    ++seen;
    // Greyed yet readable on both row colours, the note beside it, the value still shown.
    const QColor grey = colour.value<QColor>();
    QVERIFY2(grey != palette.color(QPalette::Text), qPrintable(what));
    QVERIFY2(ContrastRatio(grey, palette.color(QPalette::Base)) >= 4.5, qPrintable(what));
    QVERIFY2(ContrastRatio(grey, palette.color(QPalette::AlternateBase)) >= 4.5, qPrintable(what));
    QCOMPARE(model->RowTexts(row).value(2), VariantTableModel::SignNote());
    QVERIFY(tip.toString().contains(VariantTableModel::SignNote()));
    QCOMPARE(model->RowTexts(row).value(1),
             QString::fromStdString(calc::FormatResultText(outcome.Los, ',', true)));
    QVERIFY2(!outcome.Shortest, qPrintable(what));
  }
  QCOMPARE(seen, greyed);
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

// Every interface below root, depth first.
QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all{root};
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) all += Tree(child);
  return all;
}

void TestAllVariants::accessibleTree() {
  // What a screen reader finds in the window, walked through QAccessible: the table by its
  // name with the variant numbers heading its rows, every field named, the plot's values as
  // a table of their own.
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Tabs->setCurrentIndex(1);
  QTest::mouseClick(form.Plot->btnValues, Qt::LeftButton);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
  QAccessibleInterface *table = nullptr, *values = nullptr;
  QStringList unnamedFields;
  const QList<QAccessibleInterface*> tree = Tree(window);
  for (QAccessibleInterface* node : tree) {
    if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == "Таблица вариантов")
      table = node;
    if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == "Таблица значений")
      values = node;
    if (node->role() == QAccessible::EditableText && node->text(QAccessible::Name).isEmpty())
      unnamedFields << node->text(QAccessible::Value);
  }
  QVERIFY2(unnamedFields.isEmpty(), qPrintable(unnamedFields.join(" | ")));
  QVERIFY(table && table->tableInterface());
  QCOMPARE(table->tableInterface()->rowCount(), 16);
  for (int row : {0, 8, 15}) {
    QAccessibleTableCellInterface* cell =
        table->tableInterface()->cellAt(row, 1)->tableCellInterface();
    QVERIFY(cell);
    const QList<QAccessibleInterface*> headers = cell->rowHeaderCells();
    QCOMPARE(headers.size(), 1);
    const QString header = headers[0]->text(QAccessible::Name);
    // Qt makes them anew at each call and keeps none: registered only to be released.
    for (QAccessibleInterface* made : headers)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QCOMPARE(header, form.Model->RowTexts(row).value(0));
  }
  QCOMPARE(table->tableInterface()->cellAt(8, 0)->text(QAccessible::Name), QStringLiteral("11"));

  QVERIFY(values && values->tableInterface());
  QCOMPARE(values->tableInterface()->rowCount(), calc::kPlotSamples);
  QCOMPARE(values->tableInterface()->columnCount(), 1 + int(calc::HelicalFormulas.size()));
  QCOMPARE(values->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
           QString::fromStdString(calc::FormatResultText(form.Plot->From(), ',', false)));
  QCOMPARE(values->tableInterface()->columnDescription(1), QStringLiteral("1/4"));
  calc::TPlungeInput first{40, 15, 3, form.Plot->From(), 1};
  QCOMPARE(values->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
           QString::fromStdString(
               calc::FormatResultText(calc::CalcPlungeLength(calc::gtHelical, first), ',', false)));
}

void TestAllVariants::keyboardLeavesTheTable() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.Table);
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
  const int expected[] = {1, 2, 0, 2, 1, 0};  // three tabs: the table, the plot, the time
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (form.Tabs->currentIndex() == 1) form.Plot->edtFrom->setFocus();
    press(keys[i].first, keys[i].second);
    QCOMPARE(form.Tabs->currentIndex(), expected[i]);
  }
}

void TestAllVariants::everyButtonHasAnAccelerator() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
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
  QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Вариант\t")));
  alt(form.btnClose);
  QTRY_VERIFY(!form.isVisible());
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestAllVariants test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_allvariants.moc"
