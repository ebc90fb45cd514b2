// What the real window says to a screen reader after the pupil's keys: a
// step, a step back, a run that stops, a line's findings in the editor.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"
#include "vorlesen.h"
#include "zugangsereignisse.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// An unset property turns into an empty string, so a window that has not spoken looks the same as
// one whose sentence a test has cleared.
QString gesagt(const TForm1& f) {
    return f.property("ansage").toString();
}
// The count tells a sentence said twice from one said once, which the text alone cannot show.
// Tests set the property back to 0 after the set-up, because taking over a program speaks as well.
int wie_oft(const TForm1& f) {
    return f.property("ansagen").toInt();
}

// The bridge to the screen reader was handed the sentence: the
// notification shown, with the sentence as its name.
int wie_oft_gezeigt(const QString& satz) {
    // The list of events is static and shared, so the count runs over whatever it holds at that
    // moment. A result of 1 therefore means "said once" only for a sentence that no earlier step
    // has spoken.
    return int(std::count_if(tereignisse::gesehen.begin(), tereignisse::gesehen.end(),
                             [&](const tereignisse::tereignis& e) {
                                 return e.art == QAccessible::ObjectShow &&
                                        e.rolle == QAccessible::Notification && e.name == satz;
                             }));
}

// The sentence that waits for the window's activation, and the second it
// waits at most.
QTimer* spaetestens(const TForm1& f) {
    // The timer is looked up by its object name below the window. Null is a meaningful answer
    // here: no sentence is waiting.
    return f.findChild<QTimer*>(QStringLiteral("kalkulon_ansage_spaetestens"));
}

// The step runs inside keyClick, so the answer for a box it opens has to be prepared before this
// call. Activation and focus come first, since the key goes to whatever widget holds the focus and
// there must be one.
void schritt_per_taste(TForm1& f) {
    sofort_aktivieren(&f);
    f.Button3->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
}

// Counts cell 10 down from 3 by the 1 in cell 11 and shows it on each pass: 3, 2, 1. After the
// third pass the accumulator is 0, JNZ falls through and END is reached, so a full run opens three
// boxes.
const QStringList schleife = {"00 LDA 10", "01 OUT 10", "02 SUB 11", "03 STA 10",
                              "04 JNZ 01", "05 END",    "10 DEF 3",  "11 DEF 1"};

} // namespace

// Qt Test runs the slots in the order declared here and feeds a slot from the one of the same name
// ending in _data. Each test builds a window of its own, so steps, breakpoints and counts do not
// carry over from row to row.
class tst_ansage : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void nach_tasten_data();
    void nach_tasten();
    void esc_haelt_an();
    void befund_im_editor();
    void zugestellt_data();
    void zugestellt();
    void rat_nach_end_data();
    void rat_nach_end();
    void auf_wunsch_data();
    void auf_wunsch();
    void felder_wie_vorgelesen();
};

// Runs once before the other slots. The tests destroy one window after another, and without the
// first call closing the last visible one could end the application in mid-run. The language is
// set up before a window exists, as the tests compare whole German sentences.
void tst_ansage::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_ansage::nach_tasten_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QString>("tasten");
    // One answer per box: "ok", "anhalten" or a number typed into the prompt.
    QTest::addColumn<QStringList>("antworten");
    // Only the last sentence is compared, because the property keeps just the latest one. The
    // earlier ones show up in the count alone.
    QTest::addColumn<QString>("erwartet");
    // Utterances in all: a run says nothing before it stops.
    QTest::addColumn<int>("anzahl");
    const QStringList keine;
    QTest::newRow("erster schritt")
        << beispiel << "F8" << keine << "00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen."
        << 1;
    QTest::newRow("akkumulator") << beispiel << "F8 F8" << keine << "01 ADD 11. Akkumulator 12."
                                 << 2;
    QTest::newRow("zelle") << beispiel << "F8 F8 F8" << keine << "02 STA 12. Nr 12: 12." << 3;
    QTest::newRow("out nach der box")
        << beispiel << "F8 F8 F8 F8" << QStringList{"ok"} << "03 OUT 12." << 4;
    // The fifth step reaches END and gets the same sentence as a run that ends there, not the
    // usual instruction followed by what changed.
    QTest::newRow("end im schritt") << beispiel << "F8 F8 F8 F8 F8" << QStringList{"ok"}
                                    << "END erreicht in Zeile 04. Akkumulator 12." << 5;
    // A jump taken is told through the new program counter, which a plain step leaves out. The
    // next row is the counterpart: the accumulator starts at 0, so JNZ does not jump and the
    // instruction stands alone.
    QTest::newRow("sprung") << QStringList{"00 JMP 02", "01 INC", "02 END"} << "F8" << keine
                            << "00 JMP 02. Befehlszähler 2." << 1;
    QTest::newRow("sprung nicht genommen")
        << QStringList{"00 JNZ 02", "01 INC", "02 END"} << "F8" << keine << "00 JNZ 02." << 1;
    // With a single cell the first step names the cell and its value. With several it gives their
    // number instead, as in the first row.
    QTest::newRow("eine zelle") << QStringList{"00 LDA 10", "01 END", "10 DEF 3"} << "F8" << keine
                                << "00 LDA 10. Akkumulator 3. Nr 10: 3." << 1;
    QTest::newRow("inm") << QStringList{"00 INM 20 erste Zahl", "01 END", "20 DEF 0"} << "F8"
                         << QStringList{"6"} << "00 INM 20 ERSTE ZAHL. Nr 20: 6." << 1;
    QTest::newRow("nach inm nur der akkumulator")
        << QStringList{"00 INM 10", "01 LDA 10", "02 END", "10 DEF 0", "11 DEF 0", "12 DEF 0"}
        << "F8 F8" << QStringList{"5"} << "01 LDA 10. Akkumulator 5." << 2;
    QTest::newRow("eingabe nach neuem einrichten")
        << QStringList{"00 INM 10", "01 LDA 10", "02 END", "10 DEF 0", "11 DEF 0", "12 DEF 0"}
        << "F8 F8" << QStringList{"x", "ok", "5"}
        << "00 INM 10. Datenspeicher mit 6 Stellen. Nr 10: 5." << 2;
    // The same answers with one more step: they are used up by the second F8, so the third must
    // open no box and must not tell the store again.
    QTest::newRow("nach falscher eingabe nur der akkumulator")
        << QStringList{"00 INM 10", "01 LDA 10", "02 END", "10 DEF 0", "11 DEF 0", "12 DEF 0"}
        << "F8 F8 F8" << QStringList{"x", "ok", "5"} << "01 LDA 10. Akkumulator 5." << 3;
    // Going back names the instruction taken back and the value that holds again: the accumulator
    // falls from 12 to the 5 it had before ADD.
    QTest::newRow("zurück") << beispiel << "F8 F8 S+F8" << keine
                            << "Zurück: 01 ADD 11. Akkumulator 5." << 3;
    QTest::newRow("zurück über die zelle")
        << beispiel << "F8 F8 F8 S+F8" << keine << "Zurück: 02 STA 12. Nr 12: 0." << 4;
    QTest::newRow("zurück ohne schritt")
        << beispiel << "S+F8" << keine << "Kein Schritt zum Zurücknehmen." << 1;
    QTest::newRow("lauf bis end") << beispiel << "F9" << QStringList{"ok"}
                                  << "END erreicht in Zeile 04. Akkumulator 12." << 1;
    QTest::newRow("lauf mit boxen") << schleife << "F9" << QStringList{"ok", "ok", "ok"}
                                    << "END erreicht in Zeile 05. Akkumulator 0." << 1;
    // One answer is enough for two F9, since the second executes nothing and so never reaches OUT.
    // It still has to speak, which makes the count 2.
    QTest::newRow("F9 nach END")
        << beispiel << "F9 F9" << QStringList{"ok"}
        << "Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf Neu, dann Eingabe und "
           "Speichern."
        << 2;
    QTest::newRow("lauf anhalten in der box")
        << schleife << "F9" << QStringList{"ok", "anhalten"} << "Lauf angehalten." << 1;
    // The first step sets up every cell: the one INM or STA wrote is told too.
    QTest::newRow("erstes inm unter mehreren zellen")
        << QStringList{"00 INM 20 N", "01 END", "10 DEF 1", "20 DEF 0", "21 DEF 0"} << "F8"
        << QStringList{"3"} << "00 INM 20 N. Datenspeicher mit 3 Stellen. Nr 20: 3." << 1;
    // Nothing was stored, so no cell value is told. The program counter is named instead, and its
    // 0 tells the pupil that the same line is due again.
    QTest::newRow("erstes inm ohne wert")
        << QStringList{"00 INM 20 N", "01 END", "10 DEF 1", "20 DEF 0", "21 DEF 0"} << "F8"
        << QStringList{"x", "ok"} << "00 INM 20 N. Befehlszähler 0. Datenspeicher mit 3 Stellen."
        << 1;
    // STA writes the accumulator's initial 0 over the 4 from the DEF line, so the cell is told
    // with 0 although the step also set the store up.
    QTest::newRow("erstes sta unter mehreren zellen")
        << QStringList{"00 STA 11", "01 END", "10 DEF 1", "11 DEF 4"} << "F8" << keine
        << "00 STA 11. Datenspeicher mit 2 Stellen. Nr 11: 0." << 1;
    // The cells came into being with the first step, so taking it back empties the whole store
    // rather than restoring single values.
    QTest::newRow("zurück über den ersten schritt")
        << beispiel << "F8 S+F8" << keine << "Zurück: 00 LDA 10. Akkumulator 0. Datenspeicher leer."
        << 2;
}

// Pressed where the focus is, on the Schritt button as after a click.
void tst_ansage::nach_tasten() {
    QFETCH(QStringList, programm);
    QFETCH(QString, tasten);
    QFETCH(QStringList, antworten);
    QFETCH(QString, erwartet);
    QFETCH(int, anzahl);
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, programm);
    // No pause between steps, so that F9 rows run through without waiting.
    f->Edit4->setText("0");
    dialoge.beantworten(antworten);
    // Must follow programm_uebernehmen, which makes the window speak; otherwise that sentence
    // would be counted with those of the keys.
    f->setProperty("ansagen", 0);
    for (const QString& taste : tasten.split(' ')) {
        // Repeated for each key, because a box answered by the previous one can leave the window
        // inactive, and a sentence is held back until it is active again.
        sofort_aktivieren(f.get());
        f->Button3->setFocus();
        const bool umschalt = taste.startsWith("S+");
        // Anything that does not end in "F9" is sent as F8, so a new kind of key in the table
        // needs a case here.
        QTest::keyClick(QApplication::focusWidget(), taste.endsWith("F9") ? Qt::Key_F9 : Qt::Key_F8,
                        umschalt ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(gesagt(*f), erwartet);
    QCOMPARE(wie_oft(*f), anzahl);
    // Checks both directions: an answer left over means an expected box did not open, and the next
    // line catches boxes nobody had planned for.
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
}

// Esc in a run with a pause: said once, when the pupil halts it.
void tst_ansage::esc_haelt_an() {
    auto f = neues_fenster();
    // These two lines jump in a circle and never reach END, so the run can end only by being
    // halted.
    programm_uebernehmen(*f, {"00 INC", "01 JMP 00"});
    f->Edit4->setText("20");
    f->setProperty("ansagen", 0);
    // Tied to the window: a timer left over must not fire into a later test.
    QTimer::singleShot(200, f.get(), [&] {
        // Fires while the click on Button4 below is still inside the run. That is why both timers
        // are started before the click: it does not return until the run has stopped.
        sofort_aktivieren(f.get());
        QTest::keyClick(f.get(), Qt::Key_Escape);
    });
    // A way out should Esc have no effect: the endless run is halted after five seconds instead of
    // hanging the test program.
    QTimer::singleShot(5000, f.get(), [&] { f->lauf_anhalten(); });
    klicken(f->Button4);
    QCOMPARE(gesagt(*f), QString("Lauf angehalten."));
    QCOMPARE(wie_oft(*f), 1);
    // No run may be left on the stack once the click has returned.
    QCOMPARE(f->laufebenen(), 0);
}

// The line's findings once the cursor arrives, not again within the line,
// nothing on a sound line; F1 says the finding it jumps to.
void tst_ansage::befund_im_editor() {
    auto f = neues_fenster();
    sofort_aktivieren(f.get());
    klicken(f->Button8);
    f->Memo2->setPlainText("00 LDA 10\n01 XYZ 10\n02 END\n10 DEF 1");
    f->Memo2->setFocus();
    // Waits 350 ms so that anything announced with a delay after the text was set is out before
    // the sentence and the count are cleared below.
    QTest::qWait(2 * 150 + 50);
    QTextCursor anfang(f->Memo2->document());
    f->Memo2->setTextCursor(anfang);
    f->setProperty("ansage", QString());
    f->setProperty("ansagen", 0);
    QTest::keyClick(f->Memo2, Qt::Key_Down);
    const QString befund = f->Label6->text();
    // Without this guard an empty finding would equal the sentence cleared above, and the
    // comparison after it would prove nothing.
    QVERIFY2(!befund.isEmpty(), "Zeile 01 ohne Befund");
    QCOMPARE(gesagt(*f), befund);
    QCOMPARE(wie_oft(*f), 1);
    // Right and End move the cursor but stay in the same line, so the count has to remain 1.
    QTest::keyClick(f->Memo2, Qt::Key_Right);
    QTest::keyClick(f->Memo2, Qt::Key_End);
    QCOMPARE(wie_oft(*f), 1);
    QTest::keyClick(f->Memo2, Qt::Key_Down);
    QVERIFY(f->Label6->text().isEmpty());
    QCOMPARE(wie_oft(*f), 1);
    // Cleared so that the sentence compared after F1 can come only from F1.
    f->setProperty("ansage", QString());
    QTest::keyClick(f->Memo2, Qt::Key_F1);
    QCOMPARE(f->Memo2->textCursor().blockNumber(), 1);
    QCOMPARE(gesagt(*f), "Zeile 01: " + befund);
    QCOMPARE(wie_oft(*f), 2);
    // Mended, F1 still answers.
    f->Memo2->setPlainText("00 LDA 10\n01 END\n10 DEF 1");
    QTest::keyClick(f->Memo2, Qt::Key_F1);
    QCOMPARE(gesagt(*f), QString("Keine Befunde."));
    QCOMPARE(wie_oft(*f), 3);
}

// The third column is the end of the expected sentence and also steers which advice the test
// follows. In the last row the edit makes the file out of date, so loading would no longer bring
// the program back.
void tst_ansage::rat_nach_end_data() {
    QTest::addColumn<bool>("laden");
    QTest::addColumn<bool>("danach_getippt");
    QTest::addColumn<QString>("rat");
    QTest::newRow("getippt") << false << false << "Neu, dann Eingabe und Speichern.";
    QTest::newRow("geladen") << true << false << "Neu, dann Laden.";
    QTest::newRow("geladen, dann im editor geändert")
        << true << true << "Neu, dann Eingabe und Speichern.";
}

// F9 after END advises what brings the program back, and the advice works.
void tst_ansage::rat_nach_end() {
    QFETCH(bool, laden);
    QFETCH(bool, danach_getippt);
    QFETCH(QString, rat);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString datei = ordner.filePath("programm.txt");
    schreiben(datei, "00 INC\n01 END\n");
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    if (laden) {
        dialoge.datei_waehlen(datei);
        klicken(f->Button1);
    } else {
        programm_uebernehmen(*f, {"00 INC", "01 END"});
    }
    f->Edit4->setText("0");
    if (danach_getippt) {
        klicken(f->Button8);
        f->Memo2->setPlainText("00 INC\n01 INC\n02 END");
        klicken(f->Button7);
    }
    sofort_aktivieren(f.get());
    // The first click runs the program to END, the second finds it already there and draws the
    // advice.
    klicken(f->Button4);
    klicken(f->Button4);
    QCOMPARE(gesagt(*f),
             QStringLiteral("Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf ") + rat);
    klicken(f->Button5);
    QCOMPARE(gesagt(*f), QString("Neu: Programmliste und Datenspeicher leer, Register auf 0."));
    // Does exactly what the sentence advised. For typed programs no text is entered again: opening
    // the editor and taking over must be enough, so the editor has to keep its text through Neu.
    if (rat.contains("Laden")) {
        dialoge.datei_waehlen(datei);
        klicken(f->Button1);
    } else {
        klicken(f->Button8);
        klicken(f->Button7);
    }
    klicken(f->Button4);
    // The 12 characters are "END erreicht" itself. The rest is cut off because the line number and
    // the accumulator differ between the rows.
    QCOMPARE(gesagt(*f).left(12), QString("END erreicht"));
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_ansage::auf_wunsch_data() {
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("register vor dem ersten schritt")
        << 0 << "F2"
        << "Befehlsregister leer. Befehlszähler leer. Akkumulator leer.";
    QTest::newRow("register nach drei schritten")
        << 3 << "F2"
        << "Befehlsregister 02 STA 12. Befehlszähler 3. Akkumulator 12.";
    QTest::newRow("datenspeicher leer") << 0 << "S+F2"
                                        << "Datenspeicher leer.";
    QTest::newRow("datenspeicher") << 3 << "S+F2"
                                   << "Datenspeicher: Nr 10: 5. Nr 11: 7. Nr 12: 12.";
}

// F2 and Umschalt+F2 say the registers and the cells, wherever the focus is.
void tst_ansage::auf_wunsch() {
    QFETCH(int, schritte);
    QFETCH(QString, taste);
    QFETCH(QString, erwartet);
    auto f = neues_fenster();
    programm_uebernehmen(*f, beispiel);
    sofort_aktivieren(f.get());
    for (int i = 0; i < schritte; ++i)
        klicken(f->Button3);
    // Moves the focus away from the button that was clicked, so the key is pressed somewhere
    // unrelated to the step.
    f->ListBox1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2,
                    taste.startsWith("S+") ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(gesagt(*f), erwartet);
}

// What the page says as the focus reaches a control, where no screen
// reader reads the canvas, and Ctrl+Return's answer.
void tst_ansage::felder_wie_vorgelesen() {
    auto f = neues_fenster();
    programm_uebernehmen(*f, beispiel);
    QCOMPARE(gesagt(*f), QString("Programm übernommen, 8 Zeilen."));
    klicken(f->Button3);
    f->Edit4->setText("1500");
    QCOMPARE(feld_vorlesen(*f, f->Edit4), QString("Pausenlänge zw. Schritten 1500."));
    QCOMPARE(feld_vorlesen(*f, f->Edit3), QString("Akkumulator 5."));
    QCOMPARE(feld_vorlesen(*f, f->Button5), QString("Neu, Schaltfläche."));
    // Rows count from 0 like the program lines, so row 3 is "03 OUT 12", and the breakpoint is set
    // on the same number.
    f->ListBox1->setCurrentIndex(f->ListBox1->model()->index(3, 0));
    f->haltepunkt_umschalten(3);
    QCOMPARE(feld_vorlesen(*f, f->ListBox1), QString("Programm, 03 OUT 12, Haltepunkt."));
    sofort_aktivieren(f.get());
    klicken(f->Button8);
    f->Memo2->setPlainText("00 LDA 10\n01 XYZ 10\n02 END\n10 DEF 1");
    f->Memo2->setFocus();
    QTextCursor zweite(f->Memo2->document()->findBlockByNumber(1));
    f->Memo2->setTextCursor(zweite);
    // Polls, as the finding may appear a moment after the cursor has moved. The two comparisons
    // below build on its text.
    QTRY_VERIFY(!f->Label6->text().isEmpty());
    QCOMPARE(editorzeile_vorlesen(*f), "01 XYZ 10. " + f->Label6->text());
    QCOMPARE(feld_vorlesen(*f, f->Memo2), "Programmeditor. 01 XYZ 10. " + f->Label6->text());
}

void tst_ansage::zugestellt_data() {
    QTest::addColumn<bool>("wieder_aktiv");
    QTest::newRow("fenster wieder aktiv") << true;
    QTest::newRow("fenster bleibt inaktiv") << false;
}

// In the active window a sentence goes to the screen reader at once. Right
// after a box it waits: until the window is active again, or a second when
// it never is, and then it is said once.
void tst_ansage::zugestellt() {
    QFETCH(bool, wieder_aktiv);
#ifdef Q_OS_WIN
    QSKIP("Unter Windows geht der Satz als Benachrichtigung von UI Automation hinaus: das prüft "
          "tst_ansage_windows");
#endif
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, beispiel);
    f->Edit4->setText("0");
    tereignisse ereignisse;
    // Without events the counts would stay 0 whatever the window does, so the test is skipped
    // rather than failed.
    if (!ereignisse.aktiv)
        QSKIP("Ohne Qts private Kopfdateien oder ohne Barrierefreiheit der Plattform fließen "
              "keine Ereignisse");
    // With the window active, the sentence must have gone out by the time the key returns, and no
    // timer may be left behind.
    for (const QString satz : {"00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen.",
                               "01 ADD 11. Akkumulator 12.", "02 STA 12. Nr 12: 12."}) {
        schritt_per_taste(*f);
        QCOMPARE(wie_oft_gezeigt(satz), 1);
        QVERIFY(!spaetestens(*f));
    }
    dialoge.ok();
    schritt_per_taste(*f);
    QVERIFY(dialoge.alle_beantwortet());
    const QString satz = QStringLiteral("03 OUT 12.");
    QCOMPARE(gesagt(*f), satz);
    // As on a desktop, where the window manager activates the window later.
    QVERIFY(!f->isActiveWindow());
    // The property above already holds the sentence, but the screen reader has not been given it.
    // That difference is what waiting means here.
    QCOMPARE(wie_oft_gezeigt(satz), 0);
    QTimer* uhr = spaetestens(*f);
    QVERIFY(uhr);
    QVERIFY(uhr->isActive());
    QCOMPARE(uhr->interval(), 1000);
    // Each branch leaves one way out. With the timer stopped, only activation can deliver;
    // otherwise the timer is restarted with 0 so that it fires on the next turn of the event loop,
    // while the window stays inactive.
    if (wieder_aktiv) {
        // Now only the activation can say it.
        uhr->stop();
        sofort_aktivieren(f.get());
    } else {
        // The second is over.
        uhr->start(0);
    }
    // The timer's disappearance marks the end of waiting. Checking the count only after that also
    // catches a sentence delivered by both ways.
    QTRY_VERIFY(!spaetestens(*f));
    QCOMPARE(wie_oft_gezeigt(satz), 1);
    QCOMPARE(gesagt(*f), satz);
    QCOMPARE(dialoge.unerwartet, 0);
}

QTEST_MAIN(tst_ansage)
#include "tst_ansage.moc"
