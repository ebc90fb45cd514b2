#include "schrittbuch.h"

#include <algorithm>
#include <iterator>

tschrittlage tschrittbuch::lage_vor(quint64 nummer) const {
    // The last state noted at or before the step; the steps after it
    // follow from it.
    const auto danach =
        std::upper_bound(lagen_.begin(), lagen_.end(), nummer,
                         [](quint64 n, const tgenannte_lage& g) { return n < g.nummer; });
    if (danach != lagen_.begin() && std::prev(danach)->nummer == nummer)
        return std::prev(danach)->lage;
    if (nummer == erste_nummer_)
        return basis_;
    const tschrittlage& vorige = danach == lagen_.begin() ? basis_ : std::prev(danach)->lage;
    // What the step before leaves, with nothing else changed: its line
    // fetched, its selection, the same program and data memory.
    const qint32 z = eintrag(nummer - 1).zaehler;
    return {z, z, vorige.epoche, vorige.stellen_und_ende};
}

void tschrittbuch::letzten_entfernen() {
    const quint64 nummer = erste_nummer_ + anzahl_ - 1;
    if (!lagen_.empty() && lagen_.back().nummer == nummer)
        lagen_.pop_back();
    --anzahl_;
    kontext_ = lagen_.empty() ? basis_ : lagen_.back().lage;
    if (anzahl_ > 0)
        letzter_zaehler_ = ring_[(anfang_ + anzahl_ - 1) & maske_].zaehler;
}

// The ring grows as steps come, so that a short session costs little; once
// full, the oldest step makes room.
void tschrittbuch::platz_schaffen() {
    if (ring_.size() == plaetze) {
        // A few thousand at once: forgetting one costs more than a step.
        aeltesten_vergessen(4096);
        return;
    }
    std::vector<tschritteintrag> neu(std::max<std::size_t>(ring_.size() * 2, 1024));
    for (std::size_t i = 0; i < anzahl_; ++i)
        neu[i] = ring_[(anfang_ + i) & maske_];
    ring_ = std::move(neu);
    maske_ = ring_.size() - 1;
    anfang_ = 0;
}

void tschrittbuch::aeltesten_vergessen(std::size_t k) {
    k = std::min(k, anzahl_);
    if (k == 0)
        return;
    const quint64 bis = erste_nummer_ + k;
    tschrittlage lage = basis_;
    while (!lagen_.empty() && lagen_.front().nummer < bis) {
        lage = lagen_.front().lage;
        lagen_.pop_front();
    }
    // The next one, now the oldest, keeps what it followed from.
    const qint32 z = ring_[(anfang_ + k - 1) & maske_].zaehler;
    basis_ = {z, z, lage.epoche, lage.stellen_und_ende};
    erste_nummer_ = bis;
    anzahl_ -= k;
    anfang_ = (anfang_ + k) & maske_;
    if (lagen_.empty())
        kontext_ = basis_;
    // The program of the oldest step's register stays while it is kept.
    if (basis_.zeile >= 0 && hat_epoche(basis_.epoche)) {
        quint64& nutzung = epochen_[basis_.epoche - erste_epoche_].letzte_nutzung;
        nutzung = std::max(nutzung, erste_nummer_);
    }
    while (epochenzahl_ > 1 && epochen_.front().letzte_nutzung < erste_nummer_) {
        bytes_ -= epochen_.front().bytes;
        epochen_.pop_front();
        --epochenzahl_;
        ++erste_epoche_;
    }
}

void tschrittbuch::epoche_anlegen(quint64 revision, const QStringList& zeilen) {
    std::size_t bytes = sizeof(tepoche) + static_cast<std::size_t>(zeilen.size()) * sizeof(QString);
    for (const QString& z : zeilen)
        bytes += static_cast<std::size_t>(z.size()) * sizeof(QChar);
    // The new one is needed by the step about to be noted.
    epochen_.push_back({revision, zeilen, erste_nummer_ + anzahl_, bytes});
    ++epochenzahl_;
    letzte_revision_ = revision;
    bytes_ += bytes;
    // Programs the list no longer holds make the oldest steps go.
    while (anzahl_ > 0 && epochenzahl_ > 1 &&
           (bytes_ - epochen_.back().bytes > hoechste_programmbytes ||
            epochenzahl_ > hoechste_epochen))
        aeltesten_vergessen(1);
}

void tschrittbuch::leeren() {
    ring_ = {};
    maske_ = 0;
    anfang_ = 0;
    erste_nummer_ += anzahl_;
    anzahl_ = 0;
    lagen_.clear();
    basis_ = {};
    kontext_ = {};
    letzter_zaehler_ = 0;
    letzte_revision_ = 0;
    erste_epoche_ += static_cast<quint32>(epochenzahl_);
    epochen_.clear();
    epochenzahl_ = 0;
    bytes_ = 0;
}

std::size_t tschrittbuch::bytes() const {
    return sizeof(*this) + ring_.capacity() * sizeof(tschritteintrag) +
           lagen_.size() * sizeof(tgenannte_lage) + bytes_;
}
