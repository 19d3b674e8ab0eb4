// Reads the modal windows the code under test opens and closes them the way a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// What one modal window showed while it was open.
struct ModalSeen {
  QString className;
  QString title;
  QString text;           // a message box's text, else the texts of its labels, one a line
  QStringList buttons;    // the button texts
  QString defaultButton;  // the text of the default button, if any
  bool hasIcon = false;   // a message box icon, or any label showing a picture
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::WindowFlags flags;
  QSize size, minimumSize, maximumSize;
};

// How the probe closes a modal window.
enum class Dismissal { ClickOk, Enter, Escape, CloseBox };

class ModalProbe : public QObject {
 public:
  // inspect, if given, runs while the window is open, after it has been read.
  explicit ModalProbe(Dismissal how = Dismissal::ClickOk,
                      std::function<void(QWidget*)> inspect = nullptr)
      : how_(how), inspect_(std::move(inspect)) {
    connect(&timer_, &QTimer::timeout, this, &ModalProbe::Poll);
    timer_.start(5);
  }

  QList<ModalSeen> seen;
  // Set when a window did not close the way the probe asked and had to be closed by force.
  bool forced = false;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal == current_) {
      if (++polls_ > 200) {
        forced = true;
        modal->close();
      }
      return;
    }
    current_ = modal;
    polls_ = 0;
    seen.append(Read(modal));
    if (inspect_) inspect_(modal);
    Dismiss(modal);
  }

  static ModalSeen Read(QWidget* modal) {
    ModalSeen s;
    s.className = QString::fromLatin1(modal->metaObject()->className());
    s.title = modal->windowTitle();
    s.flags = modal->windowFlags();
    s.size = modal->size();
    s.minimumSize = modal->minimumSize();
    s.maximumSize = modal->maximumSize();
    QStringList labels;
    for (QLabel* label : modal->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      if (!label->pixmap().isNull()) s.hasIcon = true;
      if (!label->text().isEmpty()) labels << label->text();
    }
    s.text = labels.join(QLatin1Char('\n'));
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      s.text = box->text();
      s.icon = box->icon();
      s.hasIcon = s.icon != QMessageBox::NoIcon;
    }
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
      if (!button->isVisible()) continue;
      s.buttons << button->text().remove(QLatin1Char('&'));
      if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
        s.defaultButton = s.buttons.last();
    }
    return s;
  }

  static QWidget* KeyTarget(QWidget* modal) {
    QWidget* focus = modal->focusWidget();
    return focus ? focus : modal;
  }

  void Dismiss(QWidget* modal) {
    switch (how_) {
      case Dismissal::ClickOk:
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
          if (button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
          }
        modal->close();
        return;
      case Dismissal::Enter:
        QTest::keyClick(KeyTarget(modal), Qt::Key_Return);
        return;
      case Dismissal::Escape:
        QTest::keyClick(KeyTarget(modal), Qt::Key_Escape);
        return;
      case Dismissal::CloseBox:
        modal->close();
        return;
    }
  }

  Dismissal how_;
  std::function<void(QWidget*)> inspect_;
  QPointer<QWidget> current_;
  int polls_ = 0;
  QTimer timer_;
};
