#include "start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

tstart befehlszeile_lesen(const QStringList& argumente) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Programmdatei, die geladen wird."));
    parser.addPositionalArgument(QStringLiteral("NAME.aufgabe"),
                                 QStringLiteral("Die Aufgabe, die Strg+T testet."));
    tstart start;
    if (!parser.parse(argumente)) {
        start.fehler = parser.errorText();
        return start;
    }
    for (const QString& datei : parser.positionalArguments()) {
        const bool aufgabe = datei.endsWith(QStringLiteral(".aufgabe"), Qt::CaseInsensitive);
        QString& ziel = aufgabe ? start.aufgabe : start.datei;
        if (!ziel.isEmpty()) {
            tstart falsch;
            falsch.fehler = aufgabe ? QStringLiteral("Nur eine Aufgabe erlaubt")
                                    : QStringLiteral("Nur eine Programmdatei erlaubt");
            return falsch;
        }
        ziel = QFileInfo(datei).absoluteFilePath();
    }
    return start;
}

void arbeitsordner_waehlen() {
    if (QDir::current() != QDir(QCoreApplication::applicationDirPath()))
        return;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir::setCurrent(!dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente
                                                                      : QDir::homePath());
}
