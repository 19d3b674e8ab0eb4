// The «Основное время» tab of the all-variants window: the worked example as the tab and the
// table write it, every field's rule beside the field with nothing else changed, S = 0, and
// the choice between n0 and v with da0.
#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/time_texts.h"
#include "ui/views/AllVariants.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"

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

QTEST_MAIN(TestTimeTab)
#include "tst_timetab.moc"
