/*
 * Times the runner as a whole process on the counting loop, once without output and once with a
 * line printed in each pass. Each variant is written to a program file, run several times with the
 * pass count as its input, and its output is read back and checked after the clock has stopped. A
 * run that fails or prints the wrong lines aborts the benchmark, so only complete runs enter the
 * best and the median time.
 */
#include "messungen.h"
#include "programmdatei.h"
#include "zaehlschleife.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 gemessene_schritte = 10'000'000;

// Seconds of one whole process, its output in a file; checks that the run
// ended with END and printed what it should.
double einmal_laufen(const QString& programm, const QString& datei, qint64 durchlaeufe,
                     bool mit_ausgabe, const QString& ausgabe) {
    QProcess prozess;
    prozess.setStandardOutputFile(ausgabe);
    prozess.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    // The bound is twice the intended number of steps, so a correct run reaches END first, while a
    // loop that never ends is still stopped and then fails the check of the exit code.
    prozess.start(programm,
                  {QStringLiteral("--max-schritte"), QString::number(2 * gemessene_schritte),
                   QStringLiteral("--eingabe"), QString::number(durchlaeufe), datei});
    if (!prozess.waitForFinished(-1) || prozess.exitStatus() != QProcess::NormalExit ||
        prozess.exitCode() != 0)
        qFatal("kalkulon-lauf ist nicht mit END geendet");
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;

    QFile f(ausgabe);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Ausgabe nicht lesbar");
    const QByteArray aus = f.readAll();
    // The loop counts down and prints once per pass: 5 passes must give 5 lines, the first of them
    // "5". Without OUT the file must hold no line.
    const qsizetype zeilen = aus.count('\n');
    if (zeilen != (mit_ausgabe ? durchlaeufe : 0) ||
        (mit_ausgabe && !aus.startsWith(QByteArray::number(durchlaeufe) + '\n')))
        qFatal("Ausgabe von kalkulon-lauf falsch");
    return sekunden;
}

void messen(const QString& programm, const QTemporaryDir& ordner, bool mit_ausgabe, int laeufe) {
    const qint64 durchlaeufe = durchlaeufe_fuer(gemessene_schritte, mit_ausgabe);
    const QString datei = ordner.filePath(mit_ausgabe ? QStringLiteral("mit_out.txt")
                                                      : QStringLiteral("ohne_out.txt"));
    programm_schreiben(datei, zaehlschleife(mit_ausgabe), tkodierung::ansi);
    std::vector<double> zeiten;
    // All runs share one output file; QProcess truncates it at each start, so the lines counted
    // belong to the latest run.
    for (int i = 0; i < laeufe; ++i)
        zeiten.push_back(einmal_laufen(programm, datei, durchlaeufe, mit_ausgabe,
                                       ordner.filePath(QStringLiteral("ausgabe.txt"))));
    std::sort(zeiten.begin(), zeiten.end());
    // The rate uses the steps that this pass count really takes, not the round target.
    const double schritte = double(schritte_fuer(durchlaeufe, mit_ausgabe));
    std::printf("  %s: %.0f Schritte, bester Lauf %.3f s (%.1f Mio. Schritte/s), Median %.3f s\n",
                mit_ausgabe ? "mit OUT in jedem Durchlauf" : "ohne OUT                  ", schritte,
                zeiten.front(), schritte / zeiten.front() / 1e6, zeiten[zeiten.size() / 2]);
}

} // namespace

void lauf_messen(const QString& programm, int laeufe) {
    QTemporaryDir ordner;
    if (!ordner.isValid())
        qFatal("Kein temporärer Ordner");
    std::printf("kalkulon-lauf als ganzer Prozess (%d Läufe, Ausgabe in eine Datei):\n", laeufe);
    messen(programm, ordner, false, laeufe);
    messen(programm, ordner, true, laeufe);
}
