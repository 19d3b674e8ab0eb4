/*
 * Runs the parts window: it opens the library, lists its parts, and moves a part between the
 * library and the host's windows. Opening a part reads it from the library, hands its texts to the
 * host and keeps the record in current_; saving goes the other way, with FromWindows laying the
 * texts of the windows over current_. The stamp carried in current_ ties a save to the record as
 * it was read, and an empty stamp means a new part. Commands that change the library then read the
 * list again. Without an open library, library_ is null and the commands that need it do nothing.
 */
#include "ui/parts/PartsWindow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "calc/text.h"
#include "presentation/part_inputs.h"
#include "presentation/parts_texts.h"
#include "ui/parts/EquipmentWindow.h"
#include "ui/parts/PartListModel.h"
#include "ui/parts/PartRecord.h"
#include "ui/windows/Application.h"

namespace {

using presentation::PartsTextId;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

PartsWindow::PartsWindow(PartsHost& host, storage::Location location, QWidget* parent,
                         presentation::Language language)
    : QDialog(parent),
      host_(host),
      location_(std::move(location)),
      language_(language),
      point_(calc::DecimalPoint) {
  // Reads language_, so it can be used only once the member initialisers have run, as here.
  const auto text = [this](PartsTextId id) {
    return QString::fromUtf8(presentation::PartsText(id, language_));
  };
  setWindowTitle(text(PartsTextId::WindowTitle));
  setModal(false);
  setSizeGripEnabled(true);

  auto* search = new QLabel(text(PartsTextId::SearchLabel), this);
  edtSearch = new QLineEdit(this);
  edtSearch->setPlaceholderText(text(PartsTextId::SearchHint));
  edtSearch->setClearButtonEnabled(true);
  search->setBuddy(edtSearch);
  lblShown = new QLabel(this);
  auto* top = new QHBoxLayout;
  top->addWidget(search);
  top->addWidget(edtSearch, 1);
  top->addWidget(lblShown);

  // The model gets the language and decimal point at construction, so they are fixed for the life
  // of the window.
  Model = new PartListModel(language_, point_, this);
  Table = new QTableView(this);
  Table->setModel(Model);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One row at a time: ChosenDesignation looks only at the first selected row, and open and delete
  // act on that one part.
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setWordWrap(false);
  Table->setAlternatingRowColors(true);
  // Rows of one height, and no header per row: a list of 100,000 parts lays out at once.
  Table->verticalHeader()->hide();
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->horizontalHeader()->setHighlightSections(false);
  Table->setAccessibleName(text(PartsTextId::WindowTitle));
  const int digit = Table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // In digits of the table's font: every column within the window's first width.
  const int widths[PartListModel::kColumnCount] = {12, 18, 14, 13, 17, 4, 5, 6, 6, 9, 15};
  // The widths add up to 119 digits and 11 margins of 12 pixels. With a digit 8 pixels wide that
  // is 952 + 132 = 1084, and the window is first made 48 wider, 1132. The widths stand in the
  // order of PartListModel::Column, so a new column needs its width in the same place.
  int tableWidth = 0;
  for (int column = 0; column < PartListModel::kColumnCount; ++column) {
    Table->setColumnWidth(column, widths[column] * digit + 12);
    tableWidth += widths[column] * digit + 12;
  }

  auto* fields = new QGridLayout;
  // Each field takes two grid columns, caption then edit: field column 0 uses grid columns 0 and
  // 1, field column 1 uses 2 and 3. That is why the stretch below is set on 1 and 3, the edits.
  const auto field = [&](PartsTextId caption, int row, int column) {
    auto* label = new QLabel(text(caption), this);
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(static_cast<int>(storage::kTextLimit));
    label->setBuddy(edit);
    fields->addWidget(label, row, column * 2);
    fields->addWidget(edit, row, column * 2 + 1);
    return edit;
  };
  edtDesignation = field(PartsTextId::DesignationLabel, 0, 0);
  edtName = field(PartsTextId::NameLabel, 0, 1);
  edtMaterial = field(PartsTextId::MaterialLabel, 1, 0);
  edtMachine = field(PartsTextId::MachineLabel, 1, 1);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 2);

  btnOpen = new QPushButton(text(PartsTextId::OpenButton), this);
  btnSave = new QPushButton(text(PartsTextId::SaveButton), this);
  btnSaveCopy = new QPushButton(text(PartsTextId::SaveCopyButton), this);
  btnDelete = new QPushButton(text(PartsTextId::DeleteButton), this);
  btnRestore = new QToolButton(this);
  btnRestore->setText(text(PartsTextId::RestoreButton));
  // The button has no action of its own; a press opens the menu that UpdateRestoreMenu fills.
  btnRestore->setPopupMode(QToolButton::InstantPopup);
  btnRestore->setMenu(new QMenu(btnRestore));
  btnRestore->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnEquipment = new QPushButton(text(PartsTextId::EquipmentButton), this);
  btnClose = new QPushButton(text(PartsTextId::CloseButton), this);
  // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the search or a
  // field would press one of them. The restore button is a tool button and has no such setting.
  for (QPushButton* button : {btnOpen, btnSave, btnSaveCopy, btnDelete, btnEquipment, btnClose})
    button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  // The list mixes push buttons and a tool button, so each is cast to the common QWidget for the
  // loop to have one type.
  for (QWidget* button : {static_cast<QWidget*>(btnOpen), static_cast<QWidget*>(btnSave),
                          static_cast<QWidget*>(btnSaveCopy), static_cast<QWidget*>(btnDelete),
                          static_cast<QWidget*>(btnRestore)})
    buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(btnEquipment);
  buttons->addWidget(btnClose);

  lblLocation = new QLabel(this);
  // Plain text, so that a path with characters such as < is shown as it is and not read as markup.
  lblLocation->setTextFormat(Qt::PlainText);
  lblLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblStatus = new QLabel(this);
  lblStatus->setTextFormat(Qt::PlainText);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblLocation, 1);
  bottom->addWidget(lblStatus);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Table, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->addLayout(bottom);
  // Every column in sight at first, within the screen (the desktop shows the rest by scrolling).
  resize(std::min(tableWidth + 48, 1600), 560);

  // The count is taken from the model, so it is updated after the search has run.
  connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& typed) {
    Model->Search(typed);
    UpdateShown();
  });
  connect(Table, &QTableView::doubleClicked, this, [this] { OpenClick(); });
  connect(btnOpen, &QPushButton::clicked, this, [this] { OpenClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(btnSaveCopy, &QPushButton::clicked, this, [this] { SaveCopyClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(btnEquipment, &QPushButton::clicked, this, [this] { EquipmentClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

  // Set before OpenLibrary, which adds the read-only banner to the end of this text.
  lblLocation->setText(
      Q(presentation::PartsTextWith(PartsTextId::Location, language_, {location_.shown})));
  // This may ask to create the library or show a fault, so message boxes can appear while the
  // window is still being built; everything they or the list reading touch must exist by now.
  OpenLibrary();
  // Called whether or not the library opened: without one the menu stays empty and the button is
  // disabled.
  UpdateRestoreMenu();
  edtSearch->setFocus();
}

PartsWindow::~PartsWindow() = default;

void PartsWindow::OpenLibrary() {
  storage::OpenOptions options;
  // Runs at most twice. The first try does not create; if the library is missing and the user
  // agrees, the second try does. A fault in that second try, even another Missing, is shown and
  // ends the loop.
  for (;;) {
    try {
      library_ = storage::Library::Open(location_, options);
      break;
    } catch (const storage::Error& error) {
      if (error.Kind() == storage::ErrorKind::Missing && !options.create) {
        QMessageBox ask(QMessageBox::Question, ApplicationTitle(),
                        Q(presentation::PartsTextWith(PartsTextId::CreateQuestion, language_,
                                                      {location_.path})),
                        QMessageBox::NoButton, this);
        QPushButton* create =
            ask.addButton(Q(presentation::PartsCaption(PartsTextId::CreateAnswer, language_)),
                          QMessageBox::AcceptRole);
        ask.addButton(Q(presentation::PartsCaption(PartsTextId::CancelAnswer, language_)),
                      QMessageBox::RejectRole);
        ask.exec();
        // Closing the box without an answer counts as cancel too. library_ then stays null and the
        // window remains open with an empty list.
        if (ask.clickedButton() != create) return;
        options.create = true;
        continue;
      }
      ShowFault(error);
      return;
    }
  }
  // Notices are gathered into one message, so several of them do not mean several boxes.
  QStringList notices;
  for (const storage::Notice& notice : library_->Notices())
    notices << Q(presentation::LibraryNoticeText(notice, language_));
  if (library_->ReadOnly())
    lblLocation->setText(lblLocation->text() + QStringLiteral(" — ") +
                         Q(presentation::PartsCaption(PartsTextId::ReadOnlyBanner, language_)));
  if (!notices.isEmpty())
    QMessageBox::information(this, ApplicationTitle(), notices.join(QStringLiteral("\n\n")));
  ReloadList();
}

void PartsWindow::ReloadList() {
  if (!library_) return;
  // Taken before SetRows, because the model reset clears the table's selection.
  const std::optional<std::string> chosen = ChosenDesignation();
  try {
    // If the reading throws, SetRows is not reached and the rows already listed stay.
    Model->SetRows(storage::ReadPartList(library_->Where()));
  } catch (const storage::Error& error) {
    ShowFault(error);
  }
  UpdateShown();
  // The selected row comes first, then the part last opened or saved. With A selected and B saved
  // as a copy, A stays selected; B is chosen only when nothing was selected.
  const std::string keep = chosen ? *chosen : current_ ? current_->designation : std::string();
  // A part that is gone or hidden by the search gives -1, and then no row is selected.
  const int row = keep.empty() ? -1 : Model->ShownRowOf(keep);
  if (row >= 0) {
    Table->selectRow(row);
    Table->scrollTo(Model->index(row, 0));
  }
}

void PartsWindow::UpdateShown() {
  lblShown->setText(Q(presentation::PartsTextWith(
      PartsTextId::Shown, language_,
      {std::to_string(Model->rowCount()), std::to_string(Model->TotalCount())})));
}

void PartsWindow::UpdateRestoreMenu() {
  QMenu* menu = btnRestore->menu();
  menu->clear();
  if (library_)
    for (const storage::Part& part : library_->RemovedParts()) {
      // The action may be triggered long after this loop, so it holds its own copy of the
      // designation and not a reference to the loop's part.
      const std::string designation = part.designation;
      menu->addAction(Q(designation), this, [this, designation] { Restore(designation); });
    }
  // Covers both cases, no library and nothing removed.
  btnRestore->setEnabled(!menu->isEmpty());
}

std::optional<std::string> PartsWindow::ChosenDesignation() const {
  const QModelIndexList rows = Table->selectionModel()->selectedRows();
  // Empty when no row is selected; the row is also checked against the model, as RowAt does not
  // check it.
  if (rows.isEmpty() || rows.front().row() >= Model->rowCount()) return std::nullopt;
  return Model->RowAt(rows.front().row()).designation;
}

void PartsWindow::ShowStatus(const QString& text) {
  lblStatus->setText(text);
}

void PartsWindow::ShowFault(const storage::Error& error) {
  QMessageBox::warning(this, ApplicationTitle(),
                       Q(presentation::LibraryErrorText(error, language_)));
}

void PartsWindow::OpenClick() {
  const std::optional<std::string> chosen = ChosenDesignation();
  if (!chosen) {
    QMessageBox::information(this, ApplicationTitle(),
                             Q(presentation::PartsCaption(PartsTextId::NoSelection, language_)));
    return;
  }
  OpenPart(*chosen);
}

void PartsWindow::OpenPart(const std::string& designation) {
  if (!library_) return;
  try {
    // The part is read again here because the list row holds only what the list shows and may be
    // older than the record.
    const std::optional<storage::Part> part = library_->FindPart(designation);
    // A part no longer found is turned into a Deleted fault, so it is said and the list refreshed
    // in the one handler below.
    if (!part) throw storage::Error(storage::ErrorKind::Deleted, designation);
    // The record as read, with its stamp, is what FromWindows later starts from.
    current_ = part;
    host_.ShowPartRequest(RequestOf(*part, point_));
    host_.ShowPartOperation(OperationOf(*part));
    // Remembers the machine the operation was just given, so that FromWindows can tell a machine
    // chosen there afterwards from this one.
    tabMachine_ = part->machine;
    edtDesignation->setText(Q(part->designation));
    edtName->setText(Q(part->name));
    edtMaterial->setText(Q(part->material));
    edtMachine->setText(Q(part->machine));
  } catch (const storage::Error& error) {
    ShowFault(error);
    // A fault here may mean the list is out of date, so it is read again.
    ReloadList();
  }
}

storage::Part PartsWindow::FromWindows() {
  storage::Part part;
  // The record as opened keeps what the windows do not show.
  if (current_) part = *current_;
  // The machine can be set in two places, and the later choice in the operation wins only if it
  // changed. With A opened and B typed in this window, the operation still says A, equal to
  // tabMachine_, so B stands. If the operation then says C, the field becomes C. This has to come
  // before the machine field is read below.
  const OperationTexts operation = host_.PartOperation();
  if (const auto chosen = operation.find(presentation::part_key::kMachine);
      chosen != operation.end()) {
    if (chosen->second != tabMachine_) edtMachine->setText(Q(chosen->second));
    tabMachine_ = chosen->second;
  }
  part.designation = edtDesignation->text().toStdString();
  part.name = edtName->text().toStdString();
  part.material = edtMaterial->text().toStdString();
  part.machine = edtMachine->text().toStdString();
  // The four fields above are set by this window, as FillPart leaves them to its caller; the rest
  // comes from the host. Fields that neither names stay as they were in current_.
  FillPart(part, host_.PartRequest(), operation);
  // Another designation than the part opened is another part, saved as new.
  if (!current_ || current_->designation != part.designation) part.stamp = {};
  return part;
}

void PartsWindow::SaveClick() {
  if (!library_) return;
  // Save uses library_ without a check, so the test above is needed before it.
  Save(FromWindows());
}

void PartsWindow::SaveCopyClick() {
  if (!library_) return;
  SaveAsCopy(FromWindows());
}

bool PartsWindow::SaveAsCopy(const storage::Part& part) {
  bool ok = false;
  const QString designation =
      QInputDialog::getText(this, ApplicationTitle(),
                            Q(presentation::PartsTextWith(PartsTextId::CopyDesignationQuestion,
                                                          language_, {part.designation})),
                            QLineEdit::Normal,
                            Q(presentation::PartsTextWith(PartsTextId::CopyDesignationDefault,
                                                          language_, {part.designation})),
                            &ok);
  // Cancelling leaves the library and the fields as they were.
  if (!ok) return false;
  storage::Part copy = part;
  copy.designation = designation.toStdString();
  // With the stamp emptied the copy is saved as a new part, not as a change to the one it came
  // from.
  copy.stamp = {};
  // The field follows the new designation before the save, and keeps it if the save fails, so a
  // further try starts from the same name.
  edtDesignation->setText(designation);
  return Save(copy);
}

bool PartsWindow::Save(storage::Part part) {
  try {
    // The record that SavePart returns replaces current_, so the next save builds on the state
    // just stored and not on the one first opened. If SavePart throws, current_ is untouched.
    current_ = library_->SavePart(part);
    ShowStatus(
        Q(presentation::PartsTextWith(PartsTextId::Saved, language_, {current_->designation})));
    ReloadList();
    return true;
  } catch (const storage::Error& error) {
    using storage::ErrorKind;
    // The stored part has changed since it was read. The user may take the stored one, losing what
    // is typed, keep the typed one under another designation, or leave both alone; none of these
    // writes over the other change.
    if (error.Kind() == ErrorKind::Conflict) {
      QMessageBox ask(
          QMessageBox::Warning, ApplicationTitle(),
          Q(presentation::PartsTextWith(PartsTextId::ConflictQuestion, language_,
                                        {part.designation, error.changedBy, error.changedAt})),
          QMessageBox::NoButton, this);
      QPushButton* reload =
          ask.addButton(Q(presentation::PartsCaption(PartsTextId::ReloadAnswer, language_)),
                        QMessageBox::AcceptRole);
      QPushButton* copy =
          ask.addButton(Q(presentation::PartsCaption(PartsTextId::SaveCopyAnswer, language_)),
                        QMessageBox::ActionRole);
      ask.addButton(Q(presentation::PartsCaption(PartsTextId::CancelAnswer, language_)),
                    QMessageBox::RejectRole);
      ask.exec();
      if (ask.clickedButton() == reload) OpenPart(part.designation);
      if (ask.clickedButton() == copy) return SaveAsCopy(part);
      // Reached after a reload as well as a cancel: in both cases the part passed in was not
      // saved.
      return false;
    }
    if (error.Kind() == ErrorKind::Deleted) {
      QMessageBox ask(QMessageBox::Warning, ApplicationTitle(),
                      Q(presentation::PartsTextWith(PartsTextId::DeletedQuestion, language_,
                                                    {part.designation})),
                      QMessageBox::NoButton, this);
      QPushButton* save =
          ask.addButton(Q(presentation::PartsCaption(PartsTextId::SaveNewAnswer, language_)),
                        QMessageBox::AcceptRole);
      ask.addButton(Q(presentation::PartsCaption(PartsTextId::CancelAnswer, language_)),
                    QMessageBox::RejectRole);
      ask.exec();
      if (ask.clickedButton() != save) return false;
      // The record the stamp refers to is gone, so the part is offered again as new. It goes
      // through Save once more, and a fresh conflict or fault is handled the same way.
      part.stamp = {};
      return Save(part);
    }
    ShowFault(error);
    return false;
  }
}

void PartsWindow::DeleteClick() {
  if (!library_) return;
  // Acts on the row selected in the table, which need not be the part opened in the windows.
  const std::optional<std::string> chosen = ChosenDesignation();
  if (!chosen) {
    QMessageBox::information(this, ApplicationTitle(),
                             Q(presentation::PartsCaption(PartsTextId::NoSelection, language_)));
    return;
  }
  QMessageBox ask(QMessageBox::Question, ApplicationTitle(),
                  Q(presentation::PartsTextWith(PartsTextId::DeleteQuestion, language_, {*chosen})),
                  QMessageBox::NoButton, this);
  QPushButton* remove =
      ask.addButton(Q(presentation::PartsCaption(PartsTextId::DeleteAnswer, language_)),
                    QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(
      Q(presentation::PartsCaption(PartsTextId::CancelAnswer, language_)), QMessageBox::RejectRole);
  // Cancel is the default, so pressing Enter at once does not delete.
  ask.setDefaultButton(cancel);
  ask.exec();
  if (ask.clickedButton() != remove) return;
  try {
    // The part as stored now: deleting what the list shows is what the user asked for.
    const std::optional<storage::Part> part = library_->FindPart(*chosen);
    if (!part) throw storage::Error(storage::ErrorKind::Deleted, *chosen);
    library_->RemovePart(*part);
    // The part opened is the one just removed. Its texts stay in the windows, and with the stamp
    // emptied a later save stores them as a new part instead of as a change to a removed one.
    if (current_ && current_->designation == *chosen) current_->stamp = {};
    ShowStatus(Q(presentation::PartsTextWith(PartsTextId::Removed, language_, {*chosen})));
  } catch (const storage::Error& error) {
    ShowFault(error);
  }
  // Both are refreshed after a fault too, since the fault may mean that someone else has removed
  // the part already.
  UpdateRestoreMenu();
  ReloadList();
}

void PartsWindow::Restore(const std::string& designation) {
  if (!library_) return;
  try {
    const storage::Part part = library_->RestorePart(designation);
    // Takes the restored record, stamp included, as the base of the next save. The texts in the
    // windows are not touched, so what was typed meanwhile is still there.
    if (current_ && current_->designation == designation) current_ = part;
    ShowStatus(Q(presentation::PartsTextWith(PartsTextId::Restored, language_, {designation})));
  } catch (const storage::Error& error) {
    ShowFault(error);
  }
  // When called from the menu, designation refers to the string held by the menu's action, and
  // this call clears that menu; it is therefore used only above this line.
  UpdateRestoreMenu();
  ReloadList();
}

void PartsWindow::EquipmentClick() {
  if (!library_) return;
  // The editor keeps a reference to the library and works on the same open one. It runs modally
  // and is gone when this method returns, so it cannot outlive library_.
  EquipmentWindow editor(*library_, this, language_);
  editor.exec();
}
