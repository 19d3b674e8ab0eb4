#include "ui/kit/Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

void TButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == 0) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

namespace {

class ListItemDelegate : public QStyledItemDelegate {
 public:
  ListItemDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
  }

 private:
  int height_;
};

// The desktop's style, except that a drop-down list drops a plain list, not a menu. A style
// sheet would do the same, at the price of a style-sheet style polishing every list at start.
class PopupListStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

QStyle* ListPopupStyle() {
  // One for all lists, owned by the application; it follows the application's style.
  static QPointer<QStyle> style;
  if (!style) {
    style = new PopupListStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

TComboBox::TComboBox(int itemHeight, QWidget* parent) : QComboBox(parent), itemHeight_(itemHeight) {
  setEditable(false);
  setMaxVisibleItems(8);
}

bool TComboBox::event(QEvent* event) {
  // Qt builds the dropped-down list on some input before dropping it down (a click, a typed
  // letter), so the list is styled before the first input reaches it.
  if (event->isInputEvent() || event->type() == QEvent::FocusIn) StylePopup();
  return QComboBox::event(event);
}

void TComboBox::showPopup() {
  StylePopup();
  QComboBox::showPopup();
}

void TComboBox::StylePopup() {
  // A list rather than a menu: only the list honours the number of visible items. The style
  // builds the dropped-down list, so it is set before the list is first used rather than for
  // every list at start.
  if (popupStyled_) return;
  popupStyled_ = true;
  setStyle(ListPopupStyle());
  setItemDelegate(new ListItemDelegate(itemHeight_, this));
  // A list built before, under the desktop's style, takes the list's colours, as one built
  // under this style does.
  QEvent paletteChange(QEvent::PaletteChange);
  QComboBox::changeEvent(&paletteChange);
}
