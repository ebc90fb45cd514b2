// What kalkulon does with the files named on its command line.
#pragma once

#include <QStringList>

class TForm1;

// An exercise (NAME.aufgabe) opens with its results window.
void befehlszeile_auswerten(TForm1& fenster, const QStringList& argumente);
