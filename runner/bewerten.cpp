/*
 * Grades submissions one after the other and turns the results into console lines, table rows and
 * an exit status. abgaben_bewerten reads the exercise first, through aufgabe_einlesen, which turns
 * exceptions into messages; without an exercise no submission is opened. Each file then yields one
 * row in ttabelle, whether it could be run or not, and testzeilen words its failed tests for the
 * console. The table stays in memory until the last file is done and is written after the console
 * output.
 */
#include "bewerten.h"

#include "aufgabe.h"
#include "aufgabenlauf.h"
#include "ausgabe.h"
#include "csvtabelle.h"
#include "lauf.h"
#include "programmdatei.h"
#include "werkzeug.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A failed test's line for the console. A pupil sees a hidden test's name
// and verdict only: its reason would tell its inputs and expectations.
QString testzeile(std::size_t i, const taufgabentest& test, const QString& grund, bool schueler) {
    // The two texts go into one arg call, which replaces both places at once: a "%1" inside a
    // test's name stays as it is.
    const QString name = QStringLiteral("  Test %1 „%2“").arg(QString::number(i + 1), test.name);
    if (schueler && test.verdeckt)
        return name + QStringLiteral(" (verdeckt): nicht bestanden");
    return name + QStringLiteral(": ") + grund;
}

// The console's lines under a submission: a reason that every test shown
// with its reason failed for is said once.
QStringList testzeilen(const taufgabe& aufgabe, const std::vector<ttestergebnis>& ergebnisse,
                       bool schueler) {
    // ergebnisse[i] belongs to aufgabe.tests[i]; both lists need the same length and order.
    // gruende takes the reasons that may be shown, verdeckte the finished lines of hidden tests
    // that failed for a pupil.
    QStringList gruende;
    QStringList verdeckte;
    for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
        if (ergebnisse[i].bestanden)
            continue;
        if (schueler && aufgabe.tests[i].verdeckt)
            verdeckte.append(testzeile(i, aufgabe.tests[i], {}, true));
        else
            gruende.append(ergebnisse[i].grund);
    }
    const auto gezeigt = static_cast<std::size_t>(gruende.size());
    // How many tests could show a reason at all: for a pupil those not hidden, otherwise the whole
    // exercise.
    const std::size_t sichtbar = schueler ? static_cast<std::size_t>(std::count_if(
                                                aufgabe.tests.cbegin(), aufgabe.tests.cend(),
                                                [](const taufgabentest& t) { return !t.verdeckt; }))
                                          : aufgabe.tests.size();
    // Summed up only when every visible test failed, at least two of them, with the same text. Of
    // 5 tests with 2 hidden, a pupil whose 3 visible ones fail alike reads "Alle 3 sichtbaren
    // Tests", then a line for each hidden test that failed. The check for 2 comes first, so
    // front() is not reached on an empty list.
    if (gezeigt >= 2 && gezeigt == sichtbar && gruende.count(gruende.front()) == gruende.size())
        return QStringList{(gezeigt == aufgabe.tests.size()
                                ? QStringLiteral("  Alle %1 Tests: %2")
                                : QStringLiteral("  Alle %1 sichtbaren Tests: %2"))
                               .arg(gezeigt)
                               .arg(gruende.front())} +
               verdeckte;
    QStringList zeilen;
    for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
        if (!ergebnisse[i].bestanden)
            zeilen.append(testzeile(i, aufgabe.tests[i], ergebnisse[i].grund, schueler));
    }
    return zeilen;
}

// The constructor writes the heading, so it is the first row. For n tests it has 3 + n + 1 + n + n
// columns, and the rows built in abgaben_bewerten must keep that order.
class ttabelle {
  public:
    explicit ttabelle(const taufgabe& aufgabe) {
        QStringList kopf = {QStringLiteral("Datei"), QStringLiteral("Bestanden"),
                            QStringLiteral("Tests")};
        for (const taufgabentest& test : aufgabe.tests)
            kopf.append(test.name);
        // Added behind the first columns, so that a sheet built on those
        // still finds them.
        kopf.append(QStringLiteral("Ohne Ergebnis"));
        for (const taufgabentest& test : aufgabe.tests)
            kopf.append(QStringLiteral("Grund: ") + test.name);
        for (const taufgabentest& test : aufgabe.tests)
            kopf.append(QStringLiteral("Schritte: ") + test.name);
        zeile(kopf);
    }
    void zeile(const QStringList& felder) { csv_.zeile(felder); }
    void schreiben(const QString& pfad) const { csv_.schreiben(pfad); }

  private:
    tcsvtabelle csv_;
};

} // namespace

bool aufgabe_einlesen(tausgabe& aus, const std::function<void()>& lesen) {
    try {
        lesen();
        return true;
    } catch (const taufgabenfehler& fehler) {
        // This text goes out without the program's name in front, and roh_fehler adds no line end,
        // hence the one appended here.
        aus.roh_fehler((fehler.text() + u'\n').toUtf8());
    } catch (const tfehler& fehler) {
        aus.meldung(fehlerbox_text(fehler.text()));
    }
    return false;
}

// The exercise is parsed from the very bytes returned, so the line numbers in aufgabe fit them.
// When opening or parsing throws, aufgabe keeps its former value.
QByteArray aufgabe_bytes_lesen(const QString& pfad, taufgabe& aufgabe) {
    const QString name = systempfad(pfad);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw tfehler(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                          .arg(name, datei.errorString()));
    QByteArray bytes = datei.readAll();
    aufgabe = aufgabe_zerlegen(bytes, name);
    return bytes;
}

int abgaben_bewerten(const tbewertung& bewertung, const QStringList& dateien, tausgabe& aus) {
    taufgabe aufgabe;
    // An exercise that cannot be used ends the run before a table exists.
    if (!aufgabe_einlesen(aus, [&] { aufgabe = aufgabe_lesen(bewertung.aufgabe); }))
        return status_aufruf;
    ttabelle tabelle(aufgabe);
    const auto gesamt = QString::number(aufgabe.tests.size());
    bool alle_bestanden = true;
    int bewertet = 0;
    const std::size_t n = aufgabe.tests.size();
    for (const QString& datei : dateien) {
        const QString name = systempfad(datei);
        // Name, passed, tests, a verdict per test, why there is no result,
        // a reason per test, the steps per test.
        QStringList felder = {name, QStringLiteral("0"), gesamt};
        // Completes the row of a file that was not run: n times "nein", the reason, then 2n empty
        // fields. With 2 tests that makes 3 + 2 + 1 + 4 = 10 fields, as in the heading. The count
        // of passed tests stays at the "0" set above, and the whole run no longer counts as
        // passed.
        const auto ohne_ergebnis = [&](const QString& warum) {
            alle_bestanden = false;
            for (std::size_t i = 0; i < n; ++i)
                felder.append(QStringLiteral("nein"));
            felder.append(warum);
            for (std::size_t i = 0; i < 2 * n; ++i)
                felder.append(QString());
            tabelle.zeile(felder);
        };
        tprogrammtext programm;
        try {
            programm = programm_lesen(datei);
        } catch (const tfehler& fehler) {
            aus.zeile(name + QStringLiteral(": nicht lesbar: ") + fehlerbox_text(fehler.text()));
            // The read failed either way; the table tells a missing file from one that is there
            // but cannot be read.
            ohne_ergebnis(QFileInfo::exists(datei) ? QStringLiteral("nicht lesbar")
                                                   : QStringLiteral("fehlt"));
            continue;
        }
        // A negative result means no line with control characters was found, and the file goes on
        // to the tests.
        if (const int zeile = steuerzeichen_zeile(programm.zeilen); zeile >= 0) {
            aus.zeile(QStringLiteral("%1: keine Textdatei: Zeile %2 enthält Steuerzeichen")
                          .arg(name)
                          .arg(zeile));
            ohne_ergebnis(QStringLiteral("keine Textdatei"));
            continue;
        }
        // Counted only from here, so unreadable and non-text files are missing from the first
        // number of the closing line.
        ++bewertet;
        std::vector<ttestergebnis> ergebnisse;
        QStringList gruende, schritte;
        int bestanden = 0;
        for (const taufgabentest& test : aufgabe.tests) {
            ergebnisse.push_back(test_ausfuehren(programm.zeilen, test));
            const ttestergebnis& ergebnis = ergebnisse.back();
            // Verdicts go straight into the row; reasons and steps wait in lists of their own,
            // because their columns start only after the last verdict. Reasons of hidden tests are
            // in the table too: schueler affects the console alone.
            felder.append(ergebnis.bestanden ? QStringLiteral("ja") : QStringLiteral("nein"));
            gruende.append(ergebnis.grund);
            schritte.append(QString::number(ergebnis.schritte));
            if (ergebnis.bestanden)
                ++bestanden;
        }
        // Replaces the "0" the row began with, now that the tests have run.
        felder[1] = QString::number(bestanden);
        // The "Ohne Ergebnis" column stays empty for a file that ran, but must be there, or the
        // reasons would slip one column to the left.
        felder.append(QString());
        felder += gruende;
        felder += schritte;
        tabelle.zeile(felder);
        alle_bestanden = alle_bestanden && bestanden == static_cast<int>(n);
        aus.zeile(QStringLiteral("%1: %2/%3 Tests bestanden").arg(name).arg(bestanden).arg(gesamt));
        for (const QString& zeile : testzeilen(aufgabe, ergebnisse, bewertung.schueler))
            aus.zeile(zeile);
    }
    if (bewertung.zaehlen)
        aus.zeile(QStringLiteral("%1 von %2 Dateien bewertet.").arg(bewertet).arg(dateien.size()));
    // The results are out before the table is attempted, so a table that cannot be written costs
    // none of them. That failure then decides the exit status, whatever the verdicts were.
    aus.leeren();
    if (!bewertung.csv.isEmpty()) {
        try {
            tabelle.schreiben(bewertung.csv);
        } catch (const tfehler& fehler) {
            aus.meldung(fehlerbox_text(fehler.text()));
            return status_aufruf;
        }
    }
    return alle_bestanden ? status_end : status_durchgefallen;
}
