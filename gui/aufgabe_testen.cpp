// "Aufgabe testen" (Ctrl+T): the first time it asks for an exercise, then
// it tests the program list's program in the results window.
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "fenster.h"

taufgabenfenster& TForm1::aufgabenfenster_holen() {
    if (!aufgabenfenster_) {
        aufgabenfenster_ = new taufgabenfenster(this, [this] { return liste_programm->zeilen(); });
        aufgabenfenster_einrichten(*aufgabenfenster_);
    }
    return *aufgabenfenster_;
}

void TForm1::aufgabe_testen() {
    taufgabenfenster& fenster = aufgabenfenster_holen();
    if (fenster.hat_aufgabe()) {
        fenster.testen();
        return;
    }
    // A window closing meanwhile cancels the dialog, so nothing runs.
    fenster.aufgabe_waehlen([&fenster] { fenster.testen(); });
    pruefe_schliessen();
}

void TForm1::aufgabe_oeffnen(const QString& pfad) {
    taufgabenfenster& fenster = aufgabenfenster_holen();
    if (fenster.aufgabe_laden(pfad))
        fenster.anzeigen();
}
