// The steps of a run, for the desktop's run and the browser's alike.
#pragma once

#include <QtGlobal>
#include <cstddef>

class TForm1;

// Without pause, the displays of a step that shows and raises nothing are
// written before the next event round, box or error, or at the end: no one
// sees them in between, and writing them costs more than the step.
class tlaufschritte {
  public:
    // Events get in about once per frame during a run without pause.
    static constexpr qint64 bild_ms = 16;

    // erster is true until the Run! has taken its first step, which a
    // breakpoint does not stop; it outlives a stretch of steps.
    tlaufschritte(TForm1& fenster, qint32 pause, bool& erster)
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
    TForm1& f;
    qint32 pause_;
    bool& erster_;
    bool anzeige_offen = false;
};
