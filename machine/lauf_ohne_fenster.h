// A run of a program on a machine of its own, without a window: the displays
// live in memory, the dialogs are answered by the caller. The runner and the
// tests of an exercise share it.
#pragma once

#include "speicher_werkzeug.h"
#include "uklassen.h"

#include <QStringList>
#include <functional>

// Raised from the prompt when no value is left; ends the run.
struct teingaben_erschoepft {};

// The machine's boxes without a window: OUT values and the machine's own
// messages go to the caller's class. The message about a line without a
// valid operand is noted, since the window would repeat that line for ever.
class tdialoge_ohne_fenster : public tdialoge {
  public:
    void meldung(const QString& text) final;

    bool speicherstelle_fehlt = false;

  protected:
    // The text OUT shows, a decimal number.
    virtual void ausgabe(const QString& wert) = 0;
    // "Ungültiger Wert!" and "Keine gültige Speicherstelle in Zeile N".
    virtual void hinweis(const QString& text) = 0;
};

enum class tlaufende { laeuft, end, schrittgrenze, fehler, keine_speicherstelle, eingabe_zu_ende };

class tlauf_ohne_fenster {
  public:
    // The step, from 1, and the counter before it.
    using tspur = std::function<void(qint64 schritt, qint32 zaehler_vorher)>;

    tlauf_ohne_fenster(const QStringList& zeilen, tdialoge_ohne_fenster& dialoge, qint64 grenze);
    tlauf_ohne_fenster(const tlauf_ohne_fenster&) = delete;
    tlauf_ohne_fenster& operator=(const tlauf_ohne_fenster&) = delete;

    // At most hoechstens further steps, so that a window can run a long
    // program in pieces; laeuft while the run goes on.
    tlaufende weiter(qint64 hoechstens, const tspur& spur = {});
    tlaufende ganz(const tspur& spur = {}) { return weiter(grenze_, spur); }

    tlaufende ende() const { return ende_; }
    qint64 schritte() const { return schritte_; }
    qint64 grenze() const { return grenze_; }
    // The error's text as raised, for tlaufende::fehler.
    const QString& fehlertext() const { return fehlertext_; }

    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tkalko kalko;

  private:
    tdialoge_ohne_fenster& dialoge_;
    qint64 grenze_;
    qint64 schritte_ = 0;
    tlaufende ende_ = tlaufende::laeuft;
    QString fehlertext_;
};
