#include "ui/windows/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "calc/request.h"
#include "calc/text.h"
#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/parts_texts.h"
#include "presentation/request_texts.h"
#include "presentation/time_texts.h"
#include "presentation/words.h"
#include "ui/kit/Contrast.h"
#include "ui/kit/Controls.h"
#include "ui/kit/DesignScale.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Placement.h"
#include "ui/windows/Application.h"
#include "ui/windows/Messages.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/VariantHints.h"
#include "ui/windows/Views.h"

TForm1* Form1 = nullptr;

namespace {

using presentation::TextId;

bool InEnglish() {
  return ApplicationLanguage() == presentation::Language::English;
}

// A text of the catalogue in the application's language, as a label shows it.
QString Caption(TextId id) {
  return QString::fromStdString(presentation::Caption(id, ApplicationLanguage()));
}

// The client area at the design's 96 dpi.
constexpr int kClientWidth = 568;
constexpr int kClientHeight = 273;

// The variant numbers as items, each with its hint as the tooltip.
template <size_t N>
void FillVariants(QComboBox* list, const std::array<int32_t, N>& numbers,
                  std::string (*hint)(int32_t, presentation::Language)) {
  for (int32_t number : numbers) {
    list->addItem(QString::number(number));
    list->setItemData(list->count() - 1,
                      QString::fromStdString(hint(number, ApplicationLanguage())), Qt::ToolTipRole);
  }
}

std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}
std::string Text(const QComboBox* list) {
  return list->currentText().toStdString();
}

bool SameRequest(const calc::TCalcRequest& a, const calc::TCalcRequest& b) {
  return a.GearIndex == b.GearIndex && a.TeethText == b.TeethText &&
         a.HelixAngleText == b.HelixAngleText && a.ModuleText == b.ModuleText &&
         a.FeedText == b.FeedText && a.VariantText == b.VariantText &&
         a.DecimalPoint == b.DecimalPoint;
}

// The colours of a refused field's note, and of the warnings of a result.
const QColor kNoteColour(0xb0, 0x00, 0x00);
const QColor kWarningColour(0x9c, 0x52, 0x00);

// Where the notes begin, right of the units, at the design's 96 dpi.
constexpr int kNoteLeft = 450;

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(Caption(TextId::MainWindowTitle));
  // The task bar lists the program by its title, not by the window's caption.
  setWindowIconText(ApplicationTitle());
  // The button-face colour as the window's own, so that the controls keep their usual roles
  // and texts stay in the window-text colour.
  QPalette face = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    face.setColor(group, QPalette::Window, face.color(group, QPalette::Button));
  setPalette(face);

  // On a denser screen the font grows with the density, and the layout with the font's text
  // height, so that every text keeps its room.
  InstallWindowFonts();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const DesignScale design =
      DesignScaleFor(WindowFont(), screen ? screen->logicalDotsPerInch() : kDesignDpi);
  scale_ = design.factor;
  setFont(design.font);
  setFixedSize(Scaled(kClientWidth, scale_), Scaled(kClientHeight, scale_));

  lbl10 = new QLabel(Caption(TextId::MainTitleBand), this);
  QFont title = TitleBandFont();
  title.setPixelSize(Scaled(title.pixelSize(), scale_));
  lbl10->setFont(title);
  // The design's clBlue wherever it reads against the window; a lighter blue on a dark one.
  QPalette blue = lbl10->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    blue.setColor(group, QPalette::WindowText,
                  WithContrast(QColor(0, 0, 255), face.color(group, QPalette::Window)));
  lbl10->setPalette(blue);
  lbl10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Place(lbl10, 0, 0, kClientWidth, 19);

  lbl1 = AddLabel(Caption(TextId::GearTypeLabel), 65, 31, 206);
  ComboBox1 = AddList(279, 27, 145, 21);
  for (const calc::TGearType gear : {calc::gtSpur, calc::gtHelical})
    ComboBox1->addItem(QString::fromUtf8(
        presentation::GearTypeWord(gear, ApplicationLanguage(), presentation::Spelling::Shown)));

  lbl2 = AddLabel(Caption(TextId::TeethLabel), 164, 56, 106);
  edt2 = new QLineEdit(this);
  Place(edt2, 281, 53, 121, 21);
  lbl7 = AddLabel(Caption(TextId::TeethUnit), 408, 58, 18);

  lbl3 = AddLabel(Caption(TextId::HelixAngleLabel), 144, 81, 125);
  edt3 = new QLineEdit(this);
  Place(edt3, 281, 79, 121, 21);
  lbl11 = AddLabel(Caption(TextId::HelixAngleUnit), 408, 87, 28);

  lbl4 = AddLabel(Caption(TextId::ModuleLabel), 232, 107, 39);
  edt4 = new QLineEdit(this);
  Place(edt4, 281, 105, 121, 21);
  lbl12 = AddLabel(Caption(TextId::ModuleUnit), 408, 110, 12);

  lbl6 = AddLabel(Caption(TextId::FeedLabel), 23, 133, 248);
  edt6 = new QLineEdit(this);
  Place(edt6, 281, 131, 121, 21);
  lbl13 = AddLabel(Caption(TextId::FeedUnit), 408, 136, 28);

  btn2 = new TButton(Caption(TextId::SchemeButton), this);
  Place(btn2, 405, 154, 79, 25);

  lbl8 = AddLabel(Caption(TextId::VariantLabel), 129, 159, 139);
  cbPZ = AddList(282, 156, 112, 21);
  FillVariants(cbPZ, calc::SpurVariants, SpurVariantHint);
  cbKZ = AddList(282, 156, 112, 21);
  FillVariants(cbKZ, calc::HelicalVariants, HelicalVariantHint);
  cbKZ->hide();

  btn1 = new TButton(Caption(TextId::CalculateButton), this);
  Place(btn1, 269, 185, 139, 25);

  lbl14 = AddLabel(Caption(TextId::ResultLabel), 227, 224, 96);
  lbl9 = AddLabel(QStringLiteral("---"), 329, 225, 12);
  btnAllVariants = new TButton(Caption(TextId::AllVariantsCommand), this);
  Place(btnAllVariants, 476, 219, 88, 25);
#ifdef HOBCALC_PARTS_MODULE
  btnParts = new TButton(QString::fromStdString(presentation::PartsCaption(
                             presentation::PartsTextId::OpenCommand, ApplicationLanguage())),
                         this);
  Place(btnParts, 4, 219, 88, 25);
#endif
  if (InEnglish()) WidenButtonsToText();
  FitFonts();
  if (InEnglish()) AlignCaptionsRight();
  NameControls();
  inputs_ = {{edt2, lbl7, calc::TInputField::Teeth},
             {edt3, lbl11, calc::TInputField::HelixAngle},
             {edt4, lbl12, calc::TInputField::Module},
             {edt6, lbl13, calc::TInputField::Feed}};
  lbl9->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbl9->setFocusPolicy(Qt::NoFocus);  // selecting the result leaves the focus where it is
  lbl9->setContextMenuPolicy(Qt::CustomContextMenu);
  actCopyResult = new QAction(Caption(TextId::CopyCommand), this);
  actAllVariants = new QAction(Caption(TextId::AllVariantsCommand), this);

  // The fields take any text of any length: Qt's default limit of 32,767 characters would cut a
  // pasted text silently, and the calculation would read what is left.
  for (QLineEdit* edit : {edt2, edt3, edt4, edt6})
    edit->setMaxLength(std::numeric_limits<int>::max());

  // No button is a default button; Enter in a field presses nothing.
  for (TButton* button : {btn1, btn2, btnAllVariants, btnParts}) {
    if (!button) continue;
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  // The design's order, then the added buttons.
  QWidget* order[] = {edt2, edt3, edt4, edt6, btn1, btn2, ComboBox1, cbPZ, cbKZ, btnAllVariants};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  if (btnParts) {
    setTabOrder(btnAllVariants, btnParts);
    connect(btnParts, &QPushButton::clicked, this, [this] { PartsClick(); });
  }
  edt2->setFocus(Qt::OtherFocusReason);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
  connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
  connect(lbl9, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowResultMenu(pos); });
  connect(actCopyResult, &QAction::triggered, this,
          [this] { Guarded([this] { QGuiApplication::clipboard()->setText(lbl9->text()); }); });
  connect(actAllVariants, &QAction::triggered, this, [this] { AllVariantsClick(); });
  connect(btnAllVariants, &QPushButton::clicked, this, [this] { AllVariantsClick(); });
  // An edited field loses its note; any change of the inputs may part the result from them.
  for (const NotedInput& input : inputs_)
    connect(input.Field, &QLineEdit::textChanged, this, [this, field = input.Field] {
      if (noted_ && noted_->Field == field) ClearNote();
      ShowResultState();
    });
  for (QComboBox* list : {ComboBox1, cbPZ, cbKZ})
    connect(list, &QComboBox::currentIndexChanged, this, [this] { ShowResultState(); });
  // Shift+F10 opens the menu from anywhere in the window; no control uses the key.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this,
          [this] { ShowResultMenu(QPoint(0, lbl9->height())); });

  // Centred before its native window exists, so that showing it moves nothing; showEvent
  // centres it again once the window manager has framed it.
  CentreBeforeCreated(this, QGuiApplication::primaryScreen());
  FormCreate();
}

void TForm1::Place(QWidget* control, int left, int top, int width, int height) {
  // Each edge is scaled on its own, as the design places edges, not sizes.
  const int x0 = Scaled(left, scale_), y0 = Scaled(top, scale_);
  const int x1 = Scaled(left + width, scale_), y1 = Scaled(top + height, scale_);
  control->setGeometry(x0, y0, x1 - x0, y1 - y0);
}

QLabel* TForm1::AddLabel(const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  Place(label, left, top, width, 13);
  designRight_.insert(label, Scaled(left + width, scale_));
  SizeToText(label);
  return label;
}

void TForm1::SizeToText(QLabel* label) const {
  // Keeps the left edge. Never lower than the layout's line, so that a face with small
  // vertical metrics keeps its accents and descenders.
  const int height = label->height();
  label->adjustSize();
  label->resize(label->width(), std::max(label->height(), height));
}

void TForm1::WidenButtonsToText() {
  // Each keeps its left edge and stays within the window.
  for (TButton* button : {btn1, btn2, btnAllVariants, btnParts}) {
    if (!button) continue;
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) + Scaled(12, scale_);
    button->resize(std::min(std::max(button->width(), needed), width() - button->x()),
                   button->height());
  }
}

void TForm1::AlignCaptionsRight() {
  // Each caption ends where the design's caption ends, next to the control it names; a
  // longer one grows to the left.
  for (QLabel* label : {lbl1, lbl2, lbl3, lbl4, lbl6, lbl8, lbl14})
    label->move(std::max(0, designRight_.value(label) - label->width()), label->y());
}

void TForm1::FitFonts() {
  // The room of a caption ends where the control it names begins; it starts at the caption's
  // design place, and in English, where the captions end at their controls, at the window's
  // edge.
  const int gap = Scaled(2, scale_);
  QList<QPair<QString, int>> texts;
  const QPair<QLabel*, QWidget*> captions[] = {{lbl1, ComboBox1}, {lbl2, edt2}, {lbl3, edt3},
                                               {lbl4, edt4},      {lbl6, edt6}, {lbl8, cbPZ},
                                               {lbl14, lbl9}};
  for (const auto& [label, control] : captions)
    texts.append({label->text(), control->x() - (InEnglish() ? 0 : label->x()) - gap});
  for (QLabel* unit : {lbl7, lbl11, lbl12, lbl13})
    texts.append({unit->text(), width() - unit->x()});
  for (TButton* button : {btn1, btn2, btnAllVariants, btnParts})
    if (button) texts.append({button->text(), button->width() - Scaled(8, scale_)});
  for (int i = 0; i < ComboBox1->count(); ++i)
    texts.append({ComboBox1->itemText(i), ComboBox1->width() - Scaled(24, scale_)});
  setFont(CondensedToFit(font(), texts));
  lbl10->setFont(
      CondensedToFit(lbl10->font(), {{lbl10->text(), lbl10->width() - Scaled(4, scale_)}}));
  for (QLabel* label : findChildren<QLabel*>())
    if (label != lbl10) SizeToText(label);
}

void TForm1::NameControls() {
  // Each caption labels its control for assistive technologies; no caption carries an
  // accelerator, so the buddies change neither the texts nor the focus order.
  const QPair<QLabel*, QWidget*> captions[] = {{lbl1, ComboBox1}, {lbl2, edt2}, {lbl3, edt3},
                                               {lbl4, edt4},      {lbl6, edt6}, {lbl8, cbPZ}};
  for (const auto& [label, control] : captions) {
    label->setBuddy(control);
    control->setAccessibleName(label->text().simplified());
  }
  // The helical list takes the spur list's place and so its caption (ComboBox1Change hands
  // the buddy on). Qt names a list by its value on Linux and by this relation.
  cbKZ->setAccessibleName(cbPZ->accessibleName());
  const QPair<QLabel*, QWidget*> units[] = {
      {lbl7, edt2}, {lbl11, edt3}, {lbl12, edt4}, {lbl13, edt6}};
  for (const auto& [unit, control] : units) control->setAccessibleDescription(unit->text());
  // The result is read as its text, value and unit, labelled and described by its caption.
  lbl14->setBuddy(lbl9);
  lbl9->setAccessibleDescription(lbl14->text());
}

TComboBox* TForm1::AddList(int left, int top, int width, int height) {
  auto* list = new TComboBox(std::max(fontMetrics().height(), Scaled(13, scale_)), this);
  Place(list, left, top, width, height);
  return list;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
    CentreOnScreenWhenFramed(this, QGuiApplication::primaryScreen());
}

void TForm1::FormCreate() {
  Guarded([] { LoadSchemeList(); });
}

void TForm1::ComboBox1Change() {
  Guarded([this] {
    const int index = ComboBox1->currentIndex();
    cbPZ->setVisible(index == 0);
    cbKZ->setVisible(index != 0);
    lbl8->setBuddy(index == 0 ? cbPZ : cbKZ);
  });
}

calc::TCalcRequest TForm1::Request() const {
  calc::TCalcRequest request;
  request.GearIndex = ComboBox1->currentIndex();
  request.TeethText = Text(edt2);
  request.HelixAngleText = Text(edt3);
  request.ModuleText = Text(edt4);
  request.FeedText = Text(edt6);
  request.VariantText = Text(request.GearIndex == 0 ? cbPZ : cbKZ);
  // Read once: the feed is read and the result written with the same separator, even if the
  // regional settings change while a message box is open.
  request.DecimalPoint = calc::DecimalPoint;
  return request;
}

void TForm1::btn1Click() {
  Guarded([this] {
    const calc::TCalcRequest request = Request();
    const calc::TCalcOutcome outcome = calc::Calculate(request);
    TakeOutcome(outcome, request.DecimalPoint);
    if (outcome.Fault == calc::TFaultKind::Input) {
      ShowNotice(presentation::Text(TextId::InputErrorNotice, ApplicationLanguage()));
      return;
    }
    // An arithmetic fault goes to the general error report; the result stays as it was,
    // greyed, as the inputs are no longer its own.
    if (!outcome.Succeeded()) {
      ReportUnhandledError(presentation::FaultText(outcome.Fault));
      return;
    }
    ShowResult(request, outcome);
  });
}

void TForm1::ShowResult(const calc::TCalcRequest& request, const calc::TCalcOutcome& outcome) {
  const presentation::Language language = ApplicationLanguage();
  lbl9->setText(
      QString::fromStdString(calc::FormatResultText(outcome.Los, request.DecimalPoint, false)) +
      QLatin1Char(' ') + QString::fromUtf8(presentation::Text(TextId::UnitMillimetres, language)));
  SizeToText(lbl9);
  result_ = ShownResult{request, outcome.GearType, outcome.Input};
  QStringList warnings;
  for (const presentation::ResultWarning warning :
       presentation::ResultWarnings(outcome.GearType, outcome.Input, outcome.Los))
    warnings << QString::fromUtf8(presentation::ResultWarningText(warning, language));
  if (!warnings.isEmpty() && !lblWarnings) {
    lblWarnings = new QLabel(this);
    lblWarnings->setTextFormat(Qt::PlainText);
    lblWarnings->setWordWrap(true);
  }
  if (lblWarnings) {
    lblWarnings->setText(warnings.join(QLatin1Char('\n')));
    PlaceWarnings();
    lblWarnings->setVisible(!warnings.isEmpty());
  }
  ShowResultState();
  // Every calculation is announced to assistive technologies, also one that repeats the
  // result shown: the label's text is its accessible name.
  QAccessibleEvent announced(lbl9, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&announced);
}

void TForm1::PlaceWarnings() {
  // Under the result, from its left edge to the window's; above the window's bottom.
  const int left = lbl9->x(), top = Scaled(246, scale_);
  const int width = this->width() - Scaled(4, scale_) - left;
  const int height = lblWarnings->heightForWidth(width);
  lblWarnings->setGeometry(left, std::min(top, this->height() - height), width, height);
}

AllVariantsDialog* TForm1::AllVariantsWindow() const {
  return allVariants_;
}

bool TForm1::ResultOfOtherInputs() const {
  return result_ && !SameRequest(result_->Request, Request());
}

void TForm1::ShowResultState() {
  const bool other = ResultOfOtherInputs();
  const QColor grey =
      GreyedTextColour(palette().color(QPalette::WindowText), palette().color(QPalette::Window));
  if (other) {
    QPalette greyed = palette();
    greyed.setColor(QPalette::WindowText, grey);
    lbl9->setPalette(greyed);
  } else {
    lbl9->setPalette(QPalette());  // the window's
  }
  if (lblWarnings) SetReadableTextColour(lblWarnings, other ? grey : kWarningColour);
  QString description = lbl14->text();
  if (other) {
    description = QString::fromStdString(presentation::ResultOfOtherInputsText(
        description.toStdString(), result_->Gear, result_->Input, result_->Request.DecimalPoint,
        ApplicationLanguage()));
  } else if (lblWarnings && !lblWarnings->text().isEmpty()) {
    description +=
        QStringLiteral("; ") + lblWarnings->text().replace(QLatin1Char('\n'), QStringLiteral("; "));
  }
  lbl9->setAccessibleDescription(description);
  lbl9->setToolTip(other ? description : QString());
}

bool TForm1::TakeOutcome(const calc::TCalcOutcome& outcome, char point) {
  // An arithmetic fault of the model names no field: the texts converted.
  const bool converted =
      outcome.Fault != calc::TFaultKind::Input && outcome.BadField == calc::TInputField::None;
  ShowNotes(outcome, point);
  if (allVariants_) {
    if (converted)
      allVariants_->Follow(outcome.GearType, outcome.Input, point);
    else
      allVariants_->SetEarlier(true);
  }
  return converted;
}

QLineEdit* TForm1::NotedField() const {
  return noted_ ? noted_->Field : nullptr;
}

void TForm1::ShowNotes(const calc::TCalcOutcome& outcome, char point) {
  const QString text =
      QString::fromStdString(presentation::RefusedFieldNote(outcome, point, ApplicationLanguage()));
  ClearNote();
  for (const NotedInput& input : inputs_)
    if (input.Which == outcome.BadField && !text.isEmpty()) ShowNote(input, text);
}

void TForm1::ShowNote(const NotedInput& input, const QString& text) {
  if (!lblNote) {
    lblNote = new QLabel(this);
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);
    SetReadableTextColour(lblNote, kNoteColour);
  }
  lblNote->setText(text);
  PlaceNote(input);
  lblNote->show();
  input.Field->setAccessibleDescription(input.Unit->text() + QStringLiteral("; ") + text);
  noted_ = &input;
}

void TForm1::ClearNote() {
  if (!noted_) return;
  lblNote->hide();
  lblNote->clear();
  noted_->Field->setAccessibleDescription(noted_->Unit->text());
  noted_ = nullptr;
}

void TForm1::PlaceNote(const NotedInput& input) {
  // In the column right of the units, wrapped to its width and centred on the field; above the
  // choose-scheme button, which stands in that column below the feed's row.
  int left = Scaled(kNoteLeft, scale_);
  for (const NotedInput& other : inputs_)
    left = std::max(left, other.Unit->geometry().right() + 1 + Scaled(4, scale_));
  const int width = this->width() - Scaled(4, scale_) - left;
  const int height = lblNote->heightForWidth(width);
  QRect place(left, input.Field->y() + (input.Field->height() - height) / 2, width, height);
  if (place.intersects(btn2->geometry())) place.moveBottom(btn2->y() - 1);
  lblNote->setGeometry(place);
}

void TForm1::btn2Click() {
  Guarded([this] {
    Form2->setWindowTitle(ComboBox1->currentText());
    const int index = ComboBox1->currentIndex();
    if (index < 0 || index > 1) throw base::Exception("Range check error");
    Form2->Image1->LoadFromFile(SchemePath(static_cast<size_t>(index)));
    Form2->ShowModal();
  });
}

void TForm1::AllVariantsClick() {
  Guarded([this] {
    // The texts are converted once, as the calculate command does; the variant is the one
    // chosen here, for the set-up sheet. A fault of that variant's own formula opens the window
    // all the same: its row shows it.
    const calc::TCalcRequest request = Request();
    const calc::TCalcOutcome outcome = calc::Calculate(request);
    if (!TakeOutcome(outcome, request.DecimalPoint)) {
      if (outcome.Fault == calc::TFaultKind::Input) {
        ShowNotice(presentation::Text(TextId::InputErrorNotice, ApplicationLanguage()));
        return;
      }
      // The feed beyond the double range goes to the general error report.
      ReportUnhandledError(presentation::FaultText(outcome.Fault));
      return;
    }
    // One window a session: made once, then shown again with the inputs it follows. Its module
    // is loaded here the first time; one that cannot be is reported, and the main window goes
    // on.
    if (!allVariants_) {
      allVariants_ = Views().NewAllVariants(outcome.GearType, outcome.Input, request.DecimalPoint,
                                            this, ApplicationLanguage());
      if (!partOperation_.empty()) allVariants_->ShowPartInputs(partOperation_);
#ifdef HOBCALC_PARTS_MODULE
      // The operation's tab reads the library's hobs and machines through the parts module,
      // loaded (with the engines) only when the tab asks.
      allVariants_->SetEquipmentSource(
          [] { return PartsModule().LoadEquipment(ApplicationLanguage()); });
#endif
    }
    allVariants_->show();
    allVariants_->raise();
    allVariants_->activateWindow();
  });
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && result_) ShowResultState();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) {
    QWidget::contextMenuEvent(event);
    return;
  }
  event->accept();
  ShowResultMenu(QPoint(0, lbl9->height()));
}

void TForm1::ShowResultMenu(const QPoint& pos) {
  Guarded([&] {
    QMenu menu(this);
    menu.addAction(actCopyResult);
    menu.addAction(actAllVariants);
    menu.exec(lbl9->mapToGlobal(pos));
  });
}

void TForm1::PartsClick() {
  Guarded([this] {
    // One window a session; its module, and the engines with it, are loaded here the first time.
    if (!parts_) parts_ = PartsModule().NewPartsWindow(*this, this, ApplicationLanguage());
    parts_->show();
    parts_->raise();
    parts_->activateWindow();
  });
}

QDialog* TForm1::PartsWindow() const {
  return parts_;
}

calc::TCalcRequest TForm1::PartRequest() const {
  return Request();
}

void TForm1::ShowPartRequest(const calc::TCalcRequest& request) {
  ComboBox1->setCurrentIndex(request.GearIndex == 0 ? 0 : 1);
  edt2->setText(QString::fromStdString(request.TeethText));
  edt3->setText(QString::fromStdString(request.HelixAngleText));
  edt4->setText(QString::fromStdString(request.ModuleText));
  edt6->setText(QString::fromStdString(request.FeedText));
  TComboBox* variants = request.GearIndex == 0 ? cbPZ : cbKZ;
  const int index = variants->findText(QString::fromStdString(request.VariantText));
  if (index >= 0) variants->setCurrentIndex(index);
}

OperationTexts TForm1::PartOperation() const {
  OperationTexts texts = partOperation_;
  if (allVariants_)
    for (const auto& [name, text] : allVariants_->PartInputs()) texts[name] = text;
  return texts;
}

void TForm1::ShowPartOperation(const OperationTexts& texts) {
  partOperation_ = texts;
  if (allVariants_) allVariants_->ShowPartInputs(texts);
}
