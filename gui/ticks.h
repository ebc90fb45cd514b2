// The clocks of the run: the millisecond tick counter and a cheap coarse
// clock. Platform differences live in ticks.cpp.
#pragma once

#include <QElapsedTimer>

// Monotonic, wraps after 2^32 ms.
inline quint32 tick_zaehler() {
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(start.elapsed());
}

// Monotonic milliseconds, read in a few nanoseconds, so that a run can look
// at it after every step; it may advance in steps of a few milliseconds.
qint64 grobe_uhr_ms();
