/*
 * Catches the copy key and, if its target lies in a message box, even a button, puts the box's
 * contents on the clipboard.
 */
#include "boxkopie.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

bool tboxen_kopieren::eventFilter(QObject* ziel, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy))
        return false;
    auto* widget = qobject_cast<QWidget*>(ziel);
    auto* box = widget ? qobject_cast<QMessageBox*>(widget->window()) : nullptr;
    if (!box)
        return false;
    const QString linie = QStringLiteral("---------------------------\n");
    QString text = linie + box->windowTitle() + u'\n' + linie + box->text() + u'\n' + linie;
    // text() returns a copy: "&Ja" is copied as "Ja", the button keeps its mnemonic.
    for (const QAbstractButton* knopf : box->buttons())
        text += knopf->text().remove(u'&') + QStringLiteral("   ");
    QGuiApplication::clipboard()->setText(text + u'\n' + linie);
    // Consumed, so the focused widget does not handle the key too.
    return true;
}
