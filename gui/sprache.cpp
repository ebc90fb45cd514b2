#include "sprache.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void sprache_einrichten(QApplication& anwendung) {
    QApplication::setApplicationName(QStringLiteral("kalkulon"));
    QApplication::setApplicationVersion(QStringLiteral(KALKULON_VERSION));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qt_texte = new QTranslator(&anwendung);
    if (qt_texte->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt_texte);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}
