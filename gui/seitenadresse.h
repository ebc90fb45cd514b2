// An exercise named in the page's own address.
#pragma once

#include <QString>

class TForm1;

// The page: an exercise named in its address, kalkulon.html?aufgabe=NAME,
// loaded from beside the page (aufgabe_seite.cpp).
void seitenaufgabe_laden(TForm1& fenster);

// Whether an address names a file beside the page or in a folder below it:
// no scheme, no host, no absolute path, no "..".
bool adresse_neben_der_seite(const QString& adresse);
