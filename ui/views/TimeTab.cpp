/*
 * Lays out the machining-time tab and carries its texts to the calculations and back. Field texts
 * go raw into requests, the calc functions convert them, and a successful Recalculate stores the
 * times and the operation, fills the results and emits TimesChanged. The library's machines and
 * hobs are checked on a separate path, UpdateEquipmentAdvice, which reads the fields as typed and
 * may run before anything is calculated. Arrays indexed by operation field, section and advice
 * place tie the widgets together, and the constructor fills them for the other methods. SetInputs
 * brings the main window's values, SetPartTexts a part's saved texts.
 */
#include "ui/views/TimeTab.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/part_inputs.h"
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
    // The finishing cut's fields and the cost fields, among others, have no machining-time
    // counterpart; the constructor then takes their captions from OperationFieldLabel.
    default:
      return std::nullopt;
  }
}

const QColor kErrorColour(0xb0, 0x00, 0x00);
const QColor kMutedColour(0x55, 0x5c, 0x66);

// A list of the library's names that asks for them again as it opens.
class LibraryList : public QComboBox {
 public:
  explicit LibraryList(QWidget* parent) : QComboBox(parent) {}
  std::function<void()> BeforePopup;
  void showPopup() override {
    // The items must be in place before the base class opens the popup, which shows the list as it
    // stands at that moment.
    if (BeforePopup) BeforePopup();
    QComboBox::showPopup();
  }
};

// A name given to a list: the item of that name, if it has one, becomes its current one, so
// that the name is not taken for a choice when the field is left (an editable list chooses the
// item a text left in its field names).
void GiveName(QComboBox* list, const QString& name) {
  // Only the list's own signals are held back. Its line edit is a separate object and still
  // reports textChanged, so the advice follows a name set here.
  const QSignalBlocker block(list);
  // The match is exact, case included. A name the list lacks gives index -1, which empties the
  // field, so the text has to be set after this line and not before.
  list->setCurrentIndex(list->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  list->setEditText(name);
}

// The names of a list, the text typed kept.
void FillList(QComboBox* list, const QStringList& names) {
  // Clearing the list empties its field too, so the text is taken first and given back by
  // GiveName, which also finds its item among the new names.
  const QString typed = list->currentText();
  {
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(names);
  }
  GiveName(list, typed);
}

using Advice = TimeTab::Advice;

// Turns a roughing place into the same place of the given cut, so callers name only the roughing
// one. The default branch stands for RoughingFeed: a place that belongs to no cut, such as Hob,
// must not be passed with the finishing cut, or it would come out as FinishingFeed.
Advice CutAdvice(calc::TCut cut, Advice roughing) {
  if (cut == calc::TCut::Roughing) return roughing;
  switch (roughing) {
    case Advice::RoughingStroke:
      return Advice::FinishingStroke;
    case Advice::RoughingSpeed:
      return Advice::FinishingSpeed;
    default:
      return Advice::FinishingFeed;
  }
}

}  // namespace

// Builds the tab from the top down: the main window's values with the time results, the
// operation's sections, the notes and the button. The order matters in places: the section frames
// exist before their fields, the fields before the speed switches are grouped, and the currency
// field before UpdateUnits. Signals that reach UpdateEquipmentAdvice meanwhile do nothing, because
// it returns until the last advice place and the blank's diameter field exist.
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
    // Enter in a field calculates as the button does; both go through Guarded.
    connect(e, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Recalculate(); }); });
    return e;
  };
  // A row of a section's grid: the caption (a label, or the switch of a speed source), the
  // field, its unit and the message beside it.
  auto addRow = [&](QGridLayout* grid, QWidget* caption, QLineEdit* field, QLabel* unit,
                    QLabel* error) {
    // rowCount() is the first row past those in use, so rows stand in the order of the calls, and
    // an advice row added straight after a field lands directly under it.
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
      // Teeth and feed have no editor on this tab, but their messages need a place. Listing the
      // label under its time field lets RecalculateFields treat these two like the fields that are
      // typed here.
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
    // Row 0 holds the chosen variant's heading across both columns, so the captions and values
    // start at row 1.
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
    // Results have a grid of their own under the fields' grid, so ClearOperation can delete
    // everything in it without touching a field.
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
  // A group box made checkable starts checked; the finishing cut is off until the user or a part's
  // texts turn it on.
  grpFinishing->setChecked(false);

  // The machine and the hob open the first section: names chosen from the library's or typed,
  // texts for the sheet, not read as numbers.
  {
    QGroupBox* box = boxes[static_cast<size_t>(OperationSection::Hob)];
    QGridLayout* grid = grids[static_cast<size_t>(OperationSection::Hob)];
    auto list = [&](TextId captionText, QLineEdit*& edit, Advice place) {
      auto* combo = new LibraryList(box);
      edit = new QLineEdit(combo);
      combo->setLineEdit(edit);
      // Without this, Enter on a typed name would add it to the list. The items would then no
      // longer match the library's records by position, and ChooseMachine and ChooseHob look a
      // record up by the item's index.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMinimumWidth(300);
      combo->setMaxVisibleItems(20);
      combo->setToolTip(text(TextId::OperationLibraryChoiceHint));
      // The library is read again at each opening, so machines and hobs added to it since the last
      // reading appear without reopening the tab.
      combo->BeforePopup = [this] { Guarded([this] { LoadEquipment(); }); };
      auto* caption = new QLabel(text(captionText), box);
      caption->setBuddy(combo);
      // The field inside the list is named after it for assistive technologies.
      edit->setAccessibleName(caption->text());
      const int row = grid->rowCount();
      grid->addWidget(caption, row, 0);
      grid->addWidget(combo, row, 1, 1, 3, Qt::AlignLeft);
      NewAdvice(place, grid, box);
      connect(edit, &QLineEdit::textChanged, this, [this] { UpdateEquipmentAdvice(); });
      return combo;
    };
    cbMachine = list(TextId::OperationMachineCaption, edtMachine, Advice::Machine);
    cbHob = list(TextId::OperationHobDesignation, edtHobDesignation, Advice::Hob);
    // activated comes only from a choice made by the user, not from setCurrentIndex in the code.
    // So giving a name to the list, as SetMachineName does, leaves the other fields alone, while
    // picking an item fills them.
    connect(cbMachine, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ChooseMachine(index); }); });
    connect(cbHob, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ChooseHob(index); }); });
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
    // Hob speed and cutting speed are alternative sources for one cut, so a radio button takes the
    // place of the label. Two questions, which quantity and which cut, pick one of the four button
    // members.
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
    // One label is now known under two keys, the operation field and the time field.
    // RecalculateFields relies on this: it writes the time field's message first and adds the
    // operation's only where the label is still empty.
    if (timeField) errors_.emplace_back(*timeField, error);
    addRow(grids[s], captionWidget, edit, unit, error);
    // The machine's checks beside the fields they concern.
    if (const std::optional<calc::TCut> cut = calc::CutOf(input.Field)) {
      using CF = calc::TCutField;
      // CutField names the feed field of the cut this input belongs to, so one test serves both
      // cuts: the roughing feed gets the RoughingFeed place and the finishing feed the
      // FinishingFeed one.
      if (input.Field == calc::CutField(*cut, CF::Feed))
        NewAdvice(CutAdvice(*cut, Advice::RoughingFeed), grids[s], box);
      if (input.Field == calc::CutField(*cut, CF::Overrun))
        NewAdvice(CutAdvice(*cut, Advice::RoughingStroke), grids[s], box);
      if (input.Field == calc::CutField(*cut, CF::CuttingSpeed))
        NewAdvice(CutAdvice(*cut, Advice::RoughingSpeed), grids[s], box);
    }
    // The blank's diameter, which only the machine's check reads, after its face width.
    if (input.Field == F::FaceWidth) {
      // This field is not one of calc::TOperationField, so it is missing from fields_ and from the
      // operation's request. UpdateEquipmentAdvice reads it directly and reports a bad number in
      // the advice row below it, while PartTexts and SetPartTexts save and load it under a key of
      // its own.
      edtBlankDiameter = makeEdit(box);
      auto* caption = new QLabel(text(TextId::OperationBlankDiameterCaption), box);
      addRow(grids[s], caption, edtBlankDiameter,
             new QLabel(QString::fromUtf8(presentation::Text(TextId::UnitMillimetres, language_)),
                        box),
             errorLabel(box));
      NewAdvice(Advice::BlankDiameter, grids[s], box);
      connect(edtBlankDiameter, &QLineEdit::textChanged, this, [this] { UpdateEquipmentAdvice(); });
    }
  }
  // These are second names for edits already in fields_, not further widgets. Request reads them
  // by these names and OperationRequest by index, so both conversions see the same text.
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
    // Listening to one button of the pair is enough: the group is exclusive, so choosing either
    // button toggles this one. The connection is made after the first setChecked, so the handler
    // does not run while the tab is still being built; the constructor calls it once near its end.
    connect(n0, &QRadioButton::toggled, this, [this] { UpdateSpeedFields(); });
  }
  // Turning the finishing cut on or off changes more than its own fields: it can decide whether
  // the hob diameter is needed, and the finishing cut's advice is given only while the cut is on.
  connect(grpFinishing, &QGroupBox::toggled, this, [this] {
    UpdateSpeedFields();
    UpdateEquipmentAdvice();
  });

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
    // The unit labels were made before this field existed, without a currency; this writes them
    // again through the same path that later keystrokes take.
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
    // Has to run before the placeholders are copied below, which take over the roughing variant
    // that this call writes into its field.
    FollowMainWindow();
    for (auto [from, to] : {std::pair{F::RoughingVariant, F::FinishingVariant},
                            std::pair{F::RoughingOverrun, F::FinishingOverrun}}) {
      QLineEdit* target = Field(to);
      connect(Field(from), &QLineEdit::textChanged, target,
              [target](const QString& t) { target->setPlaceholderText(t); });
      // The connection above hears only later changes, so the text already in the roughing field
      // is copied once by hand.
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
  // A scroll area needs the widget's layout to be in place before it takes the widget, so this
  // comes after the column has been filled.
  Scroll->setWidget(content);

  btnCalculate = new QPushButton(text(TextId::CalculateTimeButton), this);
  // Should the tab sit in a dialog, an auto-default button would also be pressed by Enter in a
  // field, and the calculation would run a second time.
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
  // Brings the enabled state of the speed fields and the hob diameter in line with the switches,
  // which were set before their handlers were connected.
  UpdateSpeedFields();
  ClearOperation();

  // The keys go through the sections from the top: the frames were made before their fields,
  // so the order is set as the tab reads, each cut's speed switch before its field, the
  // finishing cut's switch before its fields, the currency after the money fields.
  // The buttons that take a step follow their fields.
  std::vector<QWidget*> order{cbMachine, cbHob};
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    if (input.Field == F::FinishingVariant) order.push_back(grpFinishing);
    if (input.Field == F::RoughingHobSpeed) order.push_back(rbHobSpeed);
    if (input.Field == F::RoughingCuttingSpeed) order.push_back(rbCuttingSpeed);
    if (input.Field == F::FinishingHobSpeed) order.push_back(rbFinishingHobSpeed);
    if (input.Field == F::FinishingCuttingSpeed) order.push_back(rbFinishingCuttingSpeed);
    order.push_back(Field(input.Field));
    if (input.Field == F::FaceWidth) order.push_back(edtBlankDiameter);
    if (const std::optional<calc::TCut> cut = calc::CutOf(input.Field)) {
      // Only feeds and speeds are ever offered a step, so only their places put a button into the
      // key order. A hidden button is passed over by the Tab key.
      if (input.Field == calc::CutField(*cut, calc::TCutField::Feed))
        order.push_back(TakeButton(CutAdvice(*cut, Advice::RoughingFeed)));
      if (input.Field == calc::CutField(*cut, calc::TCutField::CuttingSpeed))
        order.push_back(TakeButton(CutAdvice(*cut, Advice::RoughingSpeed)));
    }
  }
  order.push_back(edtCurrency);
  order.push_back(btnCalculate);
  // Each call places the second widget after the first, so the pairs have to be linked from the
  // front of the list to its end.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

TimeTab::~TimeTab() {
  // A list's field that loses the focus as the widgets go may still choose its item: nothing of
  // the tab is left to hear it.
  for (QObject* sender : std::initializer_list<QObject*>{cbMachine, cbHob, edtMachine,
                                                         edtHobDesignation, edtBlankDiameter})
    disconnect(sender, nullptr, this, nullptr);
}

// Leaves enabled the one speed field that each cut's switch names. The hob diameter is enabled
// when some active cut starts from its cutting speed: with roughing set by hob speed and finishing
// by cutting speed, it is on while the finishing frame is checked and off once the frame is
// unchecked.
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

// Asks for each field's unit again with the currency as typed, so this class needs no list of
// which fields are sums of money. It runs at each change of the currency's text.
void TimeTab::UpdateUnits() {
  const std::string currency = edtCurrency ? Text(edtCurrency) : std::string();
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
    if (QLabel* unit = units_[static_cast<size_t>(input.Field)])
      unit->setText(Q(presentation::OperationFieldUnit(input.Field, language_, currency)));
}

// Passes the main window's variant and feed on to the roughing fields, unless the user has typed
// something else. A field counts as following when it is blank or still shows the last value
// passed on. If the main window goes from variant 3 to 5, a field showing "3" becomes "5", but one
// where "4" was typed stays "4". The last value is updated in either case, so typing the main
// window's present value makes the field follow again.
void TimeTab::FollowMainWindow() {
  const QString variant = QString::number(input_.VariantNo);
  const QString feed = Q(calc::FormatResultText(input_.Feed, point_, false));
  for (auto [field, last, now] : {std::tuple{F::RoughingVariant, &mainVariant_, variant},
                                  std::tuple{F::RoughingFeed, &mainFeed_, feed}}) {
    QLineEdit* edit = Field(field);
    if (edit->text().trimmed().isEmpty() || edit->text() == *last) edit->setText(now);
    *last = now;
  }
  // Only a hint in the empty field: its text stays empty, and that is what OperationRequest passes
  // on.
  Field(F::PlungeDepth)
      ->setPlaceholderText(Q(calc::FormatResultText(
          calc::DefaultPlungeDepth(calc::OperationGear(calc::gtSpur, input_)), point_, false)));
}

// Gathers the texts for the machining time of all variants, unconverted. Both speeds go along even
// though one field is disabled; SpeedSource says which of them counts.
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
  // fields_ and Texts are both indexed by calc::TOperationField. The constructor stores an edit
  // for each described input, and this loop needs one at each index.
  for (size_t f = 0; f < fields_.size(); ++f) r.Texts[f] = Text(fields_[f]);
  // The order is roughing, then finishing, as calc::TCut numbers them; SetPartTexts and
  // UpdateEquipmentAdvice index the pair by the cut.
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

// Null when no label was listed for the time field; ErrorText turns that into an empty string. The
// overload for operation fields reads its array directly, since each of those fields has a label.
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
  const bool done = RecalculateFields();
  // Runs whether or not the calculation succeeded, since the checks against the machine and the
  // hob can also use fields that were filled in correctly beside a wrong one.
  UpdateEquipmentAdvice();
  return done;
}

// Converts the fields both ways, for the time of the variants and for the operation, and shows the
// messages of both. Nothing is stored until the inputs have converted and no fault common to all
// variants is found, so a false return leaves the previous times and operation as they were, in
// the members and on the screen. Only the messages change then.
bool TimeTab::RecalculateFields() {
  const calc::TTimeInputs inputs = calc::ConvertTimeInputs(Request());
  const calc::TOperationRequest operationRequest = OperationRequest();
  const calc::TOperationInputs operation = calc::ConvertOperation(operationRequest, gear_);
  // Old messages go first, because the operation's conversion reports only the fields that are
  // wrong and would leave a corrected field's message standing.
  for (QLabel* label : fieldErrors_) label->clear();
  for (const auto& [field, label] : errors_) {
    const calc::TTimeFieldError* error = inputs.ErrorFor(field);
    label->setText(error ? Q(presentation::TimeFieldErrorText(*error, language_)) : QString());
  }
  // A machining-time field's message says it first; the operation's rules are the same.
  for (const calc::TOperationFieldError& error : operation.Errors)
    if (QLabel* label = ErrorLabel(error.Field); label->text().isEmpty())
      label->setText(Q(presentation::OperationFieldErrorText(error, language_)));
  // Either conversion can stop both: a wrong text among the operation's fields also holds back the
  // times of the variants.
  if (!inputs.Succeeded() || !operation.Succeeded()) return false;

  const calc::TAllVariants all = calc::CalcAllVariants(gear_, input_, point_);
  calc::TAllVariantTimes times = calc::CalcAllVariantTimes(input_, all, inputs.Input);
  // S = 0 and z <= 0 stop every variant alike: they belong beside those inputs.
  for (const calc::TMachiningTime& t : times.Rows) {
    // Other faults may belong to a single variant. They stay in its row and go on to
    // MakeTimeResults, while the rest of the variants keep their times.
    if (t.Fault != calc::TTimeFault::ZeroFeed && t.Fault != calc::TTimeFault::Teeth) continue;
    ErrorLabel(t.Fault == calc::TTimeFault::ZeroFeed ? calc::TTimeField::Feed
                                                     : calc::TTimeField::Teeth)
        ->setText(Q(presentation::TimeFaultText(t, language_)));
    // The first row with such a fault is enough, as the other rows would say the same.
    return false;
  }

  // From here on nothing returns early, so the stored times, their input and the shown texts
  // change together.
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
  // Sent last, so that a listener asking the tab for its results finds the new ones.
  emit TimesChanged();
  return true;
}

void TimeTab::ClearOperation() {
  for (size_t s = 0; s < results_.size(); ++s) {
    // takeAt hands over the layout item but deletes neither it nor its label, so both are deleted
    // here. Taking index 0 each time works because the remaining items move down, and an empty
    // layout returns null, which ends the loop.
    while (QLayoutItem* item = results_[s]->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    resultLines_[s].clear();
  }
  lblOperationNotes->clear();
  // An empty label would still take up its line and spacing in the column, so it is hidden until
  // there are notes.
  lblOperationNotes->hide();
}

// Builds the result rows anew from operation_, which may be empty, in which case the sections stay
// cleared. Each line is written twice: as labels in the section's grid and as plain text in
// resultLines_, which ResultLines returns.
void TimeTab::ShowOperation() {
  ClearOperation();
  if (!operation_) return;
  const presentation::OperationResultTexts texts =
      presentation::MakeOperationResults(*operation_, point_, language_, Text(edtCurrency));
  for (const presentation::OperationResultSection& section : texts.Sections) {
    const size_t s = static_cast<size_t>(section.Section);
    QGridLayout* grid = results_[s];
    // New labels need the section's frame as their parent; the grid sits inside the frame's own
    // layout, and parentWidget() finds the frame through it.
    QWidget* box = grid->parentWidget();
    int row = 0;
    for (const presentation::LabelValue& line : section.Lines) {
      auto* caption = new QLabel(Q(line.Label), box);
      SetReadableTextColour(caption, kMutedColour);
      auto* value = new QLabel(Q(line.Value), box);
      value->setTextFormat(Qt::PlainText);
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      // The kind decides the look: a figure is bold, a fault takes the error colour, and other
      // values keep the plain font.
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
      // A warning has no caption and runs across both columns, below the values of its section.
      grid->addWidget(label, row++, 0, 1, 2);
      resultLines_[s] << Q(warning);
    }
  }
  QStringList notes;
  for (const std::string& note : texts.Notes) notes << Q(note);
  lblOperationNotes->setText(notes.join('\n'));
  lblOperationNotes->setVisible(!notes.isEmpty());
}

// Takes over new values from the main window. Results of the old input are dropped at once, so
// they cannot be read as belonging to the new one, and are calculated again only if the tab had
// results before.
void TimeTab::SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point) {
  gear_ = gear;
  input_ = input;
  point_ = point;
  teeth_->setText(QString::number(input_.Teeth));
  feed_->setText(Q(calc::FormatResultText(input_.Feed, point_, false)));
  chosen_->setText(Q(presentation::TextWith(TextId::ChosenVariant, language_,
                                            {std::to_string(input_.VariantNo)})));
  // Comes before the recalculation, which reads the variant and feed from the fields that this
  // call may change.
  FollowMainWindow();
  // Has to be read before the times are emptied, as their rows are the record of an earlier
  // successful calculation.
  const bool calculated = !times_.Rows.empty();
  times_ = {};
  timeInput_.reset();
  operation_.reset();
  ClearOperation();
  for (const auto& [field, label] : errors_) label->clear();
  for (QLabel* label : fieldErrors_) label->clear();
  for (QLabel* label : {lblStroke, lblHobSpeed, lblTime, lblShortest})
    label->setText(QStringLiteral("—"));
  // Recalculate ends by updating the advice. Without a calculation the advice still has to be
  // renewed, because gear type, module and variant may have changed.
  if (calculated)
    Recalculate();
  else
    UpdateEquipmentAdvice();
}

// Fills the tab from a part's saved texts; a key that is missing gives an empty field. It sets the
// texts and switches without calculating, and then renews the enabled states and the advice.
void TimeTab::SetPartTexts(const std::map<std::string, std::string>& texts) {
  namespace key = presentation::part_key;
  const auto find = [&](const char* name) {
    const auto found = texts.find(name);
    return found == texts.end() ? QString() : Q(found->second);
  };
  const presentation::SheetOperationSource source = presentation::ReadOperation(texts, point_);
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
    Field(input.Field)->setText(Q(source.Request.Text(input.Field)));
  // The roughing cut's variant and feed: the part's own, or else the main window's, followed.
  for (auto [field, last] :
       {std::pair{F::RoughingVariant, &mainVariant_}, std::pair{F::RoughingFeed, &mainFeed_}}) {
    const QString own = find(presentation::OperationFieldKey(field));
    // The loop above has already written these two fields. They are written again here because an
    // empty saved text means "as in the main window", so the last value passed on from there takes
    // its place.
    Field(field)->setText(own.isEmpty() ? *last : own);
  }
  const auto& sources = source.Request.SpeedSource;
  for (auto [cut, n0, v] :
       {std::tuple{calc::TCut::Roughing, rbHobSpeed, rbCuttingSpeed},
        std::tuple{calc::TCut::Finishing, rbFinishingHobSpeed, rbFinishingCuttingSpeed}})
    (sources[static_cast<size_t>(cut)] == calc::THobSpeedSource::HobSpeed ? n0 : v)
        ->setChecked(true);
  grpFinishing->setChecked(source.Request.Finishing);
  edtCurrency->setText(Q(source.Currency));
  // The names are given without choosing the item, so the library's data for this hob or machine
  // do not overwrite the values saved with the part.
  SetHobDesignation(Q(source.HobDesignation));
  SetMachineName(find(key::kMachine));
  edtBlankDiameter->setText(find(key::kBlankDiameter));
  // The switches report only real changes, so if the part's choices equal the present ones no
  // handler has run; this call covers that case.
  UpdateSpeedFields();
  UpdateEquipmentAdvice();
}

// The counterpart of SetPartTexts. The machine's name and the blank's diameter are added by hand,
// since the operation's source does not carry them.
std::map<std::string, std::string> TimeTab::PartTexts() const {
  presentation::SheetOperationSource source = OperationSource();
  // While they follow the main window, the roughing cut's variant and feed are its.
  for (auto [field, last] :
       {std::pair{F::RoughingVariant, &mainVariant_}, std::pair{F::RoughingFeed, &mainFeed_}}) {
    const QString typed = Field(field)->text();
    // A following field is saved as empty. With variant 3 in the main window and "3" in the field
    // nothing is stored, and a part opened later under variant 5 shows "5"; a typed "4" is stored
    // and comes back as "4".
    if (typed == *last || typed.trimmed().isEmpty()) source.Request.Text(field).clear();
  }
  std::map<std::string, std::string> texts;
  presentation::WriteOperation(source, texts);
  texts[presentation::part_key::kMachine] = Text(edtMachine);
  texts[presentation::part_key::kBlankDiameter] = Text(edtBlankDiameter);
  return texts;
}

void TimeTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The library is read when the user first looks at the tab, never with the window.
  if (!shown_) {
    shown_ = true;
    Guarded([this] { LoadEquipment(); });
  }
}

void TimeTab::SetEquipmentSource(presentation::EquipmentSource source) {
  equipmentSource_ = std::move(source);
  // If the tab is not being looked at, the reading waits: the first showing or the next opening of
  // a list calls LoadEquipment.
  if (shown_ && isVisible()) LoadEquipment();
}

// Replaces the known machines and hobs with what the source returns now. A failure does not leave
// this function: the lists become empty, the exception's text is kept in equipment_.fault, and
// UpdateEquipmentAdvice shows it at the machine's place. The names typed in both fields survive in
// either case.
void TimeTab::LoadEquipment() {
  if (!equipmentSource_) return;
  try {
    equipment_ = equipmentSource_();
  } catch (const std::exception& e) {
    equipment_ = {};
    equipment_.fault = e.what();
  }
  QStringList machines, hobs;
  // Names are added in the order of the records, without sorting or skipping, because an item's
  // index is later used as the record's index.
  for (const presentation::MachineChoice& machine : equipment_.machines)
    machines << Q(machine.name);
  for (const presentation::HobChoice& hob : equipment_.hobs) hobs << Q(hob.designation);
  FillList(cbMachine, machines);
  FillList(cbHob, hobs);
  // Called once both lists are filled: the names may be unchanged while the limits or the hob's
  // data behind them are new, and an unchanged text sends no signal.
  UpdateEquipmentAdvice();
}

void TimeTab::SetMachineName(const QString& name) {
  GiveName(cbMachine, name);
  UpdateEquipmentAdvice();
}

void TimeTab::SetHobDesignation(const QString& designation) {
  GiveName(cbHob, designation);
  UpdateEquipmentAdvice();
}

// Looks the hob up by the text in the field, so a typed designation counts as much as a picked one
// if it matches exactly; of equal designations the first is taken. The pointer leads into
// equipment_ and is good only until LoadEquipment replaces it. Null means no hob by that name.
const presentation::HobChoice* TimeTab::ChosenHob() const {
  const std::string name = Text(edtHobDesignation);
  for (const presentation::HobChoice& hob : equipment_.hobs)
    if (hob.designation == name) return &hob;
  return nullptr;
}

const presentation::MachineChoice* TimeTab::ChosenMachine() const {
  const std::string name = Text(edtMachine);
  for (const presentation::MachineChoice& machine : equipment_.machines)
    if (machine.name == name) return &machine;
  return nullptr;
}

void TimeTab::ChooseHob(int index) {
  // Index -1 means no item, and an index past the records has no data to give; either leaves the
  // fields as they are.
  if (index < 0 || static_cast<size_t>(index) >= equipment_.hobs.size()) return;
  // A copy, so filling the fields does not depend on equipment_ staying unchanged while their
  // signals run.
  const presentation::HobChoice hob = equipment_.hobs[static_cast<size_t>(index)];
  edtHobDesignation->setText(Q(hob.designation));
  // Only the fields that HobFieldTexts returns are overwritten; the others keep what was typed.
  for (const auto& [field, text] : presentation::HobFieldTexts(hob)) Field(field)->setText(Q(text));
  UpdateEquipmentAdvice();
}

void TimeTab::ChooseMachine(int index) {
  if (index < 0 || static_cast<size_t>(index) >= equipment_.machines.size()) return;
  const presentation::MachineChoice machine = equipment_.machines[static_cast<size_t>(index)];
  edtMachine->setText(Q(machine.name));
  // As with a hob, the machine's own texts replace those in the fields they concern. Nothing is
  // calculated until the user asks for it.
  for (const auto& [field, text] : presentation::MachineFieldTexts(machine))
    Field(field)->setText(Q(text));
  UpdateEquipmentAdvice();
}

// Creates the hidden row for one advice place: the warnings above, the offered step with its
// button below. UpdateEquipmentAdvice fills and shows it later. It has to be called once for each
// place, and directly after the field it belongs to, since the row is appended to the end of the
// grid.
QWidget* TimeTab::NewAdvice(Advice place, QGridLayout* grid, QWidget* owner) {
  AdviceRow& advice = advice_[static_cast<size_t>(place)];
  advice.Row = new QWidget(owner);
  auto* layout = new QVBoxLayout(advice.Row);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(2);
  advice.Warnings = new QLabel(advice.Row);
  advice.Warnings->setTextFormat(Qt::PlainText);
  advice.Warnings->setWordWrap(true);
  SetReadableTextColour(advice.Warnings, kErrorColour);
  layout->addWidget(advice.Warnings);
  auto* offer = new QHBoxLayout;
  advice.Offer = new QLabel(advice.Row);
  advice.Offer->setTextFormat(Qt::PlainText);
  SetReadableTextColour(advice.Offer, kMutedColour);
  advice.Take = new QToolButton(advice.Row);
  advice.Take->setText(QString::fromUtf8(presentation::Text(TextId::OperationTakeStep, language_)));
  advice.Take->setToolTip(
      QString::fromUtf8(presentation::Text(TextId::OperationTakeStepHint, language_)));
  advice.Take->setAccessibleDescription(advice.Take->toolTip());
  connect(advice.Take, &QToolButton::clicked, this, [this, place] {
    Guarded([&] {
      // Copied before it is called, because UpdateEquipmentAdvice replaces the stored function and
      // must not destroy the one that is running.
      const std::function<void()> take = advice_[static_cast<size_t>(place)].TakeStep;
      if (!take) return;
      take();
      // With results on the screen a taken step is calculated at once, so the results match the
      // fields; otherwise only the advice is renewed.
      if (operation_)
        Recalculate();
      else
        UpdateEquipmentAdvice();
    });
  });
  offer->addWidget(advice.Offer);
  offer->addWidget(advice.Take);
  offer->addStretch(1);
  layout->addLayout(offer);
  advice.Row->hide();
  // Starts at column 1 and spans three, so the advice stands under the field and not under its
  // caption.
  grid->addWidget(advice.Row, grid->rowCount(), 1, 1, 3);
  return advice.Row;
}

QString TimeTab::AdviceText(Advice place) const {
  const AdviceRow& advice = advice_[static_cast<size_t>(place)];
  QStringList lines;
  for (const QLabel* label : {advice.Warnings, advice.Offer})
    if (!label->text().isEmpty()) lines << label->text();
  return lines.join(QLatin1Char('\n'));
}

QToolButton* TimeTab::TakeButton(Advice place) const {
  return advice_[static_cast<size_t>(place)].Take;
}

// Compares the fields as they stand with the chosen machine's limits and the chosen hob, and
// rewrites every advice place. It calculates the operation for itself and leaves operation_ alone,
// since the fields may have changed after the last calculation. Findings are first collected by
// place and written to the widgets at the end, so a place with nothing to say is emptied and
// hidden.
void TimeTab::UpdateEquipmentAdvice() {
  // Built during the construction: nothing to say before every place is there.
  if (!advice_.back().Row || !edtBlankDiameter) return;
  std::array<QStringList, kAdviceCount> warnings;
  std::array<QString, kAdviceCount> offers;
  std::array<std::function<void()>, kAdviceCount> takes;
  auto warn = [&](Advice place, const std::string& text) {
    QStringList& list = warnings[static_cast<size_t>(place)];
    // Both cuts can lead to the same text at a shared place: the hob's hand, checked for roughing
    // and again for finishing, is reported once.
    if (!list.contains(Q(text))) list << Q(text);
  };
  if (!equipment_.fault.empty())
    warn(Advice::Machine,
         presentation::TextWith(TextId::OperationLibraryFault, language_, {equipment_.fault}));

  const presentation::MachineChoice* machine = ChosenMachine();
  const presentation::HobChoice* hob = ChosenHob();
  if (machine || hob) {
    // A hob without a known machine is still worth checking, against limits left at their
    // defaults.
    const presentation::MachineLimits limits =
        machine ? machine->limits : presentation::MachineLimits{};
    const calc::TOperationRequest request = OperationRequest();
    const calc::TOperationInputs converted = calc::ConvertOperation(request, gear_);
    std::optional<calc::TOperationResult> result;
    // Needs the whole operation to convert. When some field is wrong or missing, result stays
    // empty and the loop below uses single values that did convert.
    if (converted.Succeeded()) result = calc::CalcOperation(gear_, input_, converted.Input);
    const calc::TOperationGear gear = calc::OperationGear(gear_, input_);
    std::optional<double> blank;
    // An empty diameter is allowed and simply leaves the blank unchecked. A text has to be a
    // number with the tab's decimal sign, and still finite once narrowed from long double to
    // double; otherwise the message names the sign expected.
    if (!edtBlankDiameter->text().trimmed().isEmpty()) {
      long double value = 0;
      if (calc::TryParseDecimal(Text(edtBlankDiameter), point_, value) &&
          std::isfinite(static_cast<double>(value)))
        blank = static_cast<double>(value);
      else
        warn(Advice::BlankDiameter,
             presentation::Caption(TextId::OperationBlankDiameterCaption, language_) + ": " +
                 presentation::TextWith(TextId::RuleNotANumber, language_,
                                        {std::string(1, point_)}));
    }
    for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
      const size_t c = static_cast<size_t>(cut);
      // An unchecked finishing cut gets no advice, even if its fields hold texts.
      if (cut == calc::TCut::Finishing && !request.Finishing) continue;
      using CF = calc::TCutField;
      presentation::EquipmentInputs in;
      std::optional<double> variant = converted.Input.Value(calc::CutField(cut, CF::Variant));
      // An empty finishing variant means the roughing cut's, as the placeholder in that field
      // shows.
      if (!variant && cut == calc::TCut::Finishing)
        variant = converted.Input.Value(F::RoughingVariant);
      if (result && result->Cuts[c].On) {
        const calc::TCutResult& r = result->Cuts[c];
        in.stroke = r.Stroke;
        in.hobSpeed = r.HobSpeed;
        in.feed = r.Feed;
        // The calculated cut knows which variant it used, so its number replaces the one read from
        // the field.
        if (r.VariantNo) variant = *r.VariantNo;
      } else {
        // Without a result, the hob speed is known only if it is the quantity typed. With cutting
        // speed as the source it is left empty, and no speed step is offered below.
        if (request.SpeedSource[c] == calc::THobSpeedSource::HobSpeed)
          in.hobSpeed = converted.Input.Value(calc::CutField(cut, CF::HobSpeed));
        in.feed = converted.Input.Value(calc::CutField(cut, CF::Feed));
      }
      // Module, blank and helix angle are the same for both cuts. Handing them over with the
      // roughing cut alone keeps their checks from being made twice.
      if (cut == calc::TCut::Roughing) {
        in.module = gear.Module;
        in.blankDiameter = blank;
        if (gear_ == calc::gtHelical) in.helixAngle = gear.HelixAngle;
      }
      in.hobHand = hob ? presentation::HandFromText(hob->hand) : 0;
      // Only a helical gear's variant matters to the check. A number that belongs to no variant
      // finds no record and leaves variantK0 unset.
      if (gear_ == calc::gtHelical && variant)
        if (const calc::TVariantInfo* info = calc::FindVariantInfo(static_cast<int32_t>(*variant)))
          in.variantK0 = info->K0;
      const presentation::EquipmentAdvice advice = presentation::CheckEquipment(limits, in, point_);
      for (const presentation::EquipmentFinding& finding : advice.warnings) {
        using W = presentation::EquipmentWarning;
        // Findings that concern no particular field fall to the machine's place; the switch moves
        // the others next to the field to be changed.
        Advice place = Advice::Machine;
        switch (finding.warning) {
          case W::BlankTooLarge:
            place = Advice::BlankDiameter;
            break;
          case W::StrokeTooLong:
            place = CutAdvice(cut, Advice::RoughingStroke);
            break;
          case W::HobSpeedBelowRange:
          case W::HobSpeedAboveRange:
            place = CutAdvice(cut, Advice::RoughingSpeed);
            break;
          case W::HandDisagrees:
            place = Advice::Hob;
            break;
          default:
            break;
        }
        warn(place, presentation::EquipmentWarningText(finding, point_, language_));
      }
      // These limits belong to the machine and not to a cut, so they are reported with the
      // roughing cut only.
      if (cut == calc::TCut::Roughing && !advice.unreadable.empty())
        warn(Advice::Machine, presentation::UnreadableLimitsText(advice.unreadable, language_));
      // Nothing is offered if the speed already equals the step: with a step of 90 the offer
      // appears at a speed of 100, but not at 90.
      if (advice.hobSpeedStep && in.hobSpeed && *advice.hobSpeedStep != *in.hobSpeed) {
        const size_t at = static_cast<size_t>(CutAdvice(cut, Advice::RoughingSpeed));
        const QString step = Q(calc::FormatResultText(*advice.hobSpeedStep, point_, false));
        offers[at] = Q(presentation::HobSpeedStepText(*advice.hobSpeedStep, point_, language_));
        QRadioButton* n0 = cut == calc::TCut::Roughing ? rbHobSpeed : rbFinishingHobSpeed;
        // The function runs after this method has returned, so it captures copies. It also
        // switches the cut to hob speed: were cutting speed still the source, the step written
        // into the field would not count.
        takes[at] = [this, cut, n0, step] {
          n0->setChecked(true);
          Field(calc::CutField(cut, CF::HobSpeed))->setText(step);
        };
      }
      if (advice.feedStep && in.feed && *advice.feedStep != *in.feed) {
        const size_t at = static_cast<size_t>(CutAdvice(cut, Advice::RoughingFeed));
        const QString step = Q(calc::FormatResultText(*advice.feedStep, point_, false));
        offers[at] = Q(presentation::FeedStepText(*advice.feedStep, point_, language_));
        // Feed has no alternative source, so taking its step is just a matter of writing the
        // field.
        takes[at] = [this, cut, step] { Field(calc::CutField(cut, CF::Feed))->setText(step); };
      }
    }
  }
  for (size_t i = 0; i < kAdviceCount; ++i) {
    AdviceRow& advice = advice_[i];
    advice.Warnings->setText(warnings[i].join(QLatin1Char('\n')));
    advice.Warnings->setVisible(!warnings[i].isEmpty());
    advice.Offer->setText(offers[i]);
    // Set even when empty, so that a step offered earlier cannot be taken once its offer is gone.
    advice.TakeStep = takes[i];
    advice.Offer->setVisible(!offers[i].isEmpty());
    advice.Take->setVisible(!offers[i].isEmpty());
    // The whole row disappears when it has neither a warning nor an offer, so that fields without
    // advice stay close together.
    advice.Row->setVisible(!warnings[i].isEmpty() || !offers[i].isEmpty());
  }
}
