// A whole run of a program, from a new machine to its end.
#pragma once

#include <QStringList>
#include <cstdio>

class tausgabe;
struct tlaufoptionen;

enum tlaufstatus : int {
    status_end = 0,
    status_programmfehler = 1,
    status_aufruf = 2,
    status_schrittgrenze = 3,
    status_befunde = 4,
    status_durchgefallen = 5,
};

// The exit status of the run.
int programm_laufen(const tlaufoptionen& optionen, const QStringList& zeilen, tausgabe& aus,
                    std::FILE* standard_eingabe);
