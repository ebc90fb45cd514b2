// The window's keys: they work wherever the focus is in the window and do
// nothing while a modal box is open, which handles its own keys. Each
// button's tooltip names its key.
#include "tasten.h"

#include <QPushButton>
#include <QShortcut>
#include <functional>

namespace {

QString tastenname(const QKeySequence& taste) {
    return taste.toString(QKeySequence::NativeText);
}

} // namespace

void tasten_anlegen(QWidget& fenster, const ttastenziele& ziele) {
    const auto taste = [&fenster](QList<QKeySequence> tasten, QPushButton* knopf,
                                  const QString& tipp, std::function<bool()> gilt = {}) {
        auto* kurz = new QShortcut(&fenster);
        kurz->setKeys(tasten);
        kurz->setContext(Qt::WindowShortcut);
        QObject::connect(kurz, &QShortcut::activated, knopf, [knopf, gilt = std::move(gilt)] {
            if (!gilt || gilt())
                knopf->click();
        });
        knopf->setToolTip(tipp.arg(tastenname(tasten.constFirst())));
    };
    taste({QKeySequence(Qt::CTRL | Qt::Key_O)}, ziele.laden,
          QStringLiteral("Lädt ein Programm aus einer Datei (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_S)}, ziele.speichern,
          QStringLiteral("Speichert das Programm in eine Datei (%1)."));
    taste({QKeySequence(Qt::Key_F8)}, ziele.schritt,
          QStringLiteral("Führt den nächsten Befehl aus (%1)."));
    taste({QKeySequence(Qt::Key_F9)}, ziele.run,
          QStringLiteral("Führt das Programm bis END aus (%1). Esc hält den Lauf an."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_E)}, ziele.eingabe,
          QStringLiteral("Öffnet den Programmeditor (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
          ziele.uebernehmen, QStringLiteral("Übernimmt den Text als Programm (%1)."),
          ziele.editor_offen);

    // Keys without a button of their own; the program list's context menu
    // has them.
    const auto befehl = [&fenster](const QKeySequence& folge, const std::function<void()>& tun) {
        auto* kurz = new QShortcut(folge, &fenster);
        kurz->setContext(Qt::WindowShortcut);
        QObject::connect(kurz, &QShortcut::activated, &fenster, tun);
    };
    // Esc halts a run in progress; otherwise it is the editor's "Abbruch".
    befehl(QKeySequence(Qt::Key_Escape), ziele.esc);
    befehl(QKeySequence(Qt::SHIFT | Qt::Key_F8), ziele.schritt_zurueck);
    befehl(QKeySequence(Qt::Key_F5), ziele.haltepunkt);
    ziele.abbruch->setToolTip(
        QStringLiteral("Schließt den Editor, ohne den Text zu übernehmen (%1).")
            .arg(tastenname(QKeySequence(Qt::Key_Escape))));
}
