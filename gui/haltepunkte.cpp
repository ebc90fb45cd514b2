// Breakpoints and the step back: the program list's context menu, its
// double click, and the mark beside a line.
#include "haltepunkte.h"

#include "fenster.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPainter>

// The base class draws the line into a copy of option whose left edge is moved by the strip's
// width; the untouched option still gives the place of the strip for the highlight and the dot.
void thaltepunktzeichner::paint(QPainter* maler, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem text = option;
    text.rect.setLeft(option.rect.left() + rand);
    // The selection's colour reaches under the strip as well.
    if (option.state & QStyle::State_Selected)
        maler->fillRect(QRect(option.rect.left(), option.rect.top(), rand, option.rect.height()),
                        option.palette.brush(QPalette::Highlight));
    QStyledItemDelegate::paint(maler, text, index);
    if (!index.data(tzeilenmodell::markiert).toBool())
        return;
    // Two pixels stay free on each side: a row 20 high gives a dot of 10, set 2 from the left and
    // 5 from the top; a row 13 high gives one of 9.
    const int durchmesser = std::min(rand - 4, option.rect.height() - 4);
    const QRect punkt(option.rect.left() + (rand - durchmesser) / 2,
                      option.rect.top() + (option.rect.height() - durchmesser) / 2, durchmesser,
                      durchmesser);
    // The view draws its other rows with the same painter, so pen, brush and render hint are put
    // back afterwards.
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    maler->setPen(QPen(QColor(128, 0, 0), 1));
    maler->setBrush(QColor(220, 30, 30));
    maler->drawEllipse(punkt);
    maler->restore();
}

// The text starts later by the strip's width, so the line needs that much more room or its end
// would be cut off.
QSize thaltepunktzeichner::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    return {groesse.width() + rand, groesse.height()};
}

void TForm1::haltepunkte_anlegen() {
    auto* zeichner = new thaltepunktzeichner(ListBox1);
    ListBox1->setItemDelegate(zeichner);
    // The model gets the address of the vector itself, not of its elements, so growing and
    // clearing haltepunkte_ leaves the pointer valid.
    liste_programm->modell()->markierungen_setzen(&haltepunkte_, QStringLiteral("Haltepunkt"));
    connect(ListBox1, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            haltepunkt_umschalten(index.row());
    });
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& ort) {
        const QModelIndex unter = ListBox1->indexAt(ort);
        QMenu menue(this);
        QAction* zurueck = menue.addAction(QStringLiteral("Schritt zurück"));
        zurueck->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
        zurueck->setEnabled(kalko->gemerkte_schritte() > 0);
        menue.addSeparator();
        QAction* setzen = menue.addAction(QStringLiteral("Haltepunkt setzen/entfernen"));
        setzen->setShortcut(QKeySequence(Qt::Key_F5));
        setzen->setEnabled(unter.isValid());
        QAction* alle = menue.addAction(QStringLiteral("Alle Haltepunkte entfernen"));
        // The vector keeps zeros for breakpoints switched off again, so its not being empty would
        // not prove that one is set.
        alle->setEnabled(std::find(haltepunkte_.begin(), haltepunkte_.end(), 1) !=
                         haltepunkte_.end());
        // Null when the menu is closed without a choice, which matches none of the entries. Events
        // go on while it is open, so haltepunkt_umschalten checks the row against the list once
        // more.
        QAction* gewaehlt = menue.exec(ListBox1->viewport()->mapToGlobal(ort));
        if (gewaehlt == zurueck)
            Schritt_zurueck();
        else if (gewaehlt == setzen)
            haltepunkt_umschalten(unter.row());
        else if (gewaehlt == alle)
            haltepunkte_entfernen();
    });
}

void TForm1::haltepunkt_umschalten(int zeile) {
    if (zeile < 0 || zeile >= liste_programm->anzahl())
        return;
    const auto i = static_cast<std::size_t>(zeile);
    if (haltepunkte_.size() <= i)
        haltepunkte_.resize(i + 1);
    haltepunkte_[i] = haltepunkte_[i] ? 0 : 1;
    liste_programm->modell()->markierung_geaendert(zeile, zeile);
}

void TForm1::haltepunkte_entfernen() {
    // Taken before clearing, as the rows to be drawn anew are those the vector covered.
    const int n = static_cast<int>(haltepunkte_.size());
    haltepunkte_.clear();
    liste_programm->modell()->markierung_geaendert(0, n - 1);
}

// Breakpoints belong to addresses: those past the new end go.
void TForm1::haltepunkte_kuerzen() {
    const auto n = static_cast<std::size_t>(liste_programm->anzahl());
    if (haltepunkte_.size() > n)
        haltepunkte_.resize(n);
}

// Run! stopped before a breakpoint: as "Lauf anhalten", and the list shows
// the line that is next.
void TForm1::am_haltepunkt() {
    // tlaufschritte::weiter calls this before it takes the step, so zaehler is still the address
    // of the line that has not run.
    lauf_anhalten();
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
    anzeige.aktualisieren();
    ListBox1->scrollTo(liste_programm->modell()->index(kalko->zaehler));
}

// During a run it halts the run first, as Esc does; with nothing to undo
// nothing happens.
void TForm1::Schritt_zurueck() {
    if (im_lauf())
        lauf_anhalten();
    // The displays are written again only when a step was really undone.
    if (!kalko->schritt_zurueck())
        return;
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
    anzeige.aktualisieren();
}
