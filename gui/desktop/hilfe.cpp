/*
 * Decides from the arguments alone whether the start ends with a text on the console. The options
 * and positional arguments are declared first, because both parsing and the help text work from
 * them. A parse error is answered before help, and help before the version; the returned status
 * makes main leave before it creates the application.
 */
#include "hilfe.h"

#include "konsole_gui.h"

#include <QCommandLineParser>

std::optional<int> hilfe_oder_version(const QStringList& argumente) {
    // parse() expects the program's name as the first argument and skips it. Unlike process(), it
    // leaves reporting errors and exiting to this function.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalkulon 2.0, ein Simulator einer kleinen Akkumulatormaschine."));
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Zeigt diese Hilfe an."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Versionsnummer an."));
    parser.addOptions({hilfe, version});
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Programmdatei, die geladen wird."));
    parser.addPositionalArgument(QStringLiteral("NAME.aufgabe"),
                                 QStringLiteral("Die Aufgabe, die Strg+T testet."));
    // An option it does not know is answered as kalkulon-lauf answers it,
    // before any window; other faults of the command line are the window's.
    if (!parser.parse(argumente)) {
        // Empty when parse() failed for another reason, such as the value in --help=1; Qt's own
        // error text is used then.
        const QStringList unbekannt = parser.unknownOptionNames();
        // Without an application object Qt's own text would be English.
        const QString grund =
            unbekannt.size() == 1
                ? QStringLiteral("Unbekannte Option '%1'.").arg(unbekannt.constFirst())
            : unbekannt.isEmpty() ? parser.errorText()
                                  : QStringLiteral("Unbekannte Optionen: %1.")
                                        .arg(unbekannt.join(QStringLiteral(", ")));
        auf_konsole(QStringLiteral("kalkulon: %1\nHilfe: kalkulon --help\n").arg(grund), true);
        return 2;
    }
    // Asked before the version, so -h together with -v shows the help.
    if (parser.isSet(hilfe)) {
        // Without an application object Qt knows neither the name nor German.
        auf_konsole(parser.helpText()
                        .replace(QStringLiteral("<executable_name>"), QStringLiteral("kalkulon"))
                        .replace(QStringLiteral("Usage:"), QStringLiteral("Aufruf:"))
                        .replace(QStringLiteral("Options:"), QStringLiteral("Optionen:"))
                        .replace(QStringLiteral("[options]"), QStringLiteral("[Optionen]"))
                        .replace(QStringLiteral("Arguments:"), QStringLiteral("Argumente:")));
        return 0;
    }
    if (parser.isSet(version)) {
        auf_konsole(QStringLiteral("kalkulon " KALKULON_VERSION "\n"));
        return 0;
    }
    // No status: main goes on to the window, which reads the file and exercise names from the
    // arguments itself.
    return std::nullopt;
}
