// kalkulon-bench-laden: how long "Laden" takes in the real offscreen window
// for a very long and a very wide program file, and how much memory it
// needs at its peak per megabyte of file.
#include "editorpruefung.h"
#include "fenster.h"
#include "programmdatei.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr double mb = 1e6;

// Peak and current resident size in bytes, from /proc/self/status.
qint64 status_wert(const char* schluessel) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith(schluessel))
            return zeile.mid(qstrlen(schluessel)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Lets the next peak be measured from the present size (Linux since 4.0).
bool spitze_zuruecksetzen() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// 25 bytes a line with CR LF: two million lines make 50 MB.
QByteArray viele_zeilen(int anzahl) {
    QByteArray bytes;
    bytes.reserve(qsizetype(anzahl) * 25);
    for (int i = 0; i < anzahl; ++i) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "%02d ADD %02d Zeile %07d\r\n", i % 100, i % 97,
                      i % 10000000);
        bytes += zeile;
    }
    return bytes;
}

QByteArray eine_zeile(qsizetype laenge) {
    QByteArray bytes(laenge, 'x');
    bytes.replace(0, 9, "00 LDA 10");
    return bytes + "\r\n";
}

void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        qFatal("Messdatei nicht geschrieben");
}

// Answers the file dialog with the path as soon as it is open.
void dialog_beantworten(const QString& pfad) {
    auto* uhr = new QTimer;
    uhr->setInterval(1);
    QObject::connect(uhr, &QTimer::timeout, [uhr, pfad] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        uhr->stop();
        uhr->deleteLater();
        QPointer<QFileDialog> ziel = dialog;
        QTimer::singleShot(0, [ziel, pfad] {
            if (!ziel)
                return;
            if (QWidget* fokus = ziel->focusWidget())
                fokus->clearFocus();
            ziel->selectFile(pfad);
            static_cast<QDialog*>(ziel.data())->done(QDialog::Accepted);
        });
    });
    uhr->start();
}

double sekunden(const QElapsedTimer& uhr) {
    return double(uhr.nsecsElapsed()) / 1e9;
}

struct tladen {
    double sekunden = 0;
    qint64 spitze = -1;   // growth of the peak over the size before, in bytes
    double zeichnen = 0;  // the program list painted afterwards
    double eingabe = 0;   // "Eingabe" afterwards, until the editor is painted
    double pruefen = 0;   // the program check again after one keystroke
    double blaettern = 0; // scrolled to the middle, marked and painted
    int zeilen = 0;
};

// "Laden" clicked in a fresh window, the file chosen in the real dialog.
tladen laden(const QString& pfad) {
    tladen ergebnis;
    TForm1 f;
    f.show();
    QApplication::processEvents();
    const qint64 vorher = status_wert("VmRSS:");
    const bool zurueckgesetzt = spitze_zuruecksetzen();
    dialog_beantworten(pfad);
    QElapsedTimer uhr;
    uhr.start();
    f.Button1->click();
    ergebnis.sekunden = sekunden(uhr);
    if (zurueckgesetzt)
        ergebnis.spitze = status_wert("VmHWM:") - vorher;
    ergebnis.zeilen = f.programmliste().anzahl();
    uhr.restart();
    f.ListBox1->viewport()->repaint();
    ergebnis.zeichnen = sekunden(uhr);
    uhr.restart();
    f.Button8->click();
    f.Memo2->repaint();
    QApplication::processEvents();
    ergebnis.eingabe = sekunden(uhr);
    // One character typed at the start: what a pause in typing costs.
    QTextCursor(f.Memo2->document()).insertText(QStringLiteral("0"));
    uhr.restart();
    f.Memo2->findChild<teditorpruefung*>()->jetzt_pruefen();
    ergebnis.pruefen = sekunden(uhr);
    uhr.restart();
    QScrollBar* leiste = f.Memo2->verticalScrollBar();
    leiste->setValue(leiste->maximum() / 2);
    f.Memo2->viewport()->repaint();
    ergebnis.blaettern = sekunden(uhr);
    return ergebnis;
}

void messen(const char* name, const QString& pfad, qint64 groesse, int laeufe) {
    std::printf("%s: %.1f MB\n", name, double(groesse) / mb);
    // The dialog's own share: the same click on an empty file.
    const QString leer = QFileInfo(pfad).dir().filePath(QStringLiteral("leer.txt"));
    schreiben(leer, {});
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        const int zeilen = int(programm_lesen(pfad).zeilen.size());
        const double lesen = sekunden(uhr);
        const double dialog = laden(leer).sekunden;
        const tladen l = laden(pfad);
        if (l.zeilen != zeilen)
            std::printf("  (%d Zeilen geladen statt %d)\n", l.zeilen, zeilen);
        const QString spitze = l.spitze < 0
                                   ? QStringLiteral("unbekannt")
                                   : QStringLiteral("+%1 MB = %2 MB je MB Datei")
                                         .arg(double(l.spitze) / mb, 0, 'f', 0)
                                         .arg(double(l.spitze) / double(groesse), 0, 'f', 2);
        std::printf("  Lauf %d: \"Laden\" %.2f s, davon Dialog %.2f s und Datei lesen %.2f s; "
                    "Spitze %s; Programmliste zeichnen %.3f s; \"Eingabe\" danach %.2f s "
                    "mit der Prüfung; Prüfung nach einem Tastendruck %.3f s; Blättern in die "
                    "Mitte mit Markieren %.3f s\n",
                    lauf + 1, l.sekunden, dialog, lesen, qPrintable(spitze), l.zeichnen, l.eingabe,
                    l.pruefen, l.blaettern);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir ordner;
    if (!ordner.isValid())
        qFatal("kein temporärer Ordner");
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const QString lang = ordner.filePath(QStringLiteral("lang.txt"));
    const QByteArray lang_bytes = viele_zeilen(2'000'000);
    schreiben(lang, lang_bytes);
    const QString breit = ordner.filePath(QStringLiteral("breit.txt"));
    const QByteArray breit_bytes = eine_zeile(10'000'000);
    schreiben(breit, breit_bytes);

    messen("2 Mio. Zeilen", lang, lang_bytes.size(), laeufe);
    messen("eine Zeile von 10 MB", breit, breit_bytes.size(), laeufe);
    return 0;
}
