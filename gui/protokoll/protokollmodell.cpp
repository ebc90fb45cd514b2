/*
 * Holds the log as consecutive journal steps, so a step's number minus the first row's number is
 * its row. nachziehen() compares the journal's next number with the last row, takes away undone
 * steps, appends new ones and trims the front to the bound, announcing each change to the attached
 * views. Predictions and errors sit in maps under the step's number, so they outlive a rereading
 * of the rows. Whether a prediction is right is not stored: bilanz() and vorhersage_text() work it
 * out through bewerten() whenever they are asked.
 */
#include "protokollmodell.h"

#include "umwandlung.h"

#include <algorithm>

namespace {

// "Nr 12: 12, Nr 13: 0" as "12:12,13:0": a pupil may leave out the "Nr"
// and the blanks, and part cells by semicolons.
QString zellen_kern(QString text) {
    text.replace(QStringLiteral("Nr"), QString(), Qt::CaseInsensitive);
    text.replace(u';', u',');
    text.remove(u' ');
    return text;
}

} // namespace

// An empty prediction comes back as neither made nor right, so the tally ignores it and its cell
// stays blank.
tbewertung bewerten(const QString& vorhersage, const QString& maschine, bool zahl) {
    const QString v = vorhersage.trimmed();
    if (v.isEmpty())
        return {};
    // Cells are compared as text, so their order counts: "13:0,12:12" does not match "12:12,13:0".
    if (!zahl)
        return {true, zellen_kern(v) == zellen_kern(maschine)};
    const auto wert = zahl_aus_text(v);
    // A text that yields no number counts as made but wrong. Without the test of wert, two
    // unreadable texts could pass as equal.
    return {true, wert && wert == zahl_aus_text(maschine)};
}

// anfang is a journal number, not a row; the rows stay empty until nachziehen() reads from there.
// The desk check stays switched as it was.
void tprotokollmodell::neu_beginnen(quint64 anfang) {
    beginResetModel();
    zeilen_.clear();
    vorhersagen_.clear();
    fehler_.clear();
    zurueck_.reset();
    anfang_ = anfang;
    weggelassen_ = 0;
    endResetModel();
}

// The rows are the journal's steps in a row, so a step's row is found by
// its number.
std::size_t tprotokollmodell::nachziehen(tkalko& kalko) {
    const tschrittbuch* buch = kalko.schrittbuch();
    if (!buch)
        return 0;
    // Exclusive end: the number the next step will get. Rows, predictions and errors from here on
    // belong to undone steps.
    const quint64 bis = buch->naechste_nummer();
    // Undone steps, also those from before a program was loaded.
    if (bis < anfang_)
        anfang_ = bis;
    // After an undo no more steps can be dropped than the log still has. anfang_ was lowered
    // first, so the unsigned subtraction cannot wrap.
    weggelassen_ = std::min(weggelassen_, bis - anfang_);
    if (!zeilen_.empty() && zeilen_.back().nummer >= bis) {
        const quint64 erste = zeilen_.front().nummer;
        // Index of the first row to go: with rows from step 10 on and bis 13, the rows 0 to 2
        // stay. When bis is at or before the first row, all of them go.
        const auto ab = static_cast<std::ptrdiff_t>(bis > erste ? bis - erste : 0);
        beginRemoveRows({}, static_cast<int>(ab), static_cast<int>(zeilen_.size()) - 1);
        zeilen_.erase(zeilen_.begin() + ab, zeilen_.end());
        endRemoveRows();
        // The prediction of the step to be taken again goes back to the
        // fields.
        if (const auto v = vorhersagen_.find(bis); v != vorhersagen_.end())
            zurueck_ = v->second;
    }
    // Must follow the lookup above, which still needs the prediction at bis. A prediction noted
    // for a step that did not get into the journal goes here too.
    vorhersagen_.erase(vorhersagen_.lower_bound(bis), vorhersagen_.end());
    fehler_.erase(fehler_.lower_bound(bis), fehler_.end());
    // Without rows, reading resumes behind the steps already counted as dropped, so they are not
    // counted twice: anfang_ 5 with 3 dropped starts at 8.
    const quint64 von = zeilen_.empty() ? anfang_ + weggelassen_ : zeilen_.back().nummer + 1;
    if (von >= bis)
        return 0;
    // Only what the bound keeps is read.
    const tprotokollbereich bereich =
        protokoll_bereich(kalko, bis - von > hoechste_zeilen ? bis - hoechste_zeilen : von);
    // The range may begin later than von, and the gap counts as dropped. A first read of 100 250
    // steps from 0 asks for step 250 on; if it starts there, 250 are added.
    weggelassen_ += bereich.von - von;
    const auto n = static_cast<std::size_t>(bereich.bis - bereich.von);
    if (n == 0)
        return 0;
    // Makes room at the front before the new rows come in: 99 990 rows and 30 new ones drop the 20
    // oldest.
    if (zeilen_.size() + n > hoechste_zeilen) {
        const std::size_t zuviel = zeilen_.size() + n - hoechste_zeilen;
        beginRemoveRows({}, 0, static_cast<int>(zuviel) - 1);
        zeilen_.erase(zeilen_.begin(), zeilen_.begin() + static_cast<std::ptrdiff_t>(zuviel));
        weggelassen_ += zuviel;
        endRemoveRows();
    }
    const std::size_t alt = zeilen_.size();
    beginInsertRows({}, static_cast<int>(alt), static_cast<int>(alt + n) - 1);
    // The rows are made first and filled in place; the deque must not change size while
    // protokoll_fuellen() holds references into it.
    zeilen_.resize(alt + n);
    protokoll_fuellen(kalko, bereich, fehler_, [&](quint64 nummer) -> tprotokollzeile& {
        // Step number to row: with 40 old rows and a range from 140 on, step 142 fills row 42.
        return zeilen_[alt + static_cast<std::size_t>(nummer - bereich.von)];
    });
    endInsertRows();
    // Predictions go with their dropped rows. front() exists here because n is at least 1.
    vorhersagen_.erase(vorhersagen_.begin(), vorhersagen_.lower_bound(zeilen_.front().nummer));
    return n;
}

// The predictions stay with their steps.
void tprotokollmodell::neu_lesen(tkalko& kalko) {
    // With no rows left, nachziehen() reads the whole log again from behind the dropped steps. It
    // also finds no undone rows then, so no prediction is put back for the fields.
    beginResetModel();
    zeilen_.clear();
    endResetModel();
    nachziehen(kalko);
}

void tprotokollmodell::schreibtischtest_setzen(bool an) {
    if (an == schreibtischtest_)
        return;
    // The number of columns changes with the switch, so the views need a full reset; the early
    // return above spares them one when nothing changes.
    beginResetModel();
    schreibtischtest_ = an;
    endResetModel();
}

// Called before the step has a row; bilanz() passes over the entry until nachziehen() has added
// it. A prediction waiting to go back to the fields lapses here, even when v is empty.
void tprotokollmodell::vorhersage_vormerken(quint64 nummer, const tvorhersage& v) {
    if (!v.leer())
        vorhersagen_[nummer] = v;
    zurueck_.reset();
}

const tvorhersage& tprotokollmodell::vorhersage(std::size_t i) const {
    // Shared empty value, so that a reference can be returned for steps without a prediction.
    static const tvorhersage keine;
    const auto v = vorhersagen_.find(zeilen_[i].nummer);
    return v != vorhersagen_.end() ? v->second : keine;
}

std::optional<tvorhersage> tprotokollmodell::zurueckgenommen() {
    // Hands the prediction out once; a second call gives nothing until another step is undone.
    return std::exchange(zurueck_, std::nullopt);
}

std::pair<int, int> tprotokollmodell::bilanz() const {
    int richtig = 0;
    int gemacht = 0;
    if (zeilen_.empty())
        return {0, 0};
    const quint64 erste = zeilen_.front().nummer;
    for (const auto& [nummer, v] : vorhersagen_) {
        // Skips steps without a row, such as one noted but not yet taken. The first test also
        // keeps the unsigned difference from wrapping.
        if (nummer < erste || nummer - erste >= zeilen_.size())
            continue;
        const tprotokollzeile& z = zeilen_[static_cast<std::size_t>(nummer - erste)];
        // Each field counts by itself: accumulator right, counter wrong and cells left empty make
        // 1 right of 2.
        for (const tbewertung b : {bewerten(v.akku, zahl_als_text(z.akku), true),
                                   bewerten(v.zaehler, zahl_als_text(z.zaehler), true),
                                   bewerten(v.zellen, z.zellen(), false)}) {
            gemacht += b.gemacht;
            richtig += b.richtig;
        }
    }
    return {richtig, gemacht};
}

QString tprotokollmodell::bilanz_text() const {
    const auto [richtig, gemacht] = bilanz();
    return gemacht == 1 ? QStringLiteral("%1 von 1 Vorhersage richtig").arg(richtig)
                        : QStringLiteral("%1 von %2 Vorhersagen richtig").arg(richtig).arg(gemacht);
}

QString tprotokollmodell::vorhersage_text(std::size_t i, int spalte) const {
    const tprotokollzeile& z = zeilen_[i];
    const tvorhersage& v = vorhersage(i);
    const QString& gesagt = spalte == spalte_akku      ? v.akku
                            : spalte == spalte_zaehler ? v.zaehler
                                                       : v.zellen;
    const QString maschine = spalte == spalte_akku      ? zahl_als_text(z.akku)
                             : spalte == spalte_zaehler ? zahl_als_text(z.zaehler)
                                                        : z.zellen();
    const tbewertung b = bewerten(gesagt, maschine, spalte != spalte_zellen);
    if (!b.gemacht)
        return {};
    // Words and signs, not colour alone.
    if (b.richtig)
        return gesagt.trimmed() + QStringLiteral(" ✔ richtig");
    // With 5 predicted and 7 computed this reads "5 ✘ falsch, Maschine: 7". An empty machine text,
    // as when no cell changed, is spelled out.
    return gesagt.trimmed() + QStringLiteral(" ✘ falsch, Maschine: ") +
           (maschine.isEmpty() ? QStringLiteral("keine Änderung") : maschine);
}

// The prediction headings must follow the order of tvorhersagespalte, as headerData() picks a
// heading by its column number.
QStringList tprotokollmodell::kopf() const {
    QStringList k = protokoll_kopf();
    if (schreibtischtest_)
        k << QStringLiteral("Vorhersage Akkumulator") << QStringLiteral("Vorhersage Befehlszähler")
          << QStringLiteral("Vorhersage Datenspeicher");
    return k;
}

QStringList tprotokollmodell::felder(std::size_t i) const {
    QStringList f = protokoll_felder(zeilen_[i], schritt(zeilen_[i]));
    if (schreibtischtest_) {
        for (int s : {spalte_akku, spalte_zaehler, spalte_zellen})
            f.append(vorhersage_text(i, s));
    }
    return f;
}

int tprotokollmodell::rowCount(const QModelIndex& eltern) const {
    // A table has no rows below a cell, so a valid parent gets 0.
    return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int tprotokollmodell::columnCount(const QModelIndex& eltern) const {
    if (eltern.isValid())
        return 0;
    return schreibtischtest_ ? spalte_zellen + 1 : spalten_protokoll;
}

QVariant tprotokollmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::AccessibleTextRole &&
                             rolle != Qt::TextAlignmentRole))
        return {};
    const auto i = static_cast<std::size_t>(index.row());
    if (rolle == Qt::TextAlignmentRole) {
        const int s = index.column();
        // The columns set right-aligned; the predictions stay on the left because they carry words
        // as well.
        const bool zahl = s == 0 || s == 1 || s == 3 || s == 4;
        return QVariant::fromValue(
            Qt::Alignment((zahl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    // Columns past the log's own exist only in the desk check, where columnCount() reports them.
    if (index.column() >= spalten_protokoll)
        return vorhersage_text(i, index.column());
    return protokoll_feld(zeilen_[i], schritt(zeilen_[i]), index.column());
}

QVariant tprotokollmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (rolle != Qt::DisplayRole || richtung != Qt::Horizontal)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    // value() gives an empty text for a column out of range instead of failing.
    return kopf().value(abschnitt);
}
