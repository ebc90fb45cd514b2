// The log taken away: tab-separated text for the clipboard, a CSV file for
// spreadsheets, an HTML worksheet to print. All three hold the same columns,
// the note on dropped steps and, in the desk check, the tally.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class tprotokollmodell;

// The rows given by index, every row when none are given.
QString protokoll_tsv(const tprotokollmodell& modell, std::vector<std::size_t> zeilen = {});
QByteArray protokoll_csv(const tprotokollmodell& modell);
// The program above the table, as the list held it.
QString protokoll_html(const tprotokollmodell& modell, const QStringList& programm);
