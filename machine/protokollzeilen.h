// The step log's rows, read from the step journal: what each step left in
// the registers, the cells it changed, what it showed or took, and why it
// failed. The window's log and kalkulon-lauf --protokoll build the same
// rows here.
#pragma once

#include "uklassen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

// A row as the journal tells it; its texts are made when they are shown,
// so that the rows of a long run cost little to read.
struct tprotokollzeile {
    // What the step showed, took or failed with, beside its registers.
    enum class tart : quint8 {
        nichts,
        ausgabe,             // wert: the value OUT showed
        eingabe,             // wert: the value INM stored
        eingabe_ohne_stelle, // wert: the cell INM named, which does not exist
        ungueltig,           // INM refused the value typed
        ohne_operand,        // the line's operand does not convert
        fehler,              // an error ended the step: fehler
    };

    // The journal's number of the step.
    quint64 nummer = 0;
    // The line fetched, as the instruction register holds it.
    QString befehl;
    // The counter before the step: the line it took.
    qint32 adresse = 0;
    // After the step.
    qint32 akku = 0;
    qint32 zaehler = 0;
    qint32 wert = 0;
    // The data memory's size before and after, and the cells written or
    // added one by one with their new content.
    quint32 stellen_vorher = 0;
    quint32 stellen_nachher = 0;
    tspeicherstelle geschrieben[2] = {};
    quint8 anzahl_geschrieben = 0;
    tart art = tart::nichts;
    QString fehler;

    // „Nr 12: 12“, several joined by ", ".
    QString zellen() const;
    // „Ausgabe 12“ or „Eingabe 7“.
    QString ein_aus() const;
    // A step that failed: the message it showed or the error that ended it.
    QString hinweis() const;
};

// The errors that ended a step, by the step's number: the journal does not
// know them.
using tschrittfehler = std::map<quint64, QString>;

// The rows of the steps from number von to the newest that the journal
// still keeps; empty while it is off.
std::vector<tprotokollzeile> protokoll_zeilen(tkalko& kalko, quint64 von,
                                              const tschrittfehler& fehler = {});
// The same into rows the caller holds: the first number it will fill, from
// von on, and platz gives each step's row, the newest first.
struct tprotokollbereich {
    quint64 von, bis;
};
tprotokollbereich protokoll_bereich(const tkalko& kalko, quint64 von);
void protokoll_fuellen(tkalko& kalko, tprotokollbereich bereich, const tschrittfehler& fehler,
                       const std::function<tprotokollzeile&(quint64 nummer)>& platz);

// What a step did to the data memory, in the data list's words: its size
// when it set up several cells at once or lost cells, and "Nr 12: 12" for
// each cell written, or the one cell added. geschrieben: the cells with
// their new content, the added one included.
QStringList zellen_aenderung(std::size_t stellen_vorher, std::size_t stellen_nachher,
                             const std::vector<tspeicherstelle>& geschrieben);

// The columns, in the window's words, and a row as text: the table, its
// copy and its files share them. schritt counts from 1 at the log's start.
constexpr int protokoll_spalten = 8;
QStringList protokoll_kopf();
QStringList protokoll_felder(const tprotokollzeile& zeile, quint64 schritt);
QString protokoll_feld(const tprotokollzeile& zeile, quint64 schritt, int spalte);
// The columns that hold numbers: a spreadsheet file keeps them numbers.
QList<bool> protokoll_zahlspalten();

// Below the table when earlier rows were dropped.
QString weggelassen_text(quint64 anzahl);
