// The window's keys: they work wherever the focus is in the window and do
// nothing while a modal box is open, which handles its own keys. Each
// button's tooltip names its key. While the editor panel is open, the keys
// of the buttons it covers act on what the panel shows.
#include "editorpruefung.h"
#include "fenster.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <functional>

namespace {

QString tastenname(const QKeySequence& taste) {
    return taste.toString(QKeySequence::NativeText);
}

} // namespace

void TForm1::tasten_anlegen() {
    const auto taste = [this](QList<QKeySequence> tasten, QWidget* ziel, const QString& tipp,
                              std::function<void()> tun) {
        auto* kurz = new QShortcut(this);
        kurz->setKeys(tasten);
        kurz->setContext(Qt::WindowShortcut);
        connect(kurz, &QShortcut::activated, this, std::move(tun));
        ziel->setToolTip(tipp.arg(tastenname(tasten.constFirst())));
    };
    const auto drueckt = [](QPushButton* knopf) { return [knopf] { knopf->click(); }; };
    const auto als_befehl = [this](void (TForm1::*tun)()) {
        return [this, tun] { befehl([this, tun] { (this->*tun)(); }); };
    };
    taste({QKeySequence(Qt::CTRL | Qt::Key_O)}, Button1,
          QStringLiteral("Lädt ein Programm aus einer Datei (%1)."),
          als_befehl(&TForm1::laden_per_taste));
    taste({QKeySequence(Qt::CTRL | Qt::Key_S)}, Button2,
          QStringLiteral("Speichert das Programm in eine Datei (%1); bei offenem Editor "
                         "übernimmt %1 zuerst dessen Text."),
          als_befehl(&TForm1::speichern_per_taste));
    taste({QKeySequence(Qt::Key_F8)}, Button3,
          QStringLiteral("Führt den nächsten Befehl aus (%1)."), drueckt(Button3));
    taste({QKeySequence(Qt::Key_F9)}, Button4,
          QStringLiteral("Führt das Programm bis END aus (%1). Esc hält den Lauf an."),
          drueckt(Button4));
    taste({QKeySequence(Qt::CTRL | Qt::Key_N)}, Button5,
          QStringLiteral("Setzt die Maschine zurück und leert Programm und Datenspeicher (%1)."),
          drueckt(Button5));
    taste({QKeySequence(Qt::CTRL | Qt::Key_E)}, Button8,
          QStringLiteral("Öffnet den Programmeditor (%1)."), als_befehl(&TForm1::editor_oeffnen));
    taste({QKeySequence(Qt::CTRL | Qt::Key_P)}, Edit4,
          QStringLiteral("Pause zwischen zwei Schritten eines Laufs in Millisekunden (%1)."),
          [this] {
              Edit4->setFocus(Qt::ShortcutFocusReason);
              Edit4->selectAll();
          });
    taste({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
          Button7, QStringLiteral("Übernimmt den Text als Programm (%1)."), [this] {
              if (Panel1->isVisible())
                  Button7->click();
          });

    // The findings without a mouse: the next one in the open editor.
    auto* naechster = new QShortcut(QKeySequence(Qt::Key_F1), this);
    naechster->setContext(Qt::WindowShortcut);
    connect(naechster, &QShortcut::activated, this, [this] {
        if (Panel1->isVisible())
            editorpruefung_->naechster_befund();
    });

    // Esc halts a run in progress; otherwise it is the editor's "Abbruch".
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        if (im_lauf())
            lauf_anhalten();
        else if (Panel1->isVisible())
            Button9->click();
    });
    // "Aufgabe testen" has no button of its own.
    auto* testen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    testen->setContext(Qt::WindowShortcut);
    connect(testen, &QShortcut::activated, this, [this] { befehl([this] { aufgabe_testen(); }); });

    Button9->setToolTip(QStringLiteral("Schließt den Editor, ohne den Text zu übernehmen (%1).")
                            .arg(tastenname(QKeySequence(Qt::Key_Escape))));
}
