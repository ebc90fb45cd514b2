/*
 * Tests the pupil's program against the tests of an exercise and shows a mark, the steps and the
 * reason for each in a table. Loading, from a path or from bytes, ends in aufgabe_setzen, which
 * swaps the exercise and rebuilds the rows; testen then takes a copy of the program and starts a
 * timer. Each tick runs stueck, which carries one test run forward for a few milliseconds, so the
 * window stays usable on the GUI thread. Test i, row i and gruende_[i] belong together throughout.
 * After the last test, a reason shared by the visible tests moves below the table, and later
 * changes of the program mark the results as outdated.
 */
#include "aufgabenfenster.h"

#include "ansage.h"
#include "aufgabe_waehlen.h"
#include "fensterplatz.h"
#include "qt_dialoge.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Steps between looks at the clock, and the time a piece may take before
// the window handles its events again.
constexpr qint64 schritte_je_blick = 20'000;
// The clock is read only between two blocks of steps, so a piece can overrun this by one block.
constexpr qint64 millisekunden_je_stueck = 15;

// Words and signs, not colour alone, tell passed from failed.
const QString marke_bestanden = QStringLiteral("✔ bestanden");
const QString marke_durchgefallen = QStringLiteral("✘ nicht bestanden");
const QString marke_offen = QStringLiteral("… läuft");
const QString marke_ungetestet = QStringLiteral("– nicht getestet");

QString veraltet_text() {
    return QStringLiteral("Veraltet: das Programm hat sich seit dem Test geändert. %1 testet es "
                          "neu.")
        .arg(aufgabe_testen_befehl());
}
// A hidden test's inputs and expectations are the teacher's: its reason
// would tell them.
const QString verdeckt_grund = QStringLiteral("(verdeckter Test: Grund nicht gezeigt)");
// Also serves as a flag: grund_zeigen compares a row's cell with this text to tell that the reason
// stands below the table.
const QString wie_alle = QStringLiteral("(derselbe Grund wie bei allen, siehe unten)");

// The order must match the header labels set in the constructor. The first column also carries the
// spoken text of the whole row.
enum tspalte { spalte_ergebnis, spalte_test, spalte_schritte, spalte_grund };

} // namespace

// hauptfenster must not be null: it is the parent, its position is read here and its events are
// filtered. programm is called anew at each test, so it has to return the lines as they stand
// then.
taufgabenfenster::taufgabenfenster(QWidget* hauptfenster, std::function<QStringList()> programm)
    : QWidget(hauptfenster, Qt::Window), hauptfenster_(hauptfenster),
      programm_(std::move(programm)) {
    setWindowTitle(QStringLiteral("Aufgabe testen"));
    setObjectName(QStringLiteral("Aufgabenfenster"));
    titel = new QLabel(this);
    QFont gross = titel->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.3);
    titel->setFont(gross);
    // Titles and descriptions come from an exercise file; as plain text, markup in them is shown
    // as typed instead of being rendered.
    titel->setTextFormat(Qt::PlainText);
    titel->setWordWrap(true);
    beschreibung = new QLabel(this);
    beschreibung->setTextFormat(Qt::PlainText);
    beschreibung->setWordWrap(true);
    beschreibung->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    stand = new QLabel(this);
    stand->setTextFormat(Qt::PlainText);
    // Unwrapped, its longest text would be the window's least width.
    stand->setWordWrap(true);
    tabelle = new QTreeWidget(this);
    tabelle->setColumnCount(4);
    tabelle->setHeaderLabels({QStringLiteral("Ergebnis"), QStringLiteral("Test"),
                              QStringLiteral("Schritte"), QStringLiteral("Grund")});
    tabelle->setRootIsDecorated(false);
    tabelle->setUniformRowHeights(true);
    tabelle->setWordWrap(true);
    tabelle->header()->setStretchLastSection(true);
    // Gives the current row's reason room to wrap and lets it be selected, which a table cell does
    // not. Hidden as long as there is nothing to say.
    grund = new QLabel(this);
    grund->setTextFormat(Qt::PlainText);
    grund->setWordWrap(true);
    grund->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grund->hide();
    erneut = new QPushButton(QStringLiteral("&Erneut testen"), this);
    andere = new QPushButton(QStringLiteral("&Andere Aufgabe …"), this);
    schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    erneut->setToolTip(QStringLiteral("Testet das Programm, das jetzt in der Programmliste "
                                      "steht (%1 im Hauptfenster).")
                           .arg(aufgabe_testen_befehl()));
#if QT_CONFIG(accessibility)
    titel->setAccessibleName(QStringLiteral("Aufgabe"));
    beschreibung->setAccessibleName(QStringLiteral("Aufgabentext"));
    stand->setAccessibleName(QStringLiteral("Stand"));
    tabelle->setAccessibleName(QStringLiteral("Testergebnisse"));
    grund->setAccessibleName(QStringLiteral("Grund"));
#endif

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(erneut);
    knoepfe->addWidget(andere);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(titel);
    spalte->addWidget(beschreibung);
    spalte->addWidget(tabelle, 1);
    spalte->addWidget(grund);
    spalte->addWidget(stand);
    spalte->addLayout(knoepfe);
    setTabOrder(erneut, andere);
    setTabOrder(andere, schliessen);
    setTabOrder(schliessen, tabelle);
    resize(560, 420);

    connect(erneut, &QPushButton::clicked, this, &taufgabenfenster::testen);
    connect(tabelle, &QTreeWidget::currentItemChanged, this, &taufgabenfenster::grund_zeigen);
    connect(andere, &QPushButton::clicked, this, [this] { aufgabe_waehlen([this] { testen(); }); });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // The window's own keys: Ctrl+T as in the main window, Esc closes.
    auto* nochmal = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(nochmal, &QShortcut::activated, this, &taufgabenfenster::testen);
    // Ctrl+C: the results as text, for a message to the teacher.
    auto* kopieren = new QShortcut(QKeySequence::Copy, this);
    connect(kopieren, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(ergebnistext()); });
    // The table would copy only its current cell.
    tabelle->installEventFilter(this);
    auto* zu = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(zu, &QShortcut::activated, this, &QWidget::close);
    // With an interval of 0 the timer fires whenever the event loop has handled what was waiting,
    // so pieces of a test alternate with input and painting.
    takt_.setInterval(0);
    connect(&takt_, &QTimer::timeout, this, &taufgabenfenster::stueck);
    // Where the user put the main window, it stays.
    haupt_stand_ = hauptfenster_->pos();
    // Lets eventFilter notice when the user moves the main window away from the position just
    // stored.
    hauptfenster_->installEventFilter(this);
}

taufgabenfenster::~taufgabenfenster() = default;

// The reading is handed over as a function so that aufgabe_setzen catches its errors, for files
// and bytes alike.
bool taufgabenfenster::aufgabe_laden(const QString& pfad) {
    return aufgabe_setzen(pfad, [&pfad] { return aufgabe_lesen(pfad); });
}

bool taufgabenfenster::aufgabe_aus_bytes(const QString& name, const QByteArray& bytes) {
    return aufgabe_setzen(name, [&] { return aufgabe_zerlegen(bytes, name); });
}

// Reads into a local first: if lesen throws a tfehler, the message is shown and the former
// exercise, its results and even a test under way stay as they were. pfad may be a bare file name;
// it supplies the window title and later the folder for the dialog.
bool taufgabenfenster::aufgabe_setzen(const QString& pfad, const std::function<taufgabe()>& lesen) {
    taufgabe neu;
    try {
        neu = lesen();
    } catch (const tfehler& fehler) {
        fehlerbox(isVisible() ? this : hauptfenster_, fehler.text());
        return false;
    }
    // Must come before aufgabe_ is replaced, since the run under way and naechster_ refer to the
    // tests of the old exercise.
    anhalten();
    aufgabe_ = std::move(neu);
    pfad_ = pfad;
    getestet_.clear();
    // Until the next test there is nothing to be outdated, so veraltet_pruefen keeps quiet.
    getestet_gilt_ = false;
    veraltet_ = false;
    aufgabe_gesagt_ = false;
    setWindowTitle(QStringLiteral("Aufgabe testen – %1").arg(QFileInfo(pfad).fileName()));
    titel->setText(aufgabe_.titel);
    beschreibung->setText(aufgabe_.beschreibung.join(u'\n'));
    beschreibung->setVisible(!aufgabe_.beschreibung.isEmpty());
    tabelle->clear();
    // Sized before the loop, because zeile_setzen writes to gruende_[i] by index.
    gruende_ = QStringList(static_cast<qsizetype>(aufgabe_.tests.size()));
    gemeinsamer_grund_.clear();
    for (std::size_t i = 0; i < aufgabe_.tests.size(); ++i) {
        auto* zeile = new QTreeWidgetItem(tabelle);
        const taufgabentest& test = aufgabe_.tests[i];
        // A hidden second test named "Null" reads "2. Null (verdeckt)". Name and suffix go into
        // one arg call, so a percent sign with a digit in the name is not taken for a placeholder.
        zeile->setText(
            spalte_test,
            QStringLiteral("%1. %2%3")
                .arg(i + 1)
                .arg(test.name, test.verdeckt ? QStringLiteral(" (verdeckt)") : QString()));
        zeile->setTextAlignment(spalte_schritte, Qt::AlignRight | Qt::AlignVCenter);
        zeile_setzen(static_cast<int>(i), marke_ungetestet, nullptr);
    }
    // Wide enough for the longest mark, which comes only later.
    int breite = 0;
    for (const QString& marke :
         {marke_bestanden, marke_durchgefallen, marke_offen, marke_ungetestet})
        breite = std::max(breite, tabelle->fontMetrics().horizontalAdvance(marke));
    tabelle->header()->resizeSection(spalte_ergebnis,
                                     breite + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) +
                                         tabelle->indentation());
    tabelle->resizeColumnToContents(spalte_test);
    // Step counts arrive only during a test, so the width is taken from a seven-digit number or
    // from the header, whichever is wider.
    tabelle->header()->resizeSection(
        spalte_schritte,
        std::max(tabelle->header()->sectionSizeHint(spalte_schritte),
                 tabelle->fontMetrics().horizontalAdvance(QStringLiteral("1000000")) +
                     2 * style()->pixelMetric(QStyle::PM_HeaderMargin)));
    // Tab into the table reads its first row, and Down goes on to the second.
    tabelle->setCurrentItem(tabelle->topLevelItem(0));
    stand_setzen(QStringLiteral("Noch nicht getestet: „Erneut testen“ oder %1 im "
                                "Hauptfenster testet das Programm der Programmliste.")
                     .arg(aufgabe_testen_befehl()));
    // Emitted last, when aufgabe() and the table are complete: the main window reads the exercise
    // in its slot. It also precedes any test that aufgabe_waehlen starts through danach.
    emit geladen();
    return true;
}

// danach runs only after an exercise was chosen and read without error. The choice can arrive
// later from the event loop, hence the guarded pointer instead of a bare this.
void taufgabenfenster::aufgabe_waehlen(std::function<void()> danach) {
    const QString ordner = pfad_.isEmpty() ? QString() : QFileInfo(pfad_).absolutePath();
    QPointer<taufgabenfenster> selbst(this);
    aufgabe_datei_waehlen(isVisible() ? this : hauptfenster_, ordner,
                          [selbst, danach = std::move(danach)](const tgewaehlte_aufgabe& a) {
                              // If the window is gone, danach is not called either, so whatever it
                              // refers to in the window is not touched.
                              if (!selbst)
                                  return;
                              const bool gelesen =
                                  a.inhalt ? selbst->aufgabe_aus_bytes(a.name, *a.inhalt)
                                           : selbst->aufgabe_laden(a.name);
                              if (gelesen && danach)
                                  danach();
                          });
}

// Places the windows only when this one is hidden; one already open is just brought to the front
// and stays where the user has it.
void taufgabenfenster::anzeigen() {
    if (!isVisible()) {
        neben_hauptfenster();
        // Not show(): the page would fill itself with the window. The page
        // places a window only once it is shown.
        showNormal();
        neben_hauptfenster();
    }
    raise();
    activateWindow();
}

// neben_stellen returns where the main window's frame corner should go, and the difference is
// applied to pos(). With the corner at (100, 80) and a target of (20, 80), the window moves by
// (-80, 0). The last argument turns false once the user has moved the main window.
void taufgabenfenster::neben_hauptfenster() {
    const QPoint bisher = hauptfenster_->frameGeometry().topLeft();
    const QPoint ziel = neben_stellen(*this, *hauptfenster_, frei_ ? frei_() : QRect(),
                                      QSize(320, 240), gewuenscht_, !haupt_verschoben_);
    if (ziel != bisher) {
        // A move of the frame; the main window's own widgets stay.
        eigener_zug_ = true;
        hauptfenster_->move(hauptfenster_->pos() + (ziel - bisher));
        eigener_zug_ = false;
    }
    // A move event may arrive after eigener_zug_ is down again; eventFilter then recognises this
    // window's own move by the position being the stored one.
    haupt_stand_ = hauptfenster_->pos();
}

// Calling it during a test drops that run and begins again with the first test. Without an
// exercise it does nothing.
void taufgabenfenster::testen() {
    if (!hat_aufgabe())
        return;
    anzeigen();
    anhalten();
    // The whole run uses this copy, so edits made meanwhile do not mix into it, and
    // veraltet_pruefen compares against it. Fetching the program can take over the open editor and
    // thereby mark the old results as outdated, so veraltet_ has to be cleared after this call,
    // not before.
    getestet_ = programm_();
    getestet_gilt_ = true;
    veraltet_ = false;
    naechster_ = 0;
    bestanden_ = 0;
    gemeinsamer_grund_.clear();
    for (int i = 0; i < tabelle->topLevelItemCount(); ++i)
        zeile_setzen(i, marke_offen, nullptr);
    // Started before the first piece: a short run finishes inside the direct call below, which
    // stops the timer. Started afterwards, it would fire once more and announce the result a
    // second time.
    takt_.start();
    stueck();
}

// Works until the time is up or all tests are done. lauf_ keeps an unfinished test between calls:
// one of 50'000 steps needs three calls of weiter, which may fall into different pieces.
void taufgabenfenster::stueck() {
    QElapsedTimer uhr;
    uhr.start();
    while (naechster_ < aufgabe_.tests.size()) {
        const taufgabentest& test = aufgabe_.tests[naechster_];
        if (!lauf_) {
            stand_setzen(QStringLiteral("Test %1 von %2 läuft …")
                             .arg(naechster_ + 1)
                             .arg(aufgabe_.tests.size()));
            lauf_ = std::make_unique<ttestlauf>(getestet_, test);
        }
        std::optional<ttestergebnis> ergebnis;
        try {
            ergebnis = lauf_->weiter(schritte_je_blick);
        } catch (const std::bad_alloc&) {
            // Running out of memory ends this test, not the whole series: the result is made here,
            // and lauf_.reset() below releases the run before the next test starts.
            ergebnis = ttestergebnis{};
            ergebnis->grund = QStringLiteral("Nicht genügend Arbeitsspeicher");
        }
        if (ergebnis) {
            zeile_setzen(static_cast<int>(naechster_),
                         ergebnis->bestanden ? marke_bestanden : marke_durchgefallen, &*ergebnis);
            bestanden_ += ergebnis->bestanden ? 1 : 0;
            lauf_.reset();
            ++naechster_;
        }
        // If the time is up right after the last test, the summary waits for the next tick, which
        // skips the loop and goes straight to it.
        if (uhr.elapsed() >= millisekunden_je_stueck)
            return;
    }
    takt_.stop();
    gemeinsamen_grund_suchen();
    const auto gesamt = static_cast<int>(aufgabe_.tests.size());
    stand_setzen(bestanden_ == gesamt
                     ? QStringLiteral("Alle %1 Tests bestanden.").arg(gesamt)
                     : QStringLiteral("%1 von %2 Tests bestanden.").arg(bestanden_).arg(gesamt));
    QString satz = stand_text_;
    // The first result after loading is announced together with the exercise's title and text;
    // later ones give the summary alone.
    if (!aufgabe_gesagt_) {
        aufgabe_gesagt_ = true;
        QStringList teile{QStringLiteral("Aufgabe %1.").arg(aufgabe_.titel)};
        teile << aufgabe_.beschreibung << stand_text_;
        satz = teile.join(u' ');
    }
    ansagen(this, satz);
}

// The summary stays; the mark goes below it.
void taufgabenfenster::stand_setzen(const QString& text) {
    // Kept without the mark, so that veraltet_pruefen can set the same text again with the mark
    // below it.
    stand_text_ = text;
    stand->setText(veraltet_ ? text + u'\n' + veraltet_text() : text);
}

// Called on every change of the list and of the open editor. Once marked, results stay marked even
// if the program is changed back, until the next test or exercise; this also keeps the
// announcement from repeating with each keystroke.
void taufgabenfenster::veraltet_pruefen(const QStringList& programm) {
    if (veraltet_ || !getestet_gilt_ || programm == getestet_)
        return;
    // Set first, because stand_setzen reads it to decide whether to add the mark.
    veraltet_ = true;
    stand_setzen(stand_text_);
    ansagen(this, veraltet_text());
}

// A null ergebnis means there is no result yet and empties steps and reason. The row must already
// exist, and gruende_ must have its size.
void taufgabenfenster::zeile_setzen(int i, const QString& marke, const ttestergebnis* ergebnis) {
    const bool verdeckt = aufgabe_.tests[static_cast<std::size_t>(i)].verdeckt;
    QString g = ergebnis ? ergebnis->grund : QString();
    if (verdeckt && !g.isEmpty())
        g = verdeckt_grund;
    // A hidden test's steps would tell the size of its inputs.
    const QString schritte =
        ergebnis && !verdeckt ? QString::number(ergebnis->schritte) : QString();
    // Stores the already masked text, so the label below the table and the copied results cannot
    // show a hidden test's real reason.
    gruende_[i] = g;
    QTreeWidgetItem* zeile = tabelle->topLevelItem(i);
    // Mark and steps go into their cells before zeile_beschreiben, which reads them back from
    // there.
    zeile->setText(spalte_ergebnis, marke);
    zeile->setText(spalte_schritte, schritte);
    zeile_beschreiben(i, g);
    if (zeile == tabelle->currentItem())
        grund_zeigen();
}

// The cells of row i and what a screen reader hears of it at once, and
// once: it reads every cell of a row, so the others say nothing (a blank,
// since Qt reads a cell with no accessible text by its displayed one).
void taufgabenfenster::zeile_beschreiben(int i, const QString& g) {
    QTreeWidgetItem* zeile = tabelle->topLevelItem(i);
    const QString marke = zeile->text(spalte_ergebnis);
    const QString schritte = zeile->text(spalte_schritte);
    zeile->setText(spalte_grund, g);
    zeile->setToolTip(spalte_grund, g);
    // Gives for example "2. Null: ✘ nicht bestanden, 120 Schritte" followed by a full stop and the
    // reason; steps and reason drop out when empty.
    const QString ganz =
        zeile->text(spalte_test) + QStringLiteral(": ") + marke +
        (schritte.isEmpty() ? QString() : QStringLiteral(", %1 Schritte").arg(schritte)) +
        (g.isEmpty() ? QString() : QStringLiteral(". ") + g);
    for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte)
        zeile->setData(spalte, Qt::AccessibleTextRole, spalte == 0 ? ganz : QStringLiteral(" "));
}

// Every test shown with its reason failed for the same one: said once,
// below the table, and the rows point there.
void taufgabenfenster::gemeinsamen_grund_suchen() {
    QString gemeinsam;
    int gleich = 0;
    for (std::size_t i = 0; i < aufgabe_.tests.size(); ++i) {
        if (aufgabe_.tests[i].verdeckt)
            continue;
        const QString& g = gruende_[static_cast<qsizetype>(i)];
        // One visible test without a reason, or with a different one, means nothing is shared. For
        // the first visible test there is nothing to compare with yet, hence the check of gleich.
        if (g.isEmpty() || (gleich > 0 && g != gemeinsam))
            return;
        gemeinsam = g;
        ++gleich;
    }
    // With a single visible test the reason stays in its row, as pointing elsewhere would save
    // nothing.
    if (gleich < 2)
        return;
    // Only the cells change from here on; gruende_ keeps the real reasons.
    gemeinsamer_grund_ = gemeinsam;
    for (std::size_t i = 0; i < aufgabe_.tests.size(); ++i) {
        if (!aufgabe_.tests[i].verdeckt)
            zeile_beschreiben(static_cast<int>(i), wie_alle);
    }
    // zeile_beschreiben does not refresh the label below the table, unlike zeile_setzen, so it is
    // done here.
    grund_zeigen();
}

// The current row's own reason comes first, then the shared one, otherwise the label is hidden.
// Without a current row the index is -1, and value() returns an empty string for an index out of
// range.
void taufgabenfenster::grund_zeigen() {
    const int i = tabelle->indexOfTopLevelItem(tabelle->currentItem());
    QString text;
    if (i >= 0 && !gruende_.value(i).isEmpty() &&
        tabelle->currentItem()->text(spalte_grund) != wie_alle)
        text = QStringLiteral("Grund zu Test %1: %2").arg(i + 1).arg(gruende_[i]);
    else if (!gemeinsamer_grund_.isEmpty())
        text = QStringLiteral("Grund aller Tests: %1").arg(gemeinsamer_grund_);
    grund->setText(text);
    grund->setVisible(!text.isEmpty());
}

bool taufgabenfenster::eventFilter(QObject* ziel, QEvent* ereignis) {
    // Counts as the user's move only if the window system reported it, it is not this window's
    // own, and the position really differs. From then on neben_hauptfenster passes this on to
    // neben_stellen.
    if (ziel == hauptfenster_ && ereignis->type() == QEvent::Move && ereignis->spontaneous() &&
        !eigener_zug_ && hauptfenster_->isVisible() && hauptfenster_->pos() != haupt_stand_)
        haupt_verschoben_ = true;
    // Entering the table, a screen reader names the table but not its
    // current row, and Down then goes on to the next: the row is said.
    if (ziel == tabelle && ereignis->type() == QEvent::FocusIn) {
        // Deferred to the event loop, so the focus change is finished first; the current row is
        // looked up only then.
        QTimer::singleShot(0, this, [this] {
            if (const QTreeWidgetItem* zeile = tabelle->currentItem())
                ansagen(this, zeile->data(0, Qt::AccessibleTextRole).toString());
        });
    }
    // Accepting the ShortcutOverride keeps the window's copy shortcut from taking the key, which
    // then arrives as a KeyPress. Copying happens only there, so once per key press.
    if (ziel == tabelle &&
        (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy)) {
        if (ereignis->type() == QEvent::KeyPress)
            QGuiApplication::clipboard()->setText(ergebnistext());
        ereignis->accept();
        return true;
    }
    return QWidget::eventFilter(ziel, ereignis);
}

// Takes the spoken text of each row, which already joins test, mark, steps and reason and has
// hidden tests masked. The last line is the status as displayed, including an outdated mark.
QString taufgabenfenster::ergebnistext() const {
    QStringList zeilen = {titel->text()};
    for (int i = 0; i < tabelle->topLevelItemCount(); ++i)
        zeilen.append(tabelle->topLevelItem(i)->data(0, Qt::AccessibleTextRole).toString());
    if (!gemeinsamer_grund_.isEmpty())
        zeilen.append(QStringLiteral("Grund aller Tests: %1").arg(gemeinsamer_grund_));
    zeilen.append(stand->text());
    return zeilen.join(u'\n') + u'\n';
}

// Leaves rows and counters alone; callers set them anew or, like closeEvent, tidy up the
// unfinished rows.
void taufgabenfenster::anhalten() {
    takt_.stop();
    lauf_.reset();
}

void taufgabenfenster::closeEvent(QCloseEvent* ereignis) {
    // Asked before anhalten ends the run, since it decides whether rows need resetting.
    const bool lief = laeuft();
    anhalten();
    if (lief) {
        // Finished tests keep their results. Closed during the third of five tests, naechster_ is
        // 2, so rows 2 to 4 go back to untested.
        for (int i = static_cast<int>(naechster_); i < tabelle->topLevelItemCount(); ++i)
            zeile_setzen(i, marke_ungetestet, nullptr);
        stand_setzen(QStringLiteral("Abgebrochen."));
    }
    ereignis->accept();
}
