// Qt's file dialog keeps state of its own from one use to the next: its
// folders, history and view, in the registry on Windows and in
// ~/.config/QtProject.conf on Linux. It reads it back when made, and would
// open in the folder of an earlier session instead of the working folder.
// The program keeps no state.
#pragma once

// Held from before a file dialog is made until after it is gone: the dialog
// finds none of that state, and what it writes does not stay.
class tqt_zustand_beiseite {
  public:
    tqt_zustand_beiseite();
    ~tqt_zustand_beiseite();
    tqt_zustand_beiseite(const tqt_zustand_beiseite&) = delete;
    tqt_zustand_beiseite& operator=(const tqt_zustand_beiseite&) = delete;
};
