// The register machine: registers, data memory and the instruction cycle.
#pragma once

#include "schrittbuch.h"
#include "werkzeug.h"
#include "zeilenform.h"

#include <QString>
#include <cstddef>
#include <memory>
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
    // The program list calls the machine back before it changes.
    ~tkalko();
    tkalko(const tkalko&) = delete;
    tkalko& operator=(const tkalko&) = delete;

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
    // clock. It leaves the instruction register to register_nachziehen,
    // which every other operation calls first: befehlszeile is brought up
    // to date before anyone but the caller can look at it.
    std::size_t still_schreiten() { return still_laufen(1, 1).aufwand; }
    // Such steps one after the other: at most hoechstens, until their cost
    // reaches aufwand, and never a step at an address marked in halt (may
    // be null).
    struct tstille_strecke {
        qint64 schritte;
        std::size_t aufwand;
    };
    tstille_strecke still_laufen(qint64 hoechstens, std::size_t aufwand,
                                 const std::vector<char>* halt = nullptr);
    void register_nachziehen() {
        if (offen_ >= 0)
            befehlszeile_holen();
    }

    // The step journal: while it is on, every step notes what it changes,
    // and schritt_zurueck undoes the last step not yet undone. Off at the
    // start; reset forgets every step.
    void schritte_merken(bool an);
    bool merkt_schritte() const { return buch_ != nullptr; }
    // False, with nothing changed, when no step is left to undo.
    bool schritt_zurueck();
    std::size_t gemerkte_schritte() const { return buch_ ? buch_->anzahl() : 0; }
    std::size_t schrittbuch_bytes() const { return buch_ ? buch_->bytes() : 0; }
    // Null while the journal is off.
    const tschrittbuch* schrittbuch() const { return buch_.get(); }

  private:
    // Index of the first cell numbered st, daten.size() when there is none.
    std::size_t stelle_suchen(qint32 st) const {
        const tspeicherstelle* const anfang = daten.data();
        const tspeicherstelle* const ende_ = anfang + daten.size();
        const tspeicherstelle* p = anfang;
        while (p != ende_ && p->nr != st)
            ++p;
        return static_cast<std::size_t>(p - anfang);
    }
    // daten_speichern; returns the cells it compared.
    std::size_t speichern(qint32 dat, qint32 st) {
        const std::size_t i = stelle_suchen(st);
        if (i < daten.size()) {
            if (buch_)
                zelle_merken(i);
            daten[i].inhalt = dat;
            if (i < angezeigt)
                gezeigte_stelle_geaendert(i);
        }
        return i;
    }
    // Selects the line at the counter and copies it into the register.
    void holen(const QString& zeile);
    void befehlszeile_holen();
    static void vor_listenaenderung(void* kalko);
    // Notes the state before a step in the journal, with the program list's
    // selection then.
    void merken(int auswahl);
    bool herkunft_gilt() const;
    // The cell a step is about to write, with its content before; once.
    void zelle_merken(std::size_t i) {
        if (!offener_eintrag_ && buch_->leer())
            return;
        tschritteintrag& e = offener_eintrag_ ? *offener_eintrag_ : buch_->letzter();
        if (e.zelle == tschritteintrag::keine_zelle) {
            e.zelle = static_cast<quint32>(i);
            e.alt = daten[i].inhalt;
        }
    }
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
        // Shows, asks and raises nothing: a quiet step may take it.
        bool still = false;
    };
    const tgemerkte_form& form_von(int index, const QString& zeile);
    void form_zerlegen(tgemerkte_form& gemerkt, const QString& zeile, quint64 jetzt);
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

    // The line of the list that befehlszeile is still to take after quiet
    // steps; -1 when it holds it.
    int offen_ = -1;
    std::unique_ptr<tschrittbuch> buch_;
    // Where the register's text came from while the journal is on: line
    // herkunft_zeile_ of the journal's epoch herkunft_epoche_, -1 for none.
    qint32 herkunft_zeile_ = -1;
    quint32 herkunft_epoche_ = 0;
    quint32 naechste_epoche_ = 0;
    // During a quiet stretch, the entry of the step in progress, not yet
    // handed to the journal.
    tschritteintrag* offener_eintrag_ = nullptr;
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
