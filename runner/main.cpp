// kalkulon-lauf: runs a program file without a window, for checking many
// programs at once and for testing whole programs.
#include "ausgabe.h"
#include "bewerten.h"
#include "dateiliste.h"
#include "fuellen.h"
#include "konsole.h"
#include "lauf.h"
#include "optionen.h"
#include "programmdatei.h"
#include "pruefen.h"
#include "schuelerkopie.h"
#include "sprachumgebung.h"
#include "werkzeug.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// A double click opens a console that would vanish with the usage message.
void doppelklick_erklaeren(tausgabe& aus) {
    aus.roh_fehler(
        QStringLiteral("\nkalkulon-lauf ist ein Programm für die Eingabeaufforderung: dort etwa "
                       "„kalkulon-lauf programm.txt“ eingeben. Zum Bearbeiten und Ausführen im "
                       "Fenster dient kalkulon.exe.\n\nWeiter mit einer beliebigen Taste …\n")
            .toUtf8());
    aus.leeren();
    auf_taste_warten();
}

} // namespace

int main(int argc, char* argv[]) {
    utf8_sprachumgebung_setzen();
    QCoreApplication anwendung(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalkulon-lauf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALKULON_VERSION));
    // The parser's own texts (headings, errors) in German like the rest.
    QTranslator qt_texte;
    if (qt_texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_texte);

    tausgabe aus;
    const toptionen_ergebnis ergebnis = optionen_lesen(QCoreApplication::arguments(), aus);
    if (!ergebnis.optionen) {
        if (argc == 1 && eigenes_konsolenfenster())
            doppelklick_erklaeren(aus);
        return ergebnis.status;
    }
    const tlaufoptionen& optionen = *ergebnis.optionen;
    if (!optionen.fuellen.isEmpty())
        return aufgabe_fuellen(optionen.fuellen, optionen.datei, optionen.mit_akku, aus);
    if (!optionen.schuelerkopie.isEmpty())
        return schuelerkopie_schreiben(optionen.schuelerkopie, aus);
    if (optionen.pruefen || !optionen.aufgabe.isEmpty()) {
        // The exercise and the table may lie in the class folder.
        const tdateiliste liste = dateien_aufloesen(
            optionen.dateien,
            optionen.pruefen ? QStringList{} : QStringList{optionen.aufgabe, optionen.csv});
        for (const QString& leer : liste.leer)
            aus.meldung(leer);
        const int status =
            optionen.pruefen ? programme_pruefen(liste.dateien, aus)
                             : abgaben_bewerten({optionen.aufgabe, optionen.csv, optionen.schueler,
                                                 liste.gesammelt || liste.dateien.size() > 1},
                                                liste.dateien, aus);
        // Named but nothing found counts as a file that cannot be read.
        if (liste.leer.isEmpty() || status == status_aufruf)
            return status;
        return optionen.pruefen ? status_aufruf : status_durchgefallen;
    }

    tprogrammtext programm;
    try {
        programm = programm_lesen(optionen.datei);
    } catch (const tfehler& fehler) {
        aus.meldung(fehlerbox_text(fehler.text()));
        return status_aufruf;
    }
    return programm_laufen(optionen, programm.zeilen, aus, stdin);
}
