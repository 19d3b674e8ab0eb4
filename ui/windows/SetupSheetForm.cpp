/*
 * Shows a dialog with the editable heading fields of a set-up sheet beside a print preview, and
 * sends the sheet to a printer or a PDF file. Preview, print and PDF all take their data from
 * Content(), which reads the fields anew at each call, so output uses the current text even if the
 * preview has not caught up yet. The preview and the print dialog share one QPrinter, whose page
 * is set before either uses it.
 */
#include "ui/windows/SetupSheetForm.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/Placement.h"
#include "ui/windows/Messages.h"
#include "ui/windows/SaveFolder.h"

SetupSheetForm::SetupSheetForm(SheetSource source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      source_(std::move(source)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(QStringLiteral("Карта наладки"));
  setSizeGripEnabled(true);
  if (parent) setFont(parent->font());
  SetSheetPage(*printer_);
  printer_->setDocName(QStringLiteral("Карта наладки"));

  auto field = [this](const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setMinimumWidth(220);
    return edit;
  };
  edtDesignation = field(source_.Part.Designation);
  edtName = field(source_.Part.Name);
  edtMaterial = field(source_.Part.Material);
  edtMachine = field(source_.Part.Machine);
  // A source without a valid date starts with today's, since the editor cannot hold an empty date.
  edtDate = new QDateEdit(source_.Date.isValid() ? source_.Date : QDate::currentDate(), this);
  edtDate->setCalendarPopup(true);
  edtDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Обозначение детали:"), edtDesignation);
  fields->addRow(QStringLiteral("&Наименование:"), edtName);
  fields->addRow(QStringLiteral("&Материал:"), edtMaterial);
  fields->addRow(QStringLiteral("&Станок:"), edtMachine);
  fields->addRow(QStringLiteral("&Дата:"), edtDate);

  btnPrint = new QPushButton(QStringLiteral("&Печать…"), this);
  btnSavePdf = new QPushButton(QStringLiteral("Сохранить &PDF…"), this);
  btnClose = new QPushButton(QStringLiteral("&Закрыть"), this);
  // In a QDialog push buttons are auto-default, so Enter in a field would otherwise press one of
  // them.
  for (QPushButton* button : {btnPrint, btnSavePdf, btnClose}) button->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addStretch(1);
  left->addWidget(btnPrint);
  left->addWidget(btnSavePdf);
  left->addWidget(btnClose);

  Preview = new QPrintPreviewWidget(printer_.get(), this);
  Preview->setZoomMode(QPrintPreviewWidget::FitInView);
  // The preview passes in the printer to draw on; the painter ends with the inner lambda, before
  // the preview goes on to use the recorded pages.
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
  // Each change restarts the running timer, so keystrokes at 0, 100 and 200 ms give one repaint,
  // at about 450 ms.
  refresh_->setSingleShot(true);
  refresh_->setInterval(250);
  connect(refresh_, &QTimer::timeout, Preview, &QPrintPreviewWidget::updatePreview);
  for (QLineEdit* edit : {edtDesignation, edtName, edtMaterial, edtMachine})
    connect(edit, &QLineEdit::textChanged, refresh_, qOverload<>(&QTimer::start));
  connect(edtDate, &QDateEdit::dateChanged, refresh_, qOverload<>(&QTimer::start));

  connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { PrintClick(); }); });
  connect(btnSavePdf, &QPushButton::clicked, this, [this] { Guarded([this] { SavePdfClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  resize(1000, 760);
  edtDesignation->setFocus();
}

SetupSheetForm::~SetupSheetForm() = default;

void SetupSheetForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The design size of 1000 x 760 exceeds a small or highly scaled screen.
  if (!event->spontaneous()) KeepWithinScreen(this, screen());
}

// Works on a copy, so source_ keeps its opening values and supplies whatever the fields do not
// cover. The four texts are matched to the members of Part by position, so their order here must
// follow its declaration.
SheetContent SetupSheetForm::Content() const {
  SheetSource source = source_;
  source.Part = {edtDesignation->text(), edtName->text(), edtMaterial->text(), edtMachine->text()};
  source.Date = edtDate->date();
  return MakeSheetContent(source);
}

void SetupSheetForm::SavePdfClick() {
  QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить карту наладки"),
                                   QDir(SaveFolder()).filePath(QStringLiteral("Карта наладки.pdf")),
                                   QStringLiteral("PDF (*.pdf)"));
  // An empty path means the user cancelled: nothing is remembered or written.
  if (path.isEmpty()) return;
  // "sheet" becomes "sheet.pdf" and "sheet.v2" becomes "sheet.v2.pdf", while "sheet.PDF" stays as
  // typed.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  RememberSaveFolder(path);
  SaveSheetPdf(Content(), path);
}

void SetupSheetForm::PrintClick() {
  // The dialog writes the accepted choices into printer_ itself, so they carry over to the next
  // print.
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle(QStringLiteral("Печать карты наладки"));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintSheet(*printer_, Content());
}
