// The editor panel: what it covers while it is open, and the keys of the
// covered buttons, which then act on what the panel shows.
#include "editortext.h"
#include "fenster.h"
#include "protokollfenster.h"
#include "umwandlung.h"

#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

// The covered controls take no focus while the panel is open: Tab would
// otherwise stop on buttons no one sees, and a blank would press them.
void TForm1::editor_oeffnen() {
    // Hidden, not merely invisible: the window itself may not be shown yet.
    if (Panel1->isHidden()) {
        bedeckt_.clear();
        for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                           static_cast<QWidget*>(Button8), static_cast<QWidget*>(ListBox1)}) {
            bedeckt_.emplace_back(w, w->focusPolicy());
            w->setFocusPolicy(Qt::NoFocus);
        }
        Panel1->show();
        Panel1->raise();
    }
    // Typing goes on where the text ends.
    Memo2->setFocus(Qt::OtherFocusReason);
    QTextCursor ende = Memo2->textCursor();
    ende.movePosition(QTextCursor::End);
    Memo2->setTextCursor(ende);
}

void TForm1::editor_schliessen() {
    const QWidget* fokus = QApplication::focusWidget();
    const bool fokus_im_editor = fokus && Panel1->isAncestorOf(fokus);
    for (const auto& [w, art] : bedeckt_)
        w->setFocusPolicy(art);
    bedeckt_.clear();
    Panel1->hide();
    // Back to the button that opened it, which is visible again.
    if (fokus_im_editor)
        Button8->setFocus(Qt::OtherFocusReason);
}

QStringList TForm1::editor_zeilen() const {
    return zeilen_teilen(gross_schreiben(editortext_lesen(Memo2)));
}

void TForm1::editor_uebernehmen() {
    const bool neu = editor_weicht_ab();
    liste_programm->alle_setzen(editor_zeilen());
    aus_datei_ = false;
    haltepunkte_kuerzen();
    // The same text taken again, as before a test, goes on with the log.
    if (neu)
        protokoll_->neu_beginnen();
}

// Whether taking the editor's text would change the program list: only
// then does replacing the text lose anything.
bool TForm1::editor_weicht_ab() const {
    return editor_zeilen() != liste_programm->zeilen();
}

void TForm1::laden_per_taste() {
    if (Panel1->isVisible() && editor_weicht_ab() &&
        !ja_nein_frage(this, QStringLiteral("Der Text im Editor ist noch nicht übernommen. Ein "
                                            "geladenes Programm ersetzt ihn. Trotzdem laden?")))
        return;
    Button1Click(Button1);
}

// The file holds what the student sees: the editor's text, taken as the
// panel's "Speichern" takes it; the panel stays open for further typing.
void TForm1::speichern_per_taste() {
    if (Panel1->isVisible())
        editor_uebernehmen();
    Button2Click(Button2);
}
