// The step log's place in the main window: created with it, told of every
// command, and reached by key and by the program list's menu.
#include "fenster.h"
#include "protokollfenster.h"
#include "protokollplatz.h"

#include <QLabel>
#include <QPushButton>

void TForm1::protokoll_anlegen() {
    tprotokollanbindung a;
    a.maschine = [this]() -> tkalko& { return *kalko; };
    a.programm = [this] { return liste_programm->zeilen(); };
    a.schritt = [this] { Button3->click(); };
    a.zurueck = [this] { befehl([this] { schritt_zurueck_ansagen(); }); };
    a.frei = [this] { return arbeitsflaeche(); };
    // Owned by the window, and closed with it.
    protokoll_ = new tprotokollfenster(this, std::move(a));
    protokollfenster_einrichten(*protokoll_);
}

void TForm1::protokoll_zeigen() {
    protokoll_->anzeigen();
}

void TForm1::schreibtischtest_umschalten() {
    protokoll_->schreibtischtest_setzen(!protokoll_->schreibtischtest());
}

void TForm1::protokoll_nachziehen() {
    if (!im_lauf())
        protokoll_->nachziehen();
}
