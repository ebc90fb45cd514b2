/*
 * Shows the machine's steps as a table and, with the desk test on, takes the pupil's prediction
 * for the next step. The window reaches the machine, the program and the step commands through
 * anbindung_, while modell_ holds rows and predictions. Around a step, vor_schritt first hands the
 * typed prediction to the model, and nachziehen afterwards fetches the new rows and reads them
 * out. notizen_setzen derives both labels from the model and verweigert_, so a change to these
 * shows only once it has run.
 */
#include "protokollfenster.h"

#include "ansage.h"
#include "fensterplatz.h"
#include "protokollplatz.h"
#include "protokolltext.h"
#include "qt_dialoge.h"
#include "werkzeug.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLineEdit* vorhersagefeld(QWidget* eltern, QHBoxLayout* zeile, const QString& name) {
    auto* beschriftung = new QLabel(name + u':', eltern);
    auto* feld = new QLineEdit(eltern);
    beschriftung->setBuddy(feld);
#if QT_CONFIG(accessibility)
    // The visible label names only the value; the spoken name adds that a prediction belongs here,
    // so that it is not taken for the machine's own value.
    feld->setAccessibleName(QStringLiteral("Vorhersage ") + name);
#endif
    zeile->addWidget(beschriftung);
    zeile->addWidget(feld, 1);
    return feld;
}

} // namespace

// Lays out the window and wires its buttons and shortcuts; the first rows are read in showEvent.
// The table only points to modell_, which is a member, and the widgets belong to the window as
// their parent.
tprotokollfenster::tprotokollfenster(QWidget* hauptfenster, tprotokollanbindung anbindung)
    : QWidget(hauptfenster, Qt::Window), hauptfenster_(hauptfenster),
      anbindung_(std::move(anbindung)) {
    setWindowTitle(QStringLiteral("Protokoll"));
    setObjectName(QStringLiteral("Protokollfenster"));
    weggelassen = new QLabel(this);
    weggelassen->setTextFormat(Qt::PlainText);
    weggelassen->setWordWrap(true);
    weggelassen->hide();
    tabelle = new QTableView(this);
    tabelle->setModel(&modell_);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setWordWrap(false);
    tabelle->verticalHeader()->hide();
    // One line of text a row, so that many steps stand in view.
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With fixed sections this is the height of each row: the font's height and 6 pixels of air.
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Otherwise Tab would walk from cell to cell, and the keyboard would not get from the table to
    // the fields and buttons in the order set below.
    tabelle->setTabKeyNavigation(false);
    tabelle->installEventFilter(this);

    vorhersage = new QWidget(this);
    auto* felder = new QHBoxLayout(vorhersage);
    felder->setContentsMargins(0, 0, 0, 0);
    felder->addWidget(new QLabel(QStringLiteral("Nächster Schritt –"), vorhersage));
    vorhersage_akku = vorhersagefeld(vorhersage, felder, QStringLiteral("Akkumulator"));
    vorhersage_zaehler = vorhersagefeld(vorhersage, felder, QStringLiteral("Befehlszähler"));
    vorhersage_zellen = vorhersagefeld(vorhersage, felder, QStringLiteral("Datenspeicher"));
    vorhersage_zellen->setPlaceholderText(QStringLiteral("Nr 12: 12"));
    vorhersage->hide();
    bilanz = new QLabel(this);
    bilanz->setTextFormat(Qt::PlainText);
    bilanz->hide();

    test_schalter = new QCheckBox(QStringLiteral("Schreib&tischtest"), this);
    test_schalter->setToolTip(QStringLiteral(
        "Vor jedem Schritt den Akkumulator (und, wer mag, Befehlszähler und Speicherstelle) "
        "vorhersagen; F8 macht den Schritt und bewertet die Vorhersage (Strg+D)."));
    kopieren = new QPushButton(QStringLiteral("&Kopieren"), this);
    kopieren->setToolTip(QStringLiteral("Kopiert die markierten Zeilen, sonst alle, als Tabelle "
                                        "(Strg+C)."));
    speichern_knopf = new QPushButton(QStringLiteral("&Speichern …"), this);
    speichern_knopf->setToolTip(
        QStringLiteral("Speichert das Protokoll als Tabelle (CSV) oder als Arbeitsblatt "
                       "(HTML) (Strg+S)."));
    schliessen = new QPushButton(QStringLiteral("Schl&ießen"), this);
#if QT_CONFIG(accessibility)
    tabelle->setAccessibleName(QStringLiteral("Protokoll"));
    bilanz->setAccessibleName(QStringLiteral("Bilanz"));
    weggelassen->setAccessibleName(QStringLiteral("Hinweis"));
#endif

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(test_schalter);
    knoepfe->addStretch();
    knoepfe->addWidget(kopieren);
    knoepfe->addWidget(speichern_knopf);
    knoepfe->addWidget(schliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(weggelassen);
    spalte->addWidget(tabelle, 1);
    spalte->addWidget(vorhersage);
    spalte->addWidget(bilanz);
    spalte->addLayout(knoepfe);
    setTabOrder(tabelle, vorhersage_akku);
    setTabOrder(vorhersage_akku, vorhersage_zaehler);
    setTabOrder(vorhersage_zaehler, vorhersage_zellen);
    setTabOrder(vorhersage_zellen, test_schalter);
    setTabOrder(test_schalter, kopieren);
    setTabOrder(kopieren, speichern_knopf);
    setTabOrder(speichern_knopf, schliessen);
    resize(720, 360);

    // The box is the one switch of the test: a click, Ctrl+D and the main window's command all end
    // in this signal.
    connect(test_schalter, &QCheckBox::toggled, this,
            [this](bool an) { schreibtischtest_setzen(an); });
    connect(kopieren, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(kopie()); });
    connect(speichern_knopf, &QPushButton::clicked, this, &tprotokollfenster::speichern);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // A QShortcut on the window works whichever of its children has the focus, but not while the
    // main window is active.
    const auto taste = [this](QKeySequence k, std::function<void()> tun) {
        auto* kurz = new QShortcut(k, this);
        connect(kurz, &QShortcut::activated, this, std::move(tun));
    };
    taste(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { speichern(); });
    taste(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { test_schalter->toggle(); });
    taste(QKeySequence(Qt::Key_Escape), [this] { close(); });
    taste(QKeySequence(Qt::Key_F8), [this] {
        if (!anbindung_.schritt)
            return;
        // Returns only after the step is done, together with a box it may have opened. The window
        // may have been closed meanwhile, so it is asked for its visibility before it is raised.
        anbindung_.schritt();
        // A box of the step gave the main window the focus as it closed:
        // the pupil goes on in the log.
        if (isVisible() && !isActiveWindow()) {
            raise();
            activateWindow();
        }
    });
    taste(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] {
        if (anbindung_.zurueck)
            anbindung_.zurueck();
    });
    // Ctrl+C anywhere but in a field that has text selected.
    auto* kopie_taste = new QShortcut(QKeySequence::Copy, this);
    connect(kopie_taste, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(kopie()); });
}

void tprotokollfenster::anzeigen() {
    // A log that is already open keeps the place the pupil gave it and only comes to the front.
    // Without frei an empty rectangle is passed on as the free area.
    if (!isVisible()) {
        neben_stellen(*this, *hauptfenster_, anbindung_.frei ? anbindung_.frei() : QRect(),
                      QSize(360, 220), gewuenscht_);
        showNormal();
        neben_stellen(*this, *hauptfenster_, anbindung_.frei ? anbindung_.frei() : QRect(),
                      QSize(360, 220), gewuenscht_);
    }
    raise();
    activateWindow();
}

// Closed, the log may have missed steps undone and taken again: it reads
// every row afresh once it is shown.
void tprotokollfenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    modell_.neu_lesen(anbindung_.maschine());
    notizen_setzen();
    tabelle->scrollToBottom();
}

// Starts the log over from the number the next step will get. A machine without a step book starts
// it at 0.
void tprotokollfenster::neu_beginnen() {
    const tschrittbuch* buch = anbindung_.maschine().schrittbuch();
    modell_.neu_beginnen(buch ? buch->naechste_nummer() : 0);
    notizen_setzen();
}

void tprotokollfenster::nachziehen() {
    // Nothing is lost by this: showEvent reads all rows again when the window opens.
    if (!isVisible())
        return;
    const std::size_t vorher = modell_.anzahl();
    const std::size_t neu = modell_.nachziehen(anbindung_.maschine());
    // A step taken back brings no new row but changes the count: from 5 rows to 4, neu is 0. The
    // note of a refused run goes in that case as well.
    if (neu > 0 || modell_.anzahl() != vorher)
        verweigert_.clear();
    // After a step is taken back, its prediction returns to the fields so that the pupil can
    // correct it. It does so only if all three are empty; one typed character in any of them keeps
    // what is there.
    if (auto zurueck = modell_.zurueckgenommen(); zurueck && vorhersage_akku->text().isEmpty() &&
                                                  vorhersage_zaehler->text().isEmpty() &&
                                                  vorhersage_zellen->text().isEmpty()) {
        vorhersage_akku->setText(zurueck->akku);
        vorhersage_zaehler->setText(zurueck->zaehler);
        vorhersage_zellen->setText(zurueck->zellen);
    }
    notizen_setzen();
    // Rows that went away are neither scrolled to nor read out here.
    if (neu > 0) {
        tabelle->scrollToBottom();
        neue_zeilen_ansagen(neu);
    }
}

void tprotokollfenster::fehler_merken(const QString& text) {
    const tschrittbuch* buch = anbindung_.maschine().schrittbuch();
    // The error belongs to the step recorded last, one below the next number: if the next is 8, it
    // goes to step 7. An empty book has no step to carry it.
    if (buch && !buch->leer())
        modell_.fehler_merken(buch->naechste_nummer() - 1, text);
}

// Must run before the step is carried out, for only then is naechste_nummer() the number of the
// step predicted. Called afterwards, it would file the prediction under the step that follows. The
// fields are emptied at once, ready for the next prediction.
void tprotokollfenster::vor_schritt() {
    verweigert_.clear();
    if (!schreibtischtest())
        return;
    const tschrittbuch* buch = anbindung_.maschine().schrittbuch();
    if (!buch)
        return;
    modell_.vorhersage_vormerken(
        buch->naechste_nummer(),
        {vorhersage_akku->text(), vorhersage_zaehler->text(), vorhersage_zellen->text()});
    vorhersage_leeren();
}

bool tprotokollfenster::vorhersage_offen() const {
    // Switching the test off hides the fields without emptying them, so text left in them counts
    // only while the test is on.
    return schreibtischtest() && !tvorhersage{vorhersage_akku->text(), vorhersage_zaehler->text(),
                                              vorhersage_zellen->text()}
                                      .leer();
}

void tprotokollfenster::vorhersage_leeren() {
    for (QLineEdit* feld : {vorhersage_akku, vorhersage_zaehler, vorhersage_zellen})
        feld->clear();
}

void tprotokollfenster::schreibtischtest_setzen(bool an) {
    // setChecked emits toggled, which calls this method again with the box already in the wanted
    // state. That inner call does the work and the outer one returns, so the switch is carried out
    // and announced once, whether it came from the box or from code.
    if (test_schalter->isChecked() != an) {
        test_schalter->setChecked(an);
        return;
    }
    // Comes before the columns are moved, since the header finds no position for a column the
    // model does not have.
    modell_.schreibtischtest_setzen(an);
    // Each prediction beside the machine's value; the copy and the files
    // keep the predictions behind the log's own columns.
    if (an) {
        QHeaderView* kopf = tabelle->horizontalHeader();
        const std::pair<int, int> neben[] = {{tprotokollmodell::spalte_akku, 3},
                                             {tprotokollmodell::spalte_zaehler, 4},
                                             {tprotokollmodell::spalte_zellen, 5}};
        // Positions are asked anew in each pass, because each move shifts the columns behind it.
        // With machine column 3 at position 3, its prediction goes to 4; machine column 4 then
        // stands at 5 and its prediction goes to 6; machine column 5 stands at 7 and its
        // prediction goes to 8. Only the order on screen changes, not the model's column numbers.
        for (const auto& [gesagt, maschine] : neben)
            kopf->moveSection(kopf->visualIndex(gesagt), kopf->visualIndex(maschine) + 1);
    }
    tabelle->scrollToBottom();
    vorhersage->setVisible(an);
    notizen_setzen();
    if (an) {
        // Switching on from the main window opens a closed log first, so that the field can then
        // take the keyboard.
        anzeigen();
        vorhersage_akku->setFocus(Qt::OtherFocusReason);
    }
    ansagen(this, an ? QStringLiteral("Schreibtischtest an: Akkumulator vorhersagen, dann F8.")
                     : QStringLiteral("Schreibtischtest aus."));
}

// True tells the caller not to start the run. The reason stays beside the score until vor_schritt
// or a change of the rows clears verweigert_.
bool tprotokollfenster::lauf_verweigert() {
    if (!schreibtischtest())
        return false;
    const QString grund = QStringLiteral("Im Schreibtischtest läuft kein Programm durch: F8 "
                                         "macht den nächsten Schritt. Strg+D beendet den Test.");
    verweigert_ = grund;
    notizen_setzen();
    // Spoken from the window the pupil is working in, as the run may be asked for in either.
    ansagen(isActiveWindow() ? this : hauptfenster_, grund);
    return true;
}

void tprotokollfenster::notizen_setzen() {
    weggelassen->setVisible(modell_.weggelassen() > 0);
    weggelassen->setText(modell_.weggelassen() > 0 ? weggelassen_text(modell_.weggelassen())
                                                   : QString());
    // With the test off the line is hidden and emptied, even if verweigert_ still holds a reason.
    bilanz->setVisible(schreibtischtest());
    bilanz->setText(!schreibtischtest() ? QString()
                    : verweigert_.isEmpty()
                        ? modell_.bilanz_text()
                        : modell_.bilanz_text() + QStringLiteral(" – ") + verweigert_);
}

// Only while the log is the active window: in the main window the step's
// own sentence has said it.
void tprotokollfenster::neue_zeilen_ansagen(std::size_t neu) {
    if (!isActiveWindow() || modell_.anzahl() == 0)
        return;
    // Only the newest row is read in full; for 3 new rows the count comes first, "3 neue Zeilen.
    // ", and then the last of them.
    QString text = zeile_vorlesen(modell_.anzahl() - 1);
    if (neu > 1)
        text = QStringLiteral("%1 neue Zeilen. ").arg(neu) + text;
    if (schreibtischtest())
        text += u' ' + modell_.bilanz_text() + u'.';
    ansagen(this, text);
}

// Joins each filled cell with its column's heading, so that a value of 12 is heard with what it
// stands for; empty cells are left out. The model must give at least as many headings as cells,
// since both are read by the same index.
QString tprotokollfenster::zeile_vorlesen(std::size_t i) const {
    const QStringList kopf = modell_.kopf();
    const QStringList felder = modell_.felder(i);
    QStringList teile;
    for (int s = 0; s < felder.size(); ++s) {
        // "Datenspeicher mit 3 Stellen" names its column itself.
        if (felder[s].startsWith(kopf[s]))
            teile.append(felder[s]);
        else if (!felder[s].isEmpty())
            teile.append(kopf[s] + u' ' + felder[s]);
    }
    return teile.join(QStringLiteral(", ")) + u'.';
}

QString tprotokollfenster::kopie() const {
    std::vector<std::size_t> zeilen;
    for (const QModelIndex& i : tabelle->selectionModel()->selectedRows())
        zeilen.push_back(static_cast<std::size_t>(i.row()));
    // The selection comes in no promised order: rows 7 and 3, clicked in that order, are to be
    // copied as 3 and 7. With nothing selected the list stays empty, the case for which the
    // button's tooltip promises all rows.
    std::sort(zeilen.begin(), zeilen.end());
    return protokoll_tsv(modell_, std::move(zeilen));
}

QByteArray tprotokollfenster::datei_bytes(const QString& name) const {
    // The name alone decides, in either case of letters: "Blatt.HTM" gives the worksheet, and a
    // suffix other than these two gives the table.
    const QString art = QFileInfo(name).suffix().toLower();
    if (art == u"html" || art == u"htm")
        return protokoll_html(modell_, anbindung_.programm()).toUtf8();
    return protokoll_csv(modell_);
}

void tprotokollfenster::speichern() {
    // Called from a button and a shortcut, where an exception must not escape into Qt's event
    // loop; a tfehler from building or writing the file becomes a message box instead.
    try {
        protokoll_ablegen(this, [this](const QString& name) { return datei_bytes(name); });
    } catch (const tfehler& f) {
        fehlerbox(this, f.text());
    }
}

// The table would copy only its current cell.
bool tprotokollfenster::eventFilter(QObject* ziel, QEvent* ereignis) {
    // Accepting the ShortcutOverride makes Qt deliver Ctrl+C to the table as a key press instead
    // of firing the window's shortcut; that key press then does the copying, so it happens once.
    // The cast is sound because the type is tested before it: both kinds of event are QKeyEvents.
    if (ziel == tabelle &&
        (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy)) {
        if (ereignis->type() == QEvent::KeyPress)
            QGuiApplication::clipboard()->setText(kopie());
        ereignis->accept();
        return true;
    }
    return QWidget::eventFilter(ziel, ereignis);
}
