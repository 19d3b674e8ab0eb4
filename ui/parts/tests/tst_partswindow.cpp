// The parts window on a scratch library, with the main window as its host: the list and the
// search, opening a part into the main window and the all-variants window, saving, saving a
// copy, deleting and restoring, the conflict with another program's change, and what the window
// says of a library it cannot use; a part keeping the whole operation and the sheet's
// signatures, and the library's hobs and machines edited and chosen in the operation's tab.
#include <sqlite3.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "presentation/operation_texts.h"
#include "storage/library.h"
#include "ui/kit/Controls.h"
#include "ui/parts/EquipmentWindow.h"
#include "ui/parts/PartListModel.h"
#include "ui/parts/PartRecord.h"
#include "ui/parts/PartsWindow.h"
#include "ui/views/AllVariants.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/views/TimeTab.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/tests/ModalProbe.h"

namespace {

// Answers the modal window with the button of that text; a dialog with a field takes the text
// first.
std::function<void(QWidget*)> Answer(const QString& button, const QString& field = {}) {
  // The captures are copies, because the handler runs later, while a modal window is open, when
  // the arguments of Answer are gone.
  return [=](QWidget* modal) {
    // Left out, field is a null QString and the dialog's text stays as it is. An empty string that
    // is not null would still be set and so clear the field.
    if (!field.isNull())
      if (auto* edit = modal->findChild<QLineEdit*>()) edit->setText(field);
    // A dialog's own OK, whatever Qt's translation calls it.
    if (button == QLatin1String("OK"))
      if (auto* box = modal->findChild<QDialogButtonBox*>()) {
        // The standard button is found by its role, so the test does not depend on the
        // translation. Without a button box the search by text below is the fallback.
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return;
      }
    // The ampersand that marks a keyboard shortcut is taken out of a copy of the text, so the
    // caller names a button as the user reads it. Hidden buttons are passed over.
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->text().remove(QLatin1Char('&')) == button) {
        QTest::mouseClick(b, Qt::LeftButton);
        // Leaves at once, because the click can close the dialog and the other pointers of the
        // list may then no longer be good.
        return;
      }
    // QFAIL records the failure and returns from this lambda alone; the test that opened the modal
    // window goes on to its own checks.
    QFAIL(qPrintable(QStringLiteral("no button ") + button));
  };
}

// Builds a part in memory, with no stamp and no piece time; SavePart gives it its version. The
// inputs are text as a user may type it: 15°30' and -1,50 have to reach the main window letter for
// letter, and tests that need numbers type 15 and -1.5 over them. The roughing values stand under
// the short keys, overrun and cutting_speed.
storage::Part Part(const std::string& designation, const std::string& name,
                   const std::string& material, const std::string& machine) {
  storage::Part p;
  p.designation = designation;
  p.name = name;
  p.material = material;
  p.machine = machine;
  p.inputs = {{"gear", "helical"},     {"teeth", "40"},        {"helix", "15°30'"},
              {"module", "3"},         {"feed", "-1,50"},      {"variant", "4"},
              {"face_width", "30"},    {"overrun", "5"},       {"starts", "1"},
              {"cutting_speed", "60"}, {"hob_diameter", "80"}, {"handling_time", "0.8"},
              {"blanks", "1"}};
  return p;
}

// Reads the designations through the model's rows, so the result has the order of the table and
// holds just what the search lets through.
QStringList Shown(const PartsWindow& window) {
  QStringList designations;
  for (int row = 0; row < window.Model->rowCount(); ++row)
    designations << window.Model->index(row, PartListModel::colDesignation).data().toString();
  return designations;
}

// Selects the row that OpenClick and DeleteClick then act on. A part that the search hides or the
// library lacks gives a negative row; the check then fails and returns from Choose, but the
// calling test runs on with the earlier selection.
void Choose(PartsWindow& window, const QString& designation) {
  const int row = window.Model->ShownRowOf(designation.toStdString());
  QVERIFY2(row >= 0, qPrintable(designation));
  window.Table->selectRow(row);
}

}  // namespace

// Each test, and each row of a _data table, gets a new library file from init, but they share one
// main window, Form1, so what a test types there is still there for the next. A test must
// therefore set the inputs it relies on. Most open a PartsWindow on file_ with Form1 as its host,
// drive it by its public commands, and check the result through a second connection from Other,
// which sees what reached the file and not what the window remembers.
class TestPartsWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void listsThePartsWithTheirColumns();
  void searchFoldsCyrillicAndLatinCase_data();
  void searchFoldsCyrillicAndLatinCase();
  void openFillsTheMainWindowAndTheAllVariantsWindow();
  void savesSavesACopyDeletesAndRestores();
  void aConflictSaysWhoAndWhenAndOffersReloadOrCopy();
  void saysWhatIsWrongWithTheLibrary_data();
  void saysWhatIsWrongWithTheLibrary();
  void aPartKeepsTheWholeOperationAndTheSignatures();
  void hobsAndMachinesAreEditedAndChosenInTheTab();
  void cleanupTestCase();

 private:
  // A connection of its own to file_, under the given user name, which the library records as the
  // one who made the change.
  std::unique_ptr<storage::Library> Other(const std::string& user = "other");
  std::unique_ptr<PartsWindow> NewWindow();

  // Made by init and deleted by cleanup, so a test's files last for that test alone, while home_
  // lasts for the whole run.
  QTemporaryDir* dir_ = nullptr;
  // The library that both Other and NewWindow open. A test may point it at another file, since
  // init sets it again before the next one.
  std::string file_;
  QTemporaryDir home_;  // the user's folders: no test reads the real ones
};

void TestPartsWindow::initTestCase() {
  QVERIFY(home_.isValid());
  // Both folders are redirected before Form1 exists, so a lookup of the user's data or settings
  // made while it is built already lands in home_.
  qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
  Form1 = new TForm1;
}

void TestPartsWindow::cleanupTestCase() {
  // Deletes whichever main window is current: the test of the whole operation replaces the one
  // made in initTestCase.
  delete Form1;
}

void TestPartsWindow::init() {
  dir_ = new QTemporaryDir;
  QVERIFY(dir_->isValid());
  file_ = dir_->filePath(QStringLiteral("parts.sqlite")).toStdString();
  // This connection closes at the end of init, so the test's window starts with no other program
  // on the file.
  auto library = Other("planner");
  // The search rows and the expected order rest on these four: Cyrillic and Latin in both cases, a
  // name with Ё, two parts on one machine, and one part with neither material nor machine.
  // Changing a text here can change what several rows should find.
  for (const storage::Part& p :
       {Part("ШЕСТ-40.01", "Шестерня ведущая", "Сталь 40Х", "5К324"),
        Part("GEAR-7", "Pinion GEAR", "steel 18CrNiMo7-6", "Pfauter P 400"),
        Part("Вал-3", "Вал-шестерня", "сталь 20ХН3А", "5К324"), Part("Ёж-1", "ЁЛКА", "", "")}) {
    // The elements of the braced list are const, so a copy takes the piece time. One part alone
    // has it, which the column test then reads as 6.3590.
    storage::Part part = p;
    if (part.designation == "ШЕСТ-40.01") part.pieceTime = 6.359;
    library->SavePart(part);
  }
}

void TestPartsWindow::cleanup() {
  // Runs when the test's windows and connections, being locals, are already closed; deleting the
  // object removes the folder with the files in it.
  delete dir_;
  dir_ = nullptr;
}

std::unique_ptr<storage::Library> TestPartsWindow::Other(const std::string& user) {
  storage::OpenOptions options;
  // Lets init make the file that is not there yet; on an existing file the same call just opens
  // it.
  options.create = true;
  options.user = user;
  return storage::Library::Open(storage::ParseLocation(file_), options);
}

std::unique_ptr<PartsWindow> TestPartsWindow::NewWindow() {
  // The window has no parent, so the returned pointer is its one owner, and it has to go before
  // Form1, to which it keeps a reference. The language is fixed because the tests compare Russian
  // texts.
  return std::make_unique<PartsWindow>(*Form1, storage::ParseLocation(file_), nullptr,
                                       presentation::Language::Russian);
}

void TestPartsWindow::listsThePartsWithTheirColumns() {
  auto window = NewWindow();
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  // By the bytes of UTF-8: G is 47, Ё is D0 81, В is D0 92 and Ш is D0 A8, so Ё comes before В
  // here, unlike in the alphabet.
  QCOMPARE(Shown(*window), (QStringList{"GEAR-7", "Ёж-1", "Вал-3", "ШЕСТ-40.01"}));  // byte order
  QCOMPARE(window->lblShown->text(), QStringLiteral("Показано 4 из 4"));
  const int row = window->Model->ShownRowOf("ШЕСТ-40.01");
  const auto cell = [&](int column) { return window->Model->index(row, column).data().toString(); };
  QCOMPARE(cell(PartListModel::colName), QStringLiteral("Шестерня ведущая"));
  QCOMPARE(cell(PartListModel::colMachine), QStringLiteral("5К324"));
  // The table shows a word in the window's language for the stored key: helical becomes the
  // Russian name of the gear type, whereas the helix and the variant below appear as stored.
  QCOMPARE(cell(PartListModel::colGear), QStringLiteral("Косозубое колесо"));
  QCOMPARE(cell(PartListModel::colHelix), QStringLiteral("15°30'"));
  QCOMPARE(cell(PartListModel::colVariant), QStringLiteral("4"));
  // The number 6.359 set in init is shown with four decimals.
  QCOMPARE(cell(PartListModel::colPieceTime), QStringLiteral("6.3590"));
  // The moment of the save is not known beforehand, so the check goes no further than the first
  // two digits of the year.
  QVERIFY(cell(PartListModel::colChanged).startsWith(QStringLiteral("20")));
  QCOMPARE(window->Model->headerData(PartListModel::colPieceTime, Qt::Horizontal, Qt::DisplayRole)
               .toString(),
           QStringLiteral("Tшт-к, мин"));
}

void TestPartsWindow::searchFoldsCyrillicAndLatinCase_data() {
  // Each entry is the whole text of the field after that step, not one added letter; the rows
  // expected are those left after the last entry.
  QTest::addColumn<QStringList>("typed");  // one keystroke after another
  QTest::addColumn<QStringList>("shown");
  // Folded, the last text is шес. It is found in the designation ШЕСТ-40.01 and in the name
  // Вал-шестерня, so capitals have to match small letters in both directions.
  QTest::newRow("Cyrillic capitals find small letters")
      << QStringList{"ш", "шЕ", "шЕс"} << QStringList{"Вал-3", "ШЕСТ-40.01"};
  QTest::newRow("Latin, any case") << QStringList{"gear"} << QStringList{"GEAR-7"};
  QTest::newRow("Ё and ё") << QStringList{"ёлк"} << QStringList{"Ёж-1"};
  QTest::newRow("material") << QStringList{"40х"} << QStringList{"ШЕСТ-40.01"};
  QTest::newRow("machine") << QStringList{"5к3"} << QStringList{"Вал-3", "ШЕСТ-40.01"};
  // Cyrillic ст occurs in the materials of both parts, Сталь 40Х and сталь 20ХН3А, but not in the
  // Latin word steel of GEAR-7.
  QTest::newRow("narrowed, then widened again")
      << QStringList{"с", "ст", "ста", "ст"} << QStringList{"Вал-3", "ШЕСТ-40.01"};
  // The name Шестерня ведущая ends and the material Сталь 40Х begins with these letters, so fields
  // joined without a separator would wrongly give a match.
  QTest::newRow("not across two fields") << QStringList{"ведущаясталь"} << QStringList{};
  QTest::newRow("cleared") << QStringList{"zz", ""}
                           << QStringList{"GEAR-7", "Вал-3", "Ёж-1", "ШЕСТ-40.01"};
}

void TestPartsWindow::searchFoldsCyrillicAndLatinCase() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, shown);
  auto window = NewWindow();
  // Each setText that changes the text sends textChanged, so the filter runs at each step as it
  // would for a typing user.
  for (const QString& text : typed) window->edtSearch->setText(text);
  // Both lists are sorted since this test asks which parts are found; their order is checked by
  // the test of the columns.
  QStringList sorted = Shown(*window), expected = shown;
  sorted.sort();
  expected.sort();
  QCOMPARE(sorted, expected);
  // The first number follows the search and the second stays the size of the library: two parts
  // found read as 2 из 4, and none found as 0 из 4.
  QCOMPARE(window->lblShown->text(), QStringLiteral("Показано %1 из 4").arg(shown.size()));
}

void TestPartsWindow::openFillsTheMainWindowAndTheAllVariantsWindow() {
  auto window = NewWindow();
  Choose(*window, QStringLiteral("ШЕСТ-40.01"));
  window->OpenClick();
  // The stored key helical selects entry 1 of the gear list.
  QCOMPARE(Form1->ComboBox1->currentIndex(), 1);
  QCOMPARE(Form1->edt2->text(), QStringLiteral("40"));
  QCOMPARE(Form1->edt3->text(), QStringLiteral("15°30'"));
  QCOMPARE(Form1->edt4->text(), QStringLiteral("3"));
  QCOMPARE(Form1->edt6->text(), QStringLiteral("-1,50"));
  QCOMPARE(Form1->cbKZ->currentText(), QStringLiteral("4"));
  QCOMPARE(window->edtMaterial->text(), QStringLiteral("Сталь 40Х"));
  // The all-variants window made afterwards takes the operation; a field it has not is kept
  // for the next save.
  Form1->edt3->setText(QStringLiteral("15"));  // the window needs inputs that convert
  // With 15°30' and -1,50 still in the fields the all-variants window would not have inputs it can
  // convert.
  Form1->edt6->setText(QStringLiteral("-1.5"));
  // The window is made after the part was opened, so the operation has to be held by the main
  // window in between and handed over here.
  Form1->AllVariantsClick();
  auto* variants = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(variants);
  QCOMPARE(variants->Time->edtFaceWidth->text(), QStringLiteral("30"));
  QCOMPARE(variants->Time->edtOverrun->text(), QStringLiteral("5"));
  QVERIFY(variants->Time->rbCuttingSpeed->isChecked());
  QCOMPARE(variants->Time->edtCuttingSpeed->text(), QStringLiteral("60"));
  QCOMPARE(variants->Time->edtHobDiameter->text(), QStringLiteral("80"));
  variants->Time->edtFaceWidth->setText(QStringLiteral("32"));
  // What the tab shows wins over what the part brought: face_width is the 32 just typed and not
  // the stored 30, while handling_time, not touched here, is still 0.8.
  const OperationTexts operation = Form1->PartOperation();
  QCOMPARE(operation.at("face_width"), std::string("32"));
  QCOMPARE(operation.at("handling_time"), std::string("0.8"));
  // The part's roughing_overrun read, given back under the batch's column alone.
  QCOMPARE(operation.at("overrun"), std::string("5"));
  QVERIFY(!operation.count("roughing_overrun"));
  // Form1 outlives this test, so the window opened from it is closed here.
  variants->close();
}

void TestPartsWindow::savesSavesACopyDeletesAndRestores() {
  auto window = NewWindow();
  Choose(*window, QStringLiteral("GEAR-7"));
  window->OpenClick();
  Form1->edt2->setText(QStringLiteral("41"));
  // Opening the part put 15°30' and -1,50 back; these two are typed in a form that converts, so
  // that the piece time checked below can be worked out.
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt6->setText(QStringLiteral("-1.5"));
  window->edtName->setText(QStringLiteral("Pinion, 41 teeth"));
  window->SaveClick();
  // Reads through a connection of its own, so the checks see the file and not the window's memory
  // of the part.
  auto other = Other();
  storage::Part saved = *other->FindPart("GEAR-7");
  QCOMPARE(saved.inputs.at("teeth"), std::string("41"));
  QCOMPARE(saved.name, std::string("Pinion, 41 teeth"));
  QCOMPARE(saved.inputs.at("handling_time"), std::string("0.8"));  // kept from the part
  QVERIFY(!saved.inputs.count("designation"));  // the sheet's fields are not inputs
  // The save in init made version 1 and this one makes version 2.
  QCOMPARE(saved.stamp.version, int64_t(2));
  QVERIFY(saved.pieceTime && *saved.pieceTime > 0);  // Tpc of the operation, for the list
  // Written under the batch's columns, though the part was saved under the operation's names.
  QCOMPARE(saved.inputs.at("overrun"), std::string("5"));
  QCOMPARE(saved.inputs.at("cutting_speed"), std::string("60"));
  QVERIFY(!saved.inputs.count("roughing_overrun") && !saved.inputs.count("roughing_cutting_speed"));

  {
    // The probe is in place before the click, because SaveCopyClick does not return until its
    // dialog is answered. The block ends the probe's life with the step, so the count of windows
    // seen belongs to this click alone.
    ModalProbe probe(Dismissal::ClickOk, Answer(QStringLiteral("OK"), QStringLiteral("GEAR-8")));
    window->SaveCopyClick();
    QCOMPARE(probe.seen.size(), 1);
  }
  QCOMPARE(other->FindPart("GEAR-8")->inputs.at("teeth"), std::string("41"));
  QCOMPARE(other->FindPart("GEAR-7")->stamp.version, int64_t(2));  // the original untouched
  // The copy becomes the current part, so a further save would go to GEAR-8.
  QCOMPARE(window->CurrentPart()->designation, std::string("GEAR-8"));

  // Deleting asks first; refused, nothing goes.
  Choose(*window, QStringLiteral("GEAR-7"));
  {
    ModalProbe probe(Dismissal::ClickOk, Answer(QStringLiteral("Отмена")));
    // Deleting goes by the row chosen in the table, not by the current part, which is GEAR-8 by
    // now.
    window->DeleteClick();
    QCOMPARE(probe.seen.size(), 1);
    QVERIFY(probe.seen[0].text.contains(QStringLiteral("«GEAR-7»")));
    // With the refusing button as default, a hasty Enter deletes nothing.
    QCOMPARE(probe.seen[0].defaultButton, QStringLiteral("Отмена"));
  }
  QVERIFY(other->FindPart("GEAR-7"));
  QVERIFY(!window->btnRestore->isEnabled());
  {
    ModalProbe probe(Dismissal::ClickOk, Answer(QStringLiteral("Удалить")));
    // The refused attempt left the row chosen, so the same part is asked about again without a new
    // Choose.
    window->DeleteClick();
  }
  QVERIFY(!other->FindPart("GEAR-7"));
  QVERIFY(!Shown(*window).contains(QStringLiteral("GEAR-7")));
  QVERIFY(window->btnRestore->isEnabled());
  QCOMPARE(window->btnRestore->menu()->actions().size(), 1);
  // The action is triggered directly, since opening the menu would start a loop of its own that
  // waits for the user.
  window->btnRestore->menu()->actions().front()->trigger();
  const std::optional<storage::Part> back = other->FindPart("GEAR-7");
  QVERIFY(back);
  // The name and the inputs are compared with the part as last saved, 41 teeth, not as init made
  // it. The version after a restore is not checked.
  QCOMPARE(back->name, saved.name);
  QCOMPARE(back->inputs, saved.inputs);
  QVERIFY(Shown(*window).contains(QStringLiteral("GEAR-7")));
  // The one deleted part is back, so there is nothing left to offer.
  QVERIFY(!window->btnRestore->isEnabled());
}

void TestPartsWindow::aConflictSaysWhoAndWhenAndOffersReloadOrCopy() {
  auto window = NewWindow();
  Choose(*window, QStringLiteral("Вал-3"));
  // From here the window holds version 1 of the part, the version its save will check.
  window->OpenClick();
  // Another planner saves the same part meanwhile.
  auto other = Other("petrov");
  storage::Part theirs = *other->FindPart("Вал-3");
  theirs.inputs["teeth"] = "55";
  // The stamp of the returned part is needed twice: its time is looked for in the message, and its
  // version lets the second save below pass the library's check.
  theirs = other->SavePart(theirs);

  Form1->edt2->setText(QStringLiteral("33"));
  {
    ModalProbe probe(Dismissal::ClickOk, Answer(QStringLiteral("Загрузить заново")));
    // The window still has version 1 while the file has version 2, so nothing is written and the
    // question appears.
    window->SaveClick();
    QCOMPARE(probe.seen.size(), 1);
    const QString text = probe.seen[0].text;
    QVERIFY2(text.contains(QStringLiteral("«Вал-3» изменил petrov (") +
                           QString::fromStdString(theirs.stamp.changedAt) + QLatin1Char(')')),
             qPrintable(text));
    QCOMPARE(probe.seen[0].buttons, (QStringList{"Загрузить заново", "Сохранить копию", "Отмена"}));
  }
  // Reloading gives up the 33 typed here, and the window now holds version 2.
  QCOMPARE(Form1->edt2->text(), QStringLiteral("55"));  // theirs, reloaded
  QCOMPARE(other->FindPart("Вал-3")->inputs.at("teeth"), std::string("55"));

  // Once more, kept as a copy: theirs stays.
  theirs.inputs["teeth"] = "56";
  // Makes version 3, so the window's save, still based on version 2, meets a conflict once more.
  theirs = other->SavePart(theirs);
  Form1->edt2->setText(QStringLiteral("34"));
  {
    // One handler serves both windows and tells them apart by type: the question is a QMessageBox,
    // the dialog for the designation is not.
    ModalProbe probe(Dismissal::ClickOk, [](QWidget* modal) {
      // The question, then the copy's designation.
      if (qobject_cast<QMessageBox*>(modal))
        Answer(QStringLiteral("Сохранить копию"))(modal);
      else
        Answer(QStringLiteral("OK"), QStringLiteral("Вал-3/мой"))(modal);
    });
    window->SaveClick();
    QCOMPARE(probe.seen.size(), 2);
  }
  // The 34 typed here went to the copy alone, under the new designation.
  QCOMPARE(other->FindPart("Вал-3")->inputs.at("teeth"), std::string("56"));
  QCOMPARE(other->FindPart("Вал-3/мой")->inputs.at("teeth"), std::string("34"));
}

void TestPartsWindow::saysWhatIsWrongWithTheLibrary_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("said");    // a part of what the window says
  QTest::addColumn<bool>("unchanged");  // the file byte for byte as before
  // Where unchanged is false another check stands in its place: locked looks that NEW-1 was not
  // stored, missing that no file appeared, and create that NEW-1 was stored in the new file.
  QTest::newRow("locked") << "locked"
                          << "дольше 5 с занимает другая программа" << false;
  QTest::newRow("corrupt") << "corrupt"
                           << "не библиотека деталей или повреждён" << true;
  QTest::newRow("newer") << "newer"
                         << "записала более новая версия программы" << true;
  QTest::newRow("missing, not made") << "missing"
                                     << "Файла библиотеки" << false;
  QTest::newRow("missing, made") << "create"
                                 << "Создать его?" << false;
}

void TestPartsWindow::saysWhatIsWrongWithTheLibrary() {
  QFETCH(QString, fault);
  QFETCH(QString, said);
  QFETCH(bool, unchanged);
  const std::string path = dir_->filePath(QStringLiteral("chosen.sqlite")).toStdString();
  sqlite3* holder = nullptr;
  // Bytes that do not begin with SQLite's header, so the file exists but cannot be read as a
  // database.
  if (fault == "corrupt") std::ofstream(path, std::ios::binary) << std::string(8192, 'x');
  if (fault == "newer" || fault == "locked") {
    // Other opens file_, so it is pointed at the chosen file first. The connection of the next
    // line is a temporary and is closed before the file is opened again below.
    file_ = path;
    Other()->SavePart(Part("X-1", "x", "", ""));
    if (fault == "newer") {
      QCOMPARE(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
      // The version is raised past the one the program has just written itself, so the program
      // takes the file for a newer one's.
      sqlite3_exec(holder, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
      holder = nullptr;
    }
  }
  std::ifstream in(path, std::ios::binary);
  // For a file that does not exist the stream is not open and this is empty. The extra parentheses
  // keep the line from being read as the declaration of a function.
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (fault == "locked") {
    QCOMPARE(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Takes the write lock at once, without changing anything, and keeps it until the ROLLBACK
    // below, so the window's wait for its turn runs out. This row therefore takes seconds.
    QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }

  // Made before the window, whose constructor already opens the library and may ask or report a
  // fault. Three rows pass an empty function and leave their messages to the probe's own way of
  // closing them.
  ModalProbe probe(Dismissal::ClickOk, fault == "create" ? Answer(QStringLiteral("Создать"))
                                       : fault == "missing" ? Answer(QStringLiteral("Отмена"))
                                                            : std::function<void(QWidget*)>());
  PartsWindow window(*Form1, storage::ParseLocation(path), nullptr,
                     presentation::Language::Russian);
  window.edtDesignation->setText(QStringLiteral("NEW-1"));
  // The save is tried after the fault too, since the window stays open and its commands can still
  // be called.
  window.SaveClick();  // never written over
  // Set in the locked row alone, as the newer row cleared it. The lock has to go before the checks
  // below open the library again.
  if (holder) {
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
  }
  QStringList texts;
  for (const ModalSeen& seen : probe.seen) texts << seen.text;
  QVERIFY2(texts.join('\n').contains(said), qPrintable(texts.join('\n')));
  // A percent sign left in a message would be a placeholder such as %1 that got no value.
  for (const QString& text : texts) QVERIFY2(!text.contains(QStringLiteral("%")), qPrintable(text));
  std::ifstream after(path, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
  if (unchanged) QVERIFY(now == before);
  const bool made = fault == "create";
  if (fault == "missing") QVERIFY(!QFile::exists(QString::fromStdString(path)));
  if (made) {
    // The check has to open the chosen file, not the library made by init.
    file_ = path;
    QVERIFY(Other()->FindPart("NEW-1"));  // made on the offer, then saved
  }
  if (fault == "locked") {
    file_ = path;
    // Giving up on the lock must also mean that the part was not stored later.
    QVERIFY(!Other()->FindPart("NEW-1"));
  }
}

namespace {

using F = calc::TOperationField;

// The sheet's signers as the sheet shows them, or typed there first.
std::array<SheetSigner, 3> SheetSigners(AllVariantsForm* form,
                                        const std::array<SheetSigner, 3>* typed = nullptr) {
  // Filled by the handler while the sheet is open. SheetClick returns after the sheet is closed,
  // so the array is complete by the time it is returned.
  std::array<SheetSigner, 3> shown;
  ModalProbe probe(Dismissal::Escape, [&](QWidget* modal) {
    auto* sheet = qobject_cast<SetupSheetForm*>(modal);
    QVERIFY(sheet);
    // Read before anything is typed, so the caller gets what the sheet showed on opening, even
    // when typed replaces it.
    shown = sheet->Signers();
    if (typed)
      for (size_t i = 0; i < shown.size(); ++i) {
        // Closing the sheet with Escape does not lose these texts: the test below finds them in
        // the saved part.
        sheet->edtSignerName[i]->setText((*typed)[i].Name);
        sheet->edtSignerDate[i]->setText((*typed)[i].Date);
      }
  });
  form->SheetClick();
  return shown;
}

}  // namespace

// Every field of the operation, its switches, the currency, the hob, the machine, the blank's
// diameter and the sheet's signatures are saved with the part under the keys hobcalc-cli reads,
// with Tpc as the tab works it out, and come back byte for byte in fresh windows; saved again
// unchanged, the part is the same.
void TestPartsWindow::aPartKeepsTheWholeOperationAndTheSignatures() {
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-1.5"));
  // Found by its text, because the position of an entry in the list need not equal the variant's
  // number.
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("1")));
  Form1->AllVariantsClick();
  auto* variants = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(variants);
  TimeTab* tab = variants->Time;
  // As typed: trailing zeros, the roughing cut's own variant and S, a finishing cut on n₀.
  const std::pair<F, const char*> typed[] = {{F::FaceWidth, "30.0"},
                                             {F::Starts, "1"},
                                             {F::HobDiameter, "80.00"},
                                             {F::Blanks, "2"},
                                             {F::Spacer, "5"},
                                             {F::RoughingVariant, "4"},
                                             {F::RoughingFeed, "-1.50"},
                                             {F::RoughingOverrun, "5"},
                                             {F::RoughingCuttingSpeed, "60"},
                                             {F::RoughingApproach, "20"},
                                             {F::RoughingReturn, "21"},
                                             {F::FinishingVariant, "1"},
                                             {F::FinishingFeed, "-1"},
                                             {F::FinishingOverrun, "3"},
                                             {F::FinishingHobSpeed, "300"},
                                             {F::FinishingApproach, "22"},
                                             {F::FinishingReturn, "23"},
                                             {F::PlungeDepth, "6.75"},
                                             {F::RadialFeed, "0.5"},
                                             {F::RapidRate, "2000"},
                                             {F::HandlingTime, "0.5"},
                                             {F::ServicingAllowance, "4"},
                                             {F::RestAllowance, "4.5"},
                                             {F::SetupTime, "30"},
                                             {F::BatchSize, "100"},
                                             {F::Gashes, "12"},
                                             {F::ShiftLength, "100"},
                                             {F::AxialPitch, "7.86"},
                                             {F::ToolLife, "4"},
                                             {F::Sharpenings, "15"},
                                             {F::HobPrice, "60000"},
                                             {F::SharpeningCost, "3000"},
                                             {F::MachineRate, "1800"}};
  // Each cut has two speed fields and a switch that says which one counts. Here roughing goes by
  // cutting speed and finishing by the hob's speed, so both kinds of switch are seen in the saved
  // keys.
  tab->rbCuttingSpeed->setChecked(true);
  tab->grpFinishing->setChecked(true);
  tab->rbFinishingHobSpeed->setChecked(true);
  for (const auto& [field, text] : typed) tab->Field(field)->setText(QString::fromUtf8(text));
  tab->edtHobSpeed->setText(QStringLiteral("999"));  // not the speed the switch chooses
  tab->edtCurrency->setText(QStringLiteral("€"));
  // The quotes, the semicolon and the letters outside Latin would show any loss in storing or
  // splitting the text.
  tab->edtHobDesignation->setText(QStringLiteral("2510-4187 «А»; \"x\""));
  tab->edtMachine->setText(QStringLiteral("5К324"));
  tab->edtBlankDiameter->setText(QStringLiteral("126.50"));
  // In the order of the sheet: prepared, checked, approved. The dates have two different forms,
  // and one is missing, so they must be kept as text and an empty one must stay empty.
  const std::array<SheetSigner, 3> signers = {
      {{"Иванов И. И.", "01.03.2026"}, {"Petrov; \"P.\"", "2026-03-02"}, {"Сидоров", ""}}};
  SheetSigners(variants, &signers);
  // The operation has to be worked out before its result is read on the next line; the value is
  // copied, as the form does not last to the end of the test.
  QVERIFY(tab->Recalculate());
  const double tpc = *tab->Operation()->PieceSetupTime;

  auto window = NewWindow();
  window->edtDesignation->setText(QStringLiteral("OP-1"));
  // No part was opened in this window, so the designation typed above makes a new one.
  window->SaveClick();
  const storage::Part saved = *Other()->FindPart("OP-1");
  // The main window's cut and the roughing cut have separate keys: feed is -1.5 from the main
  // window, roughing_feed is -1.50 from the tab with its zero kept. Overrun and cutting speed of
  // roughing go under the short keys.
  const std::map<std::string, std::string> keys = {{"variant", "1"},
                                                   {"feed", "-1.5"},
                                                   {"roughing_variant", "4"},
                                                   {"roughing_feed", "-1.50"},
                                                   {"overrun", "5"},
                                                   {"cutting_speed", "60"},
                                                   {"roughing_speed_source", "cutting_speed"},
                                                   {"finishing", "yes"},
                                                   {"finishing_hob_speed", "300"},
                                                   {"finishing_speed_source", "hob_speed"},
                                                   {"currency", "€"},
                                                   {"hob_designation", "2510-4187 «А»; \"x\""}};
  for (const auto& [key, value] : keys) QCOMPARE(saved.inputs.at(key), value);
  // Two kinds of keys must be missing: names the value is not stored under, or speeds the switches
  // did not choose, such as the 999 in hob_speed; and the machine, blank diameter and signer,
  // which have places of their own in the record.
  for (const char* absent :
       {"roughing_overrun", "roughing_cutting_speed", "hob_speed", "finishing_cutting_speed",
        "machine", "blank_diameter", "prepared_by", "designation"})
    QVERIFY2(!saved.inputs.count(absent), absent);
  QCOMPARE(saved.machine, std::string("5К324"));
  QCOMPARE(window->edtMachine->text(), QStringLiteral("5К324"));  // the tab's, shown here
  QCOMPARE(saved.blankDiameter, std::string("126.50"));
  QCOMPARE(saved.signature.preparedBy, std::string("Иванов И. И."));
  QCOMPARE(saved.signature.checkedBy, std::string("Petrov; \"P.\""));
  QCOMPARE(saved.signature.checkedOn, std::string("2026-03-02"));
  QCOMPARE(saved.signature.approvedOn, std::string());
  QVERIFY(saved.pieceTime);
  // QCOMPARE compares two doubles with a small tolerance, not bit by bit.
  QCOMPARE(*saved.pieceTime, tpc);

  // Fresh windows.
  window.reset();
  delete Form1;
  Form1 = new TForm1;
  auto fresh = NewWindow();
  Choose(*fresh, QStringLiteral("OP-1"));
  fresh->OpenClick();
  // Opened after the part, so its fields show what the new main window kept from it.
  Form1->AllVariantsClick();
  auto* again = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  QVERIFY(again);
  TimeTab* back = again->Time;
  for (const auto& [field, text] : typed)
    QCOMPARE(back->Field(field)->text(), QString::fromUtf8(text));
  // The 999 was not saved, so the field comes back empty.
  QCOMPARE(back->edtHobSpeed->text(), QString());
  QVERIFY(back->rbCuttingSpeed->isChecked() && back->rbFinishingHobSpeed->isChecked());
  QVERIFY(back->grpFinishing->isChecked());
  QCOMPARE(back->edtCurrency->text(), QStringLiteral("€"));
  QCOMPARE(back->edtHobDesignation->text(), QStringLiteral("2510-4187 «А»; \"x\""));
  QCOMPARE(back->edtMachine->text(), QStringLiteral("5К324"));
  QCOMPARE(back->edtBlankDiameter->text(), QStringLiteral("126.50"));
  // Without a second argument the sheet is just read and closed, so these are the signatures that
  // came with the part.
  const std::array<SheetSigner, 3> shown = SheetSigners(again);
  for (size_t i = 0; i < shown.size(); ++i) {
    QCOMPARE(shown[i].Name, signers[i].Name);
    QCOMPARE(shown[i].Date, signers[i].Date);
  }
  QVERIFY(back->Recalculate());
  QCOMPARE(*back->Operation()->PieceSetupTime, tpc);

  fresh->SaveClick();
  const storage::Part resaved = *Other()->FindPart("OP-1");
  // Opening and saving must not change a single input; the version still goes up by one, since a
  // save counts even when nothing differs.
  QCOMPARE(resaved.inputs, saved.inputs);
  QCOMPARE(resaved.blankDiameter, saved.blankDiameter);
  QCOMPARE(resaved.signature.checkedBy, saved.signature.checkedBy);
  QCOMPARE(resaved.stamp.version, saved.stamp.version + 1);
}

// The editor saves a hob and a machine as typed, never over someone else's change (theirs is
// shown), and keeps a machine that parts name; the operation's tab lists them from the library
// and a choice fills its fields.
void TestPartsWindow::hobsAndMachinesAreEditedAndChosenInTheTab() {
  auto window = NewWindow();
  // Works on the library that the window owns, so the window has to outlive it; declared later,
  // the editor is destroyed first.
  EquipmentWindow editor(*window->Library(), nullptr, presentation::Language::Russian);
  // The first text is the key and the others follow the order of the page's fields, so text i goes
  // to field i - 1: the price, text 9 here, is Fields[8] below.
  const QStringList hob = {"2510-4187", "80", "1",  "правая", "100", "12",
                           "7,86",      "4",  "15", "60000",  "3000"};
  const QStringList machine = {"5К324", "8",   "500", "350",
                               "45",    "50",  "400", "50 63 80 100 125 160 200 250 315 400",
                               "",      "2000"};
  for (const auto& [page, texts] :
       {std::pair{&editor.Hobs, hob}, std::pair{&editor.Machines, machine}}) {
    page->Key->setEditText(texts[0]);
    for (int i = 1; i < texts.size(); ++i) page->Fields[size_t(i - 1)]->setText(texts[i]);
  }
  // The argument chooses the page: true saves the hob, false the machine.
  editor.SaveClick(true);
  editor.SaveClick(false);
  auto other = Other("petrov");
  QCOMPARE(other->Hobs().size(), size_t(1));
  const storage::Hob stored = other->Hobs()[0];
  QCOMPARE(stored.hand, std::string("правая"));
  QCOMPARE(stored.axialPitch, std::string("7,86"));
  QCOMPARE(other->Machines()[0].name, std::string("5К324"));  // made by a part, now filled in
  QCOMPARE(other->Machines()[0].speedSteps, machine[7].toStdString());
  // The hob just saved is listed once, under the key typed for it.
  QCOMPARE(editor.Hobs.Key->count(), 1);

  // Another planner changes the hob meanwhile: theirs is kept, and shown.
  storage::Hob theirs = stored;
  theirs.price = "61000";
  // The editor still holds the hob as it saved it itself, so its next save is one version behind.
  other->SaveHob(theirs);
  QLineEdit* price = editor.Hobs.Fields[8];
  price->setText(QStringLiteral("59000"));
  {
    ModalProbe probe(Dismissal::ClickOk);
    editor.SaveClick(true);
    QCOMPARE(probe.seen.size(), 1);
    QVERIFY2(probe.seen[0].text.startsWith(QStringLiteral("Фрезу «2510-4187» изменил petrov")),
             qPrintable(probe.seen[0].text));
  }
  QCOMPARE(other->Hobs()[0].price, std::string("61000"));
  // The 59000 typed here is replaced by the other planner's price, which is why it is typed again
  // before the second save.
  QCOMPARE(price->text(), QStringLiteral("61000"));
  price->setText(QStringLiteral("59000"));
  editor.SaveClick(true);  // now over the version shown
  QCOMPARE(other->Hobs()[0].price, std::string("59000"));

  // A machine that a part names stays.
  storage::Part part = Part("M-1", "", "", "5К324");
  // From now on a part in the library names the machine, which is what the deletion below must
  // respect.
  other->SavePart(part);
  editor.Machines.Key->setEditText(QStringLiteral("5К324"));
  {
    // Two windows come up: the question, which this handler confirms, and then the refusal, which
    // it leaves to the probe to close.
    ModalProbe probe(Dismissal::ClickOk, [](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box && box->text().startsWith(QStringLiteral("Удалить")))
        Answer(QStringLiteral("Удалить"))(modal);
    });
    editor.DeleteClick(false);
    QCOMPARE(probe.seen.size(), 2);
    QVERIFY2(probe.seen[1].text.contains(QStringLiteral("указан в деталях")),
             qPrintable(probe.seen[1].text));
  }
  // Kept in a variable so that begin() and end() belong to the same list.
  const std::vector<storage::Machine> machines = other->Machines();
  QVERIFY(std::any_of(machines.begin(), machines.end(),
                      [](const storage::Machine& m) { return m.name == "5К324"; }));

  // The tab lists them from the library, and a choice fills the fields.
  TimeTab tab(calc::gtHelical, {40, 15, 3, -1.5, 1}, '.');
  const storage::Location location = storage::ParseLocation(file_);
  // The source keeps its own copy of the location and reads the library when the tab asks for it,
  // not through the editor's connection.
  tab.SetEquipmentSource(
      [location] { return LoadEquipment(location, presentation::Language::Russian); });
  tab.LoadEquipment();
  QCOMPARE(tab.cbHob->count(), 1);
  QCOMPARE(tab.cbMachine->itemText(0), QStringLiteral("5К324"));
  tab.cbHob->setCurrentIndex(0);
  // Qt sends activated when the user makes a choice but not for setCurrentIndex, so the test sends
  // it itself to have the fields filled.
  emit tab.cbHob->activated(0);
  tab.cbMachine->setCurrentIndex(0);
  emit tab.cbMachine->activated(0);
  QCOMPARE(tab.Field(F::HobPrice)->text(), QStringLiteral("59000"));
  // The text comes over as stored, with its comma, though this tab was made with a point.
  QCOMPARE(tab.Field(F::AxialPitch)->text(), QStringLiteral("7,86"));
  QCOMPARE(tab.Field(F::ShiftLength)->text(), QStringLiteral("100"));
  QCOMPARE(tab.Field(F::RapidRate)->text(), QStringLiteral("2000"));

  // A library that cannot be read says so, in the result.
  const std::string corrupt = dir_->filePath(QStringLiteral("x.sqlite")).toStdString();
  // The stream is a temporary, closed at the end of this statement, so the bytes are on file
  // before the library is read.
  std::ofstream(corrupt, std::ios::binary) << std::string(8192, 'x');
  const presentation::EquipmentChoices none =
      LoadEquipment(storage::ParseLocation(corrupt), presentation::Language::Russian);
  QVERIFY(none.hobs.empty());
  QVERIFY2(QString::fromStdString(none.fault).contains(QStringLiteral("повреждён")),
           none.fault.c_str());
}

int main(int argc, char** argv) {
  // The application object comes first, because the tests create widgets, and the program's own
  // class is used in place of the plain one that Qt's ready-made test main would create.
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  TestPartsWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_partswindow.moc"
