#include "sprache.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void sprache_einrichten(QApplication& anwendung) {
    QApplication::setApplicationName(QStringLiteral("kalkulon"));
    QApplication::setApplicationVersion(QStringLiteral(KALKULON_VERSION));
    // Every size drawn, so that no small icon is a blurred large one.
    QIcon symbol;
    for (const QString& bild : QDir(QStringLiteral(":/symbol")).entryList())
        symbol.addFile(QStringLiteral(":/symbol/") + bild);
    QApplication::setWindowIcon(symbol);
    QApplication::setDesktopFileName(QStringLiteral(KALKULON_KENNUNG));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qt_texte = new QTranslator(&anwendung);
    if (qt_texte->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt_texte);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}
