/*
 * Turns the command line into one tlaufoptionen, or into an exit status when there is nothing to
 * run. optionen_lesen declares the options, parses, answers help and version itself, and then
 * tests the modes in a fixed order: pupils' copy, filling in, testing against an exercise,
 * checking, plain run. The first mode that applies settles the result, and later tests rely on the
 * earlier ones having returned. The caller picks its work by which fields are filled, so on
 * success at most one of schuelerkopie, fuellen, aufgabe and pruefen is set.
 */
#include "optionen.h"

#include "ausgabe.h"
#include "lauf.h"

#include <QCommandLineParser>

namespace {

// Ends a bad call: the empty optionen makes main return at once with status 2, and the hint to
// --help follows whichever text says what was wrong.
toptionen_ergebnis falscher_aufruf(tausgabe& aus, const QString& text) {
    aus.meldung(text);
    aus.roh_fehler("Hilfe: kalkulon-lauf --help\n");
    return {std::nullopt, status_aufruf};
}

// The first of ausgeschlossen that is set, as the fault of using it with mit.
std::optional<toptionen_ergebnis> nicht_zusammen(const QCommandLineParser& parser,
                                                 const QList<QCommandLineOption>& ausgeschlossen,
                                                 const QString& mit, tausgabe& aus) {
    // The order of the list, not of the command line, decides which option is named: with --csv t
    // --eingabe 5 --aufgabe-fuellen a, eingabe stands first in the list and is the one reported.
    // names() gives the names without dashes, so the text adds them.
    for (const QCommandLineOption& option : ausgeschlossen) {
        if (parser.isSet(option))
            return falscher_aufruf(aus, QStringLiteral("--%1 nicht zusammen mit --%2")
                                            .arg(option.names().constFirst(), mit));
    }
    return std::nullopt;
}

// The exercise brings inputs and step limits of its own.
toptionen_ergebnis
aufgabe_lesen_optionen(const QCommandLineParser& parser, const QCommandLineOption& aufgabe,
                       const QCommandLineOption& csv, const QCommandLineOption& schueler,
                       const QList<QCommandLineOption>& ausgeschlossen, const QStringList& dateien,
                       tlaufoptionen optionen, tausgabe& aus) {
    // The caller comes here when any of aufgabe, csv and schueler is set, so without aufgabe one
    // of the other two must be. With both, csv is named.
    if (!parser.isSet(aufgabe))
        return falscher_aufruf(
            aus, QStringLiteral("--%1 nur zusammen mit --aufgabe")
                     .arg(parser.isSet(csv) ? QStringLiteral("csv") : QStringLiteral("schueler")));
    // The table is the teacher's and holds everything.
    if (parser.isSet(schueler) && parser.isSet(csv))
        return falscher_aufruf(aus, QStringLiteral("--csv nicht zusammen mit --schueler"));
    // aufgabe-fuellen and aufgabe-fuer-schueler need no place in ausgeschlossen: optionen_lesen
    // has returned before this point when either is set.
    if (auto falsch = nicht_zusammen(parser, ausgeschlossen, QStringLiteral("aufgabe"), aus))
        return *falsch;
    // --aufgabe= counts as set but has an empty value. main tells this mode by a non-empty
    // aufgabe, so an empty one would pass for a plain run, with datei never filled.
    if (parser.value(aufgabe).isEmpty())
        return falscher_aufruf(aus, QStringLiteral("--aufgabe braucht eine Aufgabendatei"));
    if (dateien.isEmpty())
        return falscher_aufruf(aus, QStringLiteral("Keine Programmdatei angegeben"));
    optionen.aufgabe = parser.value(aufgabe);
    optionen.csv = parser.value(csv);
    optionen.schueler = parser.isSet(schueler);
    optionen.dateien = dateien;
    // optionen came in by value with the run options already read. They are all at their defaults
    // here, because setting one of them was refused above.
    return {std::move(optionen), 0};
}

} // namespace

// Parse errors come before help, help before version, and both before any check of combinations,
// so --help --csv t still shows the help. No file is opened here; the names are only sorted into
// their fields.
toptionen_ergebnis optionen_lesen(const QStringList& argumente, tausgabe& aus) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Führt ein Kalkulon-Programm ohne Fenster bis zu seinem END aus.\n"
        "OUT schreibt auf die Standardausgabe; INM liest die Werte der Option "
        "--eingabe und danach Zeilen der Standardeingabe.\n"
        "Mit --pruefen wird nichts ausgeführt: jede Zeile, die die Maschine anders "
        "ausführen würde, als sie aussieht, steht als DATEI:ZEILE:SPALTE: TEXT auf "
        "der Standardausgabe.\n"
        "Rückgabewert: 0 END erreicht, 1 Fehler im Programm, "
        "2 falscher Aufruf oder unlesbare Datei, 3 Schrittgrenze erreicht; "
        "mit --pruefen 0 ohne Befund, 4 mit Befunden, 2 unlesbare Datei.\n"
        "Mit --aufgabe laufen die Tests einer Aufgabe auf jeder DATEI: eine Zeile "
        "DATEI: K/M Tests bestanden, darunter je nicht bestandenem Test der Grund. "
        "Rückgabewert 0 alles bestanden, 5 ein Test nicht bestanden oder eine "
        "Datei unlesbar, 2 falscher Aufruf oder unlesbare oder fehlerhafte "
        "Aufgabe. Ein Ordner als DATEI steht für alle seine Dateien außer "
        "versteckten, der Aufgabe und der Tabelle, ein Muster mit * oder ? im "
        "letzten Teil für die passenden Dateien, nach Namen sortiert; am Ende "
        "steht, wie viele bewertet wurden.\n"
        "Mit --aufgabe-fuellen AUFGABE MUSTERLOESUNG läuft die Musterlösung auf "
        "jedem Test; fehlende Zeilen Ausgabe: werden in die Aufgabe geschrieben, "
        "Akku: nur bei Tests ohne Ausgabe (oder mit --mit-akku bei jedem, außer "
        "bei Akku: beliebig); vorhandene Erwartungen werden geprüft. Rückgabewert 0 geschrieben, "
        "5 eine Erwartung weicht ab, 1 die Musterlösung besteht einen Test nicht, "
        "2 falscher Aufruf oder unlesbare Datei; nur bei 0 wird geschrieben.\n"
        "Mit --aufgabe-fuer-schueler AUFGABE steht die Aufgabe ohne ihre "
        "verdeckten Tests auf der Standardausgabe, als Datei für die Schüler."));
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Zeigt diese Hilfe an."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Versionsnummer an."));
    const QCommandLineOption eingabe(
        QStringLiteral("eingabe"),
        QStringLiteral("Ein Wert für INM; mehrfach angeben für mehrere Werte, in dieser "
                       "Reihenfolge. Negative Werte als --eingabe=-5."),
        QStringLiteral("WERT"));
    const QCommandLineOption hoechste(
        QStringLiteral("max-schritte"),
        QStringLiteral("Bricht nach N Schritten ohne END ab (Vorgabe: 1000000)."),
        QStringLiteral("N"));
    const QCommandLineOption zustand(
        QStringLiteral("zustand"),
        QStringLiteral("Gibt am Ende Register und Datenspeicher auf der Standardausgabe aus."));
    const QCommandLineOption spur(
        QStringLiteral("spur"),
        QStringLiteral("Schreibt zu jedem Schritt eine Zeile auf die Standardfehlerausgabe: "
                       "Schritt, Befehlszähler davor, Befehlszeile, Akkumulator danach."));
    const QCommandLineOption protokoll(
        QStringLiteral("protokoll"),
        QStringLiteral("Schreibt das Protokoll des Laufs nach DATEI, dieselbe Tabelle wie das "
                       "Protokoll im Fenster: je Schritt Adresse, Befehlsregister, Akkumulator "
                       "und Befehlszähler danach, geänderte Speicherstellen, Ein- und Ausgabe "
                       "(Semikolons, UTF-8 mit Byte-Order-Mark, für Tabellenprogramme)."),
        QStringLiteral("DATEI"));
    const QCommandLineOption pruefen(
        QStringLiteral("pruefen"),
        QStringLiteral("Prüft die Programmdateien, ohne sie auszuführen; mehrere DATEIen "
                       "erlaubt."));
    const QCommandLineOption aufgabe(
        QStringLiteral("aufgabe"),
        QStringLiteral("Prüft jede DATEI mit den Tests der Aufgabendatei AUFGABE (NAME.aufgabe); "
                       "mehrere DATEIen erlaubt."),
        QStringLiteral("AUFGABE"));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Mit --aufgabe: schreibt dazu die Tabelle der Klasse nach DATEI "
                       "(Semikolons, UTF-8 mit Byte-Order-Mark, für Tabellenprogramme)."),
        QStringLiteral("DATEI"));
    const QCommandLineOption fuellen(
        QStringLiteral("aufgabe-fuellen"),
        QStringLiteral("Ergänzt in der Aufgabendatei AUFGABE die Erwartungen jedes Tests aus "
                       "dem Lauf der Musterlösung DATEI."),
        QStringLiteral("AUFGABE"));
    const QCommandLineOption mit_akku(
        QStringLiteral("mit-akku"),
        QStringLiteral("Mit --aufgabe-fuellen: Akku: in jeden Test, auch wo Ausgaben das "
                       "Ergebnis zeigen."));
    const QCommandLineOption schueler(
        QStringLiteral("schueler"),
        QStringLiteral("Mit --aufgabe: Ausgabe für Schüler, etwa auf einer Lernplattform; von "
                       "verdeckten Tests nur Name und Ergebnis."));
    const QCommandLineOption schuelerkopie(
        QStringLiteral("aufgabe-fuer-schueler"),
        QStringLiteral("Schreibt die Aufgabendatei AUFGABE ohne ihre verdeckten Tests auf die "
                       "Standardausgabe."),
        QStringLiteral("AUFGABE"));
    parser.addOptions({hilfe, version, eingabe, hoechste, zustand, spur, protokoll, pruefen,
                       aufgabe, csv, fuellen, mit_akku, schueler, schuelerkopie});
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Die Programmdatei, eine Zeile je Befehl."));

    // parse() only reports failure, where process() would write its own message and end the
    // program. That leaves the message to aus and the exit status to main. It fails for instance
    // on an unknown option or a missing value.
    if (!parser.parse(argumente))
        return falscher_aufruf(aus, parser.errorText());
    if (parser.isSet(hilfe)) {
        aus.roh(parser.helpText().toUtf8());
        return {std::nullopt, 0};
    }
    if (parser.isSet(version)) {
        aus.zeile(QStringLiteral("kalkulon-lauf " KALKULON_VERSION));
        return {std::nullopt, 0};
    }

    tlaufoptionen optionen;
    // values() keeps every --eingabe in the order given: --eingabe 3 --eingabe 4 gives 3, then 4.
    // value(), used for the other options, takes the last one when an option is repeated.
    optionen.eingaben = parser.values(eingabe);
    optionen.zustand = parser.isSet(zustand);
    optionen.spur = parser.isSet(spur);
    optionen.protokoll = parser.value(protokoll);
    // Without the option the default of 1'000'000 stays; reading the empty value here would fail
    // the check below.
    if (parser.isSet(hoechste)) {
        const QString text = parser.value(hoechste);
        bool ok = false;
        optionen.hoechste_schritte = text.toLongLong(&ok);
        // toLongLong gives 0 with ok false for text such as 10x or a number beyond 64 bits. 0 and
        // -3 parse well but are stopped by the lower bound. The rejected number already stands in
        // optionen, which is dropped with the return.
        if (!ok || optionen.hoechste_schritte < 1)
            return falscher_aufruf(
                aus, QStringLiteral("--max-schritte braucht eine ganze Zahl ab 1, nicht \"%1\"")
                         .arg(text));
    }
    const QStringList dateien = parser.positionalArguments();
    // First of the modes because it excludes all the others, which can therefore leave it out of
    // their own lists.
    if (parser.isSet(schuelerkopie)) {
        if (auto falsch = nicht_zusammen(parser,
                                         {eingabe, hoechste, zustand, spur, protokoll, pruefen,
                                          aufgabe, csv, fuellen, mit_akku, schueler},
                                         QStringLiteral("aufgabe-fuer-schueler"), aus))
            return *falsch;
        // The exercise is the option's own value, so a positional file would be a second one:
        // --aufgabe-fuer-schueler a.aufgabe b.txt is refused.
        if (parser.value(schuelerkopie).isEmpty() || !dateien.isEmpty())
            return falscher_aufruf(
                aus, QStringLiteral("--aufgabe-fuer-schueler braucht genau eine Aufgabendatei"));
        optionen.schuelerkopie = parser.value(schuelerkopie);
        return {std::move(optionen), 0};
    }
    // Placed after the copy mode, which names that clash itself, and before the others, so
    // --mit-akku with --aufgabe ends here.
    if (parser.isSet(mit_akku) && !parser.isSet(fuellen))
        return falscher_aufruf(aus, QStringLiteral("--mit-akku nur zusammen mit "
                                                   "--aufgabe-fuellen"));
    // mit_akku is left out of the excluded list, as it belongs to this mode.
    if (parser.isSet(fuellen)) {
        if (auto falsch = nicht_zusammen(
                parser,
                {eingabe, hoechste, zustand, spur, protokoll, pruefen, aufgabe, csv, schueler},
                QStringLiteral("aufgabe-fuellen"), aus))
            return *falsch;
        if (parser.value(fuellen).isEmpty())
            return falscher_aufruf(aus,
                                   QStringLiteral("--aufgabe-fuellen braucht eine Aufgabendatei"));
        // The exercise comes from the option and the sample solution from the one positional
        // argument, which lands in datei, not in dateien.
        if (dateien.size() != 1)
            return falscher_aufruf(aus, QStringLiteral("--aufgabe-fuellen braucht genau eine "
                                                       "Musterlösung"));
        optionen.fuellen = parser.value(fuellen);
        optionen.mit_akku = parser.isSet(mit_akku);
        optionen.datei = dateien.front();
        return {std::move(optionen), 0};
    }
    // Any of the three leads there, so that --csv or --schueler alone is reported and not passed
    // over by a plain run.
    if (parser.isSet(aufgabe) || parser.isSet(csv) || parser.isSet(schueler))
        return aufgabe_lesen_optionen(parser, aufgabe, csv, schueler,
                                      {eingabe, hoechste, zustand, spur, protokoll, pruefen},
                                      dateien, std::move(optionen), aus);
    optionen.pruefen = parser.isSet(pruefen);
    if (optionen.pruefen && parser.isSet(protokoll))
        return falscher_aufruf(aus, QStringLiteral("--protokoll nicht zusammen mit --pruefen"));
    // From one file up the check is ready to go. With none it falls through to the count below,
    // which reports the missing file, so a check never reaches the last return.
    if (optionen.pruefen && !dateien.isEmpty()) {
        optionen.dateien = dateien;
        return {std::move(optionen), 0};
    }
    if (dateien.size() != 1)
        return falscher_aufruf(aus, dateien.isEmpty()
                                        ? QStringLiteral("Keine Programmdatei angegeben")
                                        : QStringLiteral("Nur eine Programmdatei erlaubt"));
    optionen.datei = dateien.front();
    return {std::move(optionen), 0};
}
