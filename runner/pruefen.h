// kalkulon-lauf --pruefen: the program check on files, one line per finding
// in the form compilers use, so that editors can jump there.
#pragma once

#include <QStringList>

class tausgabe;

// The exit status: 0 without findings, 4 with, 2 when a file cannot be read.
int programme_pruefen(const QStringList& dateien, tausgabe& aus);
