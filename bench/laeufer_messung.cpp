// The runner against the pre-decoded loop on the ten-line loop: time of the
// whole process, and machine instructions per step as callgrind counts them
// (the difference between two step counts, so that start-up cancels out);
// then what the step journal costs the core.
#include "messungen.h"
#include "programmdatei.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"
#include "vorzerlegt.h"
#include "zaehlschleife.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr qint64 zeitschritte = 10'000'000;

// Encodes and decodes the lines, so that they come out as strings built by the loader, as they
// would from a file.
QStringList geladen(const QStringList& zeilen) {
    tkodierung kodierung = tkodierung::ansi;
    return programm_dekodieren(programm_kodieren(zeilen, kodierung)).zeilen;
}

// Seconds of one whole kalkulon-lauf process that stops at the step bound.
double lauf_sekunden(const QString& lauf, const QString& datei, qint64 schritte) {
    // Both outputs are discarded, and the clock starts before the process does, so start-up and
    // loading the file count too.
    QProcess prozess;
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    prozess.start(lauf, {QStringLiteral("--max-schritte"), QString::number(schritte), datei});
    // Exit code 3 is the expected end here, since the loop is meant to run into the step bound.
    // Any other code means that the number of steps is not the one the time is divided by.
    if (!prozess.waitForFinished(-1) || prozess.exitCode() != 3)
        qFatal("kalkulon-lauf endete nicht an der Schrittgrenze");
    return double(uhr.nsecsElapsed()) / 1e9;
}

// Loads the loop before starting the clock and lets the step bound end the run. The step count is
// compared afterwards, as a shorter run would look faster than it is.
double vorzerlegt_sekunden(qint64 schritte) {
    const QStringList programm = geladen(zehnzeilenschleife());
    QElapsedTimer uhr;
    uhr.start();
    const tvorzerlegt_ergebnis e = vorzerlegt_laufen(programm, 0, schritte);
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    if (e.schritte != schritte)
        qFatal("Vorzerlegte Schleife falsch gelaufen");
    return sekunden;
}

// Instructions callgrind counts for a program and its arguments; -1 when it
// does not run.
qint64 anweisungen(const QString& valgrind, const QString& programm, QStringList argumente) {
    QProcess prozess;
    // Each prepend goes in front of the last, so the command reads valgrind, tool, output file,
    // program, arguments. Valgrind takes options before the program name as its own and passes on
    // what follows.
    argumente.prepend(programm);
    argumente.prepend(QStringLiteral("--callgrind-out-file=/dev/null"));
    argumente.prepend(QStringLiteral("--tool=callgrind"));
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.start(valgrind, argumente);
    if (!prozess.waitForFinished(-1))
        return -1;
    // Callgrind writes its summary to standard error, so only standard output may be discarded.
    const QString text = QString::fromLocal8Bit(prozess.readAllStandardError());
    const QRegularExpressionMatch treffer =
        QRegularExpression(QStringLiteral("Collected : ([0-9]+)")).match(text);
    return treffer.hasMatch() ? treffer.captured(1).toLongLong() : -1;
}

double je_schritt(const QString& valgrind, const QString& programm, const QStringList& argumente,
                  const std::function<QStringList(qint64)>& mit_schritten) {
    // Start-up costs the same in both runs and drops out of the difference. With 5 million
    // instructions of start-up and 10 per step, the counts are 15 and 25 million, and the result
    // is 10.
    const qint64 eine = anweisungen(valgrind, programm, argumente + mit_schritten(1'000'000));
    const qint64 zwei = anweisungen(valgrind, programm, argumente + mit_schritten(2'000'000));
    if (eine < 0 || zwei < 0)
        return -1;
    return double(zwei - eine) / 1e6;
}

// The order of the members matters: they are initialised from top to bottom, so the controls exist
// and the program is filled before kalko receives their addresses, and kalko is destroyed first.
struct tkern {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm{geladen(zehnzeilenschleife())}, datenliste;
    tspeicher_dialoge dialoge;
    tkalko kalko{&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge};
};

// ns per step of quiet steps, as the window's run without pause takes them.
double still_ns(bool merken) {
    tkern k;
    k.kalko.schritte_merken(merken);
    // The first step is taken before the clock starts, which keeps its setup of the machine out of
    // the figure.
    k.kalko.schritt();
    QElapsedTimer uhr;
    uhr.start();
    qint64 getan = 0;
    // One call may do fewer steps than asked for, so the rest is requested until the total is
    // reached. This relies on every call making progress, which holds for a program whose steps
    // all run quietly.
    while (getan < zeitschritte)
        getan += k.kalko.still_laufen(zeitschritte - getan, 4096).schritte;
    return double(uhr.nsecsElapsed()) / double(getan);
}

} // namespace

// Drops the time, because callgrind counts the instructions from outside.
void vorzerlegt_allein(qint64 schritte) {
    vorzerlegt_sekunden(schritte);
}

void laeufer_messen(const QString& lauf, int laeufe) {
    QTemporaryDir ordner;
    if (!ordner.isValid())
        qFatal("Kein temporärer Ordner");
    const QString datei = ordner.filePath(QStringLiteral("zehn.txt"));
    programm_schreiben(datei, zehnzeilenschleife(), tkodierung::ansi);
    // Starting at the largest double lets the first run replace it; the minimum is the run least
    // disturbed by other load.
    double lauf_best = std::numeric_limits<double>::max();
    double vor_best = std::numeric_limits<double>::max();
    for (int i = 0; i < laeufe; ++i) {
        lauf_best = std::min(lauf_best, lauf_sekunden(lauf, datei, zeitschritte));
        vor_best = std::min(vor_best, vorzerlegt_sekunden(zeitschritte));
    }
    // Seconds for all steps become nanoseconds for one: 0.05 s over 10 million steps are 5 ns.
    const double lauf_ns = lauf_best * 1e9 / double(zeitschritte);
    const double vor_ns = vor_best * 1e9 / double(zeitschritte);
    std::printf("Zehnzeilige Schleife (LDA, SUB, STA, ADD, JNZ; 4 Speicherstellen), %lld "
                "Schritte, bester von %d Läufen:\n",
                static_cast<long long>(zeitschritte), laeufe);
    std::printf("  kalkulon-lauf (ganzer Prozess): %5.2f ns je Schritt\n", lauf_ns);
    std::printf("  vorzerlegte Schleife:           %5.2f ns je Schritt\n", vor_ns);
    std::printf("  Verhältnis: %.2f (Ziel: höchstens 3)\n", lauf_ns / vor_ns);

    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::printf("  valgrind fehlt: keine Zählung der Maschinenbefehle.\n");
    } else {
        const double l = je_schritt(valgrind, lauf, {}, [&](qint64 n) {
            return QStringList{QStringLiteral("--max-schritte"), QString::number(n), datei};
        });
        // Starts this same executable again with --vorzerlegt, which main answers by running only
        // the pre-decoded loop.
        const double v = je_schritt(valgrind, QCoreApplication::applicationFilePath(),
                                    {QStringLiteral("--vorzerlegt")},
                                    [](qint64 n) { return QStringList{QString::number(n)}; });
        std::printf("  Maschinenbefehle je Schritt (callgrind, 2 Mio. minus 1 Mio. Schritte): "
                    "kalkulon-lauf %.1f, vorzerlegt %.1f, Verhältnis %.2f (Ziel: höchstens "
                    "2,5)\n",
                    l, v, l / v);
    }

    double aus = std::numeric_limits<double>::max();
    double an = std::numeric_limits<double>::max();
    // The journal is switched off and on in turns, so that a slow phase of the machine affects
    // both figures.
    for (int i = 0; i < laeufe; ++i) {
        aus = std::min(aus, still_ns(false));
        an = std::min(an, still_ns(true));
    }
    // The machines in still_ns are gone once it returns, so the journal is filled again here. Its
    // size is read from the machine together with the number of steps it holds, which need not be
    // all that were run.
    tkern k;
    k.kalko.schritte_merken(true);
    k.kalko.schritt();
    k.kalko.still_laufen(1'000'000, SIZE_MAX);
    std::printf("Schrittbuch (stille Schritte wie „Run!“ ohne Pause), bester von %d Läufen:\n",
                laeufe);
    std::printf("  ohne %.2f ns, mit %.2f ns je Schritt: kostet %.2f ns je Schritt\n", aus, an,
                an - aus);
    std::printf("  Speicher für %zu gemerkte Schritte: %.1f MB (Ziel: höchstens 64)\n",
                k.kalko.gemerkte_schritte(), double(k.kalko.schrittbuch_bytes()) / 1048576.0);
}
