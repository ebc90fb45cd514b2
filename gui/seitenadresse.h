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

// Why the page does not fetch the exercise of ?aufgabe=ADRESSE, or empty
// when it does: only a file named *.aufgabe beside the page.
QString seitenaufgabe_abgelehnt(const QString& adresse);

// More is no exercise: the page stops reading there.
constexpr qint64 seitenaufgabe_hoechstens = 1024 * 1024;

// Why an exercise the page fetched did not arrive: grund is the server's
// status ("404"), "netz" without an answer, or "gross" past the limit.
QString seitenaufgabe_fehler(const QString& adresse, const QString& grund);
