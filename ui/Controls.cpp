/*
 * Lets a focused button handle Enter itself, and gives combo box rows a fixed height through an
 * item delegate.
 */
#include "ui/Controls.h"

#include <QKeyEvent>

void TButton::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier, so that bit is dropped; Shift+Enter still goes to
  // the base class.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == 0) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

namespace {

class TItemDelegate : public QStyledItemDelegate {
 public:
  TItemDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width stays the style's own, measured from the item.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
  }

 private:
  int height_;
};

}  // namespace

TComboBox::TComboBox(int itemHeight, QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setMaxVisibleItems(8);
  // A list rather than a menu: only the list honours the number of visible items.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // As the delegate's parent, the combo box deletes it.
  setItemDelegate(new TItemDelegate(itemHeight, this));
}
