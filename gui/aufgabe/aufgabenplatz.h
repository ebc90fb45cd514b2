// Where the results window "Aufgabe testen" stands: a window of its own on
// the desktop (desktop/aufgabe_waehlen.cpp), a part of the page of its own
// in the browser (browser/aufgabenbereich.cpp).
#pragma once

class taufgabenfenster;

// Once, before the window is first shown.
void aufgabenfenster_einrichten(taufgabenfenster& fenster);
