// The millisecond tick counter: monotonic, wraps after 2^32 ms.
#pragma once

#include <QElapsedTimer>

inline quint32 tick_zaehler() {
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(start.elapsed());
}
