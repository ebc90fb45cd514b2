// "Aufgabe testen" (Ctrl+T): the first time it asks for an exercise, then
// it tests the program list's program in the results window.
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "fenster.h"
#include "protokollfenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// What a pupil works with while testing or stepping, which a second window
// leaves in view: the program list and the editor over it, the registers,
// "Schritt", "Run!" and the pause field.
QRect TForm1::arbeitsflaeche() const {
    QRect r;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             ListBox1, Panel1, Label1, Edit1, Edit2, Edit3, Button3, Button4, Label5, Edit4})
        r |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return r;
}

taufgabenfenster& TForm1::aufgabenfenster_holen() {
    if (aufgabenfenster_)
        return *aufgabenfenster_;
    // Typed in the open editor is what the pupil means to test, as Strg+S
    // saves it: taken over first, for Strg+T and "Erneut testen" alike.
    aufgabenfenster_ = new taufgabenfenster(this, [this] {
        if (Panel1->isVisible())
            editor_uebernehmen();
        return liste_programm->zeilen();
    });
    aufgabenfenster_einrichten(*aufgabenfenster_);
    aufgabenfenster_->frei_halten([this] { return arbeitsflaeche(); });
    // Results of another program mislead: any change of the list marks them.
    const auto pruefen = [this] {
        if (aufgabenfenster_)
            aufgabenfenster_->veraltet_pruefen(liste_programm->zeilen());
    };
    const tzeilenmodell* modell = liste_programm->modell();
    connect(modell, &QAbstractItemModel::modelReset, aufgabenfenster_, pruefen);
    connect(modell, &QAbstractItemModel::rowsInserted, aufgabenfenster_, pruefen);
    connect(modell, &QAbstractItemModel::rowsRemoved, aufgabenfenster_, pruefen);
    connect(modell, &QAbstractItemModel::dataChanged, aufgabenfenster_, pruefen);
    // Typed on in the open editor is what the next test takes.
    connect(Memo2, &QPlainTextEdit::textChanged, aufgabenfenster_, [this] {
        if (aufgabenfenster_ && Panel1->isVisible())
            aufgabenfenster_->veraltet_pruefen(editor_zeilen());
    });
    // An exercise that is a desk check switches it on.
    connect(aufgabenfenster_, &taufgabenfenster::geladen, this, [this] {
        if (aufgabenfenster_->aufgabe().schreibtischtest)
            protokoll_->schreibtischtest_setzen(true);
    });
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
