#include "ticks.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <time.h>
#endif

// The precise clock costs about 30 ns a reading, more than a step.
qint64 grobe_uhr_ms() {
#if defined(Q_OS_WIN)
    return static_cast<qint64>(GetTickCount64());
#elif defined(Q_OS_LINUX)
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &jetzt);
    return qint64(jetzt.tv_sec) * 1000 + jetzt.tv_nsec / 1'000'000;
#else
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
#endif
}
