#include "ui/views/TimeTab.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"
#include "presentation/time_tab.h"
#include "presentation/time_texts.h"
#include "ui/kit/Contrast.h"
#include "ui/windows/Messages.h"

namespace {

using presentation::TextId;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}

}  // namespace

TimeTab::TimeTab(calc::TGearType gear, const calc::TPlungeInput& input, char point, QWidget* parent,
                 presentation::Language language)
    : QWidget(parent), gear_(gear), input_(input), point_(point), language_(language) {
  auto text = [this](TextId id) { return QString::fromUtf8(presentation::Text(id, language_)); };
  // The caption with its access key, and the unit, of a time input from their description.
  auto label = [this](calc::TTimeField field) {
    return QString::fromUtf8(presentation::TimeFieldLabel(field, language_));
  };
  auto unit = [this](calc::TTimeField field) {
    return QString::fromUtf8(presentation::TimeFieldUnit(field, language_));
  };
  auto* grid = new QGridLayout;
  int row = 0;
  auto error = [this](calc::TTimeField field) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    SetReadableTextColour(label, QColor(0xb0, 0x00, 0x00));
    errors_.emplace_back(field, label);
    return label;
  };
  auto edit = [this] {
    auto* e = new QLineEdit(this);
    e->setMinimumWidth(110);
    e->setMaximumWidth(160);
    connect(e, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Recalculate(); }); });
    return e;
  };
  auto addRow = [&](QWidget* caption, QLineEdit* field, const QString& unit,
                    calc::TTimeField which) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new QLabel(unit, this), row, 2);
    grid->addWidget(error(which), row, 3);
    if (auto* label = qobject_cast<QLabel*>(caption)) label->setBuddy(field);
    // A field captioned by a switch is named after it for assistive technologies.
    if (auto* button = qobject_cast<QAbstractButton*>(caption))
      field->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
    ++row;
  };

  // What the main window gave: only checked here, edited there.
  grid->addWidget(new QLabel(text(TextId::TeethFromMainWindow), this), row, 0);
  teeth_ = new QLabel(QString::number(input_.Teeth), this);
  grid->addWidget(teeth_, row, 1);
  grid->addWidget(new QLabel(text(TextId::TeethUnit), this), row, 2);
  grid->addWidget(error(calc::TTimeField::Teeth), row++, 3);
  grid->addWidget(new QLabel(text(TextId::FeedFromMainWindow), this), row, 0);
  feed_ = new QLabel(Q(calc::FormatResultText(input_.Feed, point_, false)), this);
  grid->addWidget(feed_, row, 1);
  grid->addWidget(new QLabel(text(TextId::FeedUnit), this), row, 2);
  grid->addWidget(error(calc::TTimeField::Feed), row++, 3);

  edtFaceWidth = edit();
  addRow(new QLabel(label(calc::TTimeField::FaceWidth), this), edtFaceWidth,
         unit(calc::TTimeField::FaceWidth), calc::TTimeField::FaceWidth);
  edtOverrun = edit();
  addRow(new QLabel(label(calc::TTimeField::Overrun), this), edtOverrun,
         unit(calc::TTimeField::Overrun), calc::TTimeField::Overrun);
  edtStarts = edit();
  edtStarts->setText(QStringLiteral("1"));
  addRow(new QLabel(label(calc::TTimeField::Starts), this), edtStarts,
         unit(calc::TTimeField::Starts), calc::TTimeField::Starts);
  rbHobSpeed = new QRadioButton(label(calc::TTimeField::HobSpeed), this);
  edtHobSpeed = edit();
  addRow(rbHobSpeed, edtHobSpeed, unit(calc::TTimeField::HobSpeed), calc::TTimeField::HobSpeed);
  rbCuttingSpeed = new QRadioButton(label(calc::TTimeField::CuttingSpeed), this);
  edtCuttingSpeed = edit();
  addRow(rbCuttingSpeed, edtCuttingSpeed, unit(calc::TTimeField::CuttingSpeed),
         calc::TTimeField::CuttingSpeed);
  edtHobDiameter = edit();
  auto* diameter = new QLabel(QStringLiteral("    ") + label(calc::TTimeField::HobDiameter), this);
  addRow(diameter, edtHobDiameter, unit(calc::TTimeField::HobDiameter),
         calc::TTimeField::HobDiameter);
  auto* group = new QButtonGroup(this);
  group->addButton(rbHobSpeed);
  group->addButton(rbCuttingSpeed);
  rbHobSpeed->setChecked(true);
  auto follow = [this, diameter] {
    const bool direct = rbHobSpeed->isChecked();
    edtHobSpeed->setEnabled(direct);
    edtCuttingSpeed->setEnabled(!direct);
    edtHobDiameter->setEnabled(!direct);
    diameter->setEnabled(!direct);
  };
  connect(rbHobSpeed, &QRadioButton::toggled, this, follow);
  follow();
  grid->setColumnStretch(3, 1);

  btnCalculate = new QPushButton(text(TextId::CalculateTimeButton), this);
  btnCalculate->setAutoDefault(false);
  connect(btnCalculate, &QPushButton::clicked, this,
          [this] { Guarded([this] { Recalculate(); }); });

  auto result = [&] {
    auto* label = new QLabel(text(TextId::NoValue), this);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };
  lblStroke = result();
  lblHobSpeed = result();
  lblTime = result();
  lblShortest = result();
  auto* results = new QGridLayout;
  const QString chosen = Q(
      presentation::TextWith(TextId::ChosenVariant, language_, {std::to_string(input_.VariantNo)}));
  chosen_ = new QLabel(chosen, this);
  results->addWidget(chosen_, 0, 0, 1, 2);
  results->addWidget(new QLabel(text(TextId::StrokeResult), this), 1, 0);
  results->addWidget(lblStroke, 1, 1);
  results->addWidget(new QLabel(text(TextId::HobSpeedResult), this), 2, 0);
  results->addWidget(lblHobSpeed, 2, 1);
  results->addWidget(new QLabel(text(TextId::TimeResult), this), 3, 0);
  results->addWidget(lblTime, 3, 1);
  results->addWidget(new QLabel(text(TextId::ShortestTimeResult), this), 4, 0);
  results->addWidget(lblShortest, 4, 1);
  results->setColumnStretch(1, 1);

  lblNote = new QLabel(text(TextId::TimeNote), this);
  lblNote->setWordWrap(true);
  SetReadableTextColour(lblNote, QColor(0x55, 0x5c, 0x66));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnCalculate);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addLayout(results);
  layout->addWidget(lblNote);
  layout->addStretch(1);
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

QLabel* TimeTab::ErrorLabel(calc::TTimeField field) const {
  for (const auto& [which, label] : errors_)
    if (which == field) return label;
  return nullptr;
}

QString TimeTab::ErrorText(calc::TTimeField field) const {
  const QLabel* label = ErrorLabel(field);
  return label ? label->text() : QString();
}

bool TimeTab::Recalculate() {
  const calc::TTimeRequest request = Request();
  const calc::TTimeInputs inputs = calc::ConvertTimeInputs(request);
  for (const auto& [field, label] : errors_) {
    const calc::TTimeFieldError* error = inputs.ErrorFor(field);
    label->setText(error ? Q(presentation::TimeFieldErrorText(*error, language_)) : QString());
  }
  if (!inputs.Succeeded()) return false;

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
  emit TimesChanged();
  return true;
}

void TimeTab::SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point) {
  gear_ = gear;
  input_ = input;
  point_ = point;
  teeth_->setText(QString::number(input_.Teeth));
  feed_->setText(Q(calc::FormatResultText(input_.Feed, point_, false)));
  chosen_->setText(Q(presentation::TextWith(TextId::ChosenVariant, language_,
                                            {std::to_string(input_.VariantNo)})));
  const bool calculated = !times_.Rows.empty();
  times_ = {};
  timeInput_.reset();
  for (const auto& [field, label] : errors_) label->clear();
  for (QLabel* label : {lblStroke, lblHobSpeed, lblTime, lblShortest})
    label->setText(QStringLiteral("—"));
  if (calculated) Recalculate();
}

namespace {

// The time tab's fields under the operation's names for the batch.
std::string Column(calc::TOperationField field) {
  return presentation::FindOperationInput(field).Column;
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
