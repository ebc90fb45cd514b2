// What a step did, in one short sentence for a screen reader: the line it
// took and what changed. A sighted pupil sees the change in the window;
// unchanged values are not said again, so the sentence stays short.
#pragma once

#include "uklassen.h"

#include <QString>
#include <vector>

// The machine as the window shows it: registers, marked line, cells.
struct tmaschinenstand {
    qint32 akku = 0;
    qint32 zaehler = 0;
    bool ende = false;
    // The instruction register and the line the program list marks.
    QString befehl;
    int zeile = -1;
    std::vector<tspeicherstelle> daten;
};

tmaschinenstand stand_von(tkalko& kalko);

// After a step: „01 ADD 11. Akkumulator 12.“, the counter only where it
// does not simply go on to the next line.
QString schritt_ansage(const tmaschinenstand& vorher, const tmaschinenstand& nachher);
// After a step back: the line undone and what it had changed.
QString zurueck_ansage(const tmaschinenstand& vorher, const tmaschinenstand& nachher);
// „END erreicht in Zeile 04. Akkumulator 12.“
QString end_ansage(const tmaschinenstand& stand);
// F9 with the program at END: why nothing ran. "Neu" empties the program
// list; a file is loaded again, a typed program taken again from the
// editor, which keeps it.
QString schon_am_ende_ansage(bool aus_datei);
