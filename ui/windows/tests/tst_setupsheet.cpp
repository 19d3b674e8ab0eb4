// The set-up sheet: one A4 page with embedded fonts, the figures the windows show written into
// the PDF's text, a layout whose every text lies inside its cell and the page, and in English
// no Russian word in the window or on the page.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/setup_sheet.h"
#include "presentation/time_texts.h"
#include "ui/kit/Controls.h"
#include "ui/views/AllVariants.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/SetupSheet.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/SaveFolder.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

SheetSource HelicalSource(char point) {
  SheetSource s;
  s.Gear = calc::gtHelical;
  s.Input.Teeth = 40;
  s.Input.HelixAngle = 15;
  s.Input.Module = 3;
  s.Input.Feed = 2.5;
  s.Input.VariantNo = 1;  // a conventional feed: the sign of S disagrees
  s.Time.FaceWidthText = "30";
  s.Time.OverrunText = "5";
  s.Time.StartsText = "1";
  s.Time.SpeedSource = calc::THobSpeedSource::CuttingSpeed;
  s.Time.CuttingSpeedText = point == ',' ? "60,5" : "60.5";
  s.Time.HobDiameterText = "80";
  s.Time.DecimalPoint = point;
  s.Date = QDate(2026, 12, 20);
  return s;
}

// Runs a poppler tool and gives its standard output.
QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The page of the sheet that «Карта наладки…» opens from all now, rendered at 100 dpi.
QImage SheetPageFrom(AllVariantsForm& all) {
  QImage page;
  ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
    auto* sheet = qobject_cast<SetupSheetForm*>(modal);
    if (!sheet) return;
    page = QImage(827, 1169, QImage::Format_RGB32);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    QPainter painter(&page);
    RenderSheet(painter, sheet->Content());
  });
  all.btnSheet->click();
  return page;
}

// The whole operation on the sheet's inputs (z = 40, β1 = 15, m = 3), with the point given:
// both cuts from v, the plunge, the rapids, a stack of two, the time per piece, the hob's life
// and cost.
presentation::SheetOperationSource Operation(char point) {
  using F = calc::TOperationField;
  presentation::SheetOperationSource op;
  calc::TOperationRequest& r = op.Request;
  r.DecimalPoint = point;
  r.Finishing = true;
  r.SpeedSource = {calc::THobSpeedSource::CuttingSpeed, calc::THobSpeedSource::CuttingSpeed};
  const std::string half = point == ',' ? "0,5" : "0.5";
  const std::pair<F, std::string> texts[] = {
      {F::FaceWidth, "30"},
      {F::Starts, "1"},
      {F::HobDiameter, "80"},
      {F::Blanks, "2"},
      {F::Spacer, "5"},
      {F::RoughingVariant, "1"},
      {F::RoughingFeed, "2"},
      {F::RoughingOverrun, "5"},
      {F::RoughingCuttingSpeed, "60"},
      {F::RoughingApproach, "20"},
      {F::RoughingReturn, "20"},
      {F::FinishingFeed, "1"},
      {F::FinishingCuttingSpeed, "80"},
      {F::FinishingApproach, "20"},
      {F::FinishingReturn, "20"},
      {F::RadialFeed, half},
      {F::RapidRate, "2000"},
      {F::HandlingTime, half},
      {F::ServicingAllowance, "4"},
      {F::RestAllowance, "4"},
      {F::SetupTime, "30"},
      {F::BatchSize, "100"},
      {F::Gashes, "12"},
      {F::ShiftLength, "100"},
      {F::AxialPitch, point == ',' ? "7,86" : "7.86"},
      {F::ToolLife, "4"},
      {F::Sharpenings, "15"},
      {F::HobPrice, "60000"},
      {F::SharpeningCost, "3000"},
      {F::MachineRate, "1800"},
  };
  for (const auto& [field, text] : texts) r.Text(field) = text;
  op.HobDesignation = "2510-4187 m3";
  return op;
}

// Whitespace of any kind and length as one blank, so that a wrapped figure still reads whole.
QString Words(const QString& text) {
  return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

}  // namespace

class TestSetupSheet : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void pdfIsOneA4PageWithEmbeddedFonts();
  void pdfHoldsTheFiguresTheWindowsShow();
  void everyTextLiesInsideItsCellAndThePage();
  void timeWithoutMinutesAndSecondsHasNoBrackets();
  void windowPreviewsTheTypedFields();
  void savePdfStartsInTheSaveFolderAndRemembersIt();
  void opensFromAllVariantsForTheChosenVariant();
  void plotIsTheSameWhicheverTabsWereVisited();
  void englishHoldsNoCyrillic();
  void operationBlockAndSignatures();
  void oneA4PageInBothLanguagesWithTheLongestTexts();

 private:
  QTemporaryDir scratch_;
};

void TestSetupSheet::initTestCase() {
  QVERIFY(scratch_.isValid());
}

void TestSetupSheet::pdfIsOneA4PageWithEmbeddedFonts() {
  const QString path = scratch_.filePath(QStringLiteral("one.pdf"));
  SaveSheetPdf(MakeSheetContent(HelicalSource('.')), path);
  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  QVERIFY2(!info.isEmpty(), "pdfinfo (poppler-utils) could not read the sheet");
  QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression(
               QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
           qPrintable(info));

  // pdffonts: two heading lines, then one line per font with its "emb" column.
  const QStringList fonts = Run(QStringLiteral("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts);
  QVERIFY2(fonts.size() > 2, qPrintable(fonts.join('\n')));
  // The sheet's own face, and a fallback for the few signs it lacks (the ✓), all embedded.
  QVERIFY2(fonts.mid(2).filter(QStringLiteral("LiberationSans")).size() >= 2,
           qPrintable(fonts.join('\n')));
  for (const QString& line : fonts.mid(2))
    QVERIFY2(
        line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+"))),
        qPrintable(line));
}

// Under LC_NUMERIC=ru_RU.UTF-8 the sheet writes the figures with the decimal comma, exactly as
// the main window writes Los and the time figures are written.
void TestSetupSheet::pdfHoldsTheFiguresTheWindowsShow() {
  const QString locales = scratch_.filePath(QStringLiteral("locales"));
  QDir().mkpath(locales);
  const QString build =
      QStringLiteral("localedef -i ru_RU -f UTF-8 %1/ru_RU.UTF-8 >/dev/null 2>&1").arg(locales);
  if (std::system(build.toLocal8Bit().constData()) != 0)
    QSKIP("localedef cannot build ru_RU.UTF-8");
  qputenv("LOCPATH", locales.toLocal8Bit());
  qputenv("LC_NUMERIC", "ru_RU.UTF-8");
  qunsetenv("LC_ALL");
  calc::LoadDecimalPoint();
  qunsetenv("LOCPATH");
  qunsetenv("LC_NUMERIC");
  QCOMPARE(calc::DecimalPoint, ',');

  // The main window's Los for the same inputs.
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("1")));
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("2,5"));
  Form1->btn1Click();
  const QString los = Form1->lbl9->text();
  delete Form2;
  delete Form1;
  Form1 = nullptr;
  Form2 = nullptr;
  QVERIFY2(los.contains(',') && los.endsWith(QStringLiteral(" мм")), qPrintable(los));

  // The time tab's figures for the same inputs and time fields.
  const SheetSource source = HelicalSource(calc::DecimalPoint);
  AllVariantsForm all(source.Gear, source.Input, calc::DecimalPoint);
  all.Time->edtFaceWidth->setText(QString::fromStdString(source.Time.FaceWidthText));
  all.Time->edtOverrun->setText(QString::fromStdString(source.Time.OverrunText));
  all.Time->edtStarts->setText(QString::fromStdString(source.Time.StartsText));
  all.Time->rbCuttingSpeed->setChecked(true);
  all.Time->edtCuttingSpeed->setText(QString::fromStdString(source.Time.CuttingSpeedText));
  all.Time->edtHobDiameter->setText(QString::fromStdString(source.Time.HobDiameterText));
  QVERIFY(all.Time->Recalculate());
  const QString stroke = all.Time->lblStroke->text();
  // n₀ as the tab shows it, to whole rev/min; a PDF has no tooltip for the exact value.
  const QString speed = all.Time->lblHobSpeed->text();
  const QString exactSpeed = all.Time->lblHobSpeed->toolTip();
  QVERIFY2(speed != exactSpeed, qPrintable(exactSpeed));
  const QString minutes = all.Time->lblTime->text();  // "4,00 мин (4:00)"
  QVERIFY2(minutes.contains(QStringLiteral(" мин (")), qPrintable(minutes));

  const QString path = scratch_.filePath(QStringLiteral("ru.pdf"));
  SaveSheetPdf(MakeSheetContent(source), path);
  const QString text = Words(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
  QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) could not read the sheet");
  for (const QString& expected :
       {QStringLiteral("Косозубое колесо"), QStringLiteral("40 шт."), QStringLiteral("15 град."),
        QStringLiteral("3 мм"), QStringLiteral("2,5 мм/об"), QStringLiteral("Вариант обработки 1"),
        los, stroke, speed, minutes, QStringLiteral("v = 60,5 м/мин"),
        QStringLiteral("dₐ₀ = 80 мм"), QStringLiteral("b = 30 мм"), QStringLiteral("Lп = 5 мм"),
        QStringLiteral("k = 1"), QStringLiteral("Резание: от −A по +B"),
        QStringLiteral("знак S не соответствует направлению подачи"),
        QStringLiteral("hobcalc " HOBCALC_VERSION), QStringLiteral("20.12.2026")})
    QVERIFY2(text.contains(expected),
             qPrintable(expected + QStringLiteral(" not in: ") + text.right(900)));
  QVERIFY2(!text.contains(exactSpeed.section(QLatin1Char(' '), 0, 0)), qPrintable(exactSpeed));
  QVERIFY(stroke.contains(',') && exactSpeed.contains(',') && minutes.contains(','));
  calc::DecimalPoint = '.';
}

void TestSetupSheet::everyTextLiesInsideItsCellAndThePage() {
  SheetSource spur = HelicalSource('.');
  spur.Gear = calc::gtSpur;
  spur.Input.VariantNo = 33;
  spur.Time.StartsText = "0";  // a message under the time inputs
  spur.Time.HobDiameterText = "";
  SheetSource helical = HelicalSource(',');
  helical.Input.Teeth = 0;  // variants 55 and 88 divide by z: a fault in place of L and T_o
  // Texts far longer than their cells: made smaller, wrapped, at last elided.
  const QString tooLong = QString(QStringLiteral("Очень длинное обозначение ")).repeated(20);
  helical.Part = {tooLong, tooLong, QStringLiteral("Сталь 40Х"), tooLong};

  const double slack = 0.5;  // device units: rounding of the measured boxes
  auto inside = [&](const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
  };
  QPdfWriter writer(scratch_.filePath(QStringLiteral("layout.pdf")));
  writer.setResolution(600);
  SetSheetPage(writer);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(scratch_.filePath(QStringLiteral("printer.pdf")));
  SetSheetPage(printer);
  for (const SheetSource* source : {&spur, &helical}) {
    const SheetContent content = MakeSheetContent(*source);
    for (const QPaintDevice* device :
         {static_cast<QPaintDevice*>(&writer), static_cast<QPaintDevice*>(&printer)}) {
      const SheetLayout layout = LayoutSheet(content, *device);
      QVERIFY(layout.Page.width() > 0 && layout.Page.height() > 0);
      QVERIFY(layout.Texts.size() > 60);
      for (const SheetCell& cell : layout.Cells)
        QVERIFY2(inside(cell.Box, layout.Page), "a cell leaves the page");
      for (const SheetText& text : layout.Texts) {
        const QByteArray what = text.Text.left(60).toUtf8();
        QVERIFY2(inside(text.Cell, layout.Page), what.constData());
        QVERIFY2(inside(text.Room, text.Cell), what.constData());
        QVERIFY2(inside(text.Box, text.Room), what.constData());
        if (!text.Text.isEmpty()) QVERIFY2(!text.Box.isEmpty(), what.constData());
      }
      QVERIFY(inside(layout.Plot, layout.Page) && !layout.Plot.isEmpty());
      QCOMPARE(layout.Sketch.isEmpty(), source == &spur);
      if (!layout.Sketch.isEmpty()) QVERIFY(inside(layout.Sketch, layout.Page));
    }
  }
}

// Tₒ too large for minutes and seconds is written alone, as the time tab writes it; a time
// that has them keeps them in brackets.
void TestSetupSheet::timeWithoutMinutesAndSecondsHasNoBrackets() {
  SheetSource source = HelicalSource('.');
  source.Gear = calc::gtSpur;
  source.Input = {40, 0, 3, -1.5, 33};
  source.Time.SpeedSource = calc::THobSpeedSource::HobSpeed;
  for (const char* speed : {"1e-300", "100"}) {
    source.Time.HobSpeedText = speed;
    const calc::TTimeInputs in = calc::ConvertTimeInputs(source.Time);
    const calc::TMachiningTime t = calc::CalcMachiningTime(
        in.Input, 40, -1.5, calc::CalcPlungeLength(calc::gtSpur, source.Input));
    QVERIFY(t.Succeeded());
    const std::string minSec = calc::FormatMinSecText(t.Time);
    const QString expected =
        QString::fromStdString(
            presentation::TimeText(t.Time, '.', presentation::Language::Russian)) +
        (minSec.empty() ? QString() : QStringLiteral(" (%1)").arg(QString::fromStdString(minSec)));
    QCOMPARE(QString::fromStdString(MakeSheetContent(source).Sheet.Results.Fields.at(3).Value),
             expected);
  }
}

// The fields typed on the window reach the sheet, and the preview shows one page.
void TestSetupSheet::windowPreviewsTheTypedFields() {
  SetupSheetForm form(HelicalSource('.'));
  form.show();
  form.edtDesignation->setText(QStringLiteral("ШЕ-20.01.003"));
  form.edtMachine->setText(QStringLiteral("5К324"));
  form.Preview->updatePreview();
  QCOMPARE(form.Preview->pageCount(), 1);
  const SheetContent content = form.Content();
  QCOMPARE(QString::fromStdString(content.Sheet.Part.Fields.at(0).Value),
           QStringLiteral("ШЕ-20.01.003"));
  QCOMPARE(QString::fromStdString(content.Sheet.Part.Fields.at(3).Value), QStringLiteral("5К324"));
  QCOMPARE(QString::fromStdString(presentation::InlineText(content.Sheet.Date)),
           QStringLiteral("Дата: 20.12.2026"));
}

// «Сохранить PDF…» starts where the plot's save dialogs start, and the folder saved into becomes
// their next start.
void TestSetupSheet::savePdfStartsInTheSaveFolderAndRemembersIt() {
  SetupSheetForm form(HelicalSource('.'));
  const QString start = QDir(SaveFolder()).absolutePath();
  const QString target = scratch_.filePath(QStringLiteral("наладка"));  // ".pdf" is added
  QString shown;
  ModalProbe probe(Dismissal::CloseBox, [&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      shown = dialog->directory().absolutePath();
      dialog->selectFile(target);
      static_cast<QDialog*>(dialog)->accept();  // as the «Сохранить» button does
    }
  });
  form.SavePdfClick();
  QCOMPARE(shown, start);
  QVERIFY(QFileInfo::exists(target + QStringLiteral(".pdf")));
  QCOMPARE(SaveFolder(), QDir(scratch_.path()).absolutePath());
}

// Main window → «Все варианты» → «Карта наладки…»: the sheet is made for the variant the main
// window's list shows and carries the window's plot.
void TestSetupSheet::opensFromAllVariantsForTheChosenVariant() {
  calc::DecimalPoint = ',';
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("7")));
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-2"));
  Form1->AllVariantsClick();
  AllVariantsForm* all = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(all && all->isVisible());
  SheetContent content;
  bool sawSheet = false;
  ModalProbe probe(Dismissal::Escape, [&](QWidget* sheet) {
    if (auto* form = qobject_cast<SetupSheetForm*>(sheet)) {
      sawSheet = true;
      content = form->Content();
    }
  });
  all->btnSheet->click();
  QVERIFY(sawSheet);
  QVERIFY(!probe.forced);
  QCOMPARE(QString::fromStdString(content.Sheet.Setup.Heading),
           QStringLiteral("Вариант обработки 7"));
  QCOMPARE(QString::fromStdString(content.Sheet.Gear.Fields.at(4).Value),
           QStringLiteral("-2 мм/об"));
  QVERIFY(bool(content.DrawPlot));
  QCOMPARE(content.Sheet.Sketch.Variant, 7);
  delete Form2;
  delete Form1;
  Form1 = nullptr;
  Form2 = nullptr;
  calc::DecimalPoint = '.';
}

// The natural path, Calculate → «Все варианты…» → «Карта наладки…», gives the sheet the plot that
// it has once «График» has been shown: the same proportions, labels and legend; so does a
// window resized since the plot was last shown. The keyboard focus stays where it was.
void TestSetupSheet::plotIsTheSameWhicheverTabsWereVisited() {
  AllVariantsForm all(calc::gtHelical, {40, 15, 3, -2, 7}, ',');
  all.show();
  QVERIFY(QTest::qWaitForWindowActive(&all));
  all.Table->setFocus();
  auto visit = [&] {
    all.Tabs->setCurrentWidget(all.Plot);
    QTest::qWait(100);
    all.Tabs->setCurrentIndex(0);
  };
  for (const QSize size : {all.size(), all.size() + QSize(160, -60)}) {
    all.resize(size);
    QTest::qWait(50);
    const QImage unvisited = SheetPageFrom(all);
    QVERIFY(!unvisited.isNull());
    QCOMPARE(all.focusWidget(), all.Table);
    visit();
    const QImage visited = SheetPageFrom(all);
    QVERIFY2(unvisited == visited, "the sheet's plot depends on the tabs visited");
  }
}

// In English every accessible text of the window and of its save dialog, every text the page
// is drawn with and the text of its PDF are free of Cyrillic: the window's labels and commands,
// the sheet's captions, figures, set-up words, warning, notes and table.
void TestSetupSheet::englishHoldsNoCyrillic() {
  SetupSheetForm form(HelicalSource('.'), nullptr, presentation::Language::English);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QStringList texts;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    if (!node) return;
    for (const QAccessible::Text role :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      texts << node->text(role);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(&form));
  QVERIFY2(texts.contains(QStringLiteral("Save as PDF…")), qPrintable(texts.join('|')));

  ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal))
      texts << dialog->windowTitle() << QFileInfo(dialog->selectedFiles().value(0)).fileName();
  });
  form.SavePdfClick();
  QCOMPARE(probe.seen.size(), 1);

  const SheetContent content = form.Content();
  for (const std::string& text : presentation::SheetTexts(content.Sheet))
    texts << QString::fromStdString(text);
  QPdfWriter writer(scratch_.filePath(QStringLiteral("layout-en.pdf")));
  SetSheetPage(writer);
  for (const SheetText& text : LayoutSheet(content, writer).Texts) texts << text.Text;
  const QString path = scratch_.filePath(QStringLiteral("en.pdf"));
  SaveSheetPdf(content, path);
  const QString pdf = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  QVERIFY2(Words(pdf).contains(QStringLiteral("Caution: the sign of S does not match")),
           qPrintable(pdf));
  texts << pdf;

  for (const QString& text : texts)
    for (const QChar c : text) QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(text));
}

// The sheet opened from the all-variants window has the time tab's operation: a row per cut
// with the figures the tab shows, the times and the hob's life and cost, the hob's designation;
// the signatures typed on the sheet's window are on the page and on the next sheet.
void TestSetupSheet::operationBlockAndSignatures() {
  using F = calc::TOperationField;
  AllVariantsForm all(calc::gtHelical, {40, 15, 3, 2, 1}, '.');
  TimeTab* tab = all.Time;
  const presentation::SheetOperationSource op = Operation('.');
  for (size_t f = 0; f < calc::kOperationFieldCount; ++f)
    tab->Field(static_cast<F>(f))->setText(QString::fromStdString(op.Request.Texts[f]));
  tab->rbCuttingSpeed->setChecked(true);
  tab->grpFinishing->setChecked(true);
  tab->rbFinishingCuttingSpeed->setChecked(true);
  tab->edtHobDesignation->setText(QStringLiteral("2510-4187 m3"));
  QVERIFY(tab->Recalculate());
  // The value of a result line of the tab.
  auto value = [&](presentation::OperationSection section, int line) {
    const QString text = tab->ResultLines(section).value(line);
    return text.mid(text.indexOf(QStringLiteral(": ")) + 2);
  };

  SheetContent content;
  const QString names[] = {QStringLiteral("Иванов И. И."), QStringLiteral("Петров П. П."),
                           QStringLiteral("Сидоров С. С.")};
  {
    ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
      auto* sheet = qobject_cast<SetupSheetForm*>(modal);
      if (!sheet) return;
      for (size_t i = 0; i < 3; ++i) sheet->edtSignerName[i]->setText(names[i]);
      sheet->edtSignerDate[0]->setText(QStringLiteral("12.03.2027"));
      content = sheet->Content();
    });
    all.btnSheet->click();
  }
  const presentation::SheetOperation& block = content.Sheet.Operation;
  QVERIFY(block.On);
  QCOMPARE(block.Cuts.Rows.size(), size_t(2));
  const presentation::OperationSection cuts[] = {presentation::OperationSection::Roughing,
                                                 presentation::OperationSection::Finishing};
  const char* speeds[] = {"60 м/мин", "80 м/мин"};
  for (size_t i = 0; i < 2; ++i) {
    QStringList cells;
    for (const presentation::SheetTableCell& cell : block.Cuts.Rows[i].Cells)
      cells << QString::fromStdString(cell.Text);
    // Cut, variant, S, n₀ (whole rev/min), v, L, Tₒ: the tab's lines 0, 1, 3, 4 and 5.
    const QString n0 = value(cuts[i], 3);
    QCOMPARE(cells.mid(1),
             (QStringList{QStringLiteral("1"), value(cuts[i], 1),
                          n0.left(n0.indexOf(QStringLiteral(" ("))), QString::fromUtf8(speeds[i]),
                          value(cuts[i], 4), value(cuts[i], 5)}));
  }
  QStringList times, life;
  for (const presentation::LabelValue& field : block.Times.Fields)
    times << QString::fromStdString(presentation::InlineText(field));
  for (const presentation::LabelValue& field : block.HobLife.Fields)
    life << QString::fromStdString(presentation::InlineText(field));
  for (const presentation::OperationSection section :
       {presentation::OperationSection::Plunge, presentation::OperationSection::Rapids,
        presentation::OperationSection::PieceTime})
    for (const QString& line : tab->ResultLines(section))
      QVERIFY2(times.contains(line), qPrintable(line));
  QCOMPARE(life.value(0), QStringLiteral("Обозначение фрезы: 2510-4187 m3"));
  QCOMPARE(life.mid(1), tab->ResultLines(presentation::OperationSection::Cost));
  QVERIFY(block.Notes.empty());
  const std::vector<presentation::SheetSignatureRow>& signatures = content.Sheet.Signatures.Rows;
  QCOMPARE(signatures.size(), size_t(3));
  QCOMPARE(QString::fromStdString(signatures[0].Role), QStringLiteral("Разработал"));
  QCOMPARE(QString::fromStdString(signatures[2].Role), QStringLiteral("Утвердил"));
  QCOMPARE(QString::fromStdString(signatures[1].Name), names[1]);
  QCOMPARE(QString::fromStdString(signatures[0].Date), QStringLiteral("12.03.2027"));
  QVERIFY(signatures[1].Date.empty());

  // On the page as text.
  const QString path = scratch_.filePath(QStringLiteral("operation.pdf"));
  SaveSheetPdf(content, path);
  const QString text = Words(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
  for (const QString& expected :
       {QStringLiteral("Черновой проход"), QStringLiteral("Чистовой проход"),
        QStringLiteral("Проверил"), names[0], names[2], QStringLiteral("12.03.2027"),
        QStringLiteral("2510-4187 m3"), value(presentation::OperationSection::PieceTime, 4),
        value(presentation::OperationSection::Cost, 5)})
    QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));

  // The next sheet of the session starts with the names typed.
  SheetContent next;
  ModalProbe again(Dismissal::Escape, [&](QWidget* modal) {
    if (auto* sheet = qobject_cast<SetupSheetForm*>(modal)) next = sheet->Content();
  });
  all.btnSheet->click();
  QCOMPARE(next.Sheet.Signatures.Rows.size(), size_t(3));
  QCOMPARE(QString::fromStdString(next.Sheet.Signatures.Rows[2].Name), names[2]);
}

// With the operation, the longest texts and every note, the sheet is still one A4 page in
// either language, and every text lies inside its cell and the page.
void TestSetupSheet::oneA4PageInBothLanguagesWithTheLongestTexts() {
  const QString tooLong = QString(QStringLiteral("Очень длинное обозначение ")).repeated(20);
  const QString tooLongEn = QString(QStringLiteral("A very long designation ")).repeated(20);
  const double slack = 0.5;
  auto inside = [&](const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
  };
  for (const presentation::Language language :
       {presentation::Language::Russian, presentation::Language::English}) {
    const QString longText = language == presentation::Language::Russian ? tooLong : tooLongEn;
    // Every field given, with long texts; then every field of the operation empty (every term
    // left out, the longest notes); then a refused field for each rule.
    SheetSource full = HelicalSource(',');
    full.Operation = Operation(',');
    full.Operation->HobDesignation = longText.toStdString();
    full.Operation->Currency = longText.left(40).toStdString();
    full.Part = {longText, longText, longText, longText};
    for (SheetSigner& signer : full.Signers) signer = {longText, longText};
    SheetSource empty = full;
    for (std::string& text : empty.Operation->Request.Texts) text.clear();
    SheetSource refused = full;
    for (std::string& text : refused.Operation->Request.Texts) text = "x";
    for (const SheetSource* source : {&full, &empty, &refused}) {
      const SheetContent content = MakeSheetContent(*source, language);
      QVERIFY(content.Sheet.Operation.On);
      if (source != &full) QVERIFY(content.Sheet.Operation.Notes.size() >= 2);
      const QString path = scratch_.filePath(QStringLiteral("long.pdf"));
      SaveSheetPdf(content, path);
      const QString info = Run(QStringLiteral("pdfinfo"), {path});
      QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
               qPrintable(info));
      QPdfWriter writer(scratch_.filePath(QStringLiteral("long-layout.pdf")));
      writer.setResolution(600);
      SetSheetPage(writer);
      const SheetLayout layout = LayoutSheet(content, writer);
      for (const SheetCell& cell : layout.Cells)
        QVERIFY2(inside(cell.Box, layout.Page), "a cell leaves the page");
      for (const SheetText& text : layout.Texts) {
        const QByteArray what = text.Text.left(60).toUtf8();
        QVERIFY2(inside(text.Cell, layout.Page), what.constData());
        QVERIFY2(inside(text.Room, text.Cell), what.constData());
        QVERIFY2(inside(text.Box, text.Room), what.constData());
        if (!text.Text.isEmpty()) QVERIFY2(!text.Box.isEmpty(), what.constData());
      }
      QVERIFY(inside(layout.Plot, layout.Page) && layout.Plot.height() > layout.Page.height() / 10);
    }
  }
}

QTEST_MAIN(TestSetupSheet)
#include "tst_setupsheet.moc"
