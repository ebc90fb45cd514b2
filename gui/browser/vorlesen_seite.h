// The page's canvas is read by no screen reader: the window itself says,
// through the live region, the control the focus goes to and the line an
// arrow key moves to in the lists, the editor and the tables of the results
// window and the step log.
#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QModelIndex;
class TForm1;
class taufgabenfenster;

void seite_vorlesen_einrichten(TForm1& f);
// The results window, which comes into being later than the main one.
void seite_ergebnisse_vorlesen(taufgabenfenster& fenster);
