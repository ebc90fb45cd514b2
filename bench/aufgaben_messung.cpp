/*
 * Times whole grading processes: one exercise with 10 tests is checked against 30 copies of the
 * same summing program, so 300 tests per process. Exercise, submissions and argument list are
 * prepared once in a temporary folder, then each timed run starts a new process with the same
 * arguments. A run that does not exit normally with code 0 aborts the benchmark; otherwise the
 * best and the median time are printed.
 */
#include "messungen.h"

#include "programmdatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int abgaben = 30;
constexpr int tests = 10;

// A class's worth of the sum exercise: ten tests, each a short run.
QByteArray summenaufgabe() {
    QByteArray text = "Titel: Summe zweier Zahlen\n";
    // The third value is the sum of the first two, since (7i - 20) + 13i = 20i - 20; i = 3 gives 1
    // + 39 = 40. The early tests cover negative numbers.
    for (int i = 0; i < tests; ++i)
        text += QStringLiteral("Test: %1 und %2\nEingabe: %1 %2\nAusgabe: %3\nZelle 12: %3\n")
                    .arg(i * 7 - 20)
                    .arg(i * 13)
                    .arg(i * 20 - 20)
                    .toUtf8();
    return text;
}

} // namespace

void aufgaben_messen(const QString& programm, int laeufe) {
    QTemporaryDir ordner;
    if (!ordner.isValid())
        qFatal("Kein temporärer Ordner");
    const QString aufgabe = ordner.filePath(QStringLiteral("summe.aufgabe"));
    QFile datei(aufgabe);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(summenaufgabe()) < 0)
        qFatal("Aufgabe nicht geschrieben");
    // Closing flushes the buffered text, which the child process reads by path.
    datei.close();
    QStringList argumente = {QStringLiteral("--aufgabe"), aufgabe, QStringLiteral("--csv"),
                             ordner.filePath(QStringLiteral("klasse.csv"))};
    const QStringList loesung = {"00 INM 10", "01 INM 11", "02 LDA 10", "03 ADD 11", "04 STA 12",
                                 "05 OUT 12", "06 END",    "10 DEF 0",  "11 DEF 0",  "12 DEF 0"};
    for (int i = 0; i < abgaben; ++i) {
        const QString pfad = ordner.filePath(QStringLiteral("abgabe%1.txt").arg(i));
        programm_schreiben(pfad, loesung, tkodierung::ansi);
        argumente.append(pfad);
    }
    std::vector<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QProcess prozess;
        prozess.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer uhr;
        uhr.start();
        prozess.start(programm, argumente);
        if (!prozess.waitForFinished(-1) || prozess.exitStatus() != QProcess::NormalExit ||
            prozess.exitCode() != 0)
            qFatal("kalkulon-lauf --aufgabe hat nicht alles bestanden");
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e9);
    }
    // Sorting puts the best time first and the median in the middle; laeufe must be at least 1.
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("kalkulon-lauf --aufgabe, %d Abgaben mit je %d Tests, mit --csv (%d Läufe):\n"
                "  bester Lauf %.3f s, Median %.3f s\n",
                abgaben, tests, laeufe, zeiten.front(), zeiten[zeiten.size() / 2]);
}
