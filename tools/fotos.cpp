// Takes the README's screenshots of the real window: at start and in the
// middle of a run. Run it under an X server (scripts/bildschirmfotos.sh).
// A second argument is added to the file names, for the pictures taken
// with display scaling.
#include "aufgabenfenster.h"
#include "fenster.h"
#include "protokollfenster.h"
#include "sprache.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace {

const char* const summe = "00 JMP 01\n"
                          "01 LDA 11  Summe\n"
                          "02 ADD 10  + Zahl\n"
                          "03 STA 11  Summe\n"
                          "04 LDA 10  Zahl\n"
                          "05 DEC\n"
                          "06 STA 10  Zahl\n"
                          "07 JNZ 01  bis 0\n"
                          "08 OUT 11\n"
                          "09 END\n"
                          "10 DEF 5   Zahl\n"
                          "11 DEF 0   Summe\n";

// The larger of two numbers with END missing after the first OUT.
const char* const fast_richtig = "00 INM 10\n"
                                 "01 INM 11\n"
                                 "02 LDA 10\n"
                                 "03 SUB 11\n"
                                 "04 JMS 06\n"
                                 "05 OUT 10\n"
                                 "06 OUT 11\n"
                                 "07 END\n"
                                 "10 DEF 0\n"
                                 "11 DEF 0\n";

void foto(const QWidget& f, const QString& datei) {
    const QRect r = f.frameGeometry();
    QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .save(datei);
}

// The log of the sum's first steps, then a desk check of them with one
// prediction wrong.
void protokoll_fotos(TForm1& f, const QDir& ziel, const QString& zusatz) {
    f.Button5->click();
    f.Button8->click();
    f.Memo2->setPlainText(QString::fromUtf8(summe));
    f.Button7->click();
    tprotokollfenster& p = f.protokoll();
    f.protokoll_zeigen();
    // Wider than beside the window on this small screen, for every column.
    p.setGeometry(8, 340, 1000, 300);
    for (int i = 0; i < 9; ++i)
        f.Button3->click();
    p.tabelle->resizeColumnsToContents();
    p.tabelle->scrollToBottom();
    QTimer::singleShot(500, [&f, &p, ziel, zusatz] {
        foto(p, ziel.filePath("protokoll" + zusatz + ".png"));
        f.Button5->click();
        f.Button8->click();
        f.Memo2->setPlainText(QString::fromUtf8(summe));
        f.Button7->click();
        p.schreibtischtest_setzen(true);
        const char* const akku[] = {"0", "0", "5", "5", "5", "4"};
        const char* const zaehler[] = {"1", "2", "3", "4", "5", "5"};
        for (int i = 0; i < 6; ++i) {
            p.vorhersage_akku->setText(QString::fromLatin1(akku[i]));
            p.vorhersage_zaehler->setText(QString::fromLatin1(zaehler[i]));
            f.Button3->click();
        }
        p.vorhersage_akku->setText(QStringLiteral("4"));
        p.tabelle->resizeColumnsToContents();
        p.tabelle->scrollToBottom();
        QTimer::singleShot(500, [&f, &p, ziel, zusatz] {
            foto(p, ziel.filePath("schreibtischtest" + zusatz + ".png"));
            f.close();
        });
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    sprache_einrichten(anwendung);
    const QDir ziel(argc > 1 ? argv[1] : ".");
    const QString zusatz = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    TForm1 f;
    f.show();
    QTimer::singleShot(800, [&] {
        foto(f, ziel.filePath("fenster-start" + zusatz + ".png"));
        f.Button8->click();
        f.Memo2->setPlainText(QString::fromUtf8(summe));
        f.Button7->click();
        f.Edit4->setText("400");
        QTimer::singleShot(2300, [&] {
            foto(f, ziel.filePath("fenster-lauf" + zusatz + ".png"));
            f.lauf_anhalten();
            // A breakpoint on the STA line, Run! stopped before it twice:
            // the window says why.
            QTimer::singleShot(300, [&] {
                f.Button5->click();
                f.Button8->click();
                f.Button7->click();
                f.haltepunkt_umschalten(6);
                f.Edit4->setText("0");
                f.Button4->click();
                f.Button4->click();
                QTimer::singleShot(500, [&] {
                    foto(f, ziel.filePath("fenster-haltepunkt" + zusatz + ".png"));
                    f.Button8->click();
                    f.Memo2->setPlainText(QString::fromUtf8(fast_richtig));
                    f.Button7->click();
                    f.aufgabe_oeffnen(QStringLiteral(KALKULON_BEISPIELE "/groesser.aufgabe"));
                    f.aufgabenfenster()->testen();
                    QTimer::singleShot(800, [&] {
                        foto(*f.aufgabenfenster(),
                             ziel.filePath("aufgabe-testen" + zusatz + ".png"));
                        f.aufgabenfenster()->close();
                        protokoll_fotos(f, ziel, zusatz);
                    });
                });
            });
        });
        f.Button4->click();
    });
    return anwendung.exec();
}
