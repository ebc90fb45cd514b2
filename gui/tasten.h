// The window's keys, given what they act on: the tooltip of each key's
// control names it, and each key calls the window back.
#pragma once

#include <functional>

class QPushButton;
class QWidget;

struct ttastenziele {
    // The controls whose tooltips name their keys.
    QPushButton *laden, *speichern, *schritt, *run, *neu, *eingabe, *uebernehmen, *abbruch;
    QWidget* pause;
    // Whether the editor panel is shown: only then Strg+Return takes its text.
    std::function<bool()> editor_offen;
    // Strg+O, Strg+S and Strg+E act on what the open panel shows.
    std::function<void()> laden_taste, speichern_taste, eingabe_taste;
    // Strg+P: into the pause field.
    std::function<void()> pause_taste;
    // F1: the next finding in the open editor.
    std::function<void()> naechster_befund;
    // Esc: halts a run, or closes the editor.
    std::function<void()> esc;
    // Umschalt+F8, F5 and Strg+T.
    std::function<void()> schritt_zurueck;
    std::function<void()> haltepunkt;
    std::function<void()> aufgabe_testen;
    // Strg+L the step log, Strg+D the desk check in it.
    std::function<void()> protokoll, schreibtischtest;
    // F2 and Umschalt+F2: the registers, the data memory, said.
    std::function<void()> stand_sagen, daten_sagen;
};

void tasten_anlegen(QWidget& fenster, const ttastenziele& ziele);
