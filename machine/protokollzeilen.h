// The step log's rows, read from the step journal: what each step left in
// the registers, the cells it changed, what it showed or took, and why it
// failed. The window's log and kalkulon-lauf --protokoll build the same
// rows here.
#pragma once

#include "uklassen.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

struct tprotokollzeile {
    // The journal's number of the step.
    quint64 nummer = 0;
    // The counter before the step: the line it took.
    qint32 adresse = 0;
    // The line fetched, as the instruction register holds it.
    QString befehl;
    qint32 akku = 0;
    qint32 zaehler = 0;
    // „Nr 12: 12“, several joined by ", ".
    QString zellen;
    // „Ausgabe 12“ or „Eingabe 7“.
    QString ein_aus;
    // A step that failed: the message it showed or the error that ended it.
    QString hinweis;
};

// The errors that ended a step, by the step's number: the journal does not
// know them.
using tschrittfehler = std::map<quint64, QString>;

// The rows of the steps from number von to the newest that the journal
// still keeps; empty while it is off.
std::vector<tprotokollzeile> protokoll_zeilen(tkalko& kalko, quint64 von,
                                              const tschrittfehler& fehler = {});

// What a step did to the data memory, in the data list's words: its size
// when it set up several cells at once or lost cells, and "Nr 12: 12" for
// each cell written, or the one cell added. geschrieben: the cells with
// their new content, the added one included.
QStringList zellen_aenderung(std::size_t stellen_vorher, std::size_t stellen_nachher,
                             const std::vector<tspeicherstelle>& geschrieben);

// The columns, in the window's words, and a row as text: the table, its
// copy and its files share them. schritt counts from 1 at the log's start.
QStringList protokoll_kopf();
QStringList protokoll_felder(const tprotokollzeile& zeile, quint64 schritt);
// The columns that hold numbers: a spreadsheet file keeps them numbers.
QList<bool> protokoll_zahlspalten();

// Below the table when earlier rows were dropped.
QString weggelassen_text(quint64 anzahl);
