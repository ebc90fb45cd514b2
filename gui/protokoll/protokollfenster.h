// The step log beside the main window: one row per step, copied with
// Ctrl+C, saved as CSV or HTML; and the desk check, where a pupil predicts
// each step before F8 takes it. The window reads the journal only while it
// is shown: closed, it costs a run nothing.
#pragma once

#include "protokollmodell.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// What the log needs of the main window.
struct tprotokollanbindung {
    std::function<tkalko&()> maschine;
    std::function<QStringList()> programm;
    // F8 and Shift+F8 in the log act as in the main window.
    std::function<void()> schritt, zurueck;
    // The main window's controls a run needs, in screen coordinates.
    std::function<QRect()> frei;
};

class tprotokollfenster : public QWidget {
    Q_OBJECT
  public:
    tprotokollfenster(QWidget* hauptfenster, tprotokollanbindung anbindung);

    // Shows it beside the main window, in front, with every row read.
    void anzeigen();
    // "Neu", loading and taking over a program.
    void neu_beginnen();
    // After every command of the main window, and between the steps of a
    // run with pause.
    void nachziehen();
    // The step in progress failed with this error.
    void fehler_merken(const QString& text);
    // A single step is about to be taken: the predictions typed go with it.
    void vor_schritt();

    bool schreibtischtest() const { return modell_.schreibtischtest(); }
    // In the desk check, something typed into the next step's fields that
    // F8 has not taken yet.
    bool vorhersage_offen() const;
    void schreibtischtest_setzen(bool an);
    // Run! while the desk check is on: it does not run, and says why.
    // True when the run is refused.
    bool lauf_verweigert();

    // Row i as a screen reader hears it: each column's name and value.
    QString zeile_vorlesen(std::size_t i) const;
    // The selected rows, or all, as tab-separated text.
    QString kopie() const;
    // Ctrl+S and "Speichern …": CSV or HTML by the file's type.
    void speichern();
    // The file's bytes by its name's ending: HTML for .htm and .html.
    QByteArray datei_bytes(const QString& name) const;

    const tprotokollmodell& modell() const { return modell_; }

    QTableView* tabelle;
    QLabel* weggelassen;
    QLabel* bilanz;
    QWidget* vorhersage;
    QLineEdit *vorhersage_akku, *vorhersage_zaehler, *vorhersage_zellen;
    QCheckBox* test_schalter;
    QPushButton *kopieren, *speichern_knopf, *schliessen;

  protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

  private:
    void notizen_setzen();
    void vorhersage_leeren();
    void neue_zeilen_ansagen(std::size_t neu);

    QWidget* hauptfenster_;
    tprotokollanbindung anbindung_;
    tprotokollmodell modell_;
    QSize gewuenscht_;
    // Why Run! did not run, below the tally until the next step.
    QString verweigert_;
};
