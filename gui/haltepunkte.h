// The mark of a breakpoint: a red dot in a strip at the left of each line of
// the program list, drawn beside the text, never into it.
#pragma once

#include <QStyledItemDelegate>

class thaltepunktzeichner : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The strip's width in pixels; every line's text starts after it.
    static constexpr int rand = 14;

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
