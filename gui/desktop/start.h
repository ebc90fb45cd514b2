// What the program takes from the way it was started: a program file named
// on its command line ("Öffnen mit", a file dropped on the program), an
// exercise (NAME.aufgabe) to test it against, and the folder its dialogs
// open in.
#pragma once

#include <QString>
#include <QStringList>

struct tstart {
    // The file's full path, as the start folder names it; empty for none.
    QString datei;
    // The exercise's full path, shown in its results window; empty for none.
    QString aufgabe;
    // Why the command line cannot be followed; empty when it can.
    QString fehler;
};

// The arguments as the application has them, the program's own name first.
tstart befehlszeile_lesen(const QStringList& argumente);

// Started in its own folder (from a link or the installer's last page, or
// by a double click in Explorer), or on Windows in the Windows or System
// folder (some launchers and scheduled tasks), the program would open its
// dialogs among libraries, where students cannot find their programs
// again: it works in the user's documents folder instead. Any other start
// folder stays.
void arbeitsordner_waehlen();
