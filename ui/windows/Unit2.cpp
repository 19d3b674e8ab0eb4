#include "ui/windows/Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "presentation/catalogue.h"
#include "ui/kit/DesignScale.h"
#include "ui/kit/Placement.h"
#include "ui/windows/Application.h"
#include "ui/windows/Messages.h"

TForm2* Form2 = nullptr;

namespace {

// "MS Sans Serif" where it is installed, else the desktop's own sans serif, at its design size.
QFont DesignFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("MS Sans Serif"), QApplication::font().family()});
  font.setWeight(QFont::Normal);
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : TScrollingForm(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setBackgroundRole(QPalette::Button);
  viewport()->setBackgroundRole(QPalette::Button);
  const DesignScale scale = DesignScaleFor(DesignFont(), logicalDpiY());
  setFont(scale.font);

  Panel1 = new QFrame(Content());
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(scale(34));
  CheckBox1 = new QCheckBox(QString::fromStdString(presentation::Caption(
                                presentation::TextId::ViewerFitToWindow, ApplicationLanguage())),
                            Panel1);
  // Widened at the first showing where the desktop's font needs it (showEvent).
  CheckBox1->setGeometry(scale(9), scale(8), scale(97), scale(17));
  Image1 = new TImage(Content());

  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(Image1, 1);

  // The design's client area (the panel over a 617 x 412 picture area) at the design place of
  // the outer frame; the frame itself is the desktop's.
  resize(scale(617), scale(34 + 412));
  move(326, 164);

  // Esc closes the viewer, as a picture viewer's users expect.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { Guarded([this] { CheckBox1Click(); }); });
  // Setting the ranges after every load keeps a new picture from showing with the previous
  // one's ranges.
  connect(Image1, &TImage::PictureChanged, this, [this] { Guarded([this] { FormResize(); }); });
  connect(Image1, &TImage::DrawFailed, this,
          [](std::exception_ptr fault) { Guarded([&fault] { std::rethrow_exception(fault); }); });
}

void TForm2::changeEvent(QEvent* event) {
  // The picture is named after the chart it shows, which the caption names.
  if (event->type() == QEvent::WindowTitleChange)
    Image1->setAccessibleName(
        QString::fromUtf8(
            presentation::Text(presentation::TextId::ViewerPictureName, ApplicationLanguage()))
            .arg(windowTitle()));
  TScrollingForm::changeEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
  // Wider than designed only where the desktop's font needs it, so the caption is not cut.
  // Measured here rather than at start, since measuring resolves the window's font, and the
  // viewer may never be shown.
  const bool first = !captionFitted_;
  if (first) {
    captionFitted_ = true;
    CheckBox1->resize(std::max(CheckBox1->width(), CheckBox1->sizeHint().width()),
                      CheckBox1->height());
  }
  TScrollingForm::showEvent(event);
  // The first showing at the design place and size where the screen has room for them; later
  // showings where the user left the viewer.
  if (first) KeepWithinScreen(this, screen());
}

void TForm2::ClientResized() {
  Guarded([this] { FormResize(); });
}

void TForm2::FormResize() {
  if (CheckBox1->isChecked()) return;
  const TGraphic* picture = Image1->Picture();
  HorzScrollBar.SetRange(picture ? picture->Width() : 0);
  // The picture starts below the panel, so the vertical range takes the panel in as well:
  // otherwise the lowest rows of a tall picture could never be scrolled into view.
  VertScrollBar.SetRange(picture ? picture->Height() + Panel1->height() : 0);
}

void TForm2::CheckBox1Click() {
  Image1->Stretch = !Image1->Stretch;
  if (Image1->Stretch) {
    HorzScrollBar.SetRange(0);
    VertScrollBar.SetRange(0);
    HorzScrollBar.SetVisible(false);
    VertScrollBar.SetVisible(false);
    Image1->Proportional = true;
  } else {
    HorzScrollBar.SetVisible(true);
    VertScrollBar.SetVisible(true);
    Image1->Proportional = false;
  }
  Image1->update();
  FormResize();
}
