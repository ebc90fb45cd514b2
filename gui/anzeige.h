// The widgets show what the machine last wrote only when they are pushed;
// a step costs tens of nanoseconds, a widget update microseconds.
#pragma once

#include <vector>

class tverzoegert {
  public:
    virtual ~tverzoegert() = default;
    // Brings the widget up to date; costs what changed since the last call.
    virtual void uebertragen() = 0;
};

// Pushed just before events are handled: each pause, each frame of a run
// without pause, before every dialog and at the end of every command.
class tanzeige {
  public:
    void anmelden(tverzoegert* teil) { teile.push_back(teil); }
    void aktualisieren() {
        for (tverzoegert* teil : teile)
            teil->uebertragen();
    }

  private:
    std::vector<tverzoegert*> teile;
};
