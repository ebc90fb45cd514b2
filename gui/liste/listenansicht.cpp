/*
 * Passes the current row on to screen readers only where the pupil moved it. Keys and mouse
 * presses set bedient_ while QListView handles them, and currentChanged, called from within that
 * handling, chooses its base version by it. Focus entry makes sure of a current row and reports it
 * afterwards.
 */
#include "listenansicht.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

void tlistenansicht::currentChanged(const QModelIndex& neu, const QModelIndex& alt) {
    // The QListView version raises the accessibility focus event and then calls the
    // QAbstractItemView one; going straight to the latter keeps the repaint and the scrolling.
    if (bedient_ && hasFocus())
        QListView::currentChanged(neu, alt);
    else
        QAbstractItemView::currentChanged(neu, alt);
}

void tlistenansicht::keyPressEvent(QKeyEvent* ereignis) {
    const QScopedValueRollback bedient(bedient_, true);
    QListView::keyPressEvent(ereignis);
}

void tlistenansicht::mousePressEvent(QMouseEvent* ereignis) {
    const QScopedValueRollback bedient(bedient_, true);
    QListView::mousePressEvent(ereignis);
}

void tlistenansicht::focusInEvent(QFocusEvent* ereignis) {
    // A click chooses its own row, so focus by mouse must not make row 0 current first. NoUpdate
    // leaves the selection as it is.
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0 &&
        ereignis->reason() != Qt::MouseFocusReason)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QListView::focusInEvent(ereignis);
#if QT_CONFIG(accessibility)
    // After the focus event of the list itself, which Qt sends once this
    // returns.
    QTimer::singleShot(0, this, [ansicht = QPointer<tlistenansicht>(this)] {
        // Focus may have moved on before the timer fires.
        if (!ansicht || !ansicht->hasFocus() || !ansicht->currentIndex().isValid() ||
            !QAccessible::isActive())
            return;
        QAccessibleEvent zeile(ansicht.data(), QAccessible::Focus);
        zeile.setChild(ansicht->currentIndex().row());
        QAccessible::updateAccessibility(&zeile);
    });
#endif
}
