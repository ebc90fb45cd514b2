// The window's keys: they work wherever the focus is in the window and do
// nothing while a modal box is open, which handles its own keys. Each
// button's tooltip names its key.
#include "fenster.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <functional>

namespace {

QString tastenname(const QKeySequence& taste) {
    return taste.toString(QKeySequence::NativeText);
}

} // namespace

void TForm1::tasten_anlegen() {
    const auto taste = [this](QList<QKeySequence> tasten, QPushButton* knopf, const QString& tipp,
                              std::function<bool()> gilt = {}) {
        auto* kurz = new QShortcut(this);
        kurz->setKeys(tasten);
        kurz->setContext(Qt::WindowShortcut);
        connect(kurz, &QShortcut::activated, this, [knopf, gilt = std::move(gilt)] {
            if (!gilt || gilt())
                knopf->click();
        });
        knopf->setToolTip(tipp.arg(tastenname(tasten.constFirst())));
    };
    taste({QKeySequence(Qt::CTRL | Qt::Key_O)}, Button1,
          QStringLiteral("Lädt ein Programm aus einer Datei (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_S)}, Button2,
          QStringLiteral("Speichert das Programm in eine Datei (%1)."));
    taste({QKeySequence(Qt::Key_F8)}, Button3,
          QStringLiteral("Führt den nächsten Befehl aus (%1)."));
    taste({QKeySequence(Qt::Key_F9)}, Button4,
          QStringLiteral("Führt das Programm bis END aus (%1). Esc hält den Lauf an."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_E)}, Button8,
          QStringLiteral("Öffnet den Programmeditor (%1)."));
    const auto editor_offen = [this] { return Panel1->isVisible(); };
    taste({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
          Button7, QStringLiteral("Übernimmt den Text als Programm (%1)."), editor_offen);

    // No button: Shift+F8 steps back, F5 sets or removes the selected
    // line's breakpoint (the program list's context menu has both).
    auto* zurueck = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this);
    zurueck->setContext(Qt::WindowShortcut);
    connect(zurueck, &QShortcut::activated, this,
            [this] { befehl([this] { Schritt_zurueck(); }); });
    auto* halt = new QShortcut(QKeySequence(Qt::Key_F5), this);
    halt->setContext(Qt::WindowShortcut);
    connect(halt, &QShortcut::activated, this, [this] {
        const QModelIndexList gewaehlt = ListBox1->selectionModel()->selectedRows();
        if (!gewaehlt.isEmpty())
            haltepunkt_umschalten(gewaehlt.constFirst().row());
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
    Button9->setToolTip(QStringLiteral("Schließt den Editor, ohne den Text zu übernehmen (%1).")
                            .arg(tastenname(QKeySequence(Qt::Key_Escape))));
}
