// The window's keys, given what they act on: each button's key clicks it,
// the other keys call the window back.
#pragma once

#include <functional>

class QPushButton;
class QWidget;

struct ttastenziele {
    QPushButton *laden, *speichern, *schritt, *run, *eingabe, *uebernehmen, *abbruch;
    // Whether the editor panel is shown: only then Strg+Return takes its text.
    std::function<bool()> editor_offen;
    // Esc: halts a run, or closes the editor.
    std::function<void()> esc;
    // Umschalt+F8 and F5.
    std::function<void()> schritt_zurueck;
    std::function<void()> haltepunkt;
};

void tasten_anlegen(QWidget& fenster, const ttastenziele& ziele);
