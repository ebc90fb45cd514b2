#include "sprache.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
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
    // A build that brings its own translations and fonts (the page in the
    // browser) has them in its resources; others find them in the system.
    auto* qt_texte = new QTranslator(&anwendung);
    for (const QString& ordner :
         {QStringLiteral(":/uebersetzungen"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (qt_texte->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           ordner)) {
            QApplication::installTranslator(qt_texte);
            break;
        }
    }
    for (const QString& schrift : QDir(QStringLiteral(":/schriften")).entryList())
        QFontDatabase::addApplicationFont(QStringLiteral(":/schriften/") + schrift);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}
