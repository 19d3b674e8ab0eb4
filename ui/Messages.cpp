#include "ui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/Placement.h"

namespace {

QString Caption() {
  return QGuiApplication::applicationDisplayName();
}

// Remembers the active window and its focused control while a message form is open, and
// hands the focus back to them when it is closed.
class TFocusKeeper {
 public:
  TFocusKeeper()
      : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}
  ~TFocusKeeper() {
    if (!window_) return;
    window_->activateWindow();
    // Not a Tab reason: a field that gets its focus back keeps its selection as it was.
    if (focus_) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// A message form's size is only final when it is shown, so it centres itself then.
template <class Form>
class TCentredOnShow : public Form {
 public:
  template <class... Args>
  explicit TCentredOnShow(QScreen* screen, Args&&... args)
      : Form(std::forward<Args>(args)...), screen_(screen) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Form::showEvent(event);
    if (!event->spontaneous()) CentreOnScreenWhenFramed(this, screen_);
  }

 private:
  QScreen* screen_;
};

class TNoticeDialog : public TCentredOnShow<QDialog> {
 public:
  TNoticeDialog(const QString& text, QScreen* screen)
      : TCentredOnShow(screen, nullptr,
                       Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Caption());
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    // Wrapped at word boundaries to at most half the screen width; a shorter text keeps its
    // own width instead of the label's preferred proportions.
    const int limit = std::max(1, screen->geometry().width() / 2);
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, limit, 1 << 20),
                                                           Qt::TextWordWrap | Qt::AlignLeft, text);
    label->setFixedWidth(std::min(limit, needed.width() + 1));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }
};

class TErrorBox : public TCentredOnShow<QMessageBox> {
 public:
  TErrorBox(const QString& caption, const QString& text, QScreen* screen)
      : TCentredOnShow(screen, QMessageBox::Critical, caption, text, QMessageBox::Ok) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
  }
};

void ReleaseInputGrabs() {
  // An open drop-down list or menu holds the mouse too.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
}

}  // namespace

void ShowNotice(const std::string& text) {
  TFocusKeeper keeper;
  TNoticeDialog dialog(QString::fromStdString(text), ActiveWindowScreen());
  dialog.exec();
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

void ReportUnhandledError(const std::exception& fault) {
  ReportUnhandledError(fault.what());
}

void ReportUnhandledError(const std::string& message) {
  ReleaseInputGrabs();
  TFocusKeeper keeper;
  TErrorBox box(Caption(), QString::fromStdString(WithFullStop(message)), ActiveWindowScreen());
  box.exec();
}

void ShowApplicationError(const std::string& kind, const std::string& message) {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QString text = QStringLiteral("Exception %1 in module %2.\n%3")
                           .arg(QString::fromStdString(kind), program,
                                QString::fromStdString(WithFullStop(message)));
  TErrorBox box(QStringLiteral("Application Error"), text, QGuiApplication::primaryScreen());
  box.exec();
}
