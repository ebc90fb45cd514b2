/*
 * Notes which lines have changed and brings them to the model and the view together when
 * uebertragen() runs. Until then a change is an entry in ersetzt_ or, after a refill or too many
 * single changes, the flag neu_ for a full rebuild. vorgemerkt_ mirrors ersetzt_ by line number,
 * so a repeated change is recognised without a search.
 */
#include "qt_listenfeld.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace {
// Beyond this many single changes one rebuild is cheaper.
constexpr std::size_t hoechstens_ersetzt = 256;
} // namespace

tqt_listenfeld::tqt_listenfeld(QListView* ansicht)
    : ansicht_(ansicht), modell_(new tzeilenmodell(ansicht)) {
    ansicht_->setModel(modell_);
    ansicht_->setUniformItemSizes(true);
    ansicht_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lines are cut off at the edge, not shortened with an ellipsis.
    ansicht_->setTextElideMode(Qt::ElideNone);
}

void tqt_listenfeld::neu_gefuellt() {
    neu_ = true;
    vormerkungen_loeschen();
}

void tqt_listenfeld::ersetzt(int index) {
    if (neu_)
        return;
    // A run changes the same few cells again and again: each counts once.
    const auto stelle = static_cast<std::size_t>(index);
    // Grows to at least double: from 10 flags, index 10 leads to 20 and index 50 to 51.
    if (stelle >= vorgemerkt_.size())
        vorgemerkt_.resize(std::max(stelle + 1, vorgemerkt_.size() * 2));
    if (vorgemerkt_[stelle])
        return;
    if (ersetzt_.size() >= hoechstens_ersetzt) {
        neu_ = true;
        return;
    }
    vorgemerkt_[stelle] = true;
    ersetzt_.push_back(index);
}

// Resets just the flags named in ersetzt_, so the cost follows the changes and not the list's
// length; this must happen before ersetzt_ is emptied.
void tqt_listenfeld::vormerkungen_loeschen() {
    for (int index : ersetzt_)
        vorgemerkt_[static_cast<std::size_t>(index)] = false;
    ersetzt_.clear();
}

void tqt_listenfeld::uebertragen() {
    if (neu_ || !ersetzt_.empty() || modell_->rowCount() != anzahl())
        modell_->angleichen(zeilen(), neu_, ersetzt_);
    neu_ = false;
    vormerkungen_loeschen();
    if (!auswahl_abholen())
        return;
    QItemSelectionModel* modell_auswahl = ansicht_->selectionModel();
    if (auswahl() < 0 || auswahl() >= anzahl()) {
        if (modell_auswahl->hasSelection() || modell_auswahl->currentIndex().isValid())
            modell_auswahl->clear();
        return;
    }
    const QModelIndex ziel = modell_->index(auswahl());
    if (modell_auswahl->currentIndex() != ziel || !modell_auswahl->isSelected(ziel))
        modell_auswahl->setCurrentIndex(ziel, QItemSelectionModel::ClearAndSelect);
    ansicht_->scrollTo(ziel);
}
