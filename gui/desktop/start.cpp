/*
 * Turns the command line into a tstart and chooses the working folder. Relative names are resolved
 * against the current folder, so befehlszeile_lesen has to run before arbeitsordner_waehlen, which
 * may change it.
 */
#include "start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

tstart befehlszeile_lesen(const QStringList& argumente) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Programmdatei, die geladen wird."));
    parser.addPositionalArgument(QStringLiteral("NAME.aufgabe"),
                                 QStringLiteral("Die Aufgabe, die Strg+T testet."));
    tstart start;
    // This parser knows no options, so any option it meets is an error, and only fehler is set.
    if (!parser.parse(argumente)) {
        start.fehler = parser.errorText();
        return start;
    }
    for (const QString& datei : parser.positionalArguments()) {
        const bool aufgabe = datei.endsWith(QStringLiteral(".aufgabe"), Qt::CaseInsensitive);
        // The ending alone decides: "x.AUFGABE" fills aufgabe, any other name datei. A slot
        // already filled means a second file of that kind.
        QString& ziel = aufgabe ? start.aufgabe : start.datei;
        if (!ziel.isEmpty()) {
            // A fresh tstart drops the paths read so far, so that an error comes without files.
            tstart falsch;
            falsch.fehler = aufgabe ? QStringLiteral("Nur eine Aufgabe erlaubt")
                                    : QStringLiteral("Nur eine Programmdatei erlaubt");
            return falsch;
        }
        ziel = QFileInfo(datei).absoluteFilePath();
    }
    return start;
}

namespace {

// Folders where no student's file belongs: the program's own, and on
// Windows its system folders, where some launchers and scheduled tasks
// start a program.
QStringList fremde_ordner() {
    QStringList ordner{QCoreApplication::applicationDirPath()};
#ifdef Q_OS_WIN
    for (const auto frage : {GetWindowsDirectoryW, GetSystemDirectoryW, GetSystemWow64DirectoryW}) {
        wchar_t pfad[MAX_PATH];
        const UINT laenge = frage(pfad, MAX_PATH);
        // The result is 0 on failure and the size needed when the buffer is too small; only a
        // length between is a whole path.
        if (laenge > 0 && laenge < MAX_PATH)
            ordner.append(QString::fromWCharArray(pfad, static_cast<int>(laenge)));
    }
#endif
    return ordner;
}

} // namespace

void arbeitsordner_waehlen() {
    const QStringList fremd = fremde_ordner();
    // Only these folders themselves count; a folder below one of them stays the working folder.
    if (std::none_of(fremd.begin(), fremd.end(),
                     [](const QString& ordner) { return QDir::current() == QDir(ordner); }))
        return;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir::setCurrent(!dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente
                                                                      : QDir::homePath());
}
