// The step journal: what each step changed, so that it can be undone. A
// step notes only the values it overwrote; the instruction register is
// kept as a line of a program as the list held it then, so that a step
// copies no text, and what follows from the step before is not noted.
#pragma once

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

// The state before a step that the step before does not tell: the
// instruction register as line zeile of program epoche (-1: empty), the
// program list's selection, and the data memory's size with the end flag in
// the top bit.
struct tschrittlage {
    qint32 zeile;
    qint32 auswahl;
    quint32 epoche;
    quint32 stellen_und_ende;

    static constexpr quint32 ende_bit = 0x8000'0000u;
    bool operator==(const tschrittlage&) const = default;
};

// What every step notes: counter and accumulator before it, and the one
// cell it wrote with its content before (keine_zelle when none).
struct tschritteintrag {
    qint32 zaehler;
    qint32 akku;
    quint32 zelle;
    qint32 alt;

    static constexpr quint32 keine_zelle = 0xFFFF'FFFFu;
};

class tschrittbuch {
  public:
    // At least the last million steps; a power of two for the ring.
    static constexpr std::size_t plaetze = std::size_t(1) << 20;
    // Programs that the list no longer holds, kept for the registers of the
    // steps made on them; beyond this the oldest steps are forgotten.
    static constexpr std::size_t hoechste_programmbytes = 16u << 20;

    bool leer() const { return anzahl_ == 0; }
    std::size_t anzahl() const { return anzahl_; }

    // A step is about to be taken from this state; the returned entry takes
    // the cell it writes.
    tschritteintrag& eintragen(qint32 zaehler, qint32 akku, const tschrittlage& lage) {
        const quint64 nummer = erste_nummer_ + anzahl_;
        if (anzahl_ == 0 || lage != tschrittlage{letzter_zaehler_, letzter_zaehler_,
                                                 kontext_.epoche, kontext_.stellen_und_ende}) {
            lagen_.push_back({nummer, lage});
            kontext_ = lage;
            if (lage.zeile >= 0)
                epochen_[lage.epoche - erste_epoche_].letzte_nutzung = nummer;
        }
        if (anzahl_ == ring_.size())
            platz_schaffen();
        tschritteintrag& e = ring_[(anfang_ + anzahl_) & maske_];
        ++anzahl_;
        e = {zaehler, akku, tschritteintrag::keine_zelle, 0};
        letzter_zaehler_ = zaehler;
        return e;
    }
    // Room for short entries in a row after the newest: returns where, and
    // how many fit (at least one); belegt hands over the first k of them,
    // filled with counter and accumulator: steps that follow from the newest
    // in all else.
    tschritteintrag* reihe(std::size_t& frei) {
        if (anzahl_ == ring_.size())
            platz_schaffen();
        const std::size_t anfang = (anfang_ + anzahl_) & maske_;
        frei = std::min(ring_.size() - anzahl_, ring_.size() - anfang);
        return &ring_[anfang];
    }
    void belegt(std::size_t k) {
        if (k == 0)
            return;
        anzahl_ += k;
        letzter_zaehler_ = ring_[(anfang_ + anzahl_ - 1) & maske_].zaehler;
    }
    // The program of the newest entry's register.
    quint32 kontext_epoche() const { return kontext_.epoche; }
    // The newest entry and the state before it; only when not leer.
    tschritteintrag& letzter() { return ring_[(anfang_ + anzahl_ - 1) & maske_]; }
    tschrittlage letzte_lage() const { return lage_vor(naechste_nummer() - 1); }
    void letzten_entfernen();

    // Steps are numbered on through a session, leeren included, so that a
    // reader of the journal knows which steps it has seen; the oldest kept
    // and the one that comes next.
    quint64 erste_nummer() const { return erste_nummer_; }
    quint64 naechste_nummer() const { return erste_nummer_ + anzahl_; }
    // A kept step by its number, and the state before it.
    const tschritteintrag& eintrag(quint64 nummer) const {
        return ring_[(anfang_ + static_cast<std::size_t>(nummer - erste_nummer_)) & maske_];
    }
    tschrittlage lage_vor(quint64 nummer) const;

    // The epoch of the program the list holds at revision; a new one when
    // it differs from the last.
    quint32 epoche_fuer(quint64 revision, const QStringList& zeilen) {
        if (epochenzahl_ == 0 || letzte_revision_ != revision)
            epoche_anlegen(revision, zeilen);
        return letzte_epoche();
    }
    // A text that is no line of any kept program, as an epoch of one line.
    quint32 einzeltext(const QString& text) {
        epoche_anlegen(0, QStringList{text});
        return letzte_epoche();
    }
    const QString& zeile(quint32 epoche, qint32 zeile) const {
        return epochen_[epoche - erste_epoche_].zeilen[zeile];
    }
    bool hat_epoche(quint32 epoche) const { return epoche - erste_epoche_ < epochenzahl_; }

    void leeren();
    // Bytes held: the ring, the noted states and the kept programs.
    std::size_t bytes() const;

  private:
    static constexpr std::size_t hoechste_epochen = 4096;

    struct tepoche {
        quint64 revision;
        QStringList zeilen;
        quint64 letzte_nutzung;
        std::size_t bytes;
    };
    struct tgenannte_lage {
        quint64 nummer;
        tschrittlage lage;
    };

    void platz_schaffen();
    // Forgets the k oldest entries and the programs no entry needs.
    void aeltesten_vergessen(std::size_t k);
    void epoche_anlegen(quint64 revision, const QStringList& zeilen);
    quint32 letzte_epoche() const { return erste_epoche_ + static_cast<quint32>(epochenzahl_ - 1); }

    std::vector<tschritteintrag> ring_;
    std::size_t maske_ = 0; // ring_.size() - 1
    std::size_t anfang_ = 0;
    std::size_t anzahl_ = 0;
    quint64 erste_nummer_ = 0;
    // The states that the step before does not tell, by entry number; the
    // oldest entry's state in basis_ when it has none there.
    std::deque<tgenannte_lage> lagen_;
    tschrittlage basis_{};
    // The newest entry's state and counter, from which the next follows.
    tschrittlage kontext_{};
    qint32 letzter_zaehler_ = 0;
    quint64 letzte_revision_ = 0;
    std::deque<tepoche> epochen_;
    std::size_t epochenzahl_ = 0; // epochen_.size(), which a deque counts slowly
    quint32 erste_epoche_ = 0;
    std::size_t bytes_ = 0;
};
