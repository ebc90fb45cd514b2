// The step log as a table: the rows the journal gives, the last 100 000 of
// them, and in the desk check the pupil's predictions beside them.
#pragma once

#include "protokollzeilen.h"

#include <QAbstractTableModel>
#include <deque>
#include <optional>
#include <utility>

// What a pupil predicted for a step; empty texts were not predicted.
struct tvorhersage {
    QString akku, zaehler, zellen;
    bool leer() const { return akku.isEmpty() && zaehler.isEmpty() && zellen.isEmpty(); }
};

// A prediction against the machine's value.
struct tbewertung {
    bool gemacht = false;
    bool richtig = false;
};
tbewertung bewerten(const QString& vorhersage, const QString& maschine, bool zahl);

class tprotokollmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr std::size_t hoechste_zeilen = 100'000;
    // The log's own columns; the predictions follow in the desk check.
    static constexpr int spalten_protokoll = protokoll_spalten;
    enum tvorhersagespalte { spalte_akku = 8, spalte_zaehler, spalte_zellen };

    // A new log from the journal's step anfang on.
    void neu_beginnen(quint64 anfang);
    // Rows for the steps the journal has beyond the last row, none for
    // the steps undone; the rows of steps the journal no longer keeps or
    // beyond the bound count as dropped. Returns the rows added.
    std::size_t nachziehen(tkalko& kalko);
    // Every row read afresh, as when the log was closed meanwhile.
    void neu_lesen(tkalko& kalko);
    void fehler_merken(quint64 nummer, const QString& text) { fehler_[nummer] = text; }

    // The desk check: the predictions' columns and marks.
    void schreibtischtest_setzen(bool an);
    bool schreibtischtest() const { return schreibtischtest_; }
    // The prediction for the step numbered nummer, before it is taken.
    void vorhersage_vormerken(quint64 nummer, const tvorhersage& v);
    // A prediction taken back with its step, for the fields to show again.
    std::optional<tvorhersage> zurueckgenommen();
    // Right predictions and predictions made, over every row kept.
    std::pair<int, int> bilanz() const;
    QString bilanz_text() const;

    std::size_t anzahl() const { return zeilen_.size(); }
    const tprotokollzeile& zeile(std::size_t i) const { return zeilen_[i]; }
    const tvorhersage& vorhersage(std::size_t i) const;
    // Counted from 1 at the log's start.
    quint64 schritt(const tprotokollzeile& z) const { return z.nummer - anfang_ + 1; }
    // Steps of this log that it no longer shows.
    quint64 weggelassen() const { return weggelassen_; }
    // The header and a row's fields as shown, for the copy and the files.
    QStringList kopf() const;
    QStringList felder(std::size_t i) const;

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

  private:
    QString vorhersage_text(std::size_t i, int spalte) const;

    std::deque<tprotokollzeile> zeilen_;
    // By the step's number, also for the step about to be taken.
    std::map<quint64, tvorhersage> vorhersagen_;
    tschrittfehler fehler_;
    quint64 anfang_ = 0;
    quint64 weggelassen_ = 0;
    bool schreibtischtest_ = false;
    std::optional<tvorhersage> zurueck_;
};
