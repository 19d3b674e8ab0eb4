#include "ui/kit/ScrollingForm.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QScrollBar>
#include <algorithm>

void TFormScrollBar::SetRange(int range) {
  range_ = std::max(range, 0);
  form_.LayoutContent();
}

void TFormScrollBar::SetVisible(bool visible) {
  visible_ = visible;
  form_.LayoutContent();
}

TScrollingForm::TScrollingForm(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  content_ = new QWidget(viewport());
  // An arrow click scrolls 8 px, a click beside the thumb a client width or height.
  horizontalScrollBar()->setSingleStep(8);
  verticalScrollBar()->setSingleStep(8);
}

TScrollingForm::~TScrollingForm() = default;

int TScrollingForm::ShowModal() {
  if (modal_loop_) return 0;
  QEventLoop loop;
  modal_loop_ = &loop;
  setWindowModality(Qt::ApplicationModal);
  show();
  activateWindow();
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  modal_loop_ = nullptr;
  return 0;
}

void TScrollingForm::resizeEvent(QResizeEvent*) {
  LayoutContent();
  ClientResized();
}

void TScrollingForm::scrollContentsBy(int, int) {
  content_->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void TScrollingForm::hideEvent(QHideEvent* event) {
  // A spontaneous hide is the window being minimised, which does not close it.
  if (!event->spontaneous() && modal_loop_) modal_loop_->quit();
  QAbstractScrollArea::hideEvent(event);
}

void TScrollingForm::LayoutContent() {
  // Showing or hiding a scroll bar resizes the client area, which lays out again from inside
  // the calls below; that pass is folded into this one, which repeats with the new state. The
  // limit only guards against a handler that keeps changing the ranges.
  if (laying_out_) {
    relayout_ = true;
    return;
  }
  laying_out_ = true;
  QScrollBar* horizontal = horizontalScrollBar();
  QScrollBar* vertical = verticalScrollBar();
  QSize content;
  for (int pass = 0; pass < 4; ++pass) {
    relayout_ = false;
    // The bars are decided here rather than by QAbstractScrollArea, which decides them later
    // from the event loop: the layout is complete when a handler returns.
    const int range_w = HorzScrollBar.Visible() ? HorzScrollBar.Range() : 0;
    const int range_h = VertScrollBar.Visible() ? VertScrollBar.Range() : 0;
    const QSize full = contentsRect().size();
    const int bar_w = vertical->sizeHint().width();
    const int bar_h = horizontal->sizeHint().height();
    bool need_h = range_w > full.width();
    bool need_v = range_h > full.height();
    // A bar in one direction takes room from the other.
    const bool need_v_too = need_h && range_h > full.height() - bar_h;
    const bool need_h_too = need_v && range_w > full.width() - bar_w;
    need_h = need_h || need_h_too;
    need_v = need_v || need_v_too;
    const QSize client = full - QSize(need_v ? bar_w : 0, need_h ? bar_h : 0);
    content = client.expandedTo(QSize(range_w, range_h));
    setHorizontalScrollBarPolicy(need_h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(need_v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontal->setPageStep(client.width());
    horizontal->setRange(0, content.width() - client.width());
    vertical->setPageStep(client.height());
    vertical->setRange(0, content.height() - client.height());
    if (!relayout_) break;
  }
  content_->setGeometry(QRect(QPoint(-horizontal->value(), -vertical->value()), content));
  laying_out_ = false;
}
