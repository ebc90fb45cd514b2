// "Aufgabe testen": the results window beside the main window. It runs the
// exercise's tests on machines of its own, in pieces between the window's
// events, so that the main window and its machine stay untouched and a
// long test leaves both windows responsive.
#pragma once

#include "aufgabe.h"
#include "aufgabenlauf.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

class taufgabenfenster : public QWidget {
    Q_OBJECT
  public:
    // programm: the program list's lines at the moment a test run begins.
    taufgabenfenster(QWidget* hauptfenster, std::function<QStringList()> programm);
    ~taufgabenfenster() override;

    // Reads the exercise and shows it, untested; false after an error box.
    bool aufgabe_laden(const QString& pfad);
    // The same with the file's bytes, as the page gets them.
    bool aufgabe_aus_bytes(const QString& name, const QByteArray& bytes);
    // The platform's picker for *.aufgabe; danach runs once an exercise was
    // chosen and read, not when cancelled or refused.
    void aufgabe_waehlen(std::function<void()> danach);
    bool hat_aufgabe() const { return !pfad_.isEmpty(); }
    const taufgabe& aufgabe() const { return aufgabe_; }
    const QString& pfad() const { return pfad_; }

    // Shows the window beside the main one, in front.
    void anzeigen();
    // The part of the main window (in screen coordinates) the window leaves
    // in view where the screen is too small for both side by side: the
    // controls a pupil needs during a test.
    void frei_halten(std::function<QRect()> frei) { frei_ = std::move(frei); }
    // The main window never moves to make room, as if the user had placed it.
    void hauptfenster_bleibt() { haupt_verschoben_ = true; }
    // The program list as it is now: results of another program are marked
    // as out of date, and a screen reader hears it.
    void veraltet_pruefen(const QStringList& programm);
    bool veraltet() const { return veraltet_; }
    // Shows it and runs every test afresh.
    void testen();
    bool laeuft() const { return takt_.isActive(); }
    // Title, one line per test with its mark and reason, and the tally;
    // Ctrl+C copies it.
    QString ergebnistext() const;

    QLabel* titel;
    QLabel* beschreibung;
    QLabel* stand;
    QTreeWidget* tabelle;
    // The selected row's whole reason, or the one all tests share.
    QLabel* grund;
    QPushButton *erneut, *andere, *schliessen;

  signals:
    // An exercise was read and is shown.
    void geladen();

  protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

  private:
    bool aufgabe_setzen(const QString& name, const std::function<taufgabe()>& lesen);
    void neben_hauptfenster();
    void stueck();
    void zeile_setzen(int i, const QString& marke, const ttestergebnis* ergebnis);
    void zeile_beschreiben(int i, const QString& grund);
    void stand_setzen(const QString& text);
    void gemeinsamen_grund_suchen();
    void grund_zeigen();
    void anhalten();

    QWidget* hauptfenster_;
    std::function<QStringList()> programm_;
    std::function<QRect()> frei_;
    QString pfad_;
    taufgabe aufgabe_;
    QStringList getestet_;
    std::size_t naechster_ = 0;
    int bestanden_ = 0;
    // Whether getestet_ holds the program of the results shown.
    bool getestet_gilt_ = false;
    bool veraltet_ = false;
    // The task's title and text are said with the first tally after it came.
    bool aufgabe_gesagt_ = false;
    QString stand_text_;
    // Each row's reason as shown, and the one every test shown with its
    // reason failed for, said once.
    QStringList gruende_;
    QString gemeinsamer_grund_;
    // The size it was given or the user made it, before a small screen
    // shrank it.
    QSize gewuenscht_;
    // Whether the user moved the main window, which then stays where it is;
    // where it stood when last seen, and whether a move is the window's own.
    bool haupt_verschoben_ = false;
    QPoint haupt_stand_;
    bool eigener_zug_ = false;
    std::unique_ptr<ttestlauf> lauf_;
    QTimer takt_;
};
