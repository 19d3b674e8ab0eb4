/*
 * Shows one set of inputs as a variant table, a plot and a time calculation, each on its own tab
 * of a dialog. The constructor builds the three tabs from the same gear, input and point, and the
 * time tab's change signal then feeds its times into the table and the plot. Follow pushes new
 * inputs through the same widgets and ends by clearing the mark that SetEarlier puts on outdated
 * ones. The part texts and signers pass between the time tab, this form's fields and the setup
 * sheet, which SheetClick opens and reads back.
 */
#include "ui/views/AllVariants.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/catalogue.h"
#include "presentation/part_inputs.h"
#include "presentation/variant_table.h"
#include "ui/kit/Contrast.h"
#include "ui/kit/Placement.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/Messages.h"

using presentation::TextId;

// Gear and input are kept because SheetClick needs them later; the point only goes to the caption,
// model, plot and time tab, so Follow has to be given it again.
AllVariantsForm::AllVariantsForm(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                                 QWidget* parent, presentation::Language language)
    : AllVariantsDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      gear_(gear),
      input_(input),
      language_(language) {
  auto text = [language](TextId id) { return QString::fromUtf8(presentation::Text(id, language)); };
  setWindowTitle(text(TextId::AllVariantsTitle));
  setSizeGripEnabled(true);
  // The main window's face, so that both windows read alike.
  if (parent) setFont(parent->font());

  const QString caption =
      QString::fromStdString(presentation::InputsCaption(gear, input, point, language));
  lblInputs = new QLabel(caption, this);
  lblInputs->setTextFormat(Qt::PlainText);
  lblInputs->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblEarlier = new QLabel(QString::fromUtf8(presentation::Text(
                              presentation::TextId::AllVariantsOfEarlierInputs, language_)),
                          this);
  lblEarlier->setTextFormat(Qt::PlainText);
  lblEarlier->setWordWrap(true);
  SetReadableTextColour(lblEarlier, QColor(0xb0, 0x00, 0x00));
  // Takes no room in the layout until SetEarlier(true) shows it.
  lblEarlier->hide();

  Model =
      new VariantTableModel(gear, calc::CalcAllVariants(gear, input, point), point, this, language);
  auto* tablePage = new QWidget(this);
  Table = new VariantTable(Model, tablePage);
  Table->setAccessibleName(text(TextId::VariantTableName));
  Table->setAccessibleDescription(caption);
  btnCopy = new QPushButton(text(TextId::CopyTableButton), tablePage);
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter pressed elsewhere in the
  // window could trigger one.
  btnCopy->setAutoDefault(false);
  btnCopy->setToolTip(text(TextId::CopyTableHint));
  connect(btnCopy, &QPushButton::clicked, this, [this] { Guarded([this] { Table->CopyAll(); }); });
  auto* tableLayout = new QVBoxLayout(tablePage);
  tableLayout->addWidget(Table, 1);
  auto* tableButtons = new QHBoxLayout;
  lblLegend_ = new QLabel(Model->Legend(), tablePage);
  lblLegend_->setWordWrap(true);
  tableButtons->addWidget(lblLegend_, 1);
  tableButtons->addWidget(btnCopy);
  tableLayout->addLayout(tableButtons);

  Plot = new FeedPlot(gear, input, point, this, language);

  Tabs = new QTabWidget(this);
  Tabs->addTab(tablePage, text(TextId::TableTab));
  Tabs->addTab(Plot, text(TextId::PlotTab));
  Time = new TimeTab(gear, input, point, this, language);
  Tabs->addTab(Time, text(TextId::TimeTab));
  // Needs Model, Table and Plot to exist already. Without a time input the plot keeps the one it
  // had. Only the columns from the stroke column on are refitted; those before it keep their
  // widths.
  connect(Time, &TimeTab::TimesChanged, this, [this] {
    Model->SetTimes(Time->Times());
    if (Time->TimeInput()) Plot->SetTimeInput(*Time->TimeInput());
    for (int column = Model->StrokeColumn(); column < Model->columnCount(); ++column)
      Table->resizeColumnToContents(column);
  });
  // The tabs switch from anywhere in the window, also where a control would take the keys
  // itself (the table pages with Ctrl+PgDn).
  const std::pair<QKeySequence, int> switches[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& [keys, step] : switches) {
    auto* shortcut = new QShortcut(keys, this);
    // Adding the count before the remainder keeps the index from going negative: with three tabs,
    // a step of -1 from tab 0 gives (0 - 1 + 3) % 3 = 2, and +1 from tab 2 gives 6 % 3 = 0. The
    // step is copied by an init-capture because C++17 lambdas cannot capture a structured binding
    // directly.
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      Tabs->setCurrentIndex((Tabs->currentIndex() + step + Tabs->count()) % Tabs->count());
    });
  }

  btnClose = new QPushButton(text(TextId::CloseButton), this);
  btnClose->setAutoDefault(false);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInputs);
  layout->addWidget(lblEarlier);
  layout->addWidget(Tabs, 1);
  btnSheet = new QPushButton(text(TextId::SheetButton), this);
  btnSheet->setAutoDefault(false);
  btnSheet->setToolTip(text(TextId::SheetButtonHint));
  connect(btnSheet, &QPushButton::clicked, this, [this] { Guarded([this] { SheetClick(); }); });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btnSheet);
  bottom->addStretch(1);
  bottom->addWidget(btnClose);
  layout->addLayout(bottom);

  // Wide enough for every column without scrolling, tall enough for every row.
  Table->resizeColumnsToContents();
  const QHeaderView* header = Table->horizontalHeader();
  int width = 0;
  for (int column = 0; column < Model->columnCount(); ++column) {
    // The section size is read again for the sum below, so the width includes these 12 extra
    // pixels for each column.
    Table->setColumnWidth(column, header->sectionSize(column) + 12);
    width += header->sectionSize(column);
  }
  const int rows = Model->rowCount();
  const int height = header->height() + rows * Table->verticalHeader()->defaultSectionSize();
  // The limits win over the contents: a summed width of 656 gives 720 and is raised to 760, while
  // a height of 750 gives 950 and is cut to 800.
  resize(std::clamp(width + 64, 760, 1100), std::clamp(height + 200, 420, 800));
  Table->setFocus();
}

void AllVariantsForm::showEvent(QShowEvent* event) {
  AllVariantsDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored; skipping them leaves the window where the user put it.
  if (!event->spontaneous()) KeepWithinScreen(this, screen());
}

// Gathers the current state into a source for the sheet, runs the sheet modally, then takes its
// texts back. The result of exec is not looked at, so edits are kept however the sheet was closed.
void AllVariantsForm::SheetClick() {
  SheetSource source;
  source.Gear = gear_;
  source.Input = input_;
  source.Time = Time->Request();
  source.Operation = Time->OperationSource();
  source.Part = part_;
  // The time tab's machine field replaces the one in part_, which may be older than what was typed
  // there since.
  source.Part.Machine = Time->edtMachine->text();
  source.Signers = signers_;
  source.Date = QDate::currentDate();
  // A page of the tabs is laid out only when it is shown: the plot's, before its tab was
  // chosen (or since the window was resized), would be drawn as laid out at no size, or at the
  // old one. Showing it lays the chart out as a visit does; no painting happens in between.
  if (QWidget* current = Tabs->currentWidget(); current != Plot) {
    Tabs->setCurrentWidget(Plot);
    Tabs->setCurrentWidget(current);
  }
  // The plot as the window shows it now, scaled into its cell of the page.
  source.DrawPlot = [view = Plot->View](QPainter& painter, const QRectF& target) {
    // Renders the live scene through the view's pointer, so this must not be called after the plot
    // is gone; the sheet is a local of this method and ends before it.
    view->scene()->render(&painter, target, view->sceneRect(), Qt::KeepAspectRatio);
  };
  // Avoids a division by zero; at no height the source keeps its initial aspect. The cast makes
  // 800 by 600 give 1.33 instead of 1.
  if (Plot->View->height() > 0)
    source.PlotAspect = double(Plot->View->width()) / Plot->View->height();
  SetupSheetForm sheet(std::move(source), this, language_);
  sheet.exec();
  part_ = {sheet.edtDesignation->text(), sheet.edtName->text(), sheet.edtMaterial->text(),
           sheet.edtMachine->text()};
  // Hands a machine name edited in the sheet back to the time tab, where the next sheet will read
  // it.
  Time->SetMachineName(part_.Machine);
  signers_ = sheet.Signers();
}

void AllVariantsForm::Follow(calc::TGearType gear, const calc::TPlungeInput& input, char point) {
  gear_ = gear;
  input_ = input;
  const QString caption =
      QString::fromStdString(presentation::InputsCaption(gear, input, point, language_));
  lblInputs->setText(caption);
  Table->setAccessibleDescription(caption);
  // The rows in the order the table was sorted in.
  const QHeaderView* header = Table->horizontalHeader();
  // Column and order are read before the model gets its new variants, so that the sort below
  // repeats what the user had chosen.
  const int sortColumn = header->sortIndicatorSection();
  const Qt::SortOrder sortOrder = header->sortIndicatorOrder();
  Model->SetVariants(gear, calc::CalcAllVariants(gear, input, point), point);
  // The new variants may come with fewer columns: a sort on column 9 of a table that now has 8
  // falls back to the variant column.
  Table->sortByColumn(
      sortColumn < Model->columnCount() ? sortColumn : VariantTableModel::colVariant, sortOrder);
  // The legend comes from the model, so it is read only after SetVariants.
  lblLegend_->setText(Model->Legend());
  Plot->SetInputs(gear, input, point);
  Time->SetInputs(gear, input, point);
  Table->resizeColumnsToContents();
  for (int column = 0; column < Model->columnCount(); ++column)
    Table->setColumnWidth(column, header->sectionSize(column) + 12);
  SetEarlier(false);
}

void AllVariantsForm::SetEarlier(bool earlier) {
  earlier_ = earlier;
  lblEarlier->setVisible(earlier);
  QPalette caption;  // none of its own: the window's
  if (earlier) {
    // Starts from the window's palette, not the label's, so repeated calls do not grey an already
    // greyed colour further.
    caption = palette();
    caption.setColor(QPalette::WindowText, GreyedTextColour(caption.color(QPalette::WindowText),
                                                            caption.color(QPalette::Window)));
  }
  lblInputs->setPalette(caption);
  // Appends the warning to the description so that assistive tools announce it with the table, not
  // only sighted users see it.
  Table->setAccessibleDescription(
      earlier ? lblInputs->text() + QStringLiteral(". ") + lblEarlier->text() : lblInputs->text());
}

void AllVariantsForm::ShowPartInputs(const std::map<std::string, std::string>& texts) {
  namespace key = presentation::part_key;
  // A key that is absent gives an empty string, so texts left over from an earlier part are
  // cleared, not kept.
  const auto find = [&](const char* name) {
    const auto found = texts.find(name);
    return found == texts.end() ? QString() : QString::fromStdString(found->second);
  };
  Time->SetPartTexts(texts);
  part_ = {find(key::kDesignation), find(key::kName), find(key::kMaterial), find(key::kMachine)};
  // Signers and signature keys are matched by index, so there must be at least as many keys as
  // signers; PartInputs relies on the same pairing.
  for (size_t i = 0; i < signers_.size(); ++i)
    signers_[i] = {find(presentation::kSignatureKeys[i].Name),
                   find(presentation::kSignatureKeys[i].Date)};
}

// Starts from the time tab's texts and writes the signers over them. Empty names and dates are
// written too, so their keys are present in the result.
std::map<std::string, std::string> AllVariantsForm::PartInputs() const {
  std::map<std::string, std::string> texts = Time->PartTexts();
  for (size_t i = 0; i < signers_.size(); ++i) {
    texts[presentation::kSignatureKeys[i].Name] = signers_[i].Name.toStdString();
    texts[presentation::kSignatureKeys[i].Date] = signers_[i].Date.toStdString();
  }
  return texts;
}

void AllVariantsForm::SetEquipmentSource(presentation::EquipmentSource source) {
  Time->SetEquipmentSource(std::move(source));
}
