/*
 * Lets the user fill in the part, date and signatures of a set-up sheet beside a live preview,
 * then print it or save it as a PDF. The fields restart a short timer, and when it runs out the
 * preview asks for its page again. Preview, printing and saving all call Content(), which merges
 * the fields into the source given at construction, so they draw the same sheet. The preview and
 * the print dialog share one printer object, so page settings chosen in the dialog also reach the
 * preview.
 */
#include "ui/views/SetupSheetForm.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "presentation/catalogue.h"
#include "ui/kit/Placement.h"
#include "ui/windows/Messages.h"
#include "ui/windows/SaveFolder.h"

namespace {

QString Words(presentation::TextId id, presentation::Language language) {
  return QString::fromUtf8(presentation::Text(id, language));
}

}  // namespace

SetupSheetForm::SetupSheetForm(SheetSource source, QWidget* parent, presentation::Language language)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      source_(std::move(source)),
      language_(language),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  using presentation::TextId;
  const QString title = Words(TextId::SheetTitle, language_);
  setWindowTitle(title);
  setSizeGripEnabled(true);
  // A dialog is a window of its own and does not take over its parent's font by itself.
  if (parent) setFont(parent->font());
  // Set before the preview is created on this printer, so its first page already has the sheet's
  // size and margins.
  SetSheetPage(*printer_);
  printer_->setDocName(title);

  auto field = [this](const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setMinimumWidth(220);
    return edit;
  };
  edtDesignation = field(source_.Part.Designation);
  edtName = field(source_.Part.Name);
  edtMaterial = field(source_.Part.Material);
  edtMachine = field(source_.Part.Machine);
  // A date edit cannot be empty, so an invalid date becomes today's and a sheet made here carries
  // a date.
  edtDate = new QDateEdit(source_.Date.isValid() ? source_.Date : QDate::currentDate(), this);
  edtDate->setCalendarPopup(true);
  edtDate->setDisplayFormat(QString::fromLatin1(presentation::DatePattern(language_)));
  // The calendar's month and day names in the sheet's language; in Russian the user's own, as
  // they have always been.
  if (language_ == presentation::Language::English)
    edtDate->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

  auto* fields = new QFormLayout;
  fields->addRow(Words(TextId::SheetDesignationLabel, language_), edtDesignation);
  fields->addRow(Words(TextId::SheetPartNameLabel, language_), edtName);
  fields->addRow(Words(TextId::SheetMaterialLabel, language_), edtMaterial);
  fields->addRow(Words(TextId::SheetMachineLabel, language_), edtMachine);
  fields->addRow(Words(TextId::SheetDateLabel, language_), edtDate);

  // The signature block: a name and a date on a row per role.
  const TextId roles[] = {TextId::SheetPreparedLabel, TextId::SheetCheckedLabel,
                          TextId::SheetApprovedLabel};
  // The roles are paired with the edits by index; roles must have an entry for each edit and
  // follow the order of source_.Signers.
  for (size_t i = 0; i < edtSignerName.size(); ++i) {
    edtSignerName[i] = new QLineEdit(source_.Signers[i].Name, this);
    edtSignerName[i]->setPlaceholderText(Words(TextId::SheetSignatureNamePlaceholder, language_));
    edtSignerName[i]->setMinimumWidth(130);
    edtSignerDate[i] = new QLineEdit(source_.Signers[i].Date, this);
    edtSignerDate[i]->setPlaceholderText(Words(TextId::SheetSignatureDatePlaceholder, language_));
    edtSignerDate[i]->setMaximumWidth(90);
    const QString role = Words(roles[i], language_);
    // The date field has no label of its own, so screen readers get the role plus the word for the
    // date. The shortcut mark and colon are removed from a copy, as the label below still needs
    // them: "&Checked:" would be read as "Checked".
    edtSignerDate[i]->setAccessibleName(QString(role).remove('&').remove(':') + QLatin1Char(' ') +
                                        Words(TextId::SheetSignatureDate, language_));
    auto* line = new QHBoxLayout;
    line->addWidget(edtSignerName[i], 1);
    line->addWidget(edtSignerDate[i]);
    auto* label = new QLabel(role, this);
    label->setBuddy(edtSignerName[i]);
    fields->addRow(label, line);
  }

  btnPrint = new QPushButton(Words(TextId::SheetPrintButton, language_), this);
  btnSavePdf = new QPushButton(Words(TextId::SheetSavePdfButton, language_), this);
  btnClose = new QPushButton(Words(TextId::SheetCloseButton, language_), this);
  // Otherwise Enter in a text field would press one of these buttons, for instance start printing.
  for (QPushButton* button : {btnPrint, btnSavePdf, btnClose}) button->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addStretch(1);
  left->addWidget(btnPrint);
  left->addWidget(btnSavePdf);
  left->addWidget(btnClose);

  Preview = new QPrintPreviewWidget(printer_.get(), this);
  Preview->setZoomMode(QPrintPreviewWidget::FitInView);
  // The preview hands over the printer to paint on. The painter is local to the call, so it has
  // finished by the time the preview shows the page.
  connect(Preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    Guarded([&] {
      QPainter painter(printer);
      RenderSheet(painter, Content());
    });
  });

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(Preview, 1);

  // The preview follows the fields once the typing pauses.
  refresh_ = new QTimer(this);
  // Starting a running timer begins its 250 ms again, so a burst of typing leads to one redraw,
  // after the last key.
  refresh_->setSingleShot(true);
  refresh_->setInterval(250);
  connect(refresh_, &QTimer::timeout, Preview, &QPrintPreviewWidget::updatePreview);
  // The overload without arguments has to be named, because QTimer::start also has versions that
  // take an interval.
  for (QLineEdit* edit : {edtDesignation, edtName, edtMaterial, edtMachine})
    connect(edit, &QLineEdit::textChanged, refresh_, qOverload<>(&QTimer::start));
  for (size_t i = 0; i < edtSignerName.size(); ++i)
    for (QLineEdit* edit : {edtSignerName[i], edtSignerDate[i]})
      connect(edit, &QLineEdit::textChanged, refresh_, qOverload<>(&QTimer::start));
  connect(edtDate, &QDateEdit::dateChanged, refresh_, qOverload<>(&QTimer::start));

  connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { PrintClick(); }); });
  connect(btnSavePdf, &QPushButton::clicked, this, [this] { Guarded([this] { SavePdfClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  resize(1000, 760);
  edtDesignation->setFocus();
}

// Defined here, where QPrinter is a complete type, as deleting it through the unique_ptr requires.
SetupSheetForm::~SetupSheetForm() = default;

void SetupSheetForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The design size of 1000 x 760 exceeds a small or highly scaled screen.
  if (!event->spontaneous()) KeepWithinScreen(this, screen());
}

// Works on a copy, so source_ keeps the values the window was opened with. The gear, inputs, time
// and operation come from there, and only the part, date and signatures from the fields.
SheetContent SetupSheetForm::Content() const {
  SheetSource source = source_;
  source.Part = {edtDesignation->text(), edtName->text(), edtMaterial->text(), edtMachine->text()};
  source.Date = edtDate->date();
  source.Signers = Signers();
  return MakeSheetContent(source, language_);
}

std::array<SheetSigner, presentation::kSheetSignatureCount> SetupSheetForm::Signers() const {
  std::array<SheetSigner, presentation::kSheetSignatureCount> signers;
  for (size_t i = 0; i < signers.size(); ++i)
    signers[i] = {edtSignerName[i]->text(), edtSignerDate[i]->text()};
  return signers;
}

void SetupSheetForm::SavePdfClick() {
  using presentation::TextId;
  QString path = QFileDialog::getSaveFileName(
      this, Words(TextId::SheetSaveTitle, language_),
      QDir(SaveFolder()).filePath(Words(TextId::SheetFileName, language_)),
      QStringLiteral("PDF (*.pdf)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // The test ignores case: "sheet.PDF" stays as it is, while "sheet" becomes "sheet.pdf".
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  // Done before the save, so the folder is passed on even if writing then throws.
  RememberSaveFolder(path);
  SaveSheetPdf(Content(), path);
}

void SetupSheetForm::PrintClick() {
  // The dialog writes the user's choices into printer_ itself, which PrintSheet then reads,
  // including a file name if printing to a file was chosen.
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle(Words(presentation::TextId::SheetPrintTitle, language_));
  if (dialog.exec() != QDialog::Accepted) return;
  // The content is read from the fields at this moment, so text typed since the last preview
  // refresh is printed too.
  PrintSheet(*printer_, Content());
}
