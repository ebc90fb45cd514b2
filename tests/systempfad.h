// A path in the form the system writes it, worked out here on its own: every
// text the program shows a user must name files exactly so ("C:\Users\…" on
// Windows).
#pragma once

#include <QDir>
#include <QString>

inline QString systemform(QString pfad) {
    return pfad.replace(u'/', QDir::separator());
}
