/*
 * Opens the exercises among the command line's arguments, and tells whether an address is a plain
 * relative path without steps upwards.
 */
#include "befehlszeile.h"

#include "fenster.h"

#include <QCommandLineParser>
#include <QUrl>

void befehlszeile_auswerten(TForm1& fenster, const QStringList& argumente) {
    QCommandLineParser parser;
    // Whatever it does not know (Qt's own options included) is not ours.
    parser.parse(argumente);
    // The program's own name is not among them.
    for (const QString& datei : parser.positionalArguments()) {
        if (datei.endsWith(QStringLiteral(".aufgabe"), Qt::CaseInsensitive))
            fenster.aufgabe_oeffnen(datei);
    }
}

bool adresse_neben_der_seite(const QString& adresse) {
    const QUrl url(adresse, QUrl::TolerantMode);
    if (adresse.isEmpty() || !url.isValid() || !url.isRelative() || !url.authority().isEmpty() ||
        adresse.startsWith(u'/') || adresse.contains(u'\\') || url.hasQuery() || url.hasFragment())
        return false;
    // path() is already percent-decoded, so %2e%2e/x fails like ../x; a//b and a/ fail by their
    // empty part.
    for (const QString& teil : url.path().split(u'/')) {
        if (teil == u".." || teil.isEmpty())
            return false;
    }
    return true;
}
