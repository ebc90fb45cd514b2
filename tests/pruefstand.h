// A machine on in-memory controls, for the tests.
#pragma once

#include "speicher_werkzeug.h"
#include "uklassen.h"

struct pruefstand {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tspeicher_dialoge dialoge;
    tkalko kalko{&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge};

    explicit pruefstand(const QStringList& zeilen = {}) { programm.alle_setzen(zeilen); }
    // The machine holds pointers to the members.
    pruefstand(const pruefstand&) = delete;
    pruefstand& operator=(const pruefstand&) = delete;

    void schritt_mit_anzeige() {
        kalko.schritt();
        kalko.daten_anzeigen();
        kalko.reg_anzeigen();
    }

    // The data list's lines as a full rebuild would make them.
    QStringList erwartete_datenliste() const {
        QStringList zeilen;
        for (const tspeicherstelle& stelle : kalko.daten)
            zeilen.append(stelle_als_text(stelle));
        return zeilen;
    }
};
