/*
 * Checks program files one after another without running them, writes each finding as a line, and
 * sums up all files in one exit status.
 */
#include "pruefen.h"

#include "ausgabe.h"
#include "lauf.h"
#include "programmdatei.h"
#include "pruefung.h"
#include "werkzeug.h"

int programme_pruefen(const QStringList& dateien, tausgabe& aus) {
    bool unlesbar = false;
    bool befunde = false;
    for (const QString& datei : dateien) {
        tprogrammtext programm;
        try {
            programm = programm_lesen(datei);
        } catch (const tfehler& fehler) {
            aus.meldung(fehlerbox_text(fehler.text()));
            // Only noted, so that the remaining files are still checked.
            unlesbar = true;
            continue;
        }
        // A file's text line is the machine's address counted from 1.
        for (const tbefund& b : programm_pruefen(programm.zeilen)) {
            befunde = true;
            aus.zeile(QStringLiteral("%1:%2:%3: %4")
                          .arg(systempfad(datei), QString::number(b.adresse + 1),
                               QString::number(b.von), b.text));
        }
    }
    aus.leeren();
    // An unreadable file outranks findings: one of each gives status_aufruf, though the findings
    // were written. An empty list gives status_end.
    if (unlesbar)
        return status_aufruf;
    return befunde ? status_befunde : status_end;
}
