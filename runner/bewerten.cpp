#include "bewerten.h"

#include "aufgabe.h"
#include "aufgabenlauf.h"
#include "ausgabe.h"
#include "csvtabelle.h"
#include "lauf.h"
#include "programmdatei.h"
#include "werkzeug.h"

#include <QFileInfo>

namespace {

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
        aus.roh_fehler((fehler.text() + u'\n').toUtf8());
    } catch (const tfehler& fehler) {
        aus.meldung(fehlerbox_text(fehler.text()));
    }
    return false;
}

int abgaben_bewerten(const QString& aufgabe_pfad, const QStringList& dateien, const QString& csv,
                     tausgabe& aus) {
    taufgabe aufgabe;
    if (!aufgabe_einlesen(aus, [&] { aufgabe = aufgabe_lesen(aufgabe_pfad); }))
        return status_aufruf;
    ttabelle tabelle(aufgabe);
    const auto gesamt = QString::number(aufgabe.tests.size());
    bool alle_bestanden = true;
    const std::size_t n = aufgabe.tests.size();
    for (const QString& datei : dateien) {
        const QString name = systempfad(datei);
        // Name, passed, tests, a verdict per test, why there is no result,
        // a reason per test, the steps per test.
        QStringList felder = {name, QStringLiteral("0"), gesamt};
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
            ohne_ergebnis(QFileInfo::exists(datei) ? QStringLiteral("nicht lesbar")
                                                   : QStringLiteral("fehlt"));
            continue;
        }
        if (const int zeile = steuerzeichen_zeile(programm.zeilen); zeile >= 0) {
            aus.zeile(QStringLiteral("%1: keine Textdatei: Zeile %2 enthält Steuerzeichen")
                          .arg(name)
                          .arg(zeile));
            ohne_ergebnis(QStringLiteral("keine Textdatei"));
            continue;
        }
        QStringList gruende, zeilen_gruende, schritte;
        int bestanden = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const taufgabentest& test = aufgabe.tests[i];
            const ttestergebnis ergebnis = test_ausfuehren(programm.zeilen, test);
            felder.append(ergebnis.bestanden ? QStringLiteral("ja") : QStringLiteral("nein"));
            gruende.append(ergebnis.grund);
            schritte.append(QString::number(ergebnis.schritte));
            if (ergebnis.bestanden)
                ++bestanden;
            else
                zeilen_gruende.append(QStringLiteral("  Test %1 „%2“: %3")
                                          .arg(QString::number(i + 1), test.name, ergebnis.grund));
        }
        felder[1] = QString::number(bestanden);
        felder.append(QString());
        felder += gruende;
        felder += schritte;
        tabelle.zeile(felder);
        alle_bestanden = alle_bestanden && zeilen_gruende.isEmpty();
        aus.zeile(QStringLiteral("%1: %2/%3 Tests bestanden").arg(name).arg(bestanden).arg(gesamt));
        for (const QString& grund : zeilen_gruende)
            aus.zeile(grund);
    }
    aus.leeren();
    if (!csv.isEmpty()) {
        try {
            tabelle.schreiben(csv);
        } catch (const tfehler& fehler) {
            aus.meldung(fehlerbox_text(fehler.text()));
            return status_aufruf;
        }
    }
    return alle_bestanden ? status_end : status_durchgefallen;
}
