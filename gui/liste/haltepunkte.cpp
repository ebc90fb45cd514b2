// Breakpoints and the step back: the margin beside the program list, the
// list's context menu, and the line that says why a run stopped.
#include "haltepunkte.h"

#include "ansage.h"
#include "fenster.h"
#include "laufmeldung.h"
#include "protokollfenster.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {

// Asks the model and not the window's vector, so the strip shows the same marks as the list's own
// data.
bool markiert(const QListView* liste, int zeile) {
    return liste->model()->index(zeile, 0).data(tzeilenmodell::markiert).toBool();
}

// The menu key opens the list's menu for the marked row.
class tmenuetaste : public QObject {
  public:
    // The list is the parent and deletes the filter with itself, so whoever creates it keeps no
    // pointer.
    tmenuetaste(QListView* liste, std::function<void()> oeffnen)
        : QObject(liste), oeffnen_(std::move(oeffnen)) {
        liste->installEventFilter(this);
    }

  protected:
    // Only a menu asked for by key is taken here. One asked for by mouse passes on to the list,
    // which then emits customContextMenuRequested. Returning true keeps the list from doing so for
    // the key as well, which would open a second menu.
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::ContextMenu ||
            static_cast<QContextMenuEvent*>(ereignis)->reason() != QContextMenuEvent::Keyboard)
            return false;
        oeffnen_();
        return true;
    }

  private:
    std::function<void()> oeffnen_;
};

} // namespace

// The strip is a sibling of the list, owned by the same parent. The list must have its parent and
// its model by now: the connections are made to that model and would not follow another one set
// later.
thaltepunktrand::thaltepunktrand(QListView* liste, std::function<void(int)> umschalten)
    : QWidget(liste->parentWidget()), liste_(liste), umschalten_(std::move(umschalten)) {
    // Without tracking, move events come only while a button is held, and the ring under the mouse
    // would not follow it.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Haltepunkt setzen/entfernen (%1)")
                   .arg(QKeySequence(Qt::Key_F5).toString(QKeySequence::NativeText)));
    const QAbstractItemModel* modell = liste->model();
    connect(modell, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& oben, const QModelIndex& unten) {
                zeilen_neu_malen(oben.row(), unten.row());
            });
    // Here rows may have come, gone or moved, so single rows tell nothing and the whole strip is
    // drawn anew.
    const auto alles = [this] { update(); };
    connect(modell, &QAbstractItemModel::modelReset, this, alles);
    connect(modell, &QAbstractItemModel::layoutChanged, this, alles);
    connect(modell, &QAbstractItemModel::rowsInserted, this, alles);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, alles);
    connect(liste->verticalScrollBar(), &QScrollBar::valueChanged, this, alles);
    // The list reports being moved, shown and hidden; its viewport reports the height lost to a
    // scroll bar.
    liste->installEventFilter(this);
    liste->viewport()->installEventFilter(this);
    anpassen();
}

// Row for row beside the list's viewport, which a horizontal scroll bar
// may shorten.
void thaltepunktrand::anpassen() {
    // The viewport's place is relative to the list, the strip's to the parent. With the list at
    // (20, 40) and its viewport at (1, 1) inside it, the strip starts at (0, 41) and is 20 wide.
    // Equal tops mean that a y in the strip is the same y in the viewport, on which the row
    // methods below rely.
    const QRect flaeche = liste_->viewport()->geometry().translated(liste_->pos());
    setGeometry(0, flaeche.top(), liste_->x(), flaeche.height());
    // isVisibleTo also holds while the parent itself is not yet shown, when isVisible would be
    // false.
    setVisible(liste_->isVisibleTo(parentWidget()));
}

// Only watches: the event is never swallowed here, so list and viewport still handle it.
bool thaltepunktrand::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        anpassen();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// All rows are of one height.
int thaltepunktrand::zeile_bei(int y) const {
    // Scrolling needs no term of its own, as the first row's top goes negative with it: rows 16
    // high scrolled up by three put it at -48, and y 20 gives 68 / 16, row 4. The result is -1 for
    // an empty list, above the first row and below the last.
    const int anzahl = liste_->model()->rowCount();
    if (anzahl == 0)
        return -1;
    const QRect erste = liste_->visualRect(liste_->model()->index(0, 0));
    if (erste.height() <= 0 || y < erste.top())
        return -1;
    const int zeile = (y - erste.top()) / erste.height();
    return zeile < anzahl ? zeile : -1;
}

QRect thaltepunktrand::zeilenstreifen(int zeile) const {
    const QRect r = liste_->visualRect(liste_->model()->index(zeile, 0));
    return {0, r.top(), width(), r.height()};
}

// Row -1 stands for no row, and an empty range such as 0 to -1 may come too; both are dropped. The
// united rectangle also covers the rows between the two.
void thaltepunktrand::zeilen_neu_malen(int erste, int letzte) {
    if (erste < 0 || letzte < erste)
        return;
    update(zeilenstreifen(erste).united(zeilenstreifen(letzte)));
}

void thaltepunktrand::paintEvent(QPaintEvent* ereignis) {
    // Starts at the first row of the area to be drawn and stops below its last, so the cost
    // follows the visible rows and not the length of the program.
    const int oben = zeile_bei(std::max(ereignis->rect().top(), 0));
    if (oben < 0)
        return;
    const int anzahl = liste_->model()->rowCount();
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QColor rot(220, 30, 30);
    QColor blass = rot;
    blass.setAlpha(90);
    for (int zeile = oben; zeile < anzahl; ++zeile) {
        const QRect streifen = zeilenstreifen(zeile);
        if (streifen.top() > ereignis->rect().bottom())
            break;
        const bool gesetzt = markiert(liste_, zeile);
        // A row without a breakpoint is drawn only under the mouse, as a pale ring where a click
        // would set one.
        if (!gesetzt && zeile != unter_maus_)
            continue;
        // The smaller side decides: a strip 20 wide and a row 16 high give 12. center() is a whole
        // pixel, here 9, and the 0.5 moves to its middle, so the dot runs from 3.5 to 15.5 across.
        const qreal durchmesser = std::min<qreal>(width() - 1, streifen.height() - 4);
        const QRectF punkt(streifen.center().x() + 0.5 - durchmesser / 2,
                           streifen.center().y() + 0.5 - durchmesser / 2, durchmesser, durchmesser);
        maler.setPen(gesetzt ? QPen(QColor(128, 0, 0), 1) : QPen(blass, 1));
        maler.setBrush(gesetzt ? rot : Qt::transparent);
        maler.drawEllipse(punkt);
    }
}

// Both rows are drawn anew, the old one to lose its ring and the new one to get it. Moves within
// one row end at the first test and draw nothing.
void thaltepunktrand::unter_maus(int zeile) {
    if (zeile == unter_maus_)
        return;
    const int vorher = unter_maus_;
    unter_maus_ = zeile;
    zeilen_neu_malen(vorher, vorher);
    zeilen_neu_malen(zeile, zeile);
}

void thaltepunktrand::mouseMoveEvent(QMouseEvent* ereignis) {
    unter_maus(zeile_bei(ereignis->position().toPoint().y()));
}

// No move event follows once the mouse has left, so the ring has to be taken away here.
void thaltepunktrand::leaveEvent(QEvent*) {
    unter_maus(-1);
}

void thaltepunktrand::mousePressEvent(QMouseEvent* ereignis) {
    if (ereignis->button() != Qt::LeftButton)
        return;
    const int zeile = zeile_bei(ereignis->position().toPoint().y());
    if (zeile >= 0)
        umschalten_(zeile);
}

// Its first click has set the breakpoint already.
void thaltepunktrand::mouseDoubleClickEvent(QMouseEvent* ereignis) {
    // The base class would pass the double click on to mousePressEvent, which would toggle the
    // breakpoint back.
    ereignis->accept();
}

// The list's own menu, for the row beside the mouse.
void thaltepunktrand::contextMenuEvent(QContextMenuEvent* ereignis) {
    // The point goes from the strip to the parent and from there to the viewport. Its x comes out
    // negative, as the strip lies left of the list; the receiver therefore looks up the row by y
    // alone.
    emit liste_->customContextMenuRequested(
        liste_->viewport()->mapFrom(parentWidget(), mapToParent(ereignis->pos())));
}

// liste_programm and the model of ListBox1 must exist before this is called, since the marks and
// the strip are tied to them. The strip needs no pointer here, as the window that holds the list
// owns it.
void TForm1::haltepunkte_anlegen() {
    liste_programm->modell()->markierungen_setzen(&haltepunkte_, QStringLiteral("Haltepunkt"));
    new thaltepunktrand(ListBox1, [this](int zeile) { haltepunkt_umschalten(zeile); });
    // In the free space below the pause field, beside "Run!", shown only
    // while it has something to say.
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(504, 184, 206, 48);
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->setTextFormat(Qt::PlainText);
    QFont fett = Label7->font();
    fett.setBold(true);
    Label7->setFont(fett);
    Label7->hide();
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& ort) {
        // The row is sought at the viewport's left edge, because x may lie outside it when the
        // strip was clicked; the menu itself still opens at the point clicked.
        listenmenue(ListBox1->indexAt(QPoint(ListBox1->viewport()->rect().left(), ort.y())), ort,
                    false);
    });
    new tmenuetaste(ListBox1, [this] {
        // Without a current row the index and its rectangle are invalid: the menu opens in the
        // viewport's corner, with the breakpoint entry disabled.
        const QModelIndex zeile = ListBox1->currentIndex();
        const QRect r = ListBox1->visualRect(zeile);
        listenmenue(zeile, r.isValid() ? r.center() : QPoint(0, 0), true);
    });
}

// Opened by the menu key, its first entry is chosen at once, which the
// screen reader then says (a menu with none chosen it does not say at
// all); opened by the mouse, none is.
void TForm1::listenmenue(const QModelIndex& unter, const QPoint& ort, bool per_taste) {
    QMenu menue(this);
    QAction* zurueck = menue.addAction(QStringLiteral("Schritt zurück"));
    zurueck->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    zurueck->setEnabled(kalko->gemerkte_schritte() > 0);
    menue.addSeparator();
    QAction* setzen = menue.addAction(QStringLiteral("Haltepunkt setzen/entfernen"));
    setzen->setShortcut(QKeySequence(Qt::Key_F5));
    setzen->setEnabled(unter.isValid());
    QAction* alle = menue.addAction(QStringLiteral("Alle Haltepunkte entfernen"));
    alle->setEnabled(std::find(haltepunkte_.begin(), haltepunkte_.end(), 1) != haltepunkte_.end());
    menue.addSeparator();
    QAction* protokoll = menue.addAction(QStringLiteral("Protokoll anzeigen"));
    protokoll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction* test = menue.addAction(QStringLiteral("Schreibtischtest"));
    test->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The tick belongs to this one menu and is read afresh from the log window each time; choosing
    // the entry changes the real state only through schreibtischtest_umschalten.
    test->setCheckable(true);
    test->setChecked(protokoll_->schreibtischtest());
    // Once it shows: chosen before, it tells no screen reader.
    if (per_taste) {
        // Set up before exec, which blocks, and run by the event loop inside it. With the menu as
        // context the call is dropped if the menu goes first, so the captured reference stays
        // valid. Disabled entries are passed over: with no step to undo, the choice falls on a
        // later one.
        QTimer::singleShot(0, &menue, [&menue] {
            for (QAction* a : menue.actions()) {
                if (a->isEnabled() && !a->isSeparator()) {
                    menue.setActiveAction(a);
                    break;
                }
            }
        });
    }
    // Null when nothing was chosen, which matches no entry. The list may have changed while the
    // menu was open; haltepunkt_umschalten checks the row again.
    QAction* gewaehlt = menue.exec(ListBox1->viewport()->mapToGlobal(ort));
    if (gewaehlt == zurueck)
        schritt_zurueck_ansagen();
    else if (gewaehlt == setzen)
        haltepunkt_umschalten(unter.row());
    else if (gewaehlt == alle)
        alle_haltepunkte_entfernen();
    else if (gewaehlt == protokoll)
        protokoll_zeigen();
    else if (gewaehlt == test)
        schreibtischtest_umschalten();
}

void TForm1::haltepunkt_umschalten(int zeile) {
    if (zeile < 0 || zeile >= liste_programm->anzahl())
        return;
    const auto i = static_cast<std::size_t>(zeile);
    // The vector may be shorter than the program; lines past its end have no breakpoint. New
    // entries start as 0, so the toggle below sets the mark.
    if (haltepunkte_.size() <= i)
        haltepunkte_.resize(i + 1);
    haltepunkte_[i] = haltepunkte_[i] ? 0 : 1;
    // The vector was changed without the model's doing, so the model has to be told which row to
    // report.
    liste_programm->modell()->markierung_geaendert(zeile, zeile);
    ansagen(this, (haltepunkte_[i] ? QStringLiteral("Haltepunkt gesetzt in Zeile ")
                                   : QStringLiteral("Haltepunkt entfernt in Zeile ")) +
                      zeilennummer(zeile));
}

void TForm1::haltepunkte_entfernen() {
    // The old length names the rows whose marks vanish, so it is read before the vector is
    // emptied.
    const int n = static_cast<int>(haltepunkte_.size());
    haltepunkte_.clear();
    liste_programm->modell()->markierung_geaendert(0, n - 1);
}

void TForm1::alle_haltepunkte_entfernen() {
    const auto n = std::count(haltepunkte_.begin(), haltepunkte_.end(), 1);
    haltepunkte_entfernen();
    ansagen(this, n == 1 ? QStringLiteral("1 Haltepunkt entfernt")
                         : QStringLiteral("%1 Haltepunkte entfernt").arg(n));
}

// Breakpoints belong to addresses: those past the new end go.
void TForm1::haltepunkte_kuerzen() {
    // Only ever shortens; a program that grew gets its entries when a breakpoint is set there.
    const auto n = static_cast<std::size_t>(liste_programm->anzahl());
    if (haltepunkte_.size() > n)
        haltepunkte_.resize(n);
}

// Run! stopped before a breakpoint: as "Lauf anhalten", and the list shows
// the line that is next. A pupil who did not expect the stop reads why.
void TForm1::am_haltepunkt() {
    lauf_anhalten();
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
    anzeige.aktualisieren();
    ListBox1->scrollTo(liste_programm->modell()->index(kalko->zaehler));
    // Built once for the label and the screen reader. zaehler still names the line that has not
    // run, as tlaufschritte::weiter stops before taking the step.
    const QString meldung = haltepunkt_meldung(kalko->zaehler);
    Label7->setText(meldung);
    Label7->show();
    ansagen(this, meldung);
}

void TForm1::haltemeldung_loeschen() {
    Label7->hide();
    Label7->clear();
}

// During a run it halts the run first, as Esc does; with nothing to undo
// nothing happens.
void TForm1::Schritt_zurueck() {
    // Done before anything can return early, so the message goes even when there is no step to
    // undo.
    haltemeldung_loeschen();
    if (im_lauf())
        lauf_anhalten();
    if (!kalko->schritt_zurueck())
        return;
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
    anzeige.aktualisieren();
}
