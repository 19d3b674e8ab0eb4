// The «Основное время» tab of the all-variants window: the worked example as the tab and the
// table write it, every field's rule beside the field with nothing else changed, S = 0, and
// the choice between n0 and v with da0; the whole operation: its fields reaching the core and
// its sections by hand, refused fields, the notes of what was left out, the finishing cut's
// switch, the roughing cut following the main window, the keyboard's order, and the issue's
// worked case from the main window.
#include <QAbstractAxis>
#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "calc/machining_time.h"
#include "calc/operation.h"
#include "presentation/operation_texts.h"
#include "presentation/time_texts.h"
#include "ui/kit/Controls.h"
#include "ui/views/AllVariants.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

const calc::TPlungeInput kHelical{40, 15, 3, 2.5, 22};

void Fill(TimeTab* tab, const char* b, const char* overrun, const char* k, const char* n0) {
  tab->edtFaceWidth->setText(QString::fromUtf8(b));
  tab->edtOverrun->setText(QString::fromUtf8(overrun));
  tab->edtStarts->setText(QString::fromUtf8(k));
  tab->rbHobSpeed->setChecked(true);
  tab->edtHobSpeed->setText(QString::fromUtf8(n0));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

using F = calc::TOperationField;
using presentation::OperationSection;

// The operation but for its gear, with the decimal comma: b = 30, Lп = 5, k = 1,
// dₐ₀ = 80, p = 2, c = 5; roughing v = 60, finishing S = −1 at v = 80 (variant and Lп the
// roughing cut's), approach and return 20 each; h default, Sᵣ = 0,5, R = 2000; Tв = 0,5,
// 4 % and 4 %, Tпз = 30, N = 100; i₀ = 12, b₁ = 100, t₀ₛ = 7,86, Kл = 4, Nₛ = 15, 60 000, 3 000,
// 1 800 an hour. The roughing cut's variant and S are the main window's.
const std::pair<F, const char*> kOperation[] = {
    {F::FaceWidth, "30"},
    {F::Starts, "1"},
    {F::HobDiameter, "80"},
    {F::Blanks, "2"},
    {F::Spacer, "5"},
    {F::RoughingOverrun, "5"},
    {F::RoughingCuttingSpeed, "60"},
    {F::RoughingApproach, "20"},
    {F::RoughingReturn, "20"},
    {F::FinishingFeed, "-1"},
    {F::FinishingCuttingSpeed, "80"},
    {F::FinishingApproach, "20"},
    {F::FinishingReturn, "20"},
    {F::RadialFeed, "0,5"},
    {F::RapidRate, "2000"},
    {F::HandlingTime, "0,5"},
    {F::ServicingAllowance, "4"},
    {F::RestAllowance, "4"},
    {F::SetupTime, "30"},
    {F::BatchSize, "100"},
    {F::Gashes, "12"},
    {F::ShiftLength, "100"},
    {F::AxialPitch, "7,86"},
    {F::ToolLife, "4"},
    {F::Sharpenings, "15"},
    {F::HobPrice, "60000"},
    {F::SharpeningCost, "3000"},
    {F::MachineRate, "1800"},
};

void FillOperation(TimeTab* tab, bool finishing = true) {
  for (const auto& [field, text] : kOperation) tab->Field(field)->setText(QString::fromUtf8(text));
  tab->rbCuttingSpeed->setChecked(true);
  tab->grpFinishing->setChecked(finishing);
  tab->rbFinishingCuttingSpeed->setChecked(true);
}

// The line of a section with the caption of expected ("caption: value").
QString Line(const TimeTab* tab, OperationSection section, const char* expected) {
  QString caption = QString::fromUtf8(expected);
  caption.truncate(caption.indexOf(QStringLiteral(": ")) + 2);
  for (const QString& line : tab->ResultLines(section))
    if (line.startsWith(caption)) return line;
  return QStringLiteral("(no line «%1»)").arg(caption);
}

using Advice = TimeTab::Advice;

// Two hobs, the second left-hand and without a price, and two machines: the first takes gears up
// to m 8 and 500 mm, 350 mm of stroke, a swivel of 45°, hob speeds 50…400 rpm; the second has
// speed and feed steps.
presentation::EquipmentChoices Equipment() {
  presentation::EquipmentChoices e;
  e.hobs = {{"2510-4187", "80", "1", "правая", "100", "12", "7,86", "4", "15", "60000", "3000"},
            {"2510-4188 «Л»", "90", "2", "left", "120", "14", "9,42", "3,5", "10", "", "2500"}};
  e.machines = {{"5К324", {"8", "500", "350", "45", "50", "400", "", ""}, "2000"},
                {"Pfauter P 400",
                 {"8", "500", "350", "45", "50", "400", "50 63 80 100 125 160 200; 250 315",
                  "0,5 0,8 1 1,25 1,6 2 2,5"},
                 "3000"}};
  return e;
}

// Chooses an item as the user does: the list opened, the item clicked.
void ChooseFromList(QComboBox* list, int index) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  QTRY_VERIFY(view->isVisible());
  const QRect at = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
  QTRY_VERIFY(!view->isVisible());
}

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

constexpr Advice kEveryPlace[] = {
    Advice::Machine,       Advice::Hob,          Advice::BlankDiameter,   Advice::RoughingStroke,
    Advice::RoughingSpeed, Advice::RoughingFeed, Advice::FinishingStroke, Advice::FinishingSpeed,
    Advice::FinishingFeed};

}  // namespace

class TestTimeTab : public QObject {
  Q_OBJECT
 private slots:
  void init() { calc::DecimalPoint = ','; }
  void cleanup() { calc::DecimalPoint = '.'; }
  void workedExampleInTabAndTable();
  void fieldRulesChangeNothingElse();
  void zeroFeedIsNamedBesideTheFeed();
  void hobSpeedOrCuttingSpeed();
  void plotSwitchesToTime();
  void timeWithoutMinutesAndSecondsHasNoBrackets();
  void operationFieldsReachTheCore();
  void operationSectionsByHand();
  void operationFieldErrorBesideTheField();
  void leftOutTermsAreNoted();
  void finishingCutSwitch();
  void roughingCutFollowsTheMainWindow();
  void keyboardGoesThroughTheSections();
  void workedCaseFromTheMainWindow();
  void machineAndHobChosenByNameFillTheirFields();
  void eachWarningBesideItsField();
  void theNearestStepIsOfferedAndTaken();
};

// z = 40, β1 = 15, m = 3, S = 2,5, variant 22; b = 30, Lп = 5, k = 1, v = 60, dₐ₀ = 80.
void TestTimeTab::workedExampleInTabAndTable() {
  AllVariantsForm form(calc::gtHelical, kHelical, ',');
  const int plainColumns = form.Model->columnCount();
  TimeTab* tab = form.Time;
  QCOMPARE(form.Tabs->tabText(2), QStringLiteral("&Основное время"));
  Fill(tab, "30", "5", "1", "");
  tab->rbCuttingSpeed->setChecked(true);
  tab->edtCuttingSpeed->setText(QStringLiteral("60"));
  tab->edtHobDiameter->setText(QStringLiteral("80"));
  QTest::mouseClick(tab->btnCalculate, Qt::LeftButton);

  const double los = calc::CalcPlungeLength(calc::gtHelical, kHelical);
  const double stroke = 30 + los + 5;
  const double n0 = 1000.0 * 60 / (3.141592653589793 * 80);
  const double minutes = 40 * stroke / (n0 * 1 * 2.5);
  // n₀ to whole rev/min, the exact value in its tooltip.
  QCOMPARE(tab->lblHobSpeed->text(), QStringLiteral("239 об/мин"));
  QCOMPARE(tab->lblHobSpeed->toolTip(), QStringLiteral("238,732414637843 об/мин"));
  QCOMPARE(tab->lblStroke->text(), Q(calc::FormatResultText(stroke, ',', false)) + " мм");
  QVERIFY(tab->lblStroke->text().startsWith(QStringLiteral("45,")));
  const QString time = Q(presentation::TimeText(minutes, ',', presentation::Language::Russian)) +
                       QStringLiteral(" (") + Q(calc::FormatMinSecText(minutes)) +
                       QStringLiteral(")");
  QCOMPARE(tab->lblTime->text(), time);

  // The table gains L, T_o, min:s and the mark of the shortest time, by the same figures.
  QCOMPARE(form.Model->columnCount(), plainColumns + 4);
  const int l = form.Model->StrokeColumn();
  QCOMPARE(form.Model->HeaderTexts().mid(l),
           (QStringList{"L", "Tₒ", "мин:с", QStringLiteral("Мин. Tₒ")}));
  int marked = 0;
  for (int row = 0; row < form.Model->rowCount(); ++row) {
    const QStringList cells = form.Model->RowTexts(row);
    if (form.Model->Outcome(row).VariantNo == 22) {
      QCOMPARE(cells[l], tab->lblStroke->text());
      QCOMPARE(cells[l + 1] + " (" + cells[l + 2] + ")", time);
    }
    marked += cells[l + 3] == QStringLiteral("✓");
  }
  QVERIFY(marked >= 1);
  QVERIFY(tab->lblShortest->text().startsWith(QStringLiteral("вариант ")));

  // Sorting by T_o puts the marked rows first.
  form.Model->sort(l + 1, Qt::AscendingOrder);
  QCOMPARE(form.Model->RowTexts(0)[l + 3], QStringLiteral("✓"));
}

// A broken rule names the field beside it; the figures and the table stay as they were.
void TestTimeTab::fieldRulesChangeNothingElse() {
  AllVariantsForm form(calc::gtSpur, {30, 0, 4, -2, 1}, ',');
  TimeTab* tab = form.Time;
  Fill(tab, "20", "3", "2", "100");
  QVERIFY(tab->Recalculate());
  const QString before = tab->lblTime->text();
  const QStringList row = form.Model->RowTexts(0);
  const struct {
    QLineEdit* field;
    const char* text;
    calc::TTimeField which;
    const char* message;
  } cases[] = {
      {tab->edtFaceWidth, "", calc::TTimeField::FaceWidth, "Ширина венца b: введите значение"},
      {tab->edtFaceWidth, "-1", calc::TTimeField::FaceWidth,
       "Ширина венца b: значение не может быть отрицательным"},
      {tab->edtOverrun, "3.5", calc::TTimeField::Overrun,
       "Перебег Lп: не число (дробная часть — через «,»)"},
      {tab->edtStarts, "0", calc::TTimeField::Starts, "Число заходов фрезы k: нужно не меньше 1"},
      {tab->edtHobSpeed, "0", calc::TTimeField::HobSpeed,
       "Частота вращения фрезы n₀: значение должно быть больше нуля"},
  };
  for (const auto& c : cases) {
    const QString good = c.field->text();
    c.field->setText(QString::fromUtf8(c.text));
    QTest::keyClick(c.field, Qt::Key_Return);  // Enter in a field calculates
    QCOMPARE(tab->ErrorText(c.which), QString::fromUtf8(c.message));
    QCOMPARE(tab->lblTime->text(), before);
    QCOMPARE(form.Model->RowTexts(0), row);
    c.field->setText(good);
  }
  QVERIFY(tab->Recalculate());
  QCOMPARE(tab->ErrorText(calc::TTimeField::FaceWidth), QString());
}

void TestTimeTab::zeroFeedIsNamedBesideTheFeed() {
  AllVariantsForm form(calc::gtSpur, {30, 0, 4, 0, 1}, ',');
  const int columns = form.Model->columnCount();
  Fill(form.Time, "20", "3", "1", "100");
  QVERIFY(!form.Time->Recalculate());
  QCOMPARE(form.Time->ErrorText(calc::TTimeField::Feed),
           QStringLiteral("Подача S: при S = 0 основное время не определено"));
  QCOMPARE(form.Model->columnCount(), columns);
  QCOMPARE(form.Time->lblTime->text(), QStringLiteral("—"));
}

// Only the chosen way of giving the hob speed is read; n0 typed as v and dₐ₀ give it yields
// the same time.
void TestTimeTab::hobSpeedOrCuttingSpeed() {
  AllVariantsForm form(calc::gtHelical, kHelical, ',');
  TimeTab* tab = form.Time;
  form.show();
  Fill(tab, "30", "5", "1", "junk");
  tab->rbCuttingSpeed->setChecked(true);
  QVERIFY(!tab->edtHobSpeed->isEnabled() && tab->edtCuttingSpeed->isEnabled() &&
          tab->edtHobDiameter->isEnabled());
  tab->edtCuttingSpeed->setText(QStringLiteral("35,5"));
  tab->edtHobDiameter->setText(QStringLiteral("63"));
  QVERIFY(tab->Recalculate());
  const QString time = tab->lblTime->text();
  const QString speed = tab->lblHobSpeed->text();
  const QString exact = tab->lblHobSpeed->toolTip();

  // By keyboard: the accelerator chooses the way, Tab goes on into its field.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.Tabs->setCurrentWidget(tab);
  tab->edtFaceWidth->setFocus();
  QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), tab->rbCuttingSpeed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), tab->edtCuttingSpeed);

  tab->rbHobSpeed->setChecked(true);
  QVERIFY(tab->edtHobSpeed->isEnabled() && !tab->edtCuttingSpeed->isEnabled());
  tab->edtCuttingSpeed->setText(QStringLiteral("junk"));
  tab->edtHobSpeed->setText(exact.left(exact.indexOf(' ')));
  QVERIFY(tab->Recalculate());
  QCOMPARE(tab->lblTime->text(), time);
  QCOMPARE(tab->lblHobSpeed->text(), speed);
  QCOMPARE(tab->lblHobSpeed->toolTip(), exact);
}

// Once the time is worked out, the plot shows T_o against S: every curve's points are times,
// none near S = 0, and the legend names the time at the input's feed.
void TestTimeTab::plotSwitchesToTime() {
  AllVariantsForm form(calc::gtSpur, {30, 0, 4, -2, 1}, ',');
  FeedPlot* plot = form.Plot;
  QVERIFY(!plot->chkTime->isEnabled());
  Fill(form.Time, "20", "3", "1", "100");
  QVERIFY(form.Time->Recalculate());
  QVERIFY(plot->chkTime->isEnabled());
  plot->chkTime->setChecked(true);
  QCOMPARE(plot->Chart()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Tₒ, мин"));

  // The range is -5..1 around S = -2: the tenth of 5 nearest zero is left out.
  int curves = 0;
  for (QAbstractSeries* s : plot->Chart()->series()) {
    auto* series = qobject_cast<QLineSeries*>(s);
    if (!series || !series->property("pair").isValid() || series->points().isEmpty()) continue;
    const int first = series->property("variant").toInt();
    const double los = calc::CalcPlungeLength(calc::gtSpur, {30, 0, 4, -2, first});
    if (series->name().contains(QStringLiteral(": ")) && series->points().size() > 1) ++curves;
    for (const QPointF& p : series->points()) {
      QVERIFY(std::fabs(p.x()) > 0.5 - 1e-12);
      QVERIFY(p.y() > 0);
    }
    // The legend gives the time at the input's feed, as the table writes it.
    const calc::TTimeInputs in = calc::ConvertTimeInputs(form.Time->Request());
    const calc::TMachiningTime t = calc::CalcMachiningTime(in.Input, 30, -2, los);
    QVERIFY2(series->name().endsWith(QString::fromStdString(
                 presentation::TimeText(t.Time, ',', presentation::Language::Russian))),
             qPrintable(series->name()));
  }
  QVERIFY(curves >= 4);
  plot->chkTime->setChecked(false);
  QCOMPARE(plot->Chart()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Los, мм"));
}

// A time too large for minutes and seconds is written alone: no empty brackets after it.
void TestTimeTab::timeWithoutMinutesAndSecondsHasNoBrackets() {
  const calc::TPlungeInput spur{40, 0, 3, -1.5, 33};
  AllVariantsForm form(calc::gtSpur, spur, ',');
  Fill(form.Time, "30", "5", "1", "1e-300");
  QVERIFY(form.Time->Recalculate());
  const calc::TTimeInputs in = calc::ConvertTimeInputs(form.Time->Request());
  const calc::TMachiningTime t =
      calc::CalcMachiningTime(in.Input, 40, -1.5, calc::CalcPlungeLength(calc::gtSpur, spur));
  QVERIFY(t.Succeeded() && calc::FormatMinSecText(t.Time).empty());
  QCOMPARE(form.Time->lblTime->text(),
           Q(presentation::TimeText(t.Time, ',', presentation::Language::Russian)));
  QVERIFY2(form.Time->lblShortest->text().endsWith(QStringLiteral(" мин")),
           qPrintable(form.Time->lblShortest->text()));
}

// Every field the tab shows reaches the core's request as typed, in its own slot, the roughing
// cut's variant and S as the main window's; the sections show the core's figures for that
// request (a field wired to another slot gives other figures).
void TestTimeTab::operationFieldsReachTheCore() {
  const calc::TPlungeInput gear{40, 15, 3, -2, 1};
  AllVariantsForm form(calc::gtHelical, gear, ',');
  TimeTab* tab = form.Time;
  FillOperation(tab);
  tab->edtCurrency->setText(QStringLiteral("€"));
  calc::TOperationRequest expected;
  expected.DecimalPoint = ',';
  expected.Finishing = true;
  expected.SpeedSource = {calc::THobSpeedSource::CuttingSpeed, calc::THobSpeedSource::CuttingSpeed};
  for (const auto& [field, text] : kOperation) expected.Text(field) = text;
  expected.Text(F::RoughingVariant) = "1";
  expected.Text(F::RoughingFeed) = "-2";
  const calc::TOperationRequest request = tab->OperationRequest();
  for (size_t f = 0; f < calc::kOperationFieldCount; ++f)
    QVERIFY2(request.Texts[f] == expected.Texts[f], qPrintable(QString::number(f)));
  QVERIFY(request.SpeedSource == expected.SpeedSource && request.Finishing);
  QCOMPARE(tab->OperationSource().Currency, std::string("€"));

  QVERIFY(tab->Recalculate());
  const calc::TOperationInputs in = calc::ConvertOperation(expected, calc::gtHelical);
  QVERIFY(in.Succeeded());
  const presentation::OperationResultTexts texts =
      presentation::MakeOperationResults(calc::CalcOperation(calc::gtHelical, gear, in.Input), ',',
                                         presentation::Language::Russian, "€");
  QCOMPARE(texts.Sections.size(), size_t(6));
  for (const presentation::OperationResultSection& section : texts.Sections) {
    QStringList lines;
    for (const presentation::LabelValue& line : section.Lines)
      lines << Q(presentation::InlineText(line));
    for (const std::string& warning : section.Warnings) lines << Q(warning);
    QCOMPARE(tab->ResultLines(section.Section), lines);
  }
  QVERIFY(tab->ResultLines(OperationSection::Hob).isEmpty());
}

// z = 40, β1 = 15°, m = 3 by hand: h = 2,25·3 = 6,75; Tᵣ = 40·6,75/(238,7324·0,5) = 2,2619;
// the rapids 2·40/2000 = 0,04 a stack, Tв = 0,5 + 0,04/2 = 0,52; q = ⌊4000·12·cos 15°·100 /
// (40·30·7,86)⌋ = ⌊491,565⌋ = 491; the shifting 100/491 = 0,2037 and 0,4073 a stack; the hob
// 105 000/(16·491) = 13,37 руб. a part.
void TestTimeTab::operationSectionsByHand() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  FillOperation(tab);
  QVERIFY(tab->Recalculate());
  const struct {
    OperationSection section;
    const char* line;
  } lines[] = {
      {OperationSection::Roughing, "Номер варианта обработки: 1"},
      {OperationSection::Roughing, "Подача S: -2 мм/об"},
      {OperationSection::Roughing, "Частота вращения фрезы n₀: 239 об/мин (238,7324)"},
      {OperationSection::Finishing, "Номер варианта обработки: 1"},
      {OperationSection::Finishing, "Частота вращения фрезы n₀: 318 об/мин (318,3099)"},
      {OperationSection::Plunge, "Глубина врезания h: 6,75 мм (по умолчанию 2,25·m)"},
      {OperationSection::Plunge, "Время радиального врезания Tᵣ на пакет: 2,2619 мин"},
      {OperationSection::Rapids, "Быстрые перемещения на пакет: 0,0400 мин"},
      {OperationSection::PieceTime, "Вспомогательное время Tв на деталь: 0,5200 мин"},
      {OperationSection::Cost, "Деталей за переточку q: 491 (491,565)"},
      {OperationSection::Cost, "Осевое передвижение фрезы на деталь: 0,2037 мм"},
      {OperationSection::Cost, "Осевое передвижение фрезы на пакет: 0,4073 мм"},
      {OperationSection::Cost, "Стоимость фрезы на деталь: 13,37 руб."},
  };
  for (const auto& l : lines) {
    const QString expected = QString::fromUtf8(l.line);
    QCOMPARE(Line(tab, l.section, l.line), expected);
  }
  // The roughing cut's stroke over the stack: p·b + (p−1)·c + Los + Lп = 65 + Los + 5.
  const double los = calc::CalcPlungeLength(calc::gtHelical, {40, 15, 3, -2, 1});
  QCOMPARE(
      Line(tab, OperationSection::Roughing, "Рабочий ход L: "),
      QStringLiteral("Рабочий ход L: ") +
          Q(presentation::OperationLengthText(65 + los + 5, ',', presentation::Language::Russian)));
  QVERIFY(tab->lblOperationNotes->isHidden());
}

// A refused operation field is named beside it, in the words of the operation, and nothing
// else changes; the finishing cut's fields are read only while it is on.
void TestTimeTab::operationFieldErrorBesideTheField() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  FillOperation(tab);
  QVERIFY(tab->Recalculate());
  const QStringList before = tab->ResultLines(OperationSection::PieceTime);
  const QString time = tab->lblTime->text();
  using C = calc::TOperationErrorCode;
  const struct {
    F field;
    const char* text;
    C code;
  } cases[] = {
      {F::Blanks, "0", C::LessThanOne},           {F::Spacer, "-1", C::Negative},
      {F::RoughingVariant, "99", C::NotAVariant}, {F::RoughingFeed, "x", C::NotANumber},
      {F::FinishingFeed, "2.5", C::NotANumber},   {F::RadialFeed, "0", C::NotPositive},
      {F::BatchSize, "1,5", C::NotWhole},         {F::Sharpenings, "-1", C::Negative},
      {F::MachineRate, "1e999", C::TooLarge},
  };
  for (const auto& c : cases) {
    QLineEdit* edit = tab->Field(c.field);
    const QString good = edit->text();
    edit->setText(QString::fromUtf8(c.text));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(tab->ErrorText(c.field),
             Q(presentation::OperationFieldErrorText({c.field, c.code, ','},
                                                     presentation::Language::Russian)));
    for (const auto& other : cases)
      if (other.field != c.field) QCOMPARE(tab->ErrorText(other.field), QString());
    QCOMPARE(tab->ResultLines(OperationSection::PieceTime), before);
    QCOMPARE(tab->lblTime->text(), time);
    edit->setText(good);
  }
  // Off, the finishing cut's fields are not read.
  tab->grpFinishing->setChecked(false);
  tab->Field(F::FinishingFeed)->setText(QStringLiteral("x"));
  QVERIFY(tab->Recalculate());
  QCOMPARE(tab->ErrorText(F::FinishingFeed), QString());
}

// Empty fields leave their terms out and the notes under the sections say which.
void TestTimeTab::leftOutTermsAreNoted() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  FillOperation(tab, false);
  for (const F field : {F::RadialFeed, F::ServicingAllowance, F::HobPrice})
    tab->Field(field)->clear();
  QVERIFY(tab->Recalculate());
  QVERIFY(tab->lblOperationNotes->isVisibleTo(tab));
  const QStringList notes = tab->lblOperationNotes->text().split('\n');
  QCOMPARE(notes.value(0), QStringLiteral("Не задано: Радиальная подача Sᵣ, Обслуживание рабочего "
                                          "места aобс, Цена фрезы"));
  QCOMPARE(notes.value(1), QStringLiteral("Не учтено: радиальное врезание, обслуживание рабочего "
                                          "места, стоимость фрезы"));
  QCOMPARE(Line(tab, OperationSection::Plunge, "Время радиального врезания Tᵣ на пакет: —"),
           QStringLiteral("Время радиального врезания Tᵣ на пакет: —"));
  // Given again, the notes go.
  FillOperation(tab, false);
  QVERIFY(tab->Recalculate());
  QVERIFY(tab->lblOperationNotes->isHidden());
}

// The finishing cut is a switch on its frame: off, its fields are greyed and its section has no
// results; on, its own S and v give a second cut, the variant and Lп the roughing cut's, and
// the machining time per piece grows by half its time per stack.
void TestTimeTab::finishingCutSwitch() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  FillOperation(tab, false);
  QVERIFY(!tab->Field(F::FinishingFeed)->isEnabled());
  QVERIFY(tab->Recalculate());
  QVERIFY(tab->ResultLines(OperationSection::Finishing).isEmpty());
  const calc::TOperationResult one = *tab->Operation();
  QVERIFY(!one.Cuts[1].On);
  QVERIFY(!tab->edtHobSpeed->isEnabled() && tab->edtHobDiameter->isEnabled());

  tab->grpFinishing->setChecked(true);
  QVERIFY(tab->Field(F::FinishingFeed)->isEnabled());
  QVERIFY(!tab->Field(F::FinishingHobSpeed)->isEnabled());
  QCOMPARE(tab->Field(F::FinishingVariant)->placeholderText(), QStringLiteral("1"));
  QCOMPARE(tab->Field(F::FinishingOverrun)->placeholderText(), QStringLiteral("5"));
  QVERIFY(tab->Recalculate());
  const calc::TOperationResult two = *tab->Operation();
  QVERIFY(two.Cuts[1].On && two.Cuts[1].VariantNo == 1 && two.Cuts[1].Feed == -1.0);
  QCOMPARE(*two.MachiningTime, (*one.MachiningTime * 2 + *two.Cuts[1].Time) / 2);
  QVERIFY(!tab->ResultLines(OperationSection::Finishing).isEmpty());

  // dₐ₀ is needed while either cut takes v.
  tab->rbCuttingSpeed->setChecked(false);
  tab->rbHobSpeed->setChecked(true);
  QVERIFY(tab->edtHobDiameter->isEnabled());
  tab->rbFinishingHobSpeed->setChecked(true);
  QVERIFY(!tab->edtHobDiameter->isEnabled());
  QVERIFY(tab->Field(F::FinishingHobSpeed)->isEnabled());
}

// The roughing cut's variant and S follow the main window's calculations while they hold its
// last value or are empty; a value typed in the tab stays.
void TestTimeTab::roughingCutFollowsTheMainWindow() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  QLineEdit* variant = tab->Field(F::RoughingVariant);
  QLineEdit* feed = tab->Field(F::RoughingFeed);
  QCOMPARE(variant->text(), QStringLiteral("1"));
  QCOMPARE(feed->text(), QStringLiteral("-2"));
  QCOMPARE(tab->Field(F::PlungeDepth)->placeholderText(), QStringLiteral("6,75"));
  form.Follow(calc::gtHelical, {40, 15, 4, -1.5, 7}, ',');
  QCOMPARE(variant->text(), QStringLiteral("7"));
  QCOMPARE(feed->text(), QStringLiteral("-1,5"));
  QCOMPARE(tab->Field(F::PlungeDepth)->placeholderText(), QStringLiteral("9"));
  feed->setText(QStringLiteral("-3"));
  variant->clear();
  form.Follow(calc::gtHelical, {40, 15, 4, -2, 5}, ',');
  QCOMPARE(feed->text(), QStringLiteral("-3"));
  QCOMPARE(variant->text(), QStringLiteral("5"));
  FillOperation(tab, false);
  QVERIFY(tab->Recalculate());
  QCOMPARE(tab->Operation()->Cuts[0].Feed, -3.0);
  QCOMPARE(tab->Operation()->Cuts[0].VariantNo, 5);
}

// Tab goes down the sections in the order they read, over the greyed finishing cut to its
// switch, and the scroll area brings each field into view.
void TestTimeTab::keyboardGoesThroughTheSections() {
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  TimeTab* tab = form.Time;
  form.resize(800, 480);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.Tabs->setCurrentWidget(tab);
  QCoreApplication::processEvents();  // the page is laid out once shown
  QCOMPARE(QApplication::focusWidget(), tab->cbMachine);
  QList<QWidget*> expected = {tab->cbMachine,
                              tab->cbHob,
                              tab->edtFaceWidth,
                              tab->edtBlankDiameter,
                              tab->edtStarts,
                              tab->Field(F::Blanks),
                              tab->Field(F::Spacer),
                              tab->Field(F::RoughingVariant),
                              tab->Field(F::RoughingFeed),
                              tab->edtOverrun,
                              tab->rbHobSpeed,
                              tab->edtHobSpeed,
                              tab->Field(F::RoughingApproach),
                              tab->Field(F::RoughingReturn),
                              tab->grpFinishing,
                              tab->Field(F::PlungeDepth),
                              tab->Field(F::RadialFeed),
                              tab->Field(F::RapidRate)};
  for (const F field : {F::HandlingTime, F::ServicingAllowance, F::RestAllowance, F::SetupTime,
                        F::BatchSize, F::Gashes, F::ShiftLength, F::AxialPitch, F::ToolLife,
                        F::Sharpenings, F::HobPrice, F::SharpeningCost, F::MachineRate})
    expected << tab->Field(field);
  expected << tab->edtCurrency << tab->btnCalculate;
  for (int i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected[i]);
    if (expected[i] != tab->btnCalculate) {
      const QRect shown = tab->Scroll->viewport()->rect();
      const QRect at(expected[i]->mapTo(tab->Scroll->viewport(), QPoint(0, 0)),
                     expected[i]->size());
      QVERIFY2(shown.contains(at.center()), qPrintable(QString::number(i)));
    }
  }
}

// The worked case from the main window: helical, variant 1, z = 40, β1 = 15°30',
// m = 2,5, S = −2; the rest as kOperation. It runs once the main window takes m = 2,5 and
// β1 = 15°30'.
void TestTimeTab::workedCaseFromTheMainWindow() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  auto done = qScopeGuard([] {
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
  });
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("1")));
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15°30'"));
  Form1->edt4->setText(QStringLiteral("2,5"));
  Form1->edt6->setText(QStringLiteral("-2"));
  {
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 0);
  }
  QVERIFY2(Form1->lbl9->text().startsWith(QStringLiteral("5,9055")),
           qPrintable(Form1->lbl9->text()));
  Form1->AllVariantsClick();
  auto* all = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(all);
  TimeTab* tab = all->Time;
  FillOperation(tab);
  QVERIFY(tab->Recalculate());
  const struct {
    OperationSection section;
    const char* line;
  } lines[] = {
      {OperationSection::Roughing, "Величина врезания Los: 5,9055 мм"},
      {OperationSection::Finishing, "Величина врезания Los: 6,88975 мм"},
      {OperationSection::Roughing, "Частота вращения фрезы n₀: 239 об/мин (238,7324)"},
      {OperationSection::Finishing, "Частота вращения фрезы n₀: 318 об/мин (318,3099)"},
      {OperationSection::Roughing, "Рабочий ход L: 75,9055 мм"},
      {OperationSection::Finishing, "Рабочий ход L: 76,88975 мм"},
      {OperationSection::Roughing, "Основное время прохода на пакет: 6,3590 мин"},
      {OperationSection::Finishing, "Основное время прохода на пакет: 9,6623 мин"},
      {OperationSection::Plunge, "Глубина врезания h: 5,625 мм (по умолчанию 2,25·m)"},
      {OperationSection::Plunge, "Время радиального врезания Tᵣ на пакет: 1,8850 мин"},
      {OperationSection::PieceTime, "Основное время Tₒ на деталь: 8,9531 мин"},
      {OperationSection::PieceTime, "Вспомогательное время Tв на деталь: 0,5200 мин"},
      {OperationSection::PieceTime, "Оперативное время Tоп: 9,4731 мин"},
      {OperationSection::PieceTime, "Штучное время Tшт: 10,2310 мин"},
      {OperationSection::PieceTime, "Штучно-калькуляционное время Tшт-к: 10,5310 мин"},
      {OperationSection::Cost, "Деталей за переточку q: 490 (490,397)"},
      {OperationSection::Cost, "Осевое передвижение фрезы на деталь: 0,2041 мм"},
      {OperationSection::Cost, "Осевое передвижение фрезы на пакет: 0,4082 мм"},
      {OperationSection::Cost, "Стоимость фрезы на деталь: 13,39 руб."},
      {OperationSection::Cost, "Стоимость станочного времени на деталь: 315,93 руб."},
      {OperationSection::Cost, "Стоимость операции на деталь: 329,32 руб."},
  };
  for (const auto& l : lines) QCOMPARE(Line(tab, l.section, l.line), QString::fromUtf8(l.line));
}

// The lists are read from the library the first time the tab is shown and as a list opens,
// never with the window; a machine or a hob chosen fills its fields (an empty text of the
// record leaves the field as typed), a name typed is kept when the lists are read again, and
// the machine is the set-up sheet's, both ways.
void TestTimeTab::machineAndHobChosenByNameFillTheirFields() {
  int reads = 0;
  presentation::EquipmentChoices equipment = Equipment();
  AllVariantsForm form(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
  form.SetEquipmentSource([&] {
    ++reads;
    return equipment;
  });
  TimeTab* tab = form.Time;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(reads, 0);
  form.Tabs->setCurrentWidget(tab);
  QCOMPARE(reads, 1);
  QCOMPARE(Items(tab->cbMachine), (QStringList{"5К324", "Pfauter P 400"}));
  QCOMPARE(Items(tab->cbHob), (QStringList{"2510-4187", "2510-4188 «Л»"}));
  QVERIFY(tab->edtMachine->text().isEmpty() && tab->edtHobDesignation->text().isEmpty());

  tab->Field(F::HobPrice)->setText(QStringLiteral("55000"));
  ChooseFromList(tab->cbHob, 1);
  QCOMPARE(reads, 2);
  QCOMPARE(tab->edtHobDesignation->text(), QStringLiteral("2510-4188 «Л»"));
  const std::pair<F, const char*> filled[] = {
      {F::HobDiameter, "90"}, {F::Starts, "2"},        {F::ShiftLength, "120"},
      {F::Gashes, "14"},      {F::AxialPitch, "9,42"}, {F::ToolLife, "3,5"},
      {F::Sharpenings, "10"}, {F::HobPrice, "55000"},  {F::SharpeningCost, "2500"}};
  for (const auto& [field, text] : filled)
    QCOMPARE(tab->Field(field)->text(), QString::fromUtf8(text));

  ChooseFromList(tab->cbMachine, 1);
  QCOMPARE(tab->edtMachine->text(), QStringLiteral("Pfauter P 400"));
  QCOMPARE(tab->Field(F::RapidRate)->text(), QStringLiteral("3000"));

  // A name typed stays as the lists are read again, with a machine more.
  tab->edtMachine->setText(QStringLiteral("Liebherr LC 300"));
  equipment.machines.push_back({"Liebherr LC 300", {}, "4000"});
  tab->LoadEquipment();
  QCOMPARE(tab->edtMachine->text(), QStringLiteral("Liebherr LC 300"));
  QCOMPARE(tab->cbMachine->count(), 3);
  QCOMPARE(tab->Field(F::RapidRate)->text(), QStringLiteral("3000"));  // typed, not chosen

  // The sheet's machine is the tab's, and what is typed on the sheet comes back to the tab.
  QString onSheet;
  {
    ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
      auto* sheet = qobject_cast<SetupSheetForm*>(modal);
      QVERIFY(sheet);
      onSheet = sheet->edtMachine->text();
      sheet->edtMachine->setText(QStringLiteral("5К324"));
    });
    form.SheetClick();
  }
  QCOMPARE(onSheet, QStringLiteral("Liebherr LC 300"));
  QCOMPARE(tab->edtMachine->text(), QStringLiteral("5К324"));

  // A name given so is not taken for a choice when its field is left: the rapid rate typed
  // stays.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  tab->Field(F::RapidRate)->setText(QStringLiteral("1500"));
  tab->cbMachine->setFocus();
  QTest::keyClick(tab->edtMachine, Qt::Key_End);
  QTest::keyClick(tab->edtMachine, Qt::Key_Tab);
  QVERIFY(!tab->cbMachine->hasFocus());
  QCOMPARE(tab->Field(F::RapidRate)->text(), QStringLiteral("1500"));
}

// Each of the machine's and the hob's warnings appears beside the field it concerns and
// nowhere else, for the operation (p = 2, b = 30, Lп = 5; v = 60 and 80 at dₐ₀ = 80,
// n₀ = 238,73 and 318,31) of z = 40, β1 = 15, m = 3, variant 1 (K0 right-hand).
void TestTimeTab::eachWarningBesideItsField() {
  struct Case {
    const char* what;
    void (*change)(presentation::EquipmentChoices&, TimeTab*);
    std::vector<std::pair<Advice, const char*>> said;  // a part of each place's text
  };
  using E = presentation::EquipmentChoices;
  const Case cases[] = {
      {"within every limit", [](E&, TimeTab*) {}, {}},
      {"module",
       [](E& e, TimeTab*) { e.machines[0].limits.largestModule = "2,5"; },
       {{Advice::Machine, "Модуль m = 3 мм больше наибольшего для станка (2,5 мм)"}}},
      {"helix angle",
       [](E& e, TimeTab*) { e.machines[0].limits.helixSwivel = "10"; },
       {{Advice::Machine, "Угол β1 = 15° больше наибольшего поворота"}}},
      {"blank diameter",
       [](E& e, TimeTab* tab) {
         e.machines[0].limits.largestBlankDiameter = "100";
         tab->edtBlankDiameter->setText(QStringLiteral("126,5"));
       },
       {{Advice::BlankDiameter, "Диаметр заготовки 126,5 мм больше наибольшего для станка (100"}}},
      {"blank diameter not a number",
       [](E&, TimeTab* tab) { tab->edtBlankDiameter->setText(QStringLiteral("126.5")); },
       {{Advice::BlankDiameter, "не число (дробная часть — через «,»)"}}},
      {"stroke L of each cut",
       [](E& e, TimeTab*) { e.machines[0].limits.axialStroke = "60"; },
       {{Advice::RoughingStroke, "Рабочий ход L = "},
        {Advice::FinishingStroke, "больше осевого хода станка (60 мм)"}}},
      {"n₀ of v above the range, each cut",
       [](E& e, TimeTab*) { e.machines[0].limits.hobSpeedMax = "200"; },
       {{Advice::RoughingSpeed, "Частота n₀ = 238,7324"},
        {Advice::FinishingSpeed, "выше наибольшей для станка (200 об/мин)"}}},
      {"n₀ typed below the range",
       [](E& e, TimeTab* tab) {
         e.machines[0].limits.hobSpeedMin = "100";
         tab->rbHobSpeed->setChecked(true);
         tab->edtHobSpeed->setText(QStringLiteral("90"));
       },
       {{Advice::RoughingSpeed, "Частота n₀ = 90 об/мин ниже наименьшей для станка (100"}}},
      {"a left-hand hob for a right-hand K0",
       [](E&, TimeTab* tab) { tab->edtHobDesignation->setText(QStringLiteral("2510-4188 «Л»")); },
       {{Advice::Hob, "не совпадает с K0 варианта"}}},
      {"a hob without a machine",
       [](E&, TimeTab* tab) {
         tab->edtMachine->setText(QStringLiteral("not in the library"));
         tab->edtHobDesignation->setText(QStringLiteral("2510-4188 «Л»"));
       },
       {{Advice::Hob, "не совпадает с K0 варианта"}}},
      {"a limit that cannot be read",
       [](E& e, TimeTab*) { e.machines[0].limits.largestModule = "восемь"; },
       {{Advice::Machine,
         "Не читаются пределы станка (по ним не проверяется): наибольший "
         "модуль"}}},
      {"the library not read",
       [](E& e, TimeTab*) {
         e = {};
         e.fault = "файл занят";
       },
       {{Advice::Machine, "Фрезы и станки библиотеки не прочитаны: файл занят"}}},
  };
  for (const Case& c : cases) {
    TimeTab tab(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
    FillOperation(&tab);
    tab.edtMachine->setText(QStringLiteral("5К324"));
    tab.edtHobDesignation->setText(QStringLiteral("2510-4187"));
    presentation::EquipmentChoices equipment = Equipment();
    c.change(equipment, &tab);
    tab.SetEquipmentSource([equipment] { return equipment; });
    tab.LoadEquipment();
    QVERIFY2(tab.Recalculate(), c.what);
    for (const Advice place : kEveryPlace) {
      const QString text = tab.AdviceText(place);
      const auto said = std::find_if(c.said.begin(), c.said.end(),
                                     [&](const auto& s) { return s.first == place; });
      const QString message = QStringLiteral("%1, place %2: «%3»")
                                  .arg(QString::fromUtf8(c.what))
                                  .arg(static_cast<int>(place))
                                  .arg(text);
      if (said == c.said.end())
        QVERIFY2(text.isEmpty(), qPrintable(message));
      else
        QVERIFY2(text.contains(QString::fromUtf8(said->second)), qPrintable(message));
    }
  }
}

// With the machine's steps, the nearest at or below n₀ and |S| is offered beside the cut's
// speed and feed, and a click takes it (n₀ then given as such); none on a step or below them
// all.
void TestTimeTab::theNearestStepIsOfferedAndTaken() {
  struct Case {
    const char* what;
    void (*change)(TimeTab*);
    Advice place;
    const char* offer;  // empty: none
    F field;            // the field the step goes to
    const char* taken;
  };
  const Case cases[] = {
      {"n₀ of v", [](TimeTab*) {}, Advice::RoughingSpeed,
       "Ближайшая ступень станка не выше: 200 об/мин", F::RoughingHobSpeed, "200"},
      {"n₀ typed, the finishing cut's",
       [](TimeTab* tab) {
         tab->rbFinishingHobSpeed->setChecked(true);
         tab->Field(F::FinishingHobSpeed)->setText(QStringLiteral("330"));
       },
       Advice::FinishingSpeed, "Ближайшая ступень станка не выше: 315 об/мин", F::FinishingHobSpeed,
       "315"},
      {"|S| with its sign",
       [](TimeTab* tab) { tab->Field(F::RoughingFeed)->setText(QStringLiteral("-2,3")); },
       Advice::RoughingFeed, "Ближайшая ступень подачи станка не выше: -2 мм/об", F::RoughingFeed,
       "-2"},
      {"on a step",
       [](TimeTab* tab) {
         tab->rbHobSpeed->setChecked(true);
         tab->edtHobSpeed->setText(QStringLiteral("160"));
       },
       Advice::RoughingSpeed, "", F::RoughingHobSpeed, ""},
      {"below every step",
       [](TimeTab* tab) { tab->Field(F::FinishingFeed)->setText(QStringLiteral("-0,4")); },
       Advice::FinishingFeed, "", F::FinishingFeed, ""},
  };
  for (const Case& c : cases) {
    TimeTab tab(calc::gtHelical, {40, 15, 3, -2, 1}, ',');
    FillOperation(&tab);
    tab.SetEquipmentSource(Equipment);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    tab.edtMachine->setText(QStringLiteral("Pfauter P 400"));
    c.change(&tab);
    QVERIFY2(tab.Recalculate(), c.what);
    QToolButton* take = tab.TakeButton(c.place);
    if (!*c.offer) {
      QVERIFY2(!tab.AdviceText(c.place).contains(QStringLiteral("ступень")), c.what);
      QVERIFY2(!take->isVisible(), c.what);
      continue;
    }
    QVERIFY2(tab.AdviceText(c.place).contains(QString::fromUtf8(c.offer)),
             qPrintable(tab.AdviceText(c.place)));
    QVERIFY2(take->isVisible(), c.what);
    take->click();
    QCOMPARE(tab.Field(c.field)->text(), QString::fromUtf8(c.taken));
    if (c.field == F::RoughingHobSpeed) QVERIFY(tab.rbHobSpeed->isChecked());
    QVERIFY2(!take->isVisible(), c.what);  // on the step now
    // The operation worked out again with it.
    const bool roughing = c.place == Advice::RoughingSpeed || c.place == Advice::RoughingFeed;
    const calc::TCutResult& cut = tab.Operation()->Cuts[roughing ? 0 : 1];
    const bool speed = c.place == Advice::RoughingSpeed || c.place == Advice::FinishingSpeed;
    QCOMPARE(speed ? *cut.HobSpeed : *cut.Feed, QString::fromUtf8(c.taken).toDouble());
  }
}

QTEST_MAIN(TestTimeTab)
#include "tst_timetab.moc"
