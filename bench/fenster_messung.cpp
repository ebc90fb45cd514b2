// Speed of "Run!" in the real window, beside the machine core's own speed
// measured in the same process. Prints figures. Runs on the platform it is
// started with (xcb under an X server such as Xvfb, QT_QPA_PLATFORM to
// choose), on the offscreen platform when there is no display.
#include "fenster.h"
#include "fensterlos.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sys/resource.h>

namespace {

// About ten million steps: the count 2,500,000 is built by MUL, then each
// pass is LDA, SUB, STA, JNZ and never returns to line 0.
QStringList schleife(int weitere_stellen) {
    QStringList p = {"00 LDA 12", "01 MUL 12", "02 MUL 12", "03 MUL 13", "04 STA 10",
                     "05 LDA 10", "06 SUB 11", "07 STA 10", "08 JNZ 05", "09 END",
                     "10 DEF 0",  "11 DEF 1",  "12 DEF50",  "13 DEF20"};
    for (int i = 0; i < weitere_stellen; ++i)
        p.append(QStringLiteral("%1 DEF 0").arg(20 + i % 80));
    return p;
}

double kern_schritte_je_sekunde(const QStringList& programm, qint64& schritte) {
    tspeicher_textfeld a, z, b;
    tspeicher_liste ps, ds;
    tspeicher_dialoge d;
    ps.alle_setzen(programm);
    tkalko k(&a, &z, &b, &ps, &ds, &d);
    QElapsedTimer uhr;
    uhr.start();
    schritte = 0;
    // As kalkulon-lauf steps: quiet stretches, without the step journal.
    while (!k.ende) {
        const qint64 still = k.still_laufen(std::numeric_limits<qint64>::max(), SIZE_MAX).schritte;
        schritte += still;
        if (still == 0) {
            k.schritt();
            ++schritte;
        }
    }
    return double(schritte) / (double(uhr.nsecsElapsed()) / 1e9);
}

// The program typed into the shown window, pause 0. The first showing and
// the check of the typed program happen once, whatever the run: they are
// not the run's.
void vorbereiten(TForm1& f, const QStringList& programm) {
    f.show();
    f.Button8->click();
    f.Memo2->setPlainText(programm.join('\n'));
    f.Button7->click();
    f.Edit4->setText("0");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

double fenster_schritte_je_sekunde(const QStringList& programm, qint64 schritte, bool mit_buch) {
    TForm1 f;
    f.kalko->schritte_merken(mit_buch);
    vorbereiten(f, programm);
    QElapsedTimer uhr;
    uhr.start();
    f.Button4->click();
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    if (!f.kalko->ende)
        std::printf("  (der Lauf endete nicht mit END)\n");
    return double(schritte) / sekunden;
}

double cpu_sekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Best of three each, taken in turns: the machine is shared.
void vergleich(const char* name, int weitere_stellen) {
    const QStringList programm = schleife(weitere_stellen);
    qint64 schritte = 0;
    double kern = 0, mit = 0, ohne = 0;
    for (int i = 0; i < 3; ++i) {
        kern = std::max(kern, kern_schritte_je_sekunde(programm, schritte));
        mit = std::max(mit, fenster_schritte_je_sekunde(programm, schritte, true));
        ohne = std::max(ohne, fenster_schritte_je_sekunde(programm, schritte, false));
    }
    std::printf("%s: %lld Schritte, bester von 3 Läufen; Kern wie kalkulon-lauf %.1f Mio. "
                "Schritte/s; Fenster (Run!, Pause 0) mit Schrittbuch %.1f Mio. Schritte/s, "
                "Verhältnis %.2f (Ziel: mindestens 0,5); ohne Schrittbuch %.1f Mio. Schritte/s, "
                "Verhältnis %.2f\n",
                name, static_cast<long long>(schritte), kern / 1e6, mit / 1e6, mit / kern,
                ohne / 1e6, ohne / kern);
}

// The largest gap between two rounds of event handling during a run
// without pause whose every step is slow; then how long a close request
// takes.
void ereignisluecken(const char* titel, const QStringList& programm) {
    TForm1 f;
    vorbereiten(f, programm);

    // The first round holds the run's first step, which sets up the cells,
    // and the first painting of the new lists: it is counted apart.
    QElapsedTimer seit_runde;
    qint64 erste = -1;
    qint64 groesste = 0;
    qint64 runden = 0;
    QTimer runde;
    runde.setInterval(0);
    QObject::connect(&runde, &QTimer::timeout, [&] {
        const qint64 luecke = seit_runde.nsecsElapsed();
        if (erste < 0)
            erste = luecke;
        else
            groesste = std::max(groesste, luecke);
        ++runden;
        seit_runde.start();
    });
    runde.start();
    QTimer::singleShot(3000, [&] { f.lauf_anhalten(); });
    QElapsedTimer uhr;
    uhr.start();
    seit_runde.start();
    f.Button4->click();
    groesste = std::max(groesste, seit_runde.nsecsElapsed());
    runde.stop();
    const double sekunden = double(uhr.elapsed()) / 1000.0;
    std::printf("Lauf ohne Pause, %s: %.1f s, %lld Ereignisrunden, erste nach %.1f ms, größte "
                "Lücke danach %.1f ms\n",
                titel, sekunden, static_cast<long long>(runden), double(erste) / 1e6,
                double(groesste) / 1e6);

    // Measured is the close of a program that is saved: an unsaved one
    // would wait for the question's answer.
    f.gesichert_merken();
    QElapsedTimer bis_zu;
    QTimer::singleShot(500, [&] {
        bis_zu.start();
        f.close();
    });
    f.Button4->click();
    std::printf("Schließen während dieses Laufs: der Lauf endet %.1f ms nach der Anfrage\n",
                double(bis_zu.nsecsElapsed()) / 1e6);
}

} // namespace

int main(int argc, char* argv[]) {
    ohne_anzeige_offscreen();
    QApplication anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::printf("Plattform: %s\n", qPrintable(QGuiApplication::platformName()));

    // Every step starts at line 0 and so scans the program for DEF lines.
    QStringList programm = {"00 JMP 00"};
    for (int i = 1; i < 200'000; ++i)
        programm.append(QStringLiteral("%1 INC").arg(i % 100, 2, 10, QChar(u'0')));
    ereignisluecken("200000 Zeilen, jeder Schritt ab Zeile 0", programm);
    // Every step reads an undefined cell and so compares all 200,000.
    programm = {"00 JMP 01", "01 LDA 99", "02 JMP 01"};
    for (int i = 3; i < 200'000; ++i)
        programm.append(QStringLiteral("%1 DEF 1").arg(i % 90, 2, 10, QChar(u'0')));
    ereignisluecken("200000 Speicherstellen, jeder Schritt sucht in allen", programm);
    vergleich("4 Speicherstellen", 0);
    vergleich("100004 Speicherstellen", 100000);

    TForm1 f;
    f.show();
    f.Button8->click();
    f.Memo2->setPlainText("00 INC\n01 INC\n02 INC\n03 INC\n04 END");
    f.Button7->click();
    f.Edit4->setText("200");
    QElapsedTimer uhr;
    uhr.start();
    const double cpu_vorher = cpu_sekunden();
    f.Button4->click();
    const double cpu = cpu_sekunden() - cpu_vorher;
    const double wand = double(uhr.elapsed()) / 1000.0;
    std::printf("Lauf von 5 Schritten mit Pause 200 ms: %.2f s, Prozessorzeit %.4f s "
                "(%.2f %% eines Kerns)\n",
                wand, cpu, 100.0 * cpu / wand);
    return 0;
}
