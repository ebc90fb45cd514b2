// The locale variables of an environment: tests start a program with none
// of them, or with exactly the ones a row names.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

inline bool sprachvariable(const QString& name) {
    return name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_");
}

// This process's environment without a locale variable, then the row's
// "NAME=wert" pairs.
inline QProcessEnvironment umgebung_mit_sprache(const QStringList& gesetzt) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const QString& name : umgebung.keys()) {
        if (sprachvariable(name))
            umgebung.remove(name);
    }
    for (const QString& paar : gesetzt)
        umgebung.insert(paar.section(u'=', 0, 0), paar.section(u'=', 1));
    return umgebung;
}
