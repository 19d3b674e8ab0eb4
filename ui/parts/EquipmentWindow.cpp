/*
 * A dialog edits the hob and machine records of a storage::Library on two tabs of the same build,
 * with a bool choosing the kind throughout. Reload copies the library's records into hobs_ and
 * machines_ and fills each tab's key box in the same order, so a row number in the box is also an
 * index into the vector. Choosing a row runs Show, which spreads the record over the fields; Save
 * and Delete read the fields back through Typed and look the typed key up in the loaded copy. That
 * copy also supplies the stamp that goes with a save, so it has to be renewed after each change to
 * the library.
 */
#include "ui/parts/EquipmentWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "presentation/parts_texts.h"
#include "presentation/words.h"
#include "ui/windows/Application.h"

namespace {

using presentation::PartsTextId;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The fields of a record after its key, in the record's order, with their captions and hints.
struct FieldSpec {
  PartsTextId Label;
  PartsTextId Hint;  // Count for none
};
using HobMember = std::string storage::Hob::*;
using MachineMember = std::string storage::Machine::*;

// The key comes first, and each later entry belongs to the field one place lower: hand is entry 3
// and is edited in Fields[2]. Entries pair by position with kHobFields, so a change to one list
// needs the same change in the other. A list shorter than its declared size still compiles and
// leaves null member pointers at the end.
constexpr std::array<HobMember, 11> kHobMembers = {
    &storage::Hob::designation, &storage::Hob::outsideDiameter, &storage::Hob::starts,
    &storage::Hob::hand,        &storage::Hob::usableLength,    &storage::Hob::gashes,
    &storage::Hob::axialPitch,  &storage::Hob::toolLife,        &storage::Hob::sharpenings,
    &storage::Hob::price,       &storage::Hob::sharpeningCost};
constexpr std::array<FieldSpec, 11> kHobFields = {{
    {PartsTextId::HobDesignationLabel, PartsTextId::Count},
    {PartsTextId::HobOutsideDiameterLabel, PartsTextId::Count},
    {PartsTextId::HobStartsLabel, PartsTextId::Count},
    {PartsTextId::HobHandLabel, PartsTextId::HobHandHint},
    {PartsTextId::HobUsableLengthLabel, PartsTextId::Count},
    {PartsTextId::HobGashesLabel, PartsTextId::Count},
    {PartsTextId::HobAxialPitchLabel, PartsTextId::Count},
    {PartsTextId::HobToolLifeLabel, PartsTextId::Count},
    {PartsTextId::HobSharpeningsLabel, PartsTextId::Count},
    {PartsTextId::HobPriceLabel, PartsTextId::Count},
    {PartsTextId::HobSharpeningCostLabel, PartsTextId::Count},
}};

// Paired by position with kMachineFields in the same way, with the name as key.
constexpr std::array<MachineMember, 10> kMachineMembers = {&storage::Machine::name,
                                                           &storage::Machine::largestModule,
                                                           &storage::Machine::largestBlankDiameter,
                                                           &storage::Machine::axialStroke,
                                                           &storage::Machine::helixSwivel,
                                                           &storage::Machine::hobSpeedMin,
                                                           &storage::Machine::hobSpeedMax,
                                                           &storage::Machine::speedSteps,
                                                           &storage::Machine::feedSteps,
                                                           &storage::Machine::rapidRate};
constexpr std::array<FieldSpec, 10> kMachineFields = {{
    {PartsTextId::MachineNameLabel, PartsTextId::Count},
    {PartsTextId::MachineLargestModuleLabel, PartsTextId::Count},
    {PartsTextId::MachineLargestBlankLabel, PartsTextId::Count},
    {PartsTextId::MachineAxialStrokeLabel, PartsTextId::Count},
    {PartsTextId::MachineHelixSwivelLabel, PartsTextId::Count},
    {PartsTextId::MachineHobSpeedMinLabel, PartsTextId::Count},
    {PartsTextId::MachineHobSpeedMaxLabel, PartsTextId::Count},
    {PartsTextId::MachineSpeedStepsLabel, PartsTextId::StepsHint},
    {PartsTextId::MachineFeedStepsLabel, PartsTextId::StepsHint},
    {PartsTextId::MachineRapidRateLabel, PartsTextId::Count},
}};

// Flattens a record into texts in the order of members, so that texts[0] is the key.
template <typename Record, size_t N>
std::vector<std::string> TextsOf(const Record& record,
                                 const std::array<std::string Record::*, N>& members) {
  std::vector<std::string> texts;
  for (const auto member : members) texts.push_back(record.*member);
  return texts;
}

// The reverse of TextsOf. It reads texts[0] to texts[N - 1] unchecked, so the caller must pass at
// least N texts. Members not in the list, such as stamp, keep what default construction gives
// them.
template <typename Record, size_t N>
Record RecordOf(const std::vector<std::string>& texts,
                const std::array<std::string Record::*, N>& members) {
  Record record;
  for (size_t i = 0; i < N; ++i) record.*members[i] = texts[i];
  return record;
}

}  // namespace

// Order matters here: MakePage adds its page to Tabs, so Tabs is made first, and Reload fills the
// key boxes of both pages, so it runs after both are made.
EquipmentWindow::EquipmentWindow(storage::Library& library, QWidget* parent,
                                 presentation::Language language)
    : QDialog(parent), library_(library), language_(language) {
  setWindowTitle(QString::fromUtf8(presentation::PartsText(PartsTextId::EquipmentTitle, language)));
  setSizeGripEnabled(true);
  Tabs = new QTabWidget(this);
  Hobs = MakePage(true);
  Machines = MakePage(false);
  lblStatus = new QLabel(this);
  // The status repeats the key the user typed; as plain text, a key such as <b>1</b> is shown
  // literally.
  lblStatus->setTextFormat(Qt::PlainText);
  btnClose = new QPushButton(
      QString::fromUtf8(presentation::PartsText(PartsTextId::CloseButton, language)), this);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text field
  // would then click one.
  btnClose->setAutoDefault(false);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblStatus, 1);
  bottom->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs, 1);
  layout->addLayout(bottom);
  Reload();
  resize(560, 480);
}

// Builds one tab and returns its widgets by value. The connections therefore capture only the hob
// flag and find the page again when they fire, never the local Page.
EquipmentWindow::Page EquipmentWindow::MakePage(bool hob) {
  const auto text = [this](PartsTextId id) {
    return QString::fromUtf8(presentation::PartsText(id, language_));
  };
  auto* widget = new QWidget(Tabs);
  auto* form = new QFormLayout;
  Page page;
  page.Key = new QComboBox(widget);
  page.Key->setEditable(true);
  // Enter on a new key must not add a row of its own, or the rows would no longer match the loaded
  // vector.
  page.Key->setInsertPolicy(QComboBox::NoInsert);
  page.Key->lineEdit()->setMaxLength(static_cast<int>(storage::kTextLimit));
  const FieldSpec* specs = hob ? kHobFields.data() : kMachineFields.data();
  const size_t count = hob ? kHobFields.size() : kMachineFields.size();
  for (size_t i = 0; i < count; ++i) {
    auto* label = new QLabel(text(specs[i].Label), widget);
    QWidget* field = page.Key;
    // Row 0 is the key box made above, so only later rows get a line edit: 11 hob specs give 10
    // entries in Fields.
    if (i > 0) {
      auto* edit = new QLineEdit(widget);
      edit->setMaxLength(static_cast<int>(storage::kTextLimit));
      if (specs[i].Hint == PartsTextId::HobHandHint)
        edit->setPlaceholderText(Q(presentation::PartsTextWith(
            specs[i].Hint, language_,
            {presentation::HandWord(1, language_), presentation::HandWord(-1, language_)})));
      else if (specs[i].Hint != PartsTextId::Count)
        edit->setPlaceholderText(text(specs[i].Hint));
      page.Fields.push_back(edit);
      field = edit;
    }
    label->setBuddy(field);
    form->addRow(label, field);
  }
  page.Save = new QPushButton(text(PartsTextId::SaveButton), widget);
  page.Delete = new QPushButton(text(PartsTextId::DeleteButton), widget);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {page.Save, page.Delete}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(widget);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addLayout(buttons);
  Tabs->addTab(widget, text(hob ? PartsTextId::HobsTab : PartsTextId::MachinesTab));
  // activated comes only from a choice by the user, so filling the box from code does not
  // overwrite the fields.
  connect(page.Key, &QComboBox::activated, this, [this, hob](int index) { Show(hob, index); });
  connect(page.Save, &QPushButton::clicked, this, [this, hob] { SaveClick(hob); });
  connect(page.Delete, &QPushButton::clicked, this, [this, hob] { DeleteClick(hob); });
  return page;
}

void EquipmentWindow::Reload() {
  // When a read throws, the vector it was meant for keeps its earlier records, and the boxes below
  // are filled from what is held.
  try {
    hobs_ = library_.Hobs();
    machines_ = library_.Machines();
  } catch (const storage::Error& error) {
    Fault(error, true);
  }
  for (const bool hob : {true, false}) {
    QComboBox* key = PageOf(hob).Key;
    // Clearing the box also clears its edit text, so the typed key is saved first and put back
    // last.
    const QString typed = key->currentText();
    const QSignalBlocker block(key);
    key->clear();
    if (hob)
      for (const storage::Hob& h : hobs_) key->addItem(Q(h.designation));
    else
      for (const storage::Machine& m : machines_) key->addItem(Q(m.name));
    // The first item added to an empty box becomes current. Deselecting it also resets the edit
    // text, so this has to come before setEditText.
    key->setCurrentIndex(-1);
    key->setEditText(typed);
  }
}

void EquipmentWindow::Show(bool hob, int index) {
  // IndexOf gives -1 for a key that is no longer loaded; the fields then keep what they hold.
  if (index < 0) return;
  const std::vector<std::string> texts =
      hob ? TextsOf(hobs_.at(static_cast<size_t>(index)), kHobMembers)
          : TextsOf(machines_.at(static_cast<size_t>(index)), kMachineMembers);
  Page& page = PageOf(hob);
  page.Key->setEditText(Q(texts[0]));
  for (size_t i = 0; i < page.Fields.size(); ++i) page.Fields[i]->setText(Q(texts[i + 1]));
}

// Exact comparison, so case and spaces count. It searches the loaded copy, not the library.
int EquipmentWindow::IndexOf(bool hob, const std::string& key) const {
  const size_t count = hob ? hobs_.size() : machines_.size();
  for (size_t i = 0; i < count; ++i)
    if ((hob ? hobs_[i].designation : machines_[i].name) == key) return static_cast<int>(i);
  return -1;
}

// Gives the key and then the fields, the order RecordOf expects: 11 texts for a hob, 10 for a
// machine.
std::vector<std::string> EquipmentWindow::Typed(bool hob) const {
  const Page& page = hob ? Hobs : Machines;
  std::vector<std::string> texts{page.Key->currentText().toStdString()};
  for (const QLineEdit* field : page.Fields) texts.push_back(field->text().toStdString());
  return texts;
}

void EquipmentWindow::Fault(const storage::Error& error, bool hob) {
  QMessageBox::warning(this, ApplicationTitle(),
                       Q(presentation::EquipmentErrorText(error, hob, language_)));
}

void EquipmentWindow::SaveClick(bool hob) {
  const std::vector<std::string> texts = Typed(hob);
  // The typed key decides which record is meant. Loading A and changing its key to B finds no A
  // here: B is saved with a default stamp unless it is loaded too, and A is not touched.
  const int index = IndexOf(hob, texts[0]);
  try {
    // The record chosen keeps its version: saved only if no one has changed it since.
    if (hob) {
      storage::Hob record = RecordOf(texts, kHobMembers);
      if (index >= 0) record.stamp = hobs_[static_cast<size_t>(index)].stamp;
      library_.SaveHob(record);
    } else {
      storage::Machine record = RecordOf(texts, kMachineMembers);
      if (index >= 0) record.stamp = machines_[static_cast<size_t>(index)].stamp;
      library_.SaveMachine(record);
    }
    lblStatus->setText(Q(presentation::PartsTextWith(
        hob ? PartsTextId::HobSaved : PartsTextId::MachineSaved, language_, {texts[0]})));
    // Fetches the stored record again, so that the next save of this key takes its stamp from the
    // new copy.
    Reload();
  } catch (const storage::Error& error) {
    Fault(error, hob);
    // Someone else's change is shown, never written over.
    if (error.Kind() == storage::ErrorKind::Conflict ||
        error.Kind() == storage::ErrorKind::Exists) {
      // Reloading renews the stamp, so Show must follow: with the old texts still in the fields, a
      // second click on Save would send them under the new stamp.
      Reload();
      Show(hob, IndexOf(hob, texts[0]));
    } else if (error.Kind() == storage::ErrorKind::Deleted) {
      // The record leaves the loaded list but the typed texts stay, so another Save sends them as
      // a new record.
      Reload();
    }
  }
}

void EquipmentWindow::DeleteClick(bool hob) {
  const std::vector<std::string> texts = Typed(hob);
  const int index = IndexOf(hob, texts[0]);
  // A key that is not in the loaded list has nothing to delete, and no question is asked.
  if (index < 0) return;
  QMessageBox ask(QMessageBox::Question, ApplicationTitle(),
                  Q(presentation::PartsTextWith(
                      hob ? PartsTextId::DeleteHobQuestion : PartsTextId::DeleteMachineQuestion,
                      language_, {texts[0]})),
                  QMessageBox::NoButton, this);
  QPushButton* remove =
      ask.addButton(Q(presentation::PartsCaption(PartsTextId::DeleteAnswer, language_)),
                    QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(
      Q(presentation::PartsCaption(PartsTextId::CancelAnswer, language_)), QMessageBox::RejectRole);
  // Enter answers with the harmless choice.
  ask.setDefaultButton(cancel);
  ask.exec();
  // Closing the box without an answer counts as a refusal too.
  if (ask.clickedButton() != remove) return;
  try {
    if (hob)
      library_.RemoveHob(hobs_[static_cast<size_t>(index)]);
    else
      library_.RemoveMachine(machines_[static_cast<size_t>(index)]);
    lblStatus->setText(Q(presentation::PartsTextWith(
        hob ? PartsTextId::HobRemoved : PartsTextId::MachineRemoved, language_, {texts[0]})));
    Page& page = PageOf(hob);
    // Emptied before the Reload below, which would otherwise put the deleted key back into the
    // box.
    page.Key->setEditText({});
    for (QLineEdit* field : page.Fields) field->clear();
  } catch (const storage::Error& error) {
    Fault(error, hob);
  }
  // Runs after a failure as well, so the list shows what the library now holds.
  Reload();
}
