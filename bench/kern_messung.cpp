/*
 * Compares the stepping speed of the machine core with that of an interpreter that decodes its
 * lines beforehand, both on the same counting loop. Each round runs the core and then the
 * interpreter for the same number of passes, and both must report exactly the step count worked
 * out in advance and leave cell 10 at zero, or the benchmark aborts. The timings become steps per
 * second, from which the best run, the median and the ratio of the two are printed.
 */
#include "messungen.h"
#include "programmdatei.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"
#include "vorzerlegt.h"
#include "zaehlschleife.h"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 gemessene_schritte = 50'000'000;

struct tergebnis {
    double sekunden;
    qint64 schritte;
};

double sekunden_seit(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Lines as a loaded file gives them, not literals, whose copies cost less.
QStringList geladene_zaehlschleife() {
    tkodierung kodierung = tkodierung::ansi;
    return programm_dekodieren(programm_kodieren(zaehlschleife(false), kodierung)).zeilen;
}

// Runs the loop one schritt() at a time until the machine sets ende. The number of passes reaches
// the program through bei_eingabe, which answers the input dialog, so it has to be set before the
// first step.
tergebnis kern_laufen(qint64 durchlaeufe) {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm(geladene_zaehlschleife()), datenliste;
    tspeicher_dialoge dialoge;
    dialoge.bei_eingabe = [durchlaeufe] { return QString::number(durchlaeufe); };
    tkalko kalko(&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge);

    qint64 schritte = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!kalko.ende) {
        kalko.schritt();
        ++schritte;
    }
    const double sekunden = sekunden_seit(start);
    // Checked after the time is taken: a finished countdown leaves 0 in cell 10, and a run without
    // errors has shown no message.
    if (kalko.operand_holen(10) != 0 || !dialoge.meldungen.isEmpty())
        qFatal("Zählschleife falsch gelaufen");
    return {sekunden, schritte};
}

// The clock starts once the lines are loaded, so whatever vorzerlegt_laufen does to decode them is
// part of its time. The pass count is narrowed to qint32 and must fit.
tergebnis vorzerlegt_messen(qint64 durchlaeufe) {
    const QStringList programm = geladene_zaehlschleife();
    const auto start = std::chrono::steady_clock::now();
    const tvorzerlegt_ergebnis e = vorzerlegt_laufen(programm, static_cast<qint32>(durchlaeufe));
    const double sekunden = sekunden_seit(start);
    if (e.zelle_10 != 0)
        qFatal("Vorzerlegte Zählschleife falsch gelaufen");
    return {sekunden, e.schritte};
}

// Takes a copy, so sorting leaves the caller's order alone. Five values give the third smallest,
// an even count the upper of the middle two; an empty vector is not allowed.
double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

} // namespace

void kern_messen(int laeufe) {
    const qint64 durchlaeufe = durchlaeufe_fuer(gemessene_schritte, false);
    const qint64 erwartet = schritte_fuer(durchlaeufe, false);
    // Taken in turns, so that a busy moment of the machine meets both.
    std::vector<double> kern, vorzerlegt;
    for (int i = 0; i < laeufe; ++i) {
        const tergebnis k = kern_laufen(durchlaeufe);
        const tergebnis v = vorzerlegt_messen(durchlaeufe);
        if (k.schritte != erwartet || v.schritte != erwartet)
            qFatal("Unerwartete Schrittzahl");
        kern.push_back(double(k.schritte) / k.sekunden);
        vorzerlegt.push_back(double(v.schritte) / v.sekunden);
    }
    // These are rates, not times, so the best run is the largest value. 1e9 divided by the rate
    // gives nanoseconds: 20 million steps per second are 50 ns each.
    const double bester_kern = *std::max_element(kern.begin(), kern.end());
    const double bester_vorzerlegt = *std::max_element(vorzerlegt.begin(), vorzerlegt.end());
    std::printf("Maschinenkern (schritt, Speicher-Steuerelemente), %lld Schritte je Lauf, %d "
                "Läufe:\n",
                static_cast<long long>(erwartet), laeufe);
    std::printf("  bester Lauf: %6.1f Mio. Schritte/s  (%.1f ns je Schritt)\n", bester_kern / 1e6,
                1e9 / bester_kern);
    std::printf("  Median:      %6.1f Mio. Schritte/s  (Ziel: mindestens 20)\n",
                median(kern) / 1e6);
    std::printf("Vorzerlegter Interpreter (Zeilen einmal zerlegt, switch), dieselbe Schleife:\n");
    std::printf("  bester Lauf: %6.1f Mio. Schritte/s  (%.1f ns je Schritt)\n",
                bester_vorzerlegt / 1e6, 1e9 / bester_vorzerlegt);
    std::printf("  Median:      %6.1f Mio. Schritte/s\n", median(vorzerlegt) / 1e6);
    std::printf("  Vorzerlegt/Kern: bester Lauf %.2f, Median %.2f (jeder Schritt einzeln mit "
                "Befehlsregister; das Ziel von höchstens 2,5 gilt für kalkulon-lauf, unten)\n",
                bester_vorzerlegt / bester_kern, median(vorzerlegt) / median(kern));
}
