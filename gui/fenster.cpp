/*
 * Builds the window of a simulated machine with its program list, data store, registers and a
 * program editor, and carries out its buttons and keys. The controls come first, then the wrappers
 * around them, and last the machine kalko, which works on those wrappers and is destroyed before
 * them. A click, like several of the keys, runs inside befehl, which catches what the action
 * throws, refreshes log and displays and shows an error. Closing asks about unsaved work, then
 * sets schliesst and ends the waiting loops and dialogs; pruefe_schliessen turns that flag into a
 * tabbruch, which befehl swallows.
 */
#include "fenster.h"

#include "ansage.h"
#include "aufgabenfenster.h"
#include "boxkopie.h"
#include "editorpruefung.h"
#include "editortext.h"
#include "listenansicht.h"
#include "listenpruefung.h"
#include "protokollfenster.h"
#include "schrittansage.h"
#include "tasten.h"
#include "umwandlung.h"
#include "vorlesen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QWindow>

namespace {

// The size is in pixels, not points, because the controls have fixed pixel geometry; a size in
// points would grow with the screen's resolution and no longer fit them.
QFont tahoma(int pixel, bool fett) {
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

// Shared by Memo2 and Label6: the label starts at 8 + 340 + 4 = 352 and is 428 - 340 - 8 = 80
// high, so it ends at 432, just above the panel's buttons at 433.
constexpr int editor_hoehe = 340;

// Qt hides a window that is asked to close again while its first close is
// still asking: a second close from the window manager would take the
// window away beneath the open question. Held back while one lives.
class tschliessen_zurueckhalten : public QObject {
  public:
    // The window may be null, as windowHandle() is before the native window exists; then nothing
    // is held back.
    explicit tschliessen_zurueckhalten(QWindow* fenster) : fenster_(fenster) {
        if (fenster_)
            fenster_->installEventFilter(this);
    }
    ~tschliessen_zurueckhalten() override {
        if (fenster_)
            fenster_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::Close)
            return false;
        // Swallowing the event is not enough: a close event starts out accepted, and whoever sent
        // it would read that as consent to close.
        ereignis->ignore();
        return true;
    }

  private:
    // Becomes null by itself if the window is destroyed while the question is open, so the
    // destructor does not touch a dead window.
    QPointer<QWindow> fenster_;
};

// The parent owns the control, so the pointer returned must not be deleted. T needs a constructor
// that takes just the parent; the position counts from the parent's corner.
template <typename T> T* anlegen(QWidget* eltern, int links, int oben, int breite, int hoehe) {
    auto* w = new T(eltern);
    w->setGeometry(links, oben, breite, hoehe);
    return w;
}

QPushButton* knopf(QWidget* eltern, const QString& text, int l, int o, int b, int h) {
    auto* k = anlegen<QPushButton>(eltern, l, o, b, h);
    k->setText(text);
    return k;
}

// The current line must stand out as clearly when the list lacks the focus
// or the window is inactive; the native Windows style draws an inactive
// selection in faint grey and ignores the palette, Fusion follows it.
void markierung_immer_deutlich(QListView* liste, QStyle* stil) {
    // setStyle does not take ownership, so the caller must keep the style alive as long as the
    // list uses it.
    liste->setStyle(stil);
    QPalette farben = liste->palette();
    // Background and text colour are copied as a pair; one alone could leave text that cannot be
    // read on its background.
    for (const QPalette::ColorRole rolle : {QPalette::Highlight, QPalette::HighlightedText})
        farben.setColor(QPalette::Inactive, rolle, farben.color(QPalette::Active, rolle));
    liste->setPalette(farben);
}

// The size is taken from the text in the font inherited at this moment, so the parent's font must
// be set before its labels are made.
QLabel* beschriftung(QWidget* eltern, const QString& text, int l, int o) {
    auto* b = new QLabel(text, eltern);
    b->move(l, o);
    b->adjustSize();
    return b;
}

} // namespace

// The order is fixed: FormCreate hands the machine the wrappers that steuerelemente_anlegen
// creates.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    steuerelemente_anlegen();
    FormCreate();
}

// The machine goes first: it lets go of the program list it watches.
TForm1::~TForm1() {
    kalko.reset();
}

// Goes from the bare controls to what builds on them. The wrappers need the list boxes and fields,
// the program checks need Memo2, Label6 and liste_programm, and the names and key targets need the
// finished controls.
void TForm1::steuerelemente_anlegen() {
    setWindowTitle(anwendungstitel());
    setFont(tahoma(11, false));
    setAutoFillBackground(true);
    resize(718, 471);
    move(192, 124);

    const QFont feldschrift = tahoma(13, true);
    Button1 = knopf(this, QStringLiteral("Laden"), 16, 432, 82, 25);
    Button2 = knopf(this, QStringLiteral("Speichern"), 191, 431, 83, 25);
    Edit1 = anlegen<QLineEdit>(this, 280, 32, 185, 24);
    Edit2 = anlegen<QLineEdit>(this, 280, 88, 185, 24);
    Edit3 = anlegen<QLineEdit>(this, 280, 144, 185, 24);
    ListBox2 = anlegen<tlistenansicht>(this, 280, 208, 177, 249);
    Button3 = knopf(this, QStringLiteral("Schritt"), 504, 32, 129, 25);
    Button4 = knopf(this, QStringLiteral("Run!"), 504, 72, 129, 25);
    Edit4 = anlegen<QLineEdit>(this, 504, 144, 129, 24);
    Button5 = knopf(this, QStringLiteral("Neu"), 512, 400, 137, 25);
    Button6 = knopf(this, QStringLiteral("Schließen"), 512, 432, 137, 25);
    ListBox1 = anlegen<tlistenansicht>(this, 8, 8, 266, 417);
    Panel1 = anlegen<QWidget>(this, 0, -2, 297, 465);
    Button8 = knopf(this, QStringLiteral("Eingabe"), 104, 432, 81, 25);
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
          static_cast<QWidget*>(Edit4), static_cast<QWidget*>(ListBox2)})
        w->setFont(feldschrift);
    ListBox1->setFont(tahoma(21, true));
    QStyle* listenstil = QStyleFactory::create(QStringLiteral("Fusion"));
    // One style serves both lists, and the window owns it.
    listenstil->setParent(this);
    markierung_immer_deutlich(ListBox1, listenstil);
    markierung_immer_deutlich(ListBox2, listenstil);

    // The panel lies over ListBox1, Button1 and Button2; a plain child widget paints no background
    // of its own, so they would show through.
    Panel1->setAutoFillBackground(true);
    // Shorter than the panel allows, for the line of findings below it.
    Memo2 = anlegen<QPlainTextEdit>(Panel1, 8, 8, 281, editor_hoehe);
    Memo2->setFont(tahoma(21, true));
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the editor instead of typing a tab character, so that its buttons can be reached
    // by keyboard.
    Memo2->setTabChangesFocus(true);
    Label6 = anlegen<QLabel>(Panel1, 8, 8 + editor_hoehe + 4, 281, 428 - editor_hoehe - 8);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A finding that contains < or & is shown as written and not read as markup.
    Label6->setTextFormat(Qt::PlainText);
    Button7 = knopf(Panel1, QStringLiteral("Speichern"), 191, 434, 97, 23);
    Button9 = knopf(Panel1, QStringLiteral("Abbruch"), 8, 433, 97, 23);
    // Whether this panel is visible is the window's record of whether the editor is open; the keys
    // ask for it. While it is hidden, its controls also drop out of the tab order.
    Panel1->hide();

    Label1 = beschriftung(this, QStringLiteral("Befehlsregister"), 280, 16);
    Label2 = beschriftung(this, QStringLiteral("Befehlszähler"), 280, 72);
    Label3 = beschriftung(this, QStringLiteral("Akkumulator"), 280, 128);
    Label4 = beschriftung(this, QStringLiteral("Datenspeicher"), 280, 192);
    Label5 = beschriftung(this, QStringLiteral("Pausenlänge zw. Schritten"), 504, 128);

    const QWidget* reihenfolge[] = {Button1, Button2, Edit1,   Edit2,   Edit3,   ListBox2,
                                    Button3, Button4, Edit4,   Button5, Button6, ListBox1,
                                    Memo2,   Button7, Button9, Button8};
    // Each call links one pair, and the pairs must follow the chain from front to back. Sixteen
    // controls give fifteen pairs, hence the bound i + 1.
    for (std::size_t i = 0; i + 1 < std::size(reihenfolge); ++i)
        setTabOrder(const_cast<QWidget*>(reihenfolge[i]), const_cast<QWidget*>(reihenfolge[i + 1]));

    liste_programm = std::make_unique<tqt_listenfeld>(ListBox1);
    // Rows of 25 pixels leave room for the 21-pixel font of ListBox1; change the two together.
    liste_programm->modell()->zeilenhoehe_setzen(25);
    liste_daten = std::make_unique<tqt_listenfeld>(ListBox2);
    feld_akku = std::make_unique<tqt_textfeld>(Edit3);
    feld_zaehler = std::make_unique<tqt_textfeld>(Edit2);
    feld_befehl = std::make_unique<tqt_textfeld>(Edit1);
    // befehl refreshes the displays through anzeige, so a further wrapper has to be registered
    // here too.
    for (tverzoegert* teil :
         {static_cast<tverzoegert*>(liste_programm.get()),
          static_cast<tverzoegert*>(liste_daten.get()), static_cast<tverzoegert*>(feld_akku.get()),
          static_cast<tverzoegert*>(feld_zaehler.get()),
          static_cast<tverzoegert*>(feld_befehl.get())})
        anzeige.anmelden(teil);
    // The dialogs get functions and not values, so that they learn the window's state at the
    // moment they ask, for instance that it began to close while they were open.
    dialoge = std::make_unique<tqt_dialoge>(this, anzeige,
                                            tfensterlage{[this] { return schliesst; },
                                                         [this] { return im_lauf(); },
                                                         [this] { lauf_anhalten_ansagen(); }});
    // Owned by the controls they explain.
    editorpruefung_ = new teditorpruefung(Memo2, Label6);
    new tlistenpruefung(ListBox1, liste_programm.get());

    verbinden(Button1, &TForm1::Button1Click);
    verbinden(Button2, &TForm1::Button2Click);
    verbinden(Button3, &TForm1::Button3Click);
    verbinden(Button4, &TForm1::Button4Click);
    verbinden(Button5, &TForm1::Button5Click);
    verbinden(Button6, &TForm1::Button6Click);
    verbinden(Button7, &TForm1::Button7Click);
    verbinden(Button8, &TForm1::Button8Click);
    verbinden(Button9, &TForm1::Button9Click);
    // The designer's names, for whoever inspects the window.
    const std::pair<QWidget*, const char*> namen[] = {
        {Button1, "Button1"}, {Button2, "Button2"},   {Button3, "Button3"},   {Button4, "Button4"},
        {Button5, "Button5"}, {Button6, "Button6"},   {Button7, "Button7"},   {Button8, "Button8"},
        {Button9, "Button9"}, {Edit1, "Edit1"},       {Edit2, "Edit2"},       {Edit3, "Edit3"},
        {Edit4, "Edit4"},     {ListBox1, "ListBox1"}, {ListBox2, "ListBox2"}, {Panel1, "Panel1"},
        {Memo2, "Memo2"},     {Label1, "Label1"},     {Label2, "Label2"},     {Label3, "Label3"},
        {Label4, "Label4"},   {Label5, "Label5"},     {Label6, "Label6"}};
    for (const auto& [w, name] : namen)
        w->setObjectName(QLatin1StringView(name));
    farben_setzen();
    namen_setzen();
    tasten_einrichten();
    // Every box of the program, the machine's and the error box alike.
    QApplication::instance()->installEventFilter(new tboxen_kopieren(this));
    haltepunkte_anlegen();
    protokoll_anlegen();
}

void TForm1::tasten_einrichten() {
    // Wraps a method in befehl, so that an error raised by a key ends in the same box as one
    // raised by a click and does not escape into Qt's event loop. The method pointer is captured
    // by value because the key is pressed long after this function has returned.
    const auto als_befehl = [this](void (TForm1::*tun)()) {
        return [this, tun] { befehl([this, tun] { (this->*tun)(); }); };
    };
    ttastenziele z;
    z.laden = Button1;
    z.speichern = Button2;
    z.schritt = Button3;
    z.run = Button4;
    z.neu = Button5;
    z.eingabe = Button8;
    z.uebernehmen = Button7;
    z.abbruch = Button9;
    z.pause = Edit4;
    z.editor_offen = [this] { return Panel1->isVisible(); };
    z.laden_taste = als_befehl(&TForm1::laden_per_taste);
    z.speichern_taste = als_befehl(&TForm1::speichern_per_taste);
    z.eingabe_taste = als_befehl(&TForm1::editor_oeffnen);
    z.pause_taste = [this] {
        Edit4->setFocus(Qt::ShortcutFocusReason);
        Edit4->selectAll();
    };
    // Tied to the open editor, so that the key does not move the cursor of a hidden one. The
    // result is dropped: without findings the key does nothing.
    z.naechster_befund = [this] {
        if (Panel1->isVisible())
            editorpruefung_->naechster_befund();
    };
    // A run comes before the editor: with both active, the first Esc halts the run, and one
    // pressed after the run has ended closes the editor. It clicks Button9, so it takes the same
    // path through befehl as the mouse.
    z.esc = [this] {
        if (im_lauf())
            lauf_anhalten_ansagen();
        else if (Panel1->isVisible())
            Button9->click();
    };
    z.schritt_zurueck = als_befehl(&TForm1::schritt_zurueck_ansagen);
    z.haltepunkt = [this] {
        // F5 acts on the selected line.
        const QModelIndexList gewaehlt = ListBox1->selectionModel()->selectedRows();
        // Without a selection, as in an empty list, there is no first element to ask for.
        if (!gewaehlt.isEmpty())
            haltepunkt_umschalten(gewaehlt.constFirst().row());
    };
    z.aufgabe_testen = als_befehl(&TForm1::aufgabe_testen);
    z.protokoll = [this] { protokoll_zeigen(); };
    z.schreibtischtest = [this] { schreibtischtest_umschalten(); };
    z.stand_sagen = [this] { ansagen(this, stand_vorlesen(*this)); };
    z.daten_sagen = [this] { ansagen(this, daten_vorlesen(*this)); };
    tasten_anlegen(*this, z);
}

// Every colour from the system's palette, so that a high-contrast theme,
// also one chosen while the program runs, reaches the whole window.
void TForm1::farben_setzen() {
    const QPalette system = QApplication::palette();
    QPalette farben = system;
    // Only the background role is replaced, in the window and in the panel; text and selection
    // keep the system's colours.
    farben.setColor(QPalette::Window, system.color(QPalette::Button));
    setPalette(farben);
    QPalette tipp = system;
    tipp.setColor(QPalette::Window, system.color(QPalette::ToolTipBase));
    Panel1->setPalette(tipp);
}

bool TForm1::event(QEvent* ereignis) {
    // Setting a widget's palette sends PaletteChange, not this event, so farben_setzen does not
    // call itself again. The event still goes on to QWidget.
    if (ereignis->type() == QEvent::ApplicationPaletteChange)
        farben_setzen();
    return QWidget::event(ereignis);
}

void TForm1::verbinden(QPushButton* knopf, void (TForm1::*handler)(QObject*)) {
    // The button is passed on as the sender the handlers expect. With the window as context, the
    // connection ends when the window does.
    connect(knopf, &QPushButton::clicked, this, [this, knopf, handler] {
        befehl([this, knopf, handler] { (this->*handler)(knopf); });
    });
}

// Runs one command and is the place where its exceptions end. Calls can nest, since a run or
// dialog beneath still lets other commands through; the error text is therefore local to each
// call.
void TForm1::befehl(const std::function<void()>& tun) {
    QString fehler;
    try {
        tun();
        protokoll_nachziehen();
        anzeige.aktualisieren();
        return;
    } catch (const tabbruch&) {
        // Carries no message. pruefe_schliessen throws it once the window is closing, so log and
        // displays are left alone.
        return;
    } catch (const tfehler& f) {
        fehler = f.text();
    } catch (const std::bad_alloc&) {
        fehler = QStringLiteral("Nicht genügend Arbeitsspeicher");
    }
    // Refreshed before the box opens, so that it stands over the state the failed command left
    // behind.
    protokoll_nachziehen();
    anzeige.aktualisieren();
    // The window may have begun to close while the command waited in an event loop; no box may
    // open then.
    if (!schliesst)
        fehlerbox(this, fehler);
}

qint32 TForm1::pause_aus_text(const QString& text) {
    // Only a missing number is replaced by 1000; a 0 that was typed stays 0.
    return zahl_aus_text(text).value_or(1000);
}

void TForm1::FormCreate() {
    // The machine gets plain pointers; the window keeps owning the wrappers and must keep them
    // alive as long as the machine.
    kalko = std::make_unique<tkalko>(feld_akku.get(), feld_zaehler.get(), feld_befehl.get(),
                                     liste_programm.get(), liste_daten.get(), dialoge.get());
    // "Schritt zurück" needs it.
    kalko->schritte_merken(true);
    // Comes last, so that the state at the start counts as saved and closing an untouched window
    // does not ask.
    gesichert_merken();
}

// A step by hand is told; the steps of a run are not, it is told once it
// stops.
void TForm1::Button3Click(QObject*) {
    haltemeldung_loeschen();
    protokoll_->vor_schritt();
    // Copied before the step, because the announcement is made from the difference between the two
    // states. If the step fails, the exception skips the announcement and befehl shows the error
    // instead.
    const tmaschinenstand vorher = stand_von(*kalko);
    schritt_anzeigen();
    ansagen(this, schritt_ansage(vorher, stand_von(*kalko)));
}

void TForm1::schritt_zurueck_ansagen() {
    const tmaschinenstand vorher = stand_von(*kalko);
    const std::size_t gemerkt = kalko->gemerkte_schritte();
    Schritt_zurueck();
    // The number of remembered steps tells whether one was taken back: 3 before and 2 after is a
    // success, 0 and 0 means there was none.
    if (kalko->gemerkte_schritte() < gemerkt)
        ansagen(this, zurueck_ansage(vorher, stand_von(*kalko)));
    else
        ansagen(this, QStringLiteral("Kein Schritt zum Zurücknehmen."));
}

void TForm1::lauf_anhalten_ansagen() {
    // schliessen_bestaetigt calls lauf_anhalten directly, so a run halted by closing is not
    // announced.
    lauf_anhalten();
    ansagen(this, QStringLiteral("Lauf angehalten."));
}

void TForm1::lauf_endet_ansagen() {
    // If the machine has not reached its end, nothing is said here; a run halted by hand has its
    // own announcement.
    if (kalko->ende)
        ansagen(this, end_ansage(stand_von(*kalko)));
}

// The step of "Schritt" and of a run. "Lauf anhalten" in the input prompt
// ends the step early; its displays are refreshed all the same.
void TForm1::schritt_anzeigen() {
    // A halt is logged and swallowed, so the display calls below still run. An error is logged and
    // thrown on for befehl to show, which skips them. Anything else, such as tabbruch, passes
    // through without a log entry.
    try {
        kalko->schritt();
    } catch (const tanhalten&) {
        protokoll_->fehler_merken(QStringLiteral("Lauf angehalten"));
    } catch (const tfehler& f) {
        protokoll_->fehler_merken(f.text());
        throw;
    }
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
}

// A pupil who pressed Ctrl+N hears that the list is empty now.
void TForm1::Button5Click(QObject*) {
    haltemeldung_loeschen();
    // Breakpoints are set by row, so left in place they would fall on lines of the next program.
    haltepunkte_entfernen();
    kalko->reset();
    kalko->daten_anzeigen();
    kalko->reg_anzeigen();
    protokoll_->neu_beginnen();
    ansagen(this, QStringLiteral("Neu: Programmliste und Datenspeicher leer, Register auf 0."));
}

void TForm1::Button6Click(QObject*) {
    // Goes through closeEvent, so the button asks the same question as the window's own close
    // control.
    close();
}

void TForm1::Button7Click(QObject*) {
    // The text is taken over before the editor closes. If that throws, the editor stays open with
    // the pupil's text, and the count of lines is not announced.
    editor_uebernehmen();
    editor_schliessen();
    ansagen(this, QStringLiteral("Programm übernommen, %1 Zeilen.").arg(liste_programm->anzahl()));
}

void TForm1::Button8Click(QObject*) {
    editor_oeffnen();
}

void TForm1::Button9Click(QObject*) {
    editor_schliessen();
}

bool TForm1::ungesichert() const {
    // Also counts an open prediction, which programm_ungesichert leaves out. Both read the program
    // list and the whole editor text at every call.
    return gesichert_.ginge_verloren(liste_programm->zeilen(), editortext_lesen(Memo2),
                                     protokoll_->vorhersage_offen());
}

bool TForm1::programm_ungesichert() const {
    return gesichert_.ginge_verloren(liste_programm->zeilen(), editortext_lesen(Memo2));
}

void TForm1::gesichert_merken() {
    // Must record the same two things, list and editor text, that the queries above compare.
    gesichert_.merken(liste_programm->zeilen(), editortext_lesen(Memo2));
}

// A run goes on beneath the question and halts once it is answered, as
// closing has always halted it. "Speichern" saves as Strg+S does; a save
// cancelled or failed keeps the window open. A prediction alone has
// nothing to save: the question then only offers to discard it.
bool TForm1::schliessen_bestaetigt() {
    // The cheap tests stand first, because ungesichert reads the whole program. Once closing has
    // begun, a further close event passes without a second question.
    if (schliesst || !schliessen_fragt() || !ungesichert())
        return true;
    lauf_anhalten();
    // Until the answer is carried out, the save dialog included.
    const tschliessen_zurueckhalten wartet(windowHandle());
    // Both are read once, so that the wording and the choices offered fit together: without a
    // prediction the text speaks of the program, with a prediction alone only of that, with both
    // of both.
    const bool programm = programm_ungesichert();
    const bool vorhersage = protokoll_->vorhersage_offen();
    const QString text =
        !vorhersage ? QStringLiteral("Das Programm wurde nicht gespeichert: der Text im "
                                     "Editor oder die Programmliste gingen beim "
                                     "Schließen verloren. Jetzt speichern?")
        : !programm ? QStringLiteral("Im Protokoll steht eine Vorhersage, die noch nicht mit "
                                     "F8 geprüft wurde. Sie ginge beim Schließen verloren.")
                    : QStringLiteral("Das Programm wurde nicht gespeichert: der Text im "
                                     "Editor oder die Programmliste gingen beim "
                                     "Schließen verloren, ebenso eine Vorhersage im "
                                     "Protokoll, die noch nicht mit F8 geprüft wurde. "
                                     "Jetzt das Programm speichern?");
    switch (sichern_frage(this, text, programm)) {
    case tsichern_antwort::verwerfen:
        return true;
    case tsichern_antwort::abbrechen:
        return false;
    case tsichern_antwort::speichern:
        break;
    }
    // befehl shows a failed save in its box and keeps the exception out of closeEvent.
    befehl([this] { speichern_per_taste(); });
    // befehl does not report success, so the state is compared again: after a cancelled or failed
    // save the program still differs and the window stays open. A prediction no longer counts,
    // since the question has already said that it would be lost.
    return !programm_ungesichert();
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
    if (!schliessen_bestaetigt()) {
        ereignis->ignore();
        return;
    }
    // Every run and dialog beneath unwinds at once; the event loop then ends.
    schliesst = true;
    // exit() only marks a loop to end and runs none of the waiting code yet, so wartende does not
    // change during this walk. schliesst must be set before, so that the code finds it when it
    // wakes.
    for (QEventLoop* schleife : wartende)
        schleife->exit();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A dialog runs an event loop of its own; reject() ends it as if the user had cancelled.
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    // May be null, unlike protokoll_, which is used without a test.
    if (aufgabenfenster_)
        aufgabenfenster_->close();
    protokoll_->close();
    ereignis->accept();
}

// To be called after waiting in an event loop, before the work goes on: the exception then unwinds
// the waiting command up to befehl, which ends it without a message.
void TForm1::pruefe_schliessen() const {
    if (schliesst)
        throw tabbruch{};
}
