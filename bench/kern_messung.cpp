#include "messungen.h"
#include "programmdatei.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"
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

tergebnis einmal_laufen(qint64 durchlaeufe) {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tspeicher_dialoge dialoge;
    dialoge.bei_eingabe = [durchlaeufe] { return QString::number(durchlaeufe); };
    // Lines as a loaded file gives them, not literals, whose copies cost less.
    tkodierung kodierung = tkodierung::ansi;
    programm.inhalt =
        programm_dekodieren(programm_kodieren(zaehlschleife(false), kodierung)).zeilen;
    tkalko kalko(&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge);

    qint64 schritte = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!kalko.ende) {
        kalko.schritt();
        ++schritte;
    }
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - start;
    if (kalko.operand_holen(10) != 0 || !dialoge.meldungen.isEmpty())
        qFatal("Zählschleife falsch gelaufen");
    return {dauer.count(), schritte};
}

} // namespace

void kern_messen(int laeufe) {
    const qint64 durchlaeufe = durchlaeufe_fuer(gemessene_schritte, false);
    std::vector<double> raten;
    qint64 schritte = 0;
    for (int i = 0; i < laeufe; ++i) {
        const tergebnis e = einmal_laufen(durchlaeufe);
        schritte = e.schritte;
        raten.push_back(double(e.schritte) / e.sekunden);
    }
    if (schritte != schritte_fuer(durchlaeufe, false))
        qFatal("Unerwartete Schrittzahl");
    std::sort(raten.begin(), raten.end());
    std::printf("Maschinenkern (schritt, Speicher-Steuerelemente), %lld Schritte je Lauf:\n",
                static_cast<long long>(schritte));
    std::printf("  bester Lauf: %6.1f Mio. Schritte/s  (%.1f ns je Schritt)\n", raten.back() / 1e6,
                1e9 / raten.back());
    std::printf("  Median:      %6.1f Mio. Schritte/s  (%d Läufe; Ziel: mindestens 20)\n",
                raten[raten.size() / 2] / 1e6, laeufe);
}
