/*
 * Turns the command line into one absolute file path or an error text, and moves the working
 * folder away from the program's own folder.
 */
#include "start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// A relative name is resolved against the current folder, so this has to run before
// arbeitsordner_waehlen() changes it.
tstart befehlszeile_lesen(const QStringList& argumente) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Programmdatei, die geladen wird."));
    tstart start;
    if (!parser.parse(argumente)) {
        start.fehler = parser.errorText();
        return start;
    }
    const QStringList dateien = parser.positionalArguments();
    if (dateien.size() > 1)
        start.fehler = QStringLiteral("Nur eine Programmdatei erlaubt");
    else if (!dateien.isEmpty())
        start.datei = QFileInfo(dateien.front()).absoluteFilePath();
    return start;
}

void arbeitsordner_waehlen() {
    // A working folder other than the program's own is kept.
    if (QDir::current() != QDir(QCoreApplication::applicationDirPath()))
        return;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir::setCurrent(!dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente
                                                                      : QDir::homePath());
}
