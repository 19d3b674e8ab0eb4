// The window of the set-up sheet: the part fields typed on the sheet, the date, the names and
// dates of the signature block, a preview of the page, and the commands to print it and to save it
// as PDF.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "ui/views/SetupSheet.h"

class QDateEdit;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTimer;

class SetupSheetForm : public QDialog {
  Q_OBJECT
 public:
  // source.Part, source.Signers and source.Date are the fields' first values; the window and the
  // sheet speak the language of the window that opens them.
  explicit SetupSheetForm(SheetSource source, QWidget* parent = nullptr,
                          presentation::Language language = presentation::Language::Russian);
  ~SetupSheetForm() override;

  // The sheet as the fields make it now.
  SheetContent Content() const;

  // Asks for a file name and saves the sheet there; a failed write goes to the error report.
  void SavePdfClick();
  // The system's print dialog, then the sheet on the chosen printer.
  void PrintClick();

  QLineEdit* edtDesignation = nullptr;
  QLineEdit* edtName = nullptr;
  QLineEdit* edtMaterial = nullptr;
  QLineEdit* edtMachine = nullptr;
  QDateEdit* edtDate = nullptr;
  // The signature block: a name and a date for prepared, checked and approved.
  std::array<QLineEdit*, presentation::kSheetSignatureCount> edtSignerName{};
  std::array<QLineEdit*, presentation::kSheetSignatureCount> edtSignerDate{};
  // The signers as typed now, for the next sheet of the session.
  std::array<SheetSigner, presentation::kSheetSignatureCount> Signers() const;
  QPrintPreviewWidget* Preview = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnSavePdf = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SheetSource source_;
  presentation::Language language_;
  std::unique_ptr<QPrinter> printer_;
  QTimer* refresh_ = nullptr;
};
