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
  if (modalLoop_) return 0;
  QEventLoop loop;
  modalLoop_ = &loop;
  setWindowModality(Qt::ApplicationModal);
  show();
  activateWindow();
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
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
  if (!event->spontaneous() && modalLoop_) modalLoop_->quit();
  QAbstractScrollArea::hideEvent(event);
}

void TScrollingForm::LayoutContent() {
  // Showing or hiding a scroll bar resizes the client area, which lays out again from inside
  // the calls below; that pass is folded into this one, which repeats with the new state. The
  // limit only guards against a handler that keeps changing the ranges.
  if (layingOut_) {
    relayout_ = true;
    return;
  }
  layingOut_ = true;
  QScrollBar* horizontal = horizontalScrollBar();
  QScrollBar* vertical = verticalScrollBar();
  QSize content;
  for (int pass = 0; pass < 4; ++pass) {
    relayout_ = false;
    // The bars are decided here rather than by QAbstractScrollArea, which decides them later
    // from the event loop: the layout is complete when a handler returns.
    const int rangeW = HorzScrollBar.Visible() ? HorzScrollBar.Range() : 0;
    const int rangeH = VertScrollBar.Visible() ? VertScrollBar.Range() : 0;
    const QSize full = contentsRect().size();
    const int barW = vertical->sizeHint().width();
    const int barH = horizontal->sizeHint().height();
    bool needH = rangeW > full.width();
    bool needV = rangeH > full.height();
    // A bar in one direction takes room from the other.
    const bool needVToo = needH && rangeH > full.height() - barH;
    const bool needHToo = needV && rangeW > full.width() - barW;
    needH = needH || needHToo;
    needV = needV || needVToo;
    const QSize client = full - QSize(needV ? barW : 0, needH ? barH : 0);
    content = client.expandedTo(QSize(rangeW, rangeH));
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontal->setPageStep(client.width());
    horizontal->setRange(0, content.width() - client.width());
    vertical->setPageStep(client.height());
    vertical->setRange(0, content.height() - client.height());
    if (!relayout_) break;
  }
  content_->setGeometry(QRect(QPoint(-horizontal->value(), -vertical->value()), content));
  layingOut_ = false;
}
