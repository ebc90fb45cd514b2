// The register machine: registers, data memory and the instruction cycle.
#pragma once

#include "werkzeug.h"
#include "zeilenform.h"

#include <QString>
#include <cstddef>
#include <vector>

struct tspeicherstelle {
    qint32 nr;
    qint32 inhalt;
};

inline const QString meldung_keine_speicherstelle =
    QStringLiteral("Keine gültige Speicherstelle in Zeile ");
inline const QString meldung_ungueltiger_wert = QStringLiteral("Ungültiger Wert!");

class tkalko {
  public:
    // A program that keeps returning to line 0 appends cells at every pass;
    // this bound stops it long before it exhausts memory.
    static constexpr std::size_t hoechste_stellenzahl = 1'000'000;

    tkalko(ttextfeld* eda, ttextfeld* edz, ttextfeld* edb, tlistenfeld* ps, tlistenfeld* ds,
           tdialoge* dlg);

    tlistenfeld* progspeicher;
    tlistenfeld* datspeicher;
    ttextfeld* ed_akku;
    ttextfeld* ed_zaehler;
    ttextfeld* ed_befehl;
    tdialoge* dialoge;
    qint32 akku = 0;
    qint32 zaehler = 0;
    bool ende = false;
    std::vector<tspeicherstelle> daten;
    QString befehlszeile;

    void defs_einrichten();
    // These two in the header: most steps read or write a cell.
    qint32 operand_holen(qint32 st) const {
        const std::size_t i = stelle_suchen(st);
        return i < daten.size() ? daten[i].inhalt : -1;
    }
    void daten_speichern(qint32 dat, qint32 st) { speichern(dat, st); }
    void daten_anzeigen();
    void reg_anzeigen();
    void reset();
    void schritt();
    // The next step, when it shows no message, asks nothing, raises no error
    // and does not start at line 0; 0, with nothing done, otherwise. A run
    // uses it to refresh its displays once a frame rather than once a step:
    // no one can see them in between. Returns what the step cost: 1, and 1
    // for each cell it compared, so that a run knows when to look at the
    // clock.
    std::size_t still_schreiten();

  private:
    // Index of the first cell numbered st, daten.size() when there is none.
    std::size_t stelle_suchen(qint32 st) const {
        std::size_t i = 0;
        while (i < daten.size() && daten[i].nr != st)
            ++i;
        return i;
    }
    // daten_speichern; returns the cells it compared.
    std::size_t speichern(qint32 dat, qint32 st) {
        const std::size_t i = stelle_suchen(st);
        if (i < daten.size()) {
            daten[i].inhalt = dat;
            if (i < angezeigt)
                gezeigte_stelle_geaendert(i);
        }
        return i;
    }
    // Selects the line at the counter and copies it into the register.
    void holen(const QString& zeile);
    // The decoded line's effect; a copy, since a dialog may let another step
    // in. Returns the cells it compared.
    std::size_t ausfuehren(tzeilenform form);
    void gezeigte_stelle_geaendert(std::size_t i);
    void vormerkungen_loeschen();
    // INM: false when the answer does not convert.
    bool eingabe_speichern(qint32 st);

    // Each line's form as taken apart at the list's revision in wann; the
    // list stays the program, and any change of it makes all of them stale.
    struct tgemerkte_form {
        quint64 wann = 0;
        tzeilenform form;
    };
    const tzeilenform& form_von(int index, const QString& zeile);
    std::vector<tgemerkte_form> formen;
    // The cells the DEF lines make, as the scan found them at revision
    // defs_wann.
    std::vector<tspeicherstelle> def_stellen;
    quint64 defs_wann = 0;

    // What the data list already shows, so that a refresh touches only the
    // lines that changed: daten[0, angezeigt) apart from the indices in
    // geaendert.
    std::size_t angezeigt = 0;
    std::vector<std::size_t> geaendert;
    std::vector<bool> vorgemerkt; // whether an index is in geaendert
    bool alles_neu = false;
};

// A cell's line in the data list, "Nr 12: -3".
class tstellentext {
  public:
    explicit tstellentext(const tspeicherstelle& stelle);
    QStringView text() const { return QStringView(puffer, static_cast<qsizetype>(n)); }

  private:
    char16_t puffer[32];
    std::size_t n;
};
QString stelle_als_text(const tspeicherstelle& stelle);
