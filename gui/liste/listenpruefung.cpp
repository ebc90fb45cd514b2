/*
 * Answers which findings a program line has, for the tooltip and for the row's accessible
 * description. Both go through tipp, which builds pruefer_ from the whole program when there is
 * none and keeps it. A change signal of the view's model drops it, so the next question checks the
 * new lines.
 */
#include "listenpruefung.h"

#include "werkzeug.h"
#include "zeilenmodell.h"

#include <QHelpEvent>
#include <QListView>
#include <QToolTip>

tlistenpruefung::tlistenpruefung(QListView* ansicht, const tlistenfeld* programm)
    : QObject(ansicht), ansicht_(ansicht), programm_(programm) {
    QAbstractItemModel* modell = ansicht_->model();
    const auto vergessen = [this] {
        pruefer_.reset();
        // A tooltip shown stays only while its row keeps that finding.
        if (tipp_zeile_ >= 0 && QToolTip::isVisible()) {
            // This question already rebuilds the check from the changed program. A row that is
            // gone gives an empty text, which differs from the one shown, so its tooltip goes too.
            const QString text = tipp(tipp_zeile_);
            if (text != QToolTip::text())
                QToolTip::hideText();
        }
    };
    connect(modell, &QAbstractItemModel::modelReset, this, vergessen);
    connect(modell, &QAbstractItemModel::rowsInserted, this, vergessen);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, vergessen);
    connect(modell, &QAbstractItemModel::dataChanged, this, vergessen);
    flaeche_ = ansicht_->viewport();
    // Tooltip events of an item view arrive at its viewport, not at the view itself.
    flaeche_->installEventFilter(this);
    if (auto* zeilen = qobject_cast<tzeilenmodell*>(modell))
        zeilen->beschreibung_setzen([this](int zeile) { return tipp(zeile); });
}

tlistenpruefung::~tlistenpruefung() = default;

QString tlistenpruefung::tipp(int zeile) {
    if (!pruefer_) {
        // The lines as the machine reads them: a file's lowercase stays.
        zeilen_ = programm_->zeilen();
        pruefer_ = std::make_unique<tpruefer>(tschreibung::wie_gelesen);
        for (const QString& z : std::as_const(zeilen_))
            pruefer_->hinzufuegen(z);
        pruefer_->abschliessen();
    }
    // Tested only after the rebuild, since zeilen_ may have become shorter than the row asked for.
    if (zeile < 0 || zeile >= zeilen_.size())
        return {};
    QStringList texte;
    for (const tbefund& b : pruefer_->befunde(zeile, zeilen_[zeile]))
        texte.append(b.text);
    return texte.join(u'\n');
}

bool tlistenpruefung::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == flaeche_ && ereignis->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(ereignis);
        const QModelIndex index = ansicht_->indexAt(hilfe->pos());
        const QString text = index.isValid() ? tipp(index.row()) : QString();
        // -1 tells vergessen that there is no row of the list whose tooltip it has to compare.
        tipp_zeile_ = text.isEmpty() ? -1 : index.row();
        if (text.isEmpty()) {
            QToolTip::hideText();
            ereignis->ignore();
        } else {
            // The row's rectangle lets Qt hide the tooltip once the mouse leaves that row.
            QToolTip::showText(hilfe->globalPos(), text, ansicht_->viewport(),
                               ansicht_->visualRect(index));
        }
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}
