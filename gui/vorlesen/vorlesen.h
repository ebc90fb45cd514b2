// What the window holds, as one sentence each, for a pupil who cannot see
// it: F2 and Umschalt+F2 say it on every surface, and the page, whose
// canvas no screen reader reads, also says the control the focus goes to
// and the line an arrow key moves to (browser/vorlesen_seite.cpp).
#pragma once

#include <QString>

class TForm1;
class QWidget;

// „Befehlsregister 01 ADD 11. Befehlszähler 2. Akkumulator 12.“
QString stand_vorlesen(const TForm1& f);
// „Datenspeicher: Nr 10: 5. Nr 11: 7.“
QString daten_vorlesen(const TForm1& f);
// The control as the focus reaches it: its name and what it holds.
QString feld_vorlesen(const TForm1& f, const QWidget* w);
// The editor's line under the cursor and its finding.
QString editorzeile_vorlesen(const TForm1& f);
// The line a list marks.
QString listenzeile_vorlesen(const QWidget* liste);
