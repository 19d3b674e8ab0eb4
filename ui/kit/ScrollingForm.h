// A top-level window that scrolls its content over ranges the program sets, and can be shown
// modally.
#pragma once

#include <QAbstractScrollArea>

class QEventLoop;
class TScrollingForm;

// One direction of a window's scrolling: the range its content is laid out over and whether
// the scroll bar may show.
class TFormScrollBar {
 public:
  int Range() const { return range_; }
  void SetRange(int range);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

 private:
  friend class TScrollingForm;
  explicit TFormScrollBar(TScrollingForm& form) : form_(form) {}

  TScrollingForm& form_;
  int range_ = 0;
  bool visible_ = true;
};

// The content widget is laid out over the larger of the scroll range and the client size in
// each direction; a scroll bar shows in each direction whose range exceeds the client size
// (unless hidden), and scrolling moves the whole content. A hidden bar leaves its direction
// unscrolled whatever its range.
class TScrollingForm : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TScrollingForm(QWidget* parent = nullptr);
  ~TScrollingForm() override;

  // Shows the window application-modal and returns when it is closed (close box, Alt+F4 or
  // close()), which hides it. Size, place and window state stay for the next showing.
  // Always returns 0.
  int ShowModal();

  QWidget* Content() const { return content_; }

  TFormScrollBar HorzScrollBar{*this};
  TFormScrollBar VertScrollBar{*this};

 protected:
  // After every change of the client size, the first showing included.
  virtual void ClientResized() {}

  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend class TFormScrollBar;
  void LayoutContent();

  QWidget* content_;
  QEventLoop* modalLoop_ = nullptr;
  bool layingOut_ = false;
  bool relayout_ = false;
};
