// The desktop program in English: what a screen reader reads of the main window (its notes
// beside refused fields, the warnings and the description of a result, a result of other
// inputs), its menu, the scheme viewer, the message forms and Qt's own dialogs holds no Cyrillic
// character, except what the user typed and file names; and the fixed layout still has room
// for every English text.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "ui/kit/Controls.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

// The Cyrillic blocks of Unicode (U+0400 to U+052F, U+1C80 to U+1C8F, U+2DE0 to U+2DFF, U+A640
// to U+A69F); none of them lies outside the basic plane.
bool HasCyrillic(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x400 && u <= 0x52F) || (u >= 0x1C80 && u <= 0x1C8F) ||
        (u >= 0x2DE0 && u <= 0x2DFF) || (u >= 0xA640 && u <= 0xA69F))
      return true;
  }
  return false;
}

// Walks the accessibility tree from a window or menu and keeps every text with a Cyrillic
// character: each node's name, description, value, help and accelerator, a widget's tooltip
// and What's This, and every item and header of an item view (a list's tooltips among them),
// once the allowed texts (what the user typed, file names) are taken out.
class CyrillicWalk {
 public:
  explicit CyrillicWalk(QStringList allowed = {}) : allowed_(std::move(allowed)) {}

  void Walk(QObject* root) { Walk(QAccessible::queryAccessibleInterface(root), QString()); }

  QStringList found;

 private:
  void Check(const QString& where, QString text) {
    for (const QString& allowed : allowed_) text.remove(allowed);
    if (HasCyrillic(text)) found << where + QStringLiteral(": ") + text;
  }

  void Walk(QAccessibleInterface* node, const QString& parent) {
    if (!node || !node->isValid() || seen_.contains(node)) return;
    seen_.insert(node);
    const QString where = parent + QLatin1Char('/') + node->text(QAccessible::Name);
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
          QAccessible::Accelerator})
      Check(where, node->text(kind));
    if (const auto* widget = qobject_cast<const QWidget*>(node->object())) {
      Check(where + QStringLiteral(" (tooltip)"), widget->toolTip());
      Check(where + QStringLiteral(" (What's This)"), widget->whatsThis());
      if (widget->isWindow())
        Check(where + QStringLiteral(" (icon text)"), widget->windowIconText());
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(node->object()))
      CheckItems(where, view->model());
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), where);
  }

  void CheckItems(const QString& where, const QAbstractItemModel* model) {
    if (!model) return;
    const int roles[] = {Qt::DisplayRole,   Qt::ToolTipRole,        Qt::StatusTipRole,
                         Qt::WhatsThisRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole};
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column)
        for (const int role : roles)
          Check(where + QStringLiteral(" item %1,%2").arg(row).arg(column),
                model->index(row, column).data(role).toString());
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
      const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
      for (int section = 0; section < count; ++section)
        for (const int role : roles)
          Check(where + QStringLiteral(" header %1").arg(section),
                model->headerData(section, orientation, role).toString());
    }
  }

  QStringList allowed_;
  QSet<QAccessibleInterface*> seen_;
};

// The texts with Cyrillic characters of a window, its menus and its lists.
QStringList CyrillicIn(QObject* root, const QStringList& allowed = {}) {
  CyrillicWalk walk(allowed);
  walk.Walk(root);
  return walk.found;
}

void Fill(const QString& teeth, const QString& angle, const QString& module, const QString& feed) {
  Form1->edt2->setText(teeth);
  Form1->edt3->setText(angle);
  Form1->edt4->setText(module);
  Form1->edt6->setText(feed);
}

}  // namespace

class TestEnglish : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void plantedRussianIsFound_data();
  void plantedRussianIsFound();
  void mainWindowAndItsMenu_data();
  void mainWindowAndItsMenu();
  void viewer();
  void messageForms_data();
  void messageForms();
  void notesBesideTheFields_data();
  void notesBesideTheFields();
  void warningsAndTheGreyedResult();
  void qtTextsStayEnglish();
  void englishTextsFitTheLayout();

 private:
  QTemporaryDir scratch_;
};

void TestEnglish::initTestCase() {
  // The scheme list names a picture with a Cyrillic name, which the viewer's fault names.
  QVERIFY(scratch_.isValid());
  QVERIFY(QDir::setCurrent(scratch_.path()));
  QImage chart(40, 30, QImage::Format_RGB32);
  chart.fill(Qt::darkBlue);
  QVERIFY(chart.save(QStringLiteral("chart.bmp"), "BMP"));
  QFile list(QString::fromLatin1(SchemeListFileName));
  QVERIFY(list.open(QIODevice::WriteOnly));
  list.write(QStringLiteral("chart.bmp\nсхема.bmp\n").toUtf8());
}

void TestEnglish::init() {
  QCOMPARE(ApplicationLanguage(), presentation::Language::English);
  calc::DecimalPoint = ',';
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestEnglish::cleanup() {
  delete Form2;
  delete Form1;
  Form2 = nullptr;
  Form1 = nullptr;
}

// The walk sees a Russian text wherever the windows could put one.
void TestEnglish::plantedRussianIsFound_data() {
  QTest::addColumn<QString>("where");
  QTest::newRow("label") << "label";
  QTest::newRow("button's tooltip") << "tooltip";
  QTest::newRow("a list item's tooltip") << "item tooltip";
  QTest::newRow("accessible description") << "description";
  QTest::newRow("window title") << "title";
  QTest::newRow("typed, but not the allowed text") << "typed";
}

void TestEnglish::plantedRussianIsFound() {
  QFETCH(QString, where);
  QVERIFY2(CyrillicIn(Form1).isEmpty(), qPrintable(CyrillicIn(Form1).join('\n')));
  const QString russian = QStringLiteral("Длина вектора Los");
  if (where == QLatin1String("label")) new QLabel(russian, Form1);
  if (where == QLatin1String("tooltip")) Form1->btn1->setToolTip(russian);
  if (where == QLatin1String("item tooltip")) Form1->cbKZ->setItemData(3, russian, Qt::ToolTipRole);
  if (where == QLatin1String("description")) Form1->lbl9->setAccessibleDescription(russian);
  if (where == QLatin1String("title")) Form1->setWindowTitle(russian);
  if (where == QLatin1String("typed")) Form1->edt2->setText(russian);
  const QStringList found = CyrillicIn(Form1, {QStringLiteral("вектора")});
  QVERIFY(!found.isEmpty());
  for (const QString& text : found)
    QVERIFY2(text.endsWith(QStringLiteral(": Длина  Los")), qPrintable(text));
}

// Both gear types, before and after a calculation, with what the user typed in Russian letters
// in a field; and the result's context menu.
void TestEnglish::mainWindowAndItsMenu_data() {
  QTest::addColumn<int>("gear");
  QTest::addColumn<bool>("calculated");
  QTest::newRow("spur, at start") << 0 << false;
  QTest::newRow("spur, calculated") << 0 << true;
  QTest::newRow("helical, calculated") << 1 << true;
}

void TestEnglish::mainWindowAndItsMenu() {
  QFETCH(int, gear);
  QFETCH(bool, calculated);
  Form1->ComboBox1->setCurrentIndex(gear);
  const QString typed = QStringLiteral("три");
  if (calculated) {
    Fill(QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("-1,5"));
    ModalProbe probe;
    Form1->btn1Click();
    QCOMPARE(probe.seen.size(), 0);
    Form1->edt3->setText(typed);
  } else {
    Form1->edt2->setText(typed);
  }
  QStringList found = CyrillicIn(Form1, {typed});
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  QVERIFY(!CyrillicIn(Form1).isEmpty());  // the typed text is there
  if (calculated) QVERIFY(Form1->lbl9->text().endsWith(QStringLiteral(" mm")));

  QStringList entries;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) entries << action->text();
    found += CyrillicIn(menu);
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                          Form1->lbl9->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Form1->lbl9, &event);
  QCOMPARE(entries, (QStringList{QStringLiteral("Copy"), QStringLiteral("All variants…")}));
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// The viewer of both modes, and the fault of a picture with a Cyrillic file name.
void TestEnglish::viewer() {
  QStringList found;
  QString title, pictureName;
  {
    ModalProbe probe(Dismissal::CloseBox, [&](QWidget* modal) {
      title = modal->windowTitle();
      pictureName = Form2->Image1->accessibleName();
      found += CyrillicIn(modal);
      Form2->CheckBox1->setChecked(true);
      found += CyrillicIn(modal);
    });
    Form1->btn2Click();
    QCOMPARE(probe.seen.size(), 1);
  }
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  QCOMPARE(title, QStringLiteral("Spur gear"));
  QCOMPARE(pictureName, QStringLiteral("Machining diagrams: Spur gear"));
  QCOMPARE(Form2->CheckBox1->text(), QStringLiteral("Fit to window"));

  Form1->ComboBox1->setCurrentIndex(1);
  QString fault;
  ModalProbe probe(Dismissal::ClickOk, [&](QWidget* modal) {
    fault = static_cast<QMessageBox*>(modal)->text();
    found += CyrillicIn(modal, {QStringLiteral("схема.bmp")});
  });
  Form1->btn2Click();
  QCOMPARE(probe.seen.size(), 1);
  QVERIFY2(fault.contains(QStringLiteral("схема.bmp")), qPrintable(fault));
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// The input-error notice of either command, also after Russian letters in a field, and the error
// report.
void TestEnglish::messageForms_data() {
  QTest::addColumn<QString>("teeth");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<bool>("allVariants");  // the command: calculate, or every variant
  QTest::addColumn<QString>("message");
  QTest::newRow("notice") << QStringLiteral("сорок") << "1" << false
                          << "Some input values are invalid. Check the marked fields.";
  QTest::newRow("notice of every variant") << QStringLiteral("сорок") << "1" << true
                                           << "Some input values are invalid. Check the marked "
                                              "fields.";
  QTest::newRow("error report") << "0"
                                << "11" << false << "Floating point division by zero.";
}

void TestEnglish::messageForms() {
  QFETCH(QString, teeth);
  QFETCH(QString, variant);
  QFETCH(bool, allVariants);
  QFETCH(QString, message);
  Fill(teeth, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"));
  Form1->cbPZ->setCurrentIndex(Form1->cbPZ->findText(variant));
  QStringList found;
  ModalProbe probe(Dismissal::ClickOk, [&](QWidget* modal) { found += CyrillicIn(modal); });
  allVariants ? Form1->AllVariantsClick() : Form1->btn1Click();
  QCOMPARE(probe.seen.size(), 1);
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  QCOMPARE(probe.seen.first().title, QStringLiteral("Hobcalc"));
  QCOMPARE(probe.seen.first().text, message);
  QCOMPARE(probe.seen.first().buttons, QStringList{QStringLiteral("OK")});
}

// Each field's note for each rule it can break, in English, the field's description with it.
void TestEnglish::notesBesideTheFields_data() {
  QTest::addColumn<int>("field");  // 2, 3, 4 or 6, as the field's name
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("note");
  QTest::newRow("z empty") << 2 << ""
                           << "Number of teeth z: enter a value";
  QTest::newRow("z Russian letters") << 2 << "сорок"
                                     << "Number of teeth z: must be a whole number";
  QTest::newRow("z too large") << 2 << "4000000000"
                               << "Number of teeth z: the value is too large";
  QTest::newRow("β1 not a number") << 3 << "1.5"
                                   << "Helix angle β1: not a number (the decimal separator is “,”)";
  QTest::newRow("β1 too large") << 3 << "$1FFFFFFFF"
                                << "Helix angle β1: the value is too large";
  QTest::newRow("m empty") << 4 << " "
                           << "Module m: enter a value";
  QTest::newRow("m not a number") << 4 << "три"
                                  << "Module m: not a number (the decimal separator is “,”)";
  QTest::newRow("S empty") << 6 << ""
                           << "Axial feed S: enter a value";
  QTest::newRow("S not a number") << 6 << "-1.5"
                                  << "Axial feed S: not a number (the decimal separator is “,”)";
  QTest::newRow("S too large") << 6 << "-1e400"
                               << "Axial feed S: the value is too large";
}

void TestEnglish::notesBesideTheFields() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(QString, note);
  Fill(QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("-1,5"));
  QLineEdit* const fields[] = {Form1->edt2, Form1->edt3, Form1->edt4, Form1->edt6};
  QLineEdit* edit = fields[field == 6 ? 3 : field - 2];
  edit->setText(text);
  ModalProbe probe;
  Form1->btn1Click();
  QCOMPARE(probe.seen.size(), 1);
  QCOMPARE(Form1->NotedField(), edit);
  QVERIFY(Form1->lblNote->isVisible());
  QCOMPARE(Form1->lblNote->text(), note);
  QVERIFY(edit->accessibleDescription().endsWith(QStringLiteral("; ") + note));
  const QStringList found = CyrillicIn(Form1, {text});
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// A result warned of both, then beside other inputs: greyed, described in English by the inputs
// it came from; the button beside it.
void TestEnglish::warningsAndTheGreyedResult() {
  QCOMPARE(Form1->btnAllVariants->text(), QStringLiteral("All variants…"));
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("6")));
  Fill(QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("-10"));
  Form1->btn1Click();
  QCOMPARE(Form1->lblWarnings->text(),
           QStringLiteral("the sign of S does not match the feed direction\n"
                          "outside the formula's range"));
  QCOMPARE(Form1->lbl9->accessibleDescription(),
           QStringLiteral("Approach length Los; the sign of S does not match the feed "
                          "direction; outside the formula's range"));
  QStringList found = CyrillicIn(Form1);
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  const QString typed = QStringLiteral("сорок");
  Form1->edt2->setText(typed);
  QVERIFY(Form1->ResultOfOtherInputs());
  QCOMPARE(Form1->lbl9->accessibleDescription(),
           QStringLiteral("Approach length Los for other inputs: Helical gear, variant 6, z = 40, "
                          "β1 = 15°, m = 3 mm, S = -10 mm/rev"));
  QCOMPARE(Form1->lbl9->toolTip(), Form1->lbl9->accessibleDescription());
  found = CyrillicIn(Form1, {typed});
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// No Russian translation of Qt is installed: its file dialog and a field's own menu speak
// English.
void TestEnglish::qtTextsStayEnglish() {
  // In an empty folder: the names it lists are file names, which may be Russian.
  QTemporaryDir empty;
  QFileDialog dialog(nullptr, QString(), empty.path());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList found = CyrillicIn(&dialog, {empty.path(), QDir::homePath()});
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  const std::unique_ptr<QMenu> menu(Form1->edt2->createStandardContextMenu());
  found = CyrillicIn(menu.get());
  QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// The design's fixed window: each English caption ends before the control it names, each
// button and list shows its whole text in the design's font, not condensed, and no two
// controls overlap.
void TestEnglish::englishTextsFitTheLayout() {
  QCOMPARE(Form1->size(), QSize(568, 273));
  for (const QWidget* widget : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form1->lbl10)})
    QVERIFY2(widget->font().stretch() == QFont::AnyStretch ||
                 widget->font().stretch() == QFont::Unstretched,
             qPrintable(QString::number(widget->font().stretch())));
  const std::pair<QLabel*, QWidget*> captions[] = {
      {Form1->lbl1, Form1->ComboBox1}, {Form1->lbl2, Form1->edt2}, {Form1->lbl3, Form1->edt3},
      {Form1->lbl4, Form1->edt4},      {Form1->lbl6, Form1->edt6}, {Form1->lbl8, Form1->cbPZ},
      {Form1->lbl14, Form1->lbl9}};
  for (const auto& [label, control] : captions) {
    QVERIFY2(label->x() >= 0, qPrintable(label->text()));
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QVERIFY2(label->geometry().right() < control->x(), qPrintable(label->text()));
  }
  for (TButton* button : {Form1->btn1, Form1->btn2, Form1->btnAllVariants}) {
    QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 6,
             qPrintable(button->text()));
    QVERIFY(button->geometry().right() < Form1->width());
  }
  for (int i = 0; i < Form1->ComboBox1->count(); ++i)
    QVERIFY(Form1->fontMetrics().horizontalAdvance(Form1->ComboBox1->itemText(i)) <
            Form1->ComboBox1->width() - 24);
  auto noOverlaps = [] {
    QList<QWidget*> shown;
    for (QWidget* child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisible()) shown << child;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      QVERIFY(Form1->rect().contains(shown[i]->geometry()));
      for (qsizetype j = i + 1; j < shown.size(); ++j)
        QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                 qPrintable(shown[i]->accessibleName() + " / " + shown[j]->accessibleName()));
    }
  };
  noOverlaps();
  // With the longest English note, beside the feed, and both warnings of a result, whole.
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("6")));
  Fill(QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("-10"));
  Form1->btn1Click();
  Form1->edt6->setText(QStringLiteral("-10.0"));
  {
    ModalProbe probe;
    Form1->btn1Click();
  }
  QCOMPARE(Form1->NotedField(), Form1->edt6);
  for (QLabel* label : {Form1->lblNote, Form1->lblWarnings}) {
    QVERIFY(label && label->isVisible());
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
  }
  noOverlaps();
}

int main(int argc, char** argv) {
  TApplication app(argc, argv, presentation::Language::English);
  QApplication::setApplicationName(ApplicationTitle());
  TestEnglish test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_english.moc"
