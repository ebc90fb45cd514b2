#include "befehlszeile.h"

#include "fenster.h"

#include <QCommandLineParser>

void befehlszeile_auswerten(TForm1& fenster, const QStringList& argumente) {
    QCommandLineParser parser;
    // Whatever it does not know (Qt's own options included) is not ours.
    parser.parse(argumente);
    for (const QString& datei : parser.positionalArguments()) {
        if (datei.endsWith(QStringLiteral(".aufgabe"), Qt::CaseInsensitive))
            fenster.aufgabe_oeffnen(datei);
    }
}
