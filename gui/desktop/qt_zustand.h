// Qt's file dialog keeps state of its own from one use to the next: its
// folders, history and view, shared by every Qt program of the user, in the
// registry (HKCU\Software\QtProject) on Windows and in
// ~/.config/QtProject.conf on Linux. It reads it while the dialog is made and
// writes it while the dialog is destroyed. Kalkulon keeps no state: its
// dialogs would open in another program's folder, and would change what
// other programs' dialogs show.
#pragma once

// Held while a file dialog is made and while it is destroyed: Qt finds none
// of that state then, and what it writes goes nowhere. Nothing of other
// programs' is read, changed or removed.
class tqt_zustand_beiseite {
  public:
    tqt_zustand_beiseite();
    ~tqt_zustand_beiseite();
    tqt_zustand_beiseite(const tqt_zustand_beiseite&) = delete;
    tqt_zustand_beiseite& operator=(const tqt_zustand_beiseite&) = delete;
};
