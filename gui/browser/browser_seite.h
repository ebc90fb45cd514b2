// The page around the window in the browser: its buttons below the window,
// its question before the page is left, the size of its canvas.
#pragma once

#include <QString>

class TForm1;

// Once, when the window is shown.
void seite_einrichten(TForm1& fenster);
// The page's "Lauf anhalten" is enabled only during a run.
void seite_lauf(bool laeuft);
// After Laden and Speichern: what the program list and the editor hold now
// is kept safe, so leaving the page need not ask.
void seite_gesichert(TForm1& fenster);
// The page shows "Kalkulon wurde beendet." with a link that starts it again.
void seite_beendet();

// Downloads are named after the file loaded last.
void seite_datei_geladen(const QString& name);
QString seite_dateiname();
