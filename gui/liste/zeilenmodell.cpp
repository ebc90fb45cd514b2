/*
 * Keeps its own copy of a list's lines and answers the view's questions from it by role.
 * angleichen brings the copy up to date and sends the matching model signals; marks and findings
 * are not copied but looked up when asked.
 */
#include "zeilenmodell.h"

#include <QSize>
#include <algorithm>

QVariant tzeilenmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= gezeigt.size())
        return {};
    const QString& zeile = gezeigt[index.row()];
    if (role == Qt::DisplayRole)
        return zeile.size() > gezeigte_zeichen ? zeile.left(gezeigte_zeichen) : zeile;
    if (role == ganze_zeile)
        return zeile;
    // Without a set height the answer stays empty, and the delegate measures the row itself.
    if (role == Qt::SizeHintRole && zeilenhoehe > 0)
        return QSize(1, zeilenhoehe);
    if (role == markiert)
        return ist_markiert(index.row());
    if (role == Qt::AccessibleDescriptionRole) {
        // The mark first: it is said with the line, the findings after it.
        QStringList teile;
        if (ist_markiert(index.row()))
            teile.append(markenname);
        if (beschreibung_) {
            const QString befunde = beschreibung_(index.row());
            if (!befunde.isEmpty())
                teile.append(befunde);
        }
        return teile.isEmpty() ? QVariant() : QVariant(teile.join(QStringLiteral(". ")));
    }
    return {};
}

void tzeilenmodell::markierung_geaendert(int erste, int letzte) {
    // The caller's range may reach past the last row; an empty list gives letzte = -1 and no
    // signal.
    letzte = std::min(letzte, static_cast<int>(gezeigt.size()) - 1);
    if (erste <= letzte)
        emit dataChanged(index(erste), index(letzte), {markiert, Qt::AccessibleDescriptionRole});
}

// Without neu the list can only change lines or grow, so zeilen must not be shorter than gezeigt.
// With 3 rows, ersetzt {1, 4} and 5 lines, row 1 is replaced and reported, while row 4 is skipped
// and comes in with the appended rows 3 to 4.
void tzeilenmodell::angleichen(const QStringList& zeilen, bool neu,
                               const std::vector<int>& ersetzt) {
    if (neu) {
        beginResetModel();
        gezeigt = zeilen;
        endResetModel();
        return;
    }
    const int alt = static_cast<int>(gezeigt.size());
    if (!ersetzt.empty()) {
        int erste = alt;
        int letzte = -1;
        for (int zeile : ersetzt) {
            if (zeile >= alt)
                continue;
            gezeigt[zeile] = zeilen[zeile];
            erste = std::min(erste, zeile);
            letzte = std::max(letzte, zeile);
        }
        // Naming the role lets tlistenansicht repaint without a new layout.
        if (letzte >= erste)
            emit dataChanged(index(erste), index(letzte), {Qt::DisplayRole});
    }
    const int neu_anzahl = static_cast<int>(zeilen.size());
    if (neu_anzahl > alt) {
        beginInsertRows({}, alt, neu_anzahl - 1);
        gezeigt.append(zeilen.mid(alt));
        endInsertRows();
    }
}
