#include "ui/windows/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/fault.h"
#include "ui/kit/Placement.h"

namespace {

QString Caption() {
  return QGuiApplication::applicationDisplayName();
}

// Remembers the active window and its focused control while a message form is open, and
// hands the focus back to them when it is closed.
class FocusKeeper {
 public:
  FocusKeeper()
      : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}
  ~FocusKeeper() {
    if (!window_) return;
    window_->activateWindow();
    // Not a Tab reason: a field that gets its focus back keeps its selection as it was.
    if (focus_) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// A message form's size is only final when it is shown, so it centres itself then.
template <class Form>
class CentredOnShow : public Form {
 public:
  template <class... Args>
  explicit CentredOnShow(QScreen* screen, Args&&... args)
      : Form(std::forward<Args>(args)...), screen_(screen) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Form::showEvent(event);
    if (!event->spontaneous()) CentreOnScreenWhenFramed(this, screen_);
  }

 private:
  QScreen* screen_;
};

class NoticeDialog : public CentredOnShow<QDialog> {
 public:
  NoticeDialog(const QString& text, QScreen* screen)
      : CentredOnShow(screen, nullptr,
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

// Limits of what the error report shows of a message: a message can carry a path of any
// length, and laying out a megabyte of text would hold the program for seconds.
constexpr qsizetype kShownLineChars = 600;  // of a line, before it is measured at all
constexpr int kShownLines = 24;
constexpr int kShownLineRows = 4;  // rows a wrapped line may take
const QChar kEllipsis(0x2026);

QString MiddleCut(const QString& text, qsizetype keep) {
  if (text.size() <= 2 * keep + 1) return text;
  return text.left(keep) + kEllipsis + text.right(keep);
}

// What the box shows of text: each line and each unbroken run of a line shortened in the
// middle so that it fits the box's width, at most kShownLines lines.
QString ShownText(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > kShownLines) {
    const QStringList tail = lines.mid(lines.size() - kShownLines / 2);
    lines = lines.mid(0, kShownLines / 2) + QStringList{QString(kEllipsis)} + tail;
  }
  for (QString& line : lines) {
    line = MiddleCut(line, kShownLineChars / 2);
    QStringList words = line.split(QLatin1Char(' '));
    for (QString& word : words) {
      if (metrics.horizontalAdvance(word) > width)
        word = metrics.elidedText(word, Qt::ElideMiddle, width);
    }
    line = words.join(QLatin1Char(' '));
    if (metrics.horizontalAdvance(line) > kShownLineRows * width)
      line = metrics.elidedText(line, Qt::ElideMiddle, kShownLineRows * width);
  }
  return lines.join(QLatin1Char('\n'));
}

// Shows the message shortened where it is too long to read in a box; the whole message then
// goes to standard error.
class ErrorBox : public CentredOnShow<QMessageBox> {
 public:
  ErrorBox(const QString& caption, const QString& text, QScreen* screen)
      : CentredOnShow(screen, QMessageBox::Critical, caption, QString(), QMessageBox::Ok),
        full_(text) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    // The width up to which the box wraps its text rather than growing.
    const int width = std::min(500, screen ? screen->geometry().width() / 2 : 500);
    shown_ = ShownText(text, QFontMetrics(font()), width);
    setText(shown_);
    if (shown_ != full_) std::fprintf(stderr, "%s\n", full_.toLocal8Bit().constData());
  }

 protected:
  // Ctrl+C copies the whole message, also where the box shows it shortened; where Qt copies a
  // form of the whole box, the message stands whole in it.
  void keyPressEvent(QKeyEvent* event) override {
    const bool copy = event->matches(QKeySequence::Copy);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (copy) clipboard->clear();
    QMessageBox::keyPressEvent(event);
    if (!copy) return;
    QString copied = clipboard->text();
    clipboard->setText(copied.contains(shown_) ? copied.replace(shown_, full_) : full_);
  }

 private:
  QString full_;
  QString shown_;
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
  FocusKeeper keeper;
  NoticeDialog dialog(QString::fromStdString(text), ActiveWindowScreen());
  dialog.exec();
}

std::string WithFullStop(const std::string& message) {
  return base::WithFullStop(message);
}

void ReportUnhandledError(const std::exception& fault) {
  ReportUnhandledError(fault.what());
}

void ReportUnhandledError(const std::string& message) {
  ReleaseInputGrabs();
  FocusKeeper keeper;
  ErrorBox box(Caption(), QString::fromStdString(WithFullStop(message)), ActiveWindowScreen());
  box.exec();
}

void ShowApplicationError(const std::string& kind, const std::string& message) {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QString text = QStringLiteral("Exception %1 in module %2.\n%3")
                           .arg(QString::fromStdString(kind), program,
                                QString::fromStdString(WithFullStop(message)));
  ErrorBox box(QStringLiteral("Application Error"), text, QGuiApplication::primaryScreen());
  box.exec();
}
