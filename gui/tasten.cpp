// The window's keys: they work wherever the focus is in the window and do
// nothing while a modal box is open, which handles its own keys.
#include "fenster.h"

#include <QPushButton>
#include <QShortcut>

void TForm1::tasten_anlegen() {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { lauf_anhalten(); });
    Button4->setToolTip(QStringLiteral("Führt das Programm bis END aus. Esc hält den Lauf an."));
}
