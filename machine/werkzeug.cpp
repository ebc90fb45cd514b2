/*
 * Builds the list index error and adapts error texts and paths for display; an empty error text
 * stays empty.
 */
#include "werkzeug.h"

#include <QDir>

tfehler listenfehler(int index) {
    return tfehler(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
}

QString fehlerbox_text(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

QString systempfad(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}
