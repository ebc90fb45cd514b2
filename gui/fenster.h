// The main window: the controls at their fixed places and one handler per
// command.
#pragma once

#include "anzeige.h"
#include "laufschritte.h"
#include "programmdatei.h"
#include "qt_dialoge.h"
#include "qt_listenfeld.h"
#include "qt_textfeld.h"
#include "sicherung.h"
#include "uklassen.h"

#include <QModelIndex>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class taufgabenfenster;
class tprotokollfenster;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class teditorpruefung;
struct tstart;

class TForm1 : public QWidget, private tlaufziel {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Deeper runs are ignored: each level costs stack.
    static constexpr int hoechste_laufebene = 64;
    // The pause field's text in milliseconds; 1000 when it does not convert.
    static qint32 pause_aus_text(const QString& text);

    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8,
        *Button9;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QListView *ListBox1, *ListBox2;
    QWidget* Panel1;
    QPlainTextEdit* Memo2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    // Below the editor: the findings of the line the cursor stands in.
    QLabel* Label6;
    // Beside "Run!": why the last run stopped, until the next step or run.
    QLabel* Label7;

    std::unique_ptr<tkalko> kalko;

    // The encoding of the last file loaded; saving uses it.
    tkodierung programm_kodierung = tkodierung::ansi;

    // For the tests: what the machine's program and data lists hold.
    tqt_listenfeld& programmliste() { return *liste_programm; }
    tqt_listenfeld& datenliste() { return *liste_daten; }
    int laufebenen() const { return laufebenen_; }
    bool im_lauf() const { return laufebenen_ > 0; }
    void anzeige_aktualisieren() { anzeige.aktualisieren(); }

    void FormCreate();
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Button9Click(QObject* Sender);

    // What the command line asks for, as a command of its own: a program
    // file is loaded as "Laden" loads the file chosen.
    void befehlszeile_ausfuehren(const tstart& start);

    // Esc and "Lauf anhalten": the step in progress completes, then every
    // run level returns; the machine keeps its state.
    void lauf_anhalten();
    // What the user's Esc and "Lauf anhalten" do: halts and says so. A stop
    // at a breakpoint is told by itself.
    void lauf_anhalten_ansagen();
    // The outermost run returned: tells that it reached END.
    void lauf_endet_ansagen();

    // Ctrl+T "Aufgabe testen": the exercise's tests on the program list, in
    // a window of their own (aufgabe_testen.cpp).
    void aufgabe_testen();
    // An exercise named on the command line: loaded and shown, untested.
    void aufgabe_oeffnen(const QString& pfad);
    // Null until an exercise was first asked for.
    taufgabenfenster* aufgabenfenster() const { return aufgabenfenster_; }
    taufgabenfenster& aufgabenfenster_holen();

    // Ctrl+L and the program list's menu: the step log beside the window
    // (protokoll/); Ctrl+D the desk check in it.
    tprotokollfenster& protokoll() const { return *protokoll_; }
    void protokoll_zeigen();
    void schreibtischtest_umschalten();

    // Typed text never taken over, a program changed since it was loaded
    // or saved, or a prediction of the desk check not yet taken, that
    // closing would lose.
    bool ungesichert() const;
    // After loading and saving.
    void gesichert_merken();

    // Shift+F8 and "Schritt zurück": undoes the last step.
    void Schritt_zurueck();
    // The same, told to a screen reader.
    void schritt_zurueck_ansagen();
    // F5, a click beside the line and the context menu: a breakpoint on a
    // line, said to a screen reader.
    void haltepunkt_umschalten(int zeile);
    // Silently, as "Neu" and Laden do; the menu's entry says how many.
    void haltepunkte_entfernen();
    void alle_haltepunkte_entfernen();
    // The next step or run: the last stop is no longer news.
    void haltemeldung_loeschen();
    // Marked by address; those past the list's end are dropped.
    const std::vector<char>& haltepunkte() const override { return haltepunkte_; }

  protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

  private:
    void steuerelemente_anlegen();
    void tasten_einrichten();
    void verbinden(QPushButton* knopf, void (TForm1::*handler)(QObject*));
    // Runs a command; an error ends it and is shown in the error box, so no
    // exception reaches the event loop.
    void befehl(const std::function<void()>& tun);
    void schritt_anzeigen() override;
    tkalko& maschine() override { return *kalko; }
    bool lauf_endet() const override { return anhalten_ || schliesst; }
    // The editor panel (editorpanel.cpp).
    void editor_oeffnen();
    void editor_schliessen();
    void editor_uebernehmen();
    bool editor_weicht_ab() const;
    // The editor's text as taking it over would make it the program list's.
    QStringList editor_zeilen() const;
    void laden_per_taste();
    void speichern_per_taste();
    void namen_setzen();
    void farben_setzen();
    void warten(qint32 ms);
    void ereignisse_behandeln();
    void pruefe_schliessen() const;
    // Asks before typed work would be lost; false: the window stays.
    bool schliessen_bestaetigt();
    // The program alone, which "Speichern" keeps.
    bool programm_ungesichert() const;
    // Whether closing asks at all: the page asks before it is left instead
    // (desktop/dateien.cpp, browser/browser.cpp).
    static bool schliessen_fragt();
    // Into the program list, its encoding remembered for saving.
    void programm_laden(const QString& pfad);
    void haltepunkte_anlegen();
    void protokoll_anlegen();
    // After a command; a run without pause fills the log once it stops.
    void protokoll_nachziehen();
    // The controls a run needs, in screen coordinates: a window beside
    // leaves them in view.
    QRect arbeitsflaeche() const;
    void listenmenue(const QModelIndex& unter, const QPoint& ort, bool per_taste);
    void haltepunkte_kuerzen();
    void am_haltepunkt() override;

    tanzeige anzeige;
    std::unique_ptr<tqt_listenfeld> liste_programm, liste_daten;
    std::unique_ptr<tqt_textfeld> feld_akku, feld_zaehler, feld_befehl;
    std::unique_ptr<tqt_dialoge> dialoge;
    teditorpruefung* editorpruefung_ = nullptr;
    tsicherung gesichert_;

    std::vector<char> haltepunkte_;
    // Where the program list came from, for the advice after END: a file
    // (Laden, the command line) or the editor.
    bool aus_datei_ = false;
    int laufebenen_ = 0;
    bool anhalten_ = false;
    bool schliesst = false;
    std::vector<QEventLoop*> wartende;
    taufgabenfenster* aufgabenfenster_ = nullptr;
    tprotokollfenster* protokoll_ = nullptr;
    // The controls the open editor panel covers, with their focus policies.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> bedeckt_;

    // The browser drives a run by a timer (browser.cpp).
    friend class tlauf_im_browser;
};
