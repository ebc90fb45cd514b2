// kalkulon-bench: how fast the machine steps, alone and inside the runner.
#include "messungen.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication anwendung(argc, argv);
    // laeufer_messen starts this program again under callgrind with these arguments. It must
    // return before the other measurements, or their instructions would be counted too.
    if (argc == 3 && QByteArrayView(argv[1]) == "--vorzerlegt") {
        vorzerlegt_allein(QByteArray(argv[2]).toLongLong());
        return 0;
    }
    kern_messen(5);
#ifdef KALKULON_LAUF
    lauf_messen(QStringLiteral(KALKULON_LAUF), 3);
    aufgaben_messen(QStringLiteral(KALKULON_LAUF), 5);
    laeufer_messen(QStringLiteral(KALKULON_LAUF), 5);
#else
    std::printf("kalkulon-lauf ist nicht gebaut; keine Prozessmessung.\n");
#endif
    return 0;
}
