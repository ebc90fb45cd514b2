// The steps of a run, for the desktop's run and the browser's alike.
#pragma once

#include "uklassen.h"

#include <QtGlobal>
#include <cstddef>
#include <vector>

// What the steps of a run need of the window.
class tlaufziel {
  public:
    virtual tkalko& maschine() = 0;
    // Halted or closing: the run is to stop after the step in progress.
    virtual bool lauf_endet() const = 0;
    // One step with its displays, as "Schritt" takes it.
    virtual void schritt_anzeigen() = 0;
    // Marked by address.
    virtual const std::vector<char>& haltepunkte() const = 0;
    // The run stopped before a breakpoint: halts every level.
    virtual void am_haltepunkt() = 0;

  protected:
    ~tlaufziel() = default;
};

// Without pause, the displays of a step that shows and raises nothing are
// written before the next event round, box or error, or at the end: no one
// sees them in between, and writing them costs more than the step.
class tlaufschritte {
  public:
    // Events get in about once per frame during a run without pause.
    static constexpr qint64 bild_ms = 16;

    // erster is true until the Run! has taken its first step, which a
    // breakpoint does not stop; it outlives a stretch of steps.
    tlaufschritte(tlaufziel& fenster, qint32 pause, bool& erster)
        : f(fenster), pause_(pause), erster_(erster) {}
    ~tlaufschritte() { nachholen(); }
    tlaufschritte(const tlaufschritte&) = delete;
    tlaufschritte& operator=(const tlaufschritte&) = delete;

    // Steps until the clock is worth a look: one step that may take long
    // or shows something, or quiet steps worth a bounded amount of work.
    // False when the run is to stop: halted, closing, at its end, or before
    // a line with a breakpoint.
    bool weiter();
    // Writes the displays that quiet steps left.
    void nachholen();

  private:
    tlaufziel& f;
    qint32 pause_;
    bool& erster_;
    bool anzeige_offen = false;
};
