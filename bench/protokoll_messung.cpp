// What the step log costs a run: Run! without pause in the real window with
// the log closed and open, and the memory of a run of a million steps with
// the log open against one with it closed. Prints figures.
//   kalkulon-bench-protokoll            speed, then memory in child processes
//   kalkulon-bench-protokoll speicher zu|offen   one memory run, prints peak
#include "fenster.h"
#include "fensterlos.h"
#include "protokollfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

// About ten million steps (the count 2,500,000 built by MUL, then LDA, SUB,
// STA, JNZ per pass), or about a million with a count of 250,000.
QStringList schleife(bool kurz) {
    return {"00 LDA 12", "01 MUL 12",
            "02 MUL 12", "03 MUL 13",
            "04 STA 10", "05 LDA 10",
            "06 SUB 11", "07 STA 10",
            "08 JNZ 05", "09 END",
            "10 DEF 0",  "11 DEF 1",
            "12 DEF50",  kurz ? "13 DEF 2" : "13 DEF20"};
}

void vorbereiten(TForm1& f, const QStringList& programm, bool offen) {
    f.show();
    f.Button8->click();
    f.Memo2->setPlainText(programm.join('\n'));
    f.Button7->click();
    f.Edit4->setText("0");
    if (offen)
        f.protokoll_zeigen();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Steps per second of Run!, the table's filling at the end included.
double schritte_je_sekunde(bool offen, qint64& schritte) {
    TForm1 f;
    vorbereiten(f, schleife(false), offen);
    QElapsedTimer uhr;
    uhr.start();
    f.Button4->click();
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    schritte = static_cast<qint64>(f.kalko->schrittbuch()->naechste_nummer());
    if (!f.kalko->ende)
        std::printf("  (der Lauf endete nicht mit END)\n");
    if (offen && f.protokoll().tabelle->model()->rowCount() != 100'000)
        std::printf("  (das Protokoll hat nicht 100000 Zeilen)\n");
    return double(schritte) / sekunden;
}

long spitze_kb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int speicher(bool offen) {
    TForm1 f;
    vorbereiten(f, schleife(true), offen);
    f.Button4->click();
    std::printf("%ld %llu\n", spitze_kb(),
                static_cast<unsigned long long>(f.kalko->schrittbuch()->naechste_nummer()));
    return 0;
}

long kind_spitze(const QString& art, unsigned long long& schritte) {
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("speicher"), art});
    kind.waitForFinished(-1);
    const QList<QByteArray> teile = kind.readAllStandardOutput().trimmed().split(' ');
    schritte = teile.value(1).toULongLong();
    return teile.value(0).toLong();
}

} // namespace

int main(int argc, char* argv[]) {
    ohne_anzeige_offscreen();
    QApplication anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == u"speicher")
        return speicher(args[2] == u"offen");

    std::printf("Plattform: %s\n", qPrintable(QGuiApplication::platformName()));
    // Best of five each, taken in turns: the machine is shared.
    qint64 schritte = 0;
    double zu = 0, offen = 0;
    for (int i = 0; i < 5; ++i) {
        zu = std::max(zu, schritte_je_sekunde(false, schritte));
        offen = std::max(offen, schritte_je_sekunde(true, schritte));
    }
    std::printf("Run! ohne Pause, %lld Schritte, bester von 5: Protokoll zu %.1f Mio. "
                "Schritte/s, offen %.1f Mio. Schritte/s (Verhältnis %.3f, Ziel: mindestens "
                "0,85)\n",
                static_cast<long long>(schritte), zu / 1e6, offen / 1e6, offen / zu);
    unsigned long long n_zu = 0, n_offen = 0;
    const long kb_zu = kind_spitze(QStringLiteral("zu"), n_zu);
    const long kb_offen = kind_spitze(QStringLiteral("offen"), n_offen);
    std::printf("Speicher, Run! von %llu Schritten: Spitze mit Protokoll zu %.1f MB, offen "
                "%.1f MB, mehr: %.1f MB (Ziel: unter 100 MB)\n",
                n_offen, double(kb_zu) / 1024, double(kb_offen) / 1024,
                double(kb_offen - kb_zu) / 1024);
    return 0;
}
