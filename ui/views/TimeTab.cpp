#include "ui/views/TimeTab.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/part_keys.h"
#include "presentation/time_inputs.h"
#include "presentation/time_tab.h"
#include "presentation/time_texts.h"
#include "ui/kit/Contrast.h"
#include "ui/windows/Messages.h"

namespace {

using presentation::OperationSection;
using presentation::TextId;
using F = calc::TOperationField;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}

// The time field a roughing cut's operation field is read as, where it is one.
std::optional<calc::TTimeField> TimeFieldOf(calc::TOperationField field) {
  switch (field) {
    case F::FaceWidth:
      return calc::TTimeField::FaceWidth;
    case F::Starts:
      return calc::TTimeField::Starts;
    case F::HobDiameter:
      return calc::TTimeField::HobDiameter;
    case F::RoughingOverrun:
      return calc::TTimeField::Overrun;
    case F::RoughingHobSpeed:
      return calc::TTimeField::HobSpeed;
    case F::RoughingCuttingSpeed:
      return calc::TTimeField::CuttingSpeed;
    default:
      return std::nullopt;
  }
}

const QColor kErrorColour(0xb0, 0x00, 0x00);
const QColor kMutedColour(0x55, 0x5c, 0x66);

}  // namespace

TimeTab::TimeTab(calc::TGearType gear, const calc::TPlungeInput& input, char point, QWidget* parent,
                 presentation::Language language)
    : QWidget(parent), gear_(gear), input_(input), point_(point), language_(language) {
  auto text = [this](TextId id) { return QString::fromUtf8(presentation::Text(id, language_)); };
  Scroll = new QScrollArea(this);
  Scroll->setWidgetResizable(true);
  Scroll->setFrameShape(QFrame::NoFrame);
  // The keys go to the fields, which the area scrolls into view as the focus reaches them.
  Scroll->setFocusPolicy(Qt::NoFocus);
  auto* content = new QWidget(Scroll);
  auto* column = new QVBoxLayout(content);

  auto errorLabel = [](QWidget* owner) {
    auto* label = new QLabel(owner);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(180);
    SetReadableTextColour(label, kErrorColour);
    return label;
  };
  auto makeEdit = [this](QWidget* owner) {
    auto* e = new QLineEdit(owner);
    e->setMinimumWidth(110);
    e->setMaximumWidth(160);
    connect(e, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Recalculate(); }); });
    return e;
  };
  // A row of a section's grid: the caption (a label, or the switch of a speed source), the
  // field, its unit and the message beside it.
  auto addRow = [&](QGridLayout* grid, QWidget* caption, QLineEdit* field, QLabel* unit,
                    QLabel* error) {
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(unit, row, 2);
    grid->addWidget(error, row, 3);
    if (auto* label = qobject_cast<QLabel*>(caption)) label->setBuddy(field);
    // A field captioned by a switch is named after it for assistive technologies.
    if (auto* button = qobject_cast<QAbstractButton*>(caption))
      field->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
  };
  auto newGrid = [] {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(0, 260);
    return grid;
  };

  // What the main window gave: only checked here, edited there; and the time of the variant
  // chosen there at its S, which every variant's row of the table has too.
  {
    auto* grid = newGrid();
    auto fixed = [&](const QString& caption, QLabel* value, const QString& unit,
                     calc::TTimeField field) {
      const int row = grid->rowCount();
      grid->addWidget(new QLabel(caption, content), row, 0);
      grid->addWidget(value, row, 1);
      grid->addWidget(new QLabel(unit, content), row, 2);
      QLabel* error = errorLabel(content);
      errors_.emplace_back(field, error);
      grid->addWidget(error, row, 3);
    };
    teeth_ = new QLabel(QString::number(input_.Teeth), content);
    fixed(text(TextId::TeethFromMainWindow), teeth_, text(TextId::TeethUnit),
          calc::TTimeField::Teeth);
    feed_ = new QLabel(Q(calc::FormatResultText(input_.Feed, point_, false)), content);
    fixed(text(TextId::FeedFromMainWindow), feed_, text(TextId::FeedUnit), calc::TTimeField::Feed);
    column->addLayout(grid);

    auto result = [&] {
      auto* label = new QLabel(text(TextId::NoValue), content);
      label->setTextFormat(Qt::PlainText);
      label->setTextInteractionFlags(Qt::TextSelectableByMouse);
      return label;
    };
    lblStroke = result();
    lblHobSpeed = result();
    lblTime = result();
    lblShortest = result();
    auto* results = new QGridLayout;
    chosen_ = new QLabel(Q(presentation::TextWith(TextId::ChosenVariant, language_,
                                                  {std::to_string(input_.VariantNo)})),
                         content);
    results->addWidget(chosen_, 0, 0, 1, 2);
    const std::pair<TextId, QLabel*> rows[] = {{TextId::StrokeResult, lblStroke},
                                               {TextId::HobSpeedResult, lblHobSpeed},
                                               {TextId::TimeResult, lblTime},
                                               {TextId::ShortestTimeResult, lblShortest}};
    int row = 1;
    for (const auto& [caption, value] : rows) {
      auto* label = new QLabel(text(caption), content);
      label->setContentsMargins(16, 0, 0, 0);
      results->addWidget(label, row, 0);
      results->addWidget(value, row++, 1);
    }
    results->setColumnStretch(1, 1);
    results->setColumnMinimumWidth(0, 260);
    column->addLayout(results);
  }

  // The operation's sections, each in its frame: the fields of calc::TOperationField in their
  // order, and the results under them.
  std::array<QGroupBox*, presentation::kOperationSectionCount> boxes{};
  std::array<QGridLayout*, presentation::kOperationSectionCount> grids{};
  for (size_t s = 0; s < boxes.size(); ++s) {
    const auto section = static_cast<OperationSection>(s);
    auto* box = new QGroupBox(
        section == OperationSection::Finishing
            ? text(TextId::OperationFinishingSwitch)
            : QString::fromUtf8(presentation::OperationSectionTitle(section, language_)),
        content);
    auto* layout = new QVBoxLayout(box);
    grids[s] = newGrid();
    layout->addLayout(grids[s]);
    results_[s] = new QGridLayout;
    results_[s]->setColumnStretch(1, 1);
    results_[s]->setColumnMinimumWidth(0, 260);
    results_[s]->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(results_[s]);
    boxes[s] = box;
    column->addWidget(box);
  }
  grpFinishing = boxes[static_cast<size_t>(OperationSection::Finishing)];
  grpFinishing->setCheckable(true);
  grpFinishing->setChecked(false);

  // The hob's designation opens the first section: a text for the sheet, not read as a number.
  {
    QGroupBox* box = boxes[static_cast<size_t>(OperationSection::Hob)];
    edtHobDesignation = new QLineEdit(box);
    edtHobDesignation->setMinimumWidth(220);
    auto* caption = new QLabel(text(TextId::OperationHobDesignation), box);
    caption->setBuddy(edtHobDesignation);
    QGridLayout* grid = grids[static_cast<size_t>(OperationSection::Hob)];
    grid->addWidget(caption, 0, 0);
    grid->addWidget(edtHobDesignation, 0, 1, 1, 3, Qt::AlignLeft);
    edtHobDesignation->setMinimumWidth(300);
  }

  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    const size_t s = static_cast<size_t>(input.Section);
    QGroupBox* box = boxes[s];
    const std::optional<calc::TTimeField> timeField = TimeFieldOf(input.Field);
    // The machining-time fields keep their captions with their access keys.
    const QString caption =
        timeField ? QString::fromUtf8(presentation::TimeFieldLabel(*timeField, language_))
                  : QString::fromUtf8(presentation::OperationFieldLabel(input.Field, language_));
    QWidget* captionWidget = nullptr;
    const bool hobSpeed = input.Field == F::RoughingHobSpeed || input.Field == F::FinishingHobSpeed;
    const bool cuttingSpeed =
        input.Field == F::RoughingCuttingSpeed || input.Field == F::FinishingCuttingSpeed;
    if (hobSpeed || cuttingSpeed) {
      auto* button = new QRadioButton(caption, box);
      const bool roughing = calc::CutOf(input.Field) == calc::TCut::Roughing;
      (hobSpeed ? (roughing ? rbHobSpeed : rbFinishingHobSpeed)
                : (roughing ? rbCuttingSpeed : rbFinishingCuttingSpeed)) = button;
      captionWidget = button;
    } else {
      auto* label = new QLabel(caption, box);
      if (input.Field == F::HobDiameter) diameterCaption_ = label;
      captionWidget = label;
    }
    QLineEdit* edit = makeEdit(box);
    auto* unit = new QLabel(Q(presentation::OperationFieldUnit(input.Field, language_)), box);
    QLabel* error = errorLabel(box);
    const size_t f = static_cast<size_t>(input.Field);
    fields_[f] = edit;
    fieldErrors_[f] = error;
    units_[f] = unit;
    if (timeField) errors_.emplace_back(*timeField, error);
    addRow(grids[s], captionWidget, edit, unit, error);
  }
  edtFaceWidth = Field(F::FaceWidth);
  edtOverrun = Field(F::RoughingOverrun);
  edtStarts = Field(F::Starts);
  edtHobSpeed = Field(F::RoughingHobSpeed);
  edtCuttingSpeed = Field(F::RoughingCuttingSpeed);
  edtHobDiameter = Field(F::HobDiameter);
  edtStarts->setText(QStringLiteral("1"));
  for (auto [n0, v] : {std::pair{rbHobSpeed, rbCuttingSpeed},
                       std::pair{rbFinishingHobSpeed, rbFinishingCuttingSpeed}}) {
    auto* group = new QButtonGroup(this);
    group->addButton(n0);
    group->addButton(v);
    n0->setChecked(true);
    connect(n0, &QRadioButton::toggled, this, [this] { UpdateSpeedFields(); });
  }
  connect(grpFinishing, &QGroupBox::toggled, this, [this] { UpdateSpeedFields(); });

  // The currency closes the last section; the money fields' units follow it.
  {
    const size_t s = static_cast<size_t>(OperationSection::Cost);
    edtCurrency = new QLineEdit(boxes[s]);
    edtCurrency->setMaximumWidth(160);
    edtCurrency->setPlaceholderText(Q(presentation::CurrencyText({}, language_)));
    auto* caption = new QLabel(text(TextId::OperationCurrencyCaption), boxes[s]);
    caption->setBuddy(edtCurrency);
    const int row = grids[s]->rowCount();
    grids[s]->addWidget(caption, row, 0);
    grids[s]->addWidget(edtCurrency, row, 1);
    connect(edtCurrency, &QLineEdit::textChanged, this, [this] { UpdateUnits(); });
    UpdateUnits();
  }

  // The roughing cut's variant and feed start as the main window's; a note says how they
  // follow it. The finishing cut's variant and overtravel show the roughing cut's, which an
  // empty field takes, and h shows its default 2.25·m.
  {
    auto* follows = new QLabel(text(TextId::OperationFollowsMainWindow),
                               boxes[static_cast<size_t>(OperationSection::Roughing)]);
    follows->setWordWrap(true);
    SetReadableTextColour(follows, kMutedColour);
    grids[static_cast<size_t>(OperationSection::Roughing)]->addWidget(
        follows, grids[static_cast<size_t>(OperationSection::Roughing)]->rowCount(), 0, 1, 4);
    FollowMainWindow();
    for (auto [from, to] : {std::pair{F::RoughingVariant, F::FinishingVariant},
                            std::pair{F::RoughingOverrun, F::FinishingOverrun}}) {
      QLineEdit* target = Field(to);
      connect(Field(from), &QLineEdit::textChanged, target,
              [target](const QString& t) { target->setPlaceholderText(t); });
      target->setPlaceholderText(Field(from)->text());
    }
  }

  lblOperationNotes = new QLabel(content);
  lblOperationNotes->setTextFormat(Qt::PlainText);
  lblOperationNotes->setWordWrap(true);
  lblOperationNotes->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(lblOperationNotes);

  lblNote = new QLabel(text(TextId::TimeNote), content);
  lblNote->setWordWrap(true);
  SetReadableTextColour(lblNote, kMutedColour);
  column->addWidget(lblNote);
  column->addStretch(1);
  Scroll->setWidget(content);

  btnCalculate = new QPushButton(text(TextId::CalculateTimeButton), this);
  btnCalculate->setAutoDefault(false);
  connect(btnCalculate, &QPushButton::clicked, this,
          [this] { Guarded([this] { Recalculate(); }); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Scroll, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(9, 0, 9, 6);
  buttons->addWidget(btnCalculate);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  UpdateSpeedFields();
  ClearOperation();

  // The keys go through the sections from the top: the frames were made before their fields,
  // so the order is set as the tab reads, each cut's speed switch before its field, the
  // finishing cut's switch before its fields, the currency after the money fields.
  std::vector<QWidget*> order{edtHobDesignation};
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    if (input.Field == F::FinishingVariant) order.push_back(grpFinishing);
    if (input.Field == F::RoughingHobSpeed) order.push_back(rbHobSpeed);
    if (input.Field == F::RoughingCuttingSpeed) order.push_back(rbCuttingSpeed);
    if (input.Field == F::FinishingHobSpeed) order.push_back(rbFinishingHobSpeed);
    if (input.Field == F::FinishingCuttingSpeed) order.push_back(rbFinishingCuttingSpeed);
    order.push_back(Field(input.Field));
  }
  order.push_back(edtCurrency);
  order.push_back(btnCalculate);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TimeTab::UpdateSpeedFields() {
  const bool finishing = grpFinishing->isChecked();
  const bool roughingV = rbCuttingSpeed->isChecked();
  const bool finishingV = rbFinishingCuttingSpeed->isChecked();
  edtHobSpeed->setEnabled(!roughingV);
  edtCuttingSpeed->setEnabled(roughingV);
  // Within the finishing cut's frame, which turns its fields off while unchecked.
  if (finishing) {
    Field(F::FinishingHobSpeed)->setEnabled(!finishingV);
    Field(F::FinishingCuttingSpeed)->setEnabled(finishingV);
  }
  const bool diameter = roughingV || (finishing && finishingV);
  edtHobDiameter->setEnabled(diameter);
  diameterCaption_->setEnabled(diameter);
}

void TimeTab::UpdateUnits() {
  const std::string currency = edtCurrency ? Text(edtCurrency) : std::string();
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
    if (QLabel* unit = units_[static_cast<size_t>(input.Field)])
      unit->setText(Q(presentation::OperationFieldUnit(input.Field, language_, currency)));
}

void TimeTab::FollowMainWindow() {
  const QString variant = QString::number(input_.VariantNo);
  const QString feed = Q(calc::FormatResultText(input_.Feed, point_, false));
  for (auto [field, last, now] : {std::tuple{F::RoughingVariant, &mainVariant_, variant},
                                  std::tuple{F::RoughingFeed, &mainFeed_, feed}}) {
    QLineEdit* edit = Field(field);
    if (edit->text().trimmed().isEmpty() || edit->text() == *last) edit->setText(now);
    *last = now;
  }
  Field(F::PlungeDepth)
      ->setPlaceholderText(Q(calc::FormatResultText(
          calc::DefaultPlungeDepth(calc::OperationGear(calc::gtSpur, input_)), point_, false)));
}

calc::TTimeRequest TimeTab::Request() const {
  calc::TTimeRequest r;
  r.FaceWidthText = Text(edtFaceWidth);
  r.OverrunText = Text(edtOverrun);
  r.StartsText = Text(edtStarts);
  r.SpeedSource = rbHobSpeed->isChecked() ? calc::THobSpeedSource::HobSpeed
                                          : calc::THobSpeedSource::CuttingSpeed;
  r.HobSpeedText = Text(edtHobSpeed);
  r.CuttingSpeedText = Text(edtCuttingSpeed);
  r.HobDiameterText = Text(edtHobDiameter);
  r.DecimalPoint = point_;
  return r;
}

calc::TOperationRequest TimeTab::OperationRequest() const {
  calc::TOperationRequest r;
  for (size_t f = 0; f < fields_.size(); ++f) r.Texts[f] = Text(fields_[f]);
  r.SpeedSource = {rbHobSpeed->isChecked() ? calc::THobSpeedSource::HobSpeed
                                           : calc::THobSpeedSource::CuttingSpeed,
                   rbFinishingHobSpeed->isChecked() ? calc::THobSpeedSource::HobSpeed
                                                    : calc::THobSpeedSource::CuttingSpeed};
  r.Finishing = grpFinishing->isChecked();
  r.DecimalPoint = point_;
  return r;
}

presentation::SheetOperationSource TimeTab::OperationSource() const {
  return {OperationRequest(), Text(edtCurrency), Text(edtHobDesignation)};
}

QLabel* TimeTab::ErrorLabel(calc::TTimeField field) const {
  for (const auto& [which, label] : errors_)
    if (which == field) return label;
  return nullptr;
}

QLabel* TimeTab::ErrorLabel(calc::TOperationField field) const {
  return fieldErrors_[static_cast<size_t>(field)];
}

QString TimeTab::ErrorText(calc::TTimeField field) const {
  const QLabel* label = ErrorLabel(field);
  return label ? label->text() : QString();
}

QString TimeTab::ErrorText(calc::TOperationField field) const {
  return ErrorLabel(field)->text();
}

QStringList TimeTab::ResultLines(presentation::OperationSection section) const {
  return resultLines_[static_cast<size_t>(section)];
}

bool TimeTab::Recalculate() {
  const calc::TTimeInputs inputs = calc::ConvertTimeInputs(Request());
  const calc::TOperationRequest operationRequest = OperationRequest();
  const calc::TOperationInputs operation = calc::ConvertOperation(operationRequest, gear_);
  for (QLabel* label : fieldErrors_) label->clear();
  for (const auto& [field, label] : errors_) {
    const calc::TTimeFieldError* error = inputs.ErrorFor(field);
    label->setText(error ? Q(presentation::TimeFieldErrorText(*error, language_)) : QString());
  }
  // A machining-time field's message says it first; the operation's rules are the same.
  for (const calc::TOperationFieldError& error : operation.Errors)
    if (QLabel* label = ErrorLabel(error.Field); label->text().isEmpty())
      label->setText(Q(presentation::OperationFieldErrorText(error, language_)));
  if (!inputs.Succeeded() || !operation.Succeeded()) return false;

  const calc::TAllVariants all = calc::CalcAllVariants(gear_, input_, point_);
  calc::TAllVariantTimes times = calc::CalcAllVariantTimes(input_, all, inputs.Input);
  // S = 0 and z <= 0 stop every variant alike: they belong beside those inputs.
  for (const calc::TMachiningTime& t : times.Rows) {
    if (t.Fault != calc::TTimeFault::ZeroFeed && t.Fault != calc::TTimeFault::Teeth) continue;
    ErrorLabel(t.Fault == calc::TTimeFault::ZeroFeed ? calc::TTimeField::Feed
                                                     : calc::TTimeField::Teeth)
        ->setText(Q(presentation::TimeFaultText(t, language_)));
    return false;
  }

  times_ = std::move(times);
  timeInput_ = inputs.Input;
  const presentation::TimeResults results =
      presentation::MakeTimeResults(all, times_, inputs.Input, input_.VariantNo, point_, language_);
  lblStroke->setText(Q(results.Stroke));
  lblHobSpeed->setText(Q(results.HobSpeed));
  lblHobSpeed->setToolTip(Q(results.HobSpeedExact));
  lblTime->setText(Q(results.Time));
  lblShortest->setText(Q(results.Shortest));
  operation_ = calc::CalcOperation(gear_, input_, operation.Input);
  ShowOperation();
  emit TimesChanged();
  return true;
}

void TimeTab::ClearOperation() {
  for (size_t s = 0; s < results_.size(); ++s) {
    while (QLayoutItem* item = results_[s]->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    resultLines_[s].clear();
  }
  lblOperationNotes->clear();
  lblOperationNotes->hide();
}

void TimeTab::ShowOperation() {
  ClearOperation();
  if (!operation_) return;
  const presentation::OperationResultTexts texts =
      presentation::MakeOperationResults(*operation_, point_, language_, Text(edtCurrency));
  for (const presentation::OperationResultSection& section : texts.Sections) {
    const size_t s = static_cast<size_t>(section.Section);
    QGridLayout* grid = results_[s];
    QWidget* box = grid->parentWidget();
    int row = 0;
    for (const presentation::LabelValue& line : section.Lines) {
      auto* caption = new QLabel(Q(line.Label), box);
      SetReadableTextColour(caption, kMutedColour);
      auto* value = new QLabel(Q(line.Value), box);
      value->setTextFormat(Qt::PlainText);
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      if (line.Kind == presentation::ValueKind::Figure) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
      } else if (line.Kind == presentation::ValueKind::Fault) {
        SetReadableTextColour(value, kErrorColour);
      }
      grid->addWidget(caption, row, 0);
      grid->addWidget(value, row++, 1);
      resultLines_[s] << Q(presentation::InlineText(line));
    }
    for (const std::string& warning : section.Warnings) {
      auto* label = new QLabel(Q(warning), box);
      label->setWordWrap(true);
      SetReadableTextColour(label, kErrorColour);
      grid->addWidget(label, row++, 0, 1, 2);
      resultLines_[s] << Q(warning);
    }
  }
  QStringList notes;
  for (const std::string& note : texts.Notes) notes << Q(note);
  lblOperationNotes->setText(notes.join('\n'));
  lblOperationNotes->setVisible(!notes.isEmpty());
}

void TimeTab::SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point) {
  gear_ = gear;
  input_ = input;
  point_ = point;
  teeth_->setText(QString::number(input_.Teeth));
  feed_->setText(Q(calc::FormatResultText(input_.Feed, point_, false)));
  chosen_->setText(Q(presentation::TextWith(TextId::ChosenVariant, language_,
                                            {std::to_string(input_.VariantNo)})));
  FollowMainWindow();
  const bool calculated = !times_.Rows.empty();
  times_ = {};
  timeInput_.reset();
  operation_.reset();
  ClearOperation();
  for (const auto& [field, label] : errors_) label->clear();
  for (QLabel* label : fieldErrors_) label->clear();
  for (QLabel* label : {lblStroke, lblHobSpeed, lblTime, lblShortest})
    label->setText(QStringLiteral("—"));
  if (calculated) Recalculate();
}

namespace {

// The time tab's fields under the keys a saved part holds them by.
std::string Column(calc::TOperationField field) {
  return presentation::PartKeyOf(field);
}

}  // namespace

void TimeTab::SetPartTexts(const std::map<std::string, std::string>& texts) {
  using F = calc::TOperationField;
  const std::pair<F, QLineEdit*> fields[] = {{F::FaceWidth, edtFaceWidth},
                                             {F::RoughingOverrun, edtOverrun},
                                             {F::Starts, edtStarts},
                                             {F::RoughingHobSpeed, edtHobSpeed},
                                             {F::RoughingCuttingSpeed, edtCuttingSpeed},
                                             {F::HobDiameter, edtHobDiameter}};
  for (const auto& [field, edit] : fields) {
    const auto found = texts.find(Column(field));
    if (found != texts.end()) edit->setText(QString::fromStdString(found->second));
  }
  const auto given = [&](F field) {
    const auto found = texts.find(Column(field));
    return found != texts.end() && !found->second.empty();
  };
  if (given(F::RoughingHobSpeed))
    rbHobSpeed->setChecked(true);
  else if (given(F::RoughingCuttingSpeed))
    rbCuttingSpeed->setChecked(true);
}

std::map<std::string, std::string> TimeTab::PartTexts() const {
  using F = calc::TOperationField;
  const bool direct = rbHobSpeed->isChecked();
  return {{Column(F::FaceWidth), Text(edtFaceWidth)},
          {Column(F::RoughingOverrun), Text(edtOverrun)},
          {Column(F::Starts), Text(edtStarts)},
          {Column(F::RoughingHobSpeed), direct ? Text(edtHobSpeed) : std::string()},
          {Column(F::RoughingCuttingSpeed), direct ? std::string() : Text(edtCuttingSpeed)},
          {Column(F::HobDiameter), Text(edtHobDiameter)}};
}
