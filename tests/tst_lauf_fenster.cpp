#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

void nach(int ms, std::function<void()> tun) {
    QTimer::singleShot(ms, tun);
}

// Whether the view painted the highlight in the given row: a list that is
// cleared and refilled before it is painted would show none.
bool zeile_hervorgehoben(QListView* ansicht, int zeile) {
    const QImage bild = ansicht->viewport()->grab().toImage();
    const QRect rechteck = ansicht->visualRect(ansicht->model()->index(zeile, 0));
    const QColor farben[] = {ansicht->palette().color(QPalette::Active, QPalette::Highlight),
                             ansicht->palette().color(QPalette::Inactive, QPalette::Highlight)};
    const int y = rechteck.center().y();
    for (int x = rechteck.left(); x < rechteck.right(); ++x) {
        const QColor c = bild.pixelColor(x * bild.width() / ansicht->viewport()->width(),
                                         y * bild.height() / ansicht->viewport()->height());
        for (const QColor& f : farben) {
            if (c == f)
                return true;
        }
    }
    return false;
}

// Whether the first row shows dark text pixels on the light background.
bool erste_zeile_beschrieben(QListView* ansicht) {
    const QImage bild = ansicht->viewport()->grab().toImage();
    const QRect rechteck = ansicht->visualRect(ansicht->model()->index(0, 0));
    const QColor text = ansicht->palette().color(QPalette::Text);
    for (int y = rechteck.top(); y <= rechteck.bottom(); ++y) {
        for (int x = rechteck.left(); x < rechteck.right(); ++x) {
            const QColor c = bild.pixelColor(x * bild.width() / ansicht->viewport()->width(),
                                             y * bild.height() / ansicht->viewport()->height());
            if (qAbs(c.lightness() - text.lightness()) < 60)
                return true;
        }
    }
    return false;
}

// A key as the student presses it: to whatever has the focus in the window.
void taste(TForm1& f, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel ? ziel : &f, k, mod);
}

// Shown and active, so that its keys reach it.
void aktivieren(TForm1& f) {
    f.show();
    sofort_aktivieren(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

const QString titel_im_lauf = QStringLiteral("Kalkulon 2.0 – Lauf (Esc hält an)");

} // namespace

class tst_lauf_fenster : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void pause_aus_text_data();
    void pause_aus_text();
    void pause_wartet_mindestens();
    void lauf_bis_end_dann_nichts_mehr();
    void zeigt_waehrend_des_laufs();
    void ohne_pause_zeigt_jede_runde_den_stand();
    void ohne_pause_zeigt_vor_jeder_box_den_stand();
    void ohne_pause_viele_stellen_data();
    void ohne_pause_viele_stellen();
    void datenliste_behaelt_bildlauf();
    void schritt_waehrend_der_pause();
    void lauf_im_lauf();
    void neu_beendet_lauf_data();
    void neu_beendet_lauf();
    void programm_ersetzt_waehrend_des_laufs();
    void ungueltiger_operand_wiederholt();
    void division_beendet_lauf_data();
    void division_beendet_lauf();
    void lauf_ohne_end_endet_mit_listenfehler();
    void datenspeicher_voll();
    void schachtelung_begrenzt();
    void schliessen_im_lauf_data();
    void schliessen_im_lauf();
    void esc_haelt_an_data();
    void esc_haelt_an();
    void anhalten_in_boxen_data();
    void anhalten_in_boxen();
    void esc_ausserhalb_eines_laufs();
};

void tst_lauf_fenster::pause_aus_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pause");
    QTest::newRow("leer") << "" << 1000;
    QTest::newRow("250") << "250" << 250;
    QTest::newRow("blank danach") << "250 " << 1000;
    QTest::newRow("blanks davor") << "  250" << 250;
    QTest::newRow("hex") << "$FF" << 255;
    QTest::newRow("null") << "0" << 0;
    QTest::newRow("negativ") << "-5" << -5;
    QTest::newRow("text") << "schnell" << 1000;
}

void tst_lauf_fenster::pause_aus_text() {
    QFETCH(QString, text);
    QFETCH(int, pause);
    QCOMPARE(TForm1::pause_aus_text(text), pause);
}

// After the step that executes END one more pause passes.
void tst_lauf_fenster::pause_wartet_mindestens() {
    TForm1 f;
    f.show();
    programm_uebernehmen(f, {"00 END"});
    f.Edit4->setText("150");
    QElapsedTimer uhr;
    uhr.start();
    f.Button4->click();
    QVERIFY(uhr.elapsed() >= 150);
    QVERIFY(f.kalko->ende);
}

void tst_lauf_fenster::lauf_bis_end_dann_nichts_mehr() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    dialoge.ok();
    programm_uebernehmen(f, beispiel);
    f.Edit4->setText("0");
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].text, QString("12"));
    QVERIFY(f.kalko->ende);
    QCOMPARE(f.Edit1->text(), QString("04 END"));
    QCOMPARE(f.Edit2->text(), QString("0"));
    QCOMPARE(f.Edit3->text(), QString("12"));
    QCOMPARE(zeilen_der_ansicht(f.ListBox2), QStringList({"Nr 10: 5", "Nr 11: 7", "Nr 12: 12"}));
    // The flag stays set until "Neu": a second run does nothing at all.
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(f.kalko->zaehler, 0);
    QCOMPARE(f.kalko->daten.size(), 3u);
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_lauf_fenster::zeigt_waehrend_des_laufs() {
    TForm1 f;
    f.show();
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 STA 10", "03 INC", "04 END", "10 DEF 0"});
    f.Edit4->setText("80");
    QStringList gesehen;
    bool hervorgehoben = false, beschrieben = false;
    // In the pause after the third step (STA at line 2).
    nach(200, [&] {
        gesehen = {f.Edit1->text(), f.Edit2->text(), f.Edit3->text()};
        gesehen += zeilen_der_ansicht(f.ListBox2);
        hervorgehoben = zeile_hervorgehoben(f.ListBox1, f.kalko->zaehler - 1);
        beschrieben = erste_zeile_beschrieben(f.ListBox2);
    });
    f.Button4->click();
    QCOMPARE(gesehen, QStringList({"02 STA 10", "3", "2", "Nr 10: 2"}));
    QVERIFY(hervorgehoben);
    QVERIFY(beschrieben);
    QVERIFY(zeile_hervorgehoben(f.ListBox1, 4));
    QVERIFY(erste_zeile_beschrieben(f.ListBox1));
}

// A run that changes one cell millions of times refreshes that line only:
// the data list stays where the student scrolled it, with the line they
// clicked still selected.
// A run without pause refreshes the displays once a frame, not once a step;
// whenever events come in they must show the machine as it stands.
void tst_lauf_fenster::ohne_pause_zeigt_jede_runde_den_stand() {
    TForm1 f;
    f.show();
    programm_uebernehmen(
        f, {"00 LDA 10", "01 ADD 11", "02 STA 10", "03 JMP 01", "10 DEF 0", "11 DEF 1"});
    f.Edit4->setText("0");
    int runden = 0;
    QStringList abweichungen;
    QTimer runde;
    runde.setInterval(0);
    QObject::connect(&runde, &QTimer::timeout, [&] {
        const tkalko& k = *f.kalko;
        const QStringList erwartet = {k.befehlszeile, QString::number(k.zaehler),
                                      QString::number(k.akku),
                                      "Nr 10: " + QString::number(k.operand_holen(10)), "Nr 11: 1"};
        const QStringList gezeigt = register_felder(f) + zeilen_der_ansicht(f.ListBox2);
        if (gezeigt != erwartet)
            abweichungen.append(gezeigt.join(u'|') + " statt " + erwartet.join(u'|'));
        if (markierte_zeile(f.ListBox1) != (k.zaehler == 1 ? 3 : k.zaehler - 1))
            abweichungen.append("Markierung");
        if (++runden == 50)
            f.lauf_anhalten();
    });
    runde.start();
    f.Button4->click();
    runde.stop();
    QCOMPARE(runden, 50);
    QCOMPARE(abweichungen, QStringList());
    QVERIFY(f.kalko->operand_holen(10) > 1000);
}

// A box opened by a step of such a run sees the displays of the step before.
void tst_lauf_fenster::ohne_pause_zeigt_vor_jeder_box_den_stand() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    QStringList gesehen;
    for (int i = 0; i < 3; ++i) {
        dialoge.dann([&](QWidget* box) {
            gesehen.append((register_felder(f) + zeilen_der_ansicht(f.ListBox2)).join(u'|'));
            tdialoghelfer::ok_druecken(box);
        });
    }
    programm_uebernehmen(f, {"00 JMP 01", "01 LDA 10", "02 INC", "03 STA 10", "04 OUT 10",
                             "05 SUB 11", "06 JNZ 01", "07 END", "10 DEF 0", "11 DEF 3"});
    f.Edit4->setText("0");
    f.Button4->click();
    QCOMPARE(gesehen,
             QStringList({"03 STA 10|4|1|Nr 10: 1|Nr 11: 3", "03 STA 10|4|2|Nr 10: 2|Nr 11: 3",
                          "03 STA 10|4|3|Nr 10: 3|Nr 11: 3"}));
    QVERIFY(f.kalko->ende);
    QCOMPARE(register_felder(f), QStringList({"07 END", "0", "0"}));
}

void tst_lauf_fenster::ohne_pause_viele_stellen_data() {
    QTest::addColumn<int>("stellen");
    QTest::newRow("64 stellen") << 64;
    QTest::newRow("65 stellen") << 65;
    QTest::newRow("99 stellen") << 99;
}

// Quiet steps between two refreshes change more cells than a refresh writes
// one by one: the list is then rewritten whole, and no line stays old.
void tst_lauf_fenster::ohne_pause_viele_stellen() {
    QFETCH(int, stellen);
    TForm1 f;
    f.show();
    QStringList programm = {"00 LDA 99"};
    for (int nr = 0; nr < stellen; ++nr)
        programm.append(QStringLiteral("%1 STA %1").arg(nr, 2, 10, QChar(u'0')));
    programm.append(QStringLiteral("   END"));
    QStringList erwartet;
    for (int nr = 0; nr < 99; ++nr) {
        programm.append(QStringLiteral("%1 DEF 0").arg(nr, 2, 10, QChar(u'0')));
        erwartet.append(QStringLiteral("Nr %1: %2").arg(nr).arg(nr < stellen ? 7 : 0));
    }
    programm.append(QStringLiteral("99 DEF 7"));
    erwartet.append(QStringLiteral("Nr 99: 7"));
    programm_uebernehmen(f, programm);
    f.Edit4->setText("0");
    f.Button4->click();
    QVERIFY(f.kalko->ende);
    QCOMPARE(zeilen_der_ansicht(f.ListBox2), erwartet);
    QVERIFY(wie_neu_gemalt(f.ListBox2));
}

void tst_lauf_fenster::datenliste_behaelt_bildlauf() {
    TForm1 f;
    f.show();
    QStringList programm = {"00 LDA 10", "01 INC", "02 STA 10", "03 JMP 01"};
    for (int nr = 10; nr < 100; ++nr)
        programm.append(QStringLiteral("%1 DEF %2").arg(nr).arg(nr));
    programm_uebernehmen(f, programm);
    f.Button3->click();
    QCOMPARE(f.ListBox2->model()->rowCount(), 90);
    QScrollBar* bildlauf = f.ListBox2->verticalScrollBar();
    QTRY_VERIFY(bildlauf->maximum() > 0);
    bildlauf->setValue(bildlauf->maximum());
    const int unten = bildlauf->value();
    const QRect zeile = f.ListBox2->visualRect(f.ListBox2->model()->index(85, 0));
    QTest::mouseClick(f.ListBox2->viewport(), Qt::LeftButton, {}, zeile.center());
    QCOMPARE(markierte_zeile(f.ListBox2), 85);
    f.Edit4->setText("0");
    int waehrend = -1;
    int markiert = -1;
    QString erste;
    nach(300, [&] {
        waehrend = bildlauf->value();
        markiert = markierte_zeile(f.ListBox2);
        erste = f.ListBox2->model()->index(0, 0).data().toString();
        f.close();
    });
    tdialoghelfer dialoge;
    dialoge.dann([](QWidget* w) { tdialoghelfer::knopf(w, QStringLiteral("Verwerfen"))->click(); });
    f.Button4->click();
    QCOMPARE(waehrend, unten);
    QCOMPARE(markiert, 85);
    QVERIFY2(erste.startsWith("Nr 10: ") && erste != "Nr 10: 10", qPrintable(erste));
}

void tst_lauf_fenster::schritt_waehrend_der_pause() {
    TForm1 f;
    f.show();
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 INC", "03 INC", "04 END"});
    f.Edit4->setText("100");
    // One extra step between the first two steps of the run.
    nach(50, [&] { f.Button3->click(); });
    f.Button4->click();
    QVERIFY(f.kalko->ende);
    QCOMPARE(f.kalko->akku, 4);
    QCOMPARE(f.Edit3->text(), QString("4"));
}

void tst_lauf_fenster::lauf_im_lauf() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    dialoge.ok();
    programm_uebernehmen(f, beispiel);
    f.Edit4->setText("300");
    int ebenen = 0;
    nach(100, [&] {
        // The inner run reads the pause field anew.
        f.Edit4->setText("0");
        nach(0, [&] { ebenen = f.laufebenen(); });
        f.Button4->click();
    });
    QElapsedTimer uhr;
    uhr.start();
    f.Button4->click();
    QCOMPARE(ebenen, 2);
    QVERIFY(f.kalko->ende);
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].text, QString("12"));
    QCOMPARE(f.laufebenen(), 0);
    // The outer run finished its first pause before finding the flag set. The
    // pause counts whole milliseconds, so it may end up to 1 ms early.
    QVERIFY2(uhr.elapsed() >= 299, qPrintable(QString::number(uhr.elapsed())));
}

void tst_lauf_fenster::neu_beendet_lauf_data() {
    QTest::addColumn<QString>("pause");
    QTest::newRow("mit pause") << "50";
    QTest::newRow("ohne pause") << "0";
}

// A runaway program is stopped with "Neu", with or without a pause.
void tst_lauf_fenster::neu_beendet_lauf() {
    QFETCH(QString, pause);
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    dialoge.ok();
    programm_uebernehmen(f, {"00 INC", "01 JMP 00"});
    f.Edit4->setText(pause);
    nach(300, [&] { f.Button5->click(); });
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].art, QString("fehler"));
    QCOMPARE(dialoge.gesehen[0].titel, QString("Kalkulon 2.0"));
    QCOMPARE(dialoge.gesehen[0].text, QString("Listenindex außerhalb des gültigen Bereichs (0)"));
    QVERIFY(!f.kalko->ende);
    QCOMPARE(f.Edit2->text(), QString("0"));
    QCOMPARE(f.Edit3->text(), QString("0"));
    QCOMPARE(f.ListBox1->model()->rowCount(), 0);
}

void tst_lauf_fenster::programm_ersetzt_waehrend_des_laufs() {
    TForm1 f;
    f.show();
    programm_uebernehmen(f, {"00 INC", "01 JMP 01", "02 END"});
    f.Edit4->setText("30");
    nach(200, [&] { programm_uebernehmen(f, {"00 INC", "01 DEC", "02 END"}); });
    f.Button4->click();
    QVERIFY(f.kalko->ende);
    QCOMPARE(f.kalko->akku, 0);
    QCOMPARE(f.Edit1->text(), QString("02 END"));
}

void tst_lauf_fenster::ungueltiger_operand_wiederholt() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    for (int i = 0; i < 3; ++i)
        dialoge.ok();
    dialoge.dann([&](QWidget* w) {
        tdialoghelfer::ok_druecken(w);
        f.Button5->click();
    });
    dialoge.ok();
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 LDA xy", "03 END"});
    f.Edit4->setText("20");
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(dialoge.gesehen[i].art, QString("meldung"));
        QCOMPARE(dialoge.gesehen[i].text, QString("Keine gültige Speicherstelle in Zeile 2"));
    }
    QCOMPARE(dialoge.gesehen[4].art, QString("fehler"));
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_lauf_fenster::division_beendet_lauf_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QStringList>("eingaben");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QStringList>("felder");
    QTest::newRow("gleich nach zeile 0")
        << QStringList{"00 LDA 10", "01 DIV 11", "02 END", "10 DEF 5", "11 DEF 0"} << QStringList{}
        << "Division durch Null." << 1 << QStringList{"00 LDA 10", "1", "5"};
    // Without pause the INC is a quiet step, its displays not yet written.
    QTest::newRow("nach einem stillen schritt")
        << QStringList{"00 LDA 10", "01 INC", "02 DIV 11", "03 END", "10 DEF 5", "11 DEF 0"}
        << QStringList{} << "Division durch Null." << 2 << QStringList{"01 INC", "2", "6"};
    QTest::newRow("ueberlauf nach einem stillen schritt")
        << QStringList{"00 INM 10", "01 LDA 10", "02 DIV 11", "03 END", "10 DEF 0", "11 DEF-1"}
        << QStringList{"-2147483648"} << "Integerüberlauf." << 2
        << QStringList{"01 LDA 10", "2", "-2147483648"};
}

// The run ends with the error box, and the window shows the failed step
// exactly as a single "Schritt" leaves it: the displays of the step before.
void tst_lauf_fenster::division_beendet_lauf() {
    QFETCH(QStringList, programm);
    QFETCH(QStringList, eingaben);
    QFETCH(QString, fehler);
    QFETCH(int, zeile);
    QFETCH(QStringList, felder);
    QStringList einzeln;
    {
        TForm1 e;
        e.show();
        tdialoghelfer dialoge;
        for (const QString& wert : eingaben)
            dialoge.eingeben(wert);
        dialoge.ok();
        programm_uebernehmen(e, programm);
        while (dialoge.gesehen.size() < std::size_t(eingaben.size()) + 1)
            e.Button3->click();
        QCOMPARE(dialoge.gesehen.back().text, fehler);
        einzeln = register_felder(e) + zeilen_der_ansicht(e.ListBox2);
        einzeln.append(QString::number(markierte_zeile(e.ListBox1)));
    }
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    for (const QString& wert : eingaben)
        dialoge.eingeben(wert);
    dialoge.ok();
    dialoge.ok();
    programm_uebernehmen(f, programm);
    f.Edit4->setText("0");
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), std::size_t(eingaben.size()) + 1);
    QCOMPARE(dialoge.gesehen.back().text, fehler);
    QCOMPARE(f.kalko->zaehler, zeile);
    QCOMPARE(register_felder(f), felder);
    QCOMPARE(QString::number(f.kalko->akku), felder[2]);
    QStringList nach_lauf = register_felder(f) + zeilen_der_ansicht(f.ListBox2);
    nach_lauf.append(QString::number(markierte_zeile(f.ListBox1)));
    QCOMPARE(nach_lauf, einzeln);
    // The next run fails the same way at once.
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), std::size_t(eingaben.size()) + 2);
    QCOMPARE(dialoge.gesehen.back().text, fehler);
    QCOMPARE(f.kalko->zaehler, zeile);
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_lauf_fenster::lauf_ohne_end_endet_mit_listenfehler() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    dialoge.ok();
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 INC", "03 INC"});
    f.Edit4->setText("-1");
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].text, QString("Listenindex außerhalb des gültigen Bereichs (4)"));
    QCOMPARE(f.Edit2->text(), QString("4"));
    QCOMPARE(f.Edit3->text(), QString("4"));
}

// A program that keeps returning to line 0 appends cells at every pass; the
// bound ends the run long before memory runs out, and the window stays.
void tst_lauf_fenster::datenspeicher_voll() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    dialoge.ok();
    programm_uebernehmen(f, {"00 DEF 1", "01 JMP 00"});
    f.Edit4->setText("0");
    f.Button4->click();
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].art, QString("fehler"));
    QVERIFY2(dialoge.gesehen[0].text.startsWith("Datenspeicher voll"),
             qPrintable(dialoge.gesehen[0].text));
    QCOMPARE(f.kalko->daten.size(), tkalko::hoechste_stellenzahl);
    QCOMPARE(f.ListBox2->model()->rowCount(), int(tkalko::hoechste_stellenzahl));
    QCOMPARE(f.Edit2->text(), QString("0"));
    QCOMPARE(f.Edit1->text(), QString("01 JMP 00"));
    f.Button5->click();
    QCOMPARE(f.ListBox2->model()->rowCount(), 0);
}

// Each "Run!" clicked in a pause starts a run inside the run; beyond the
// bound a click is ignored instead of overflowing the stack.
void tst_lauf_fenster::schachtelung_begrenzt() {
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    for (int i = 0; i < TForm1::hoechste_laufebene; ++i)
        dialoge.ok();
    programm_uebernehmen(f, {"00 INC", "01 JMP 00"});
    f.Edit4->setText("1");
    int hoechste = 0;
    int klicks = 0;
    // A timer never fires inside its own slot, so every click plans the next
    // one afresh, from within the run it starts.
    std::function<void()> klick = [&] {
        hoechste = std::max(hoechste, f.laufebenen());
        if (++klicks > TForm1::hoechste_laufebene + 20) {
            f.Button5->click();
            return;
        }
        QTimer::singleShot(0, klick);
        f.Button4->click();
    };
    QTimer::singleShot(0, klick);
    f.Button4->click();
    QCOMPARE(hoechste, TForm1::hoechste_laufebene);
    QCOMPARE(f.laufebenen(), 0);
    QCOMPARE(int(dialoge.gesehen.size()), TForm1::hoechste_laufebene);
    for (const tgesehener_dialog& d : dialoge.gesehen)
        QCOMPARE(d.text, QString("Listenindex außerhalb des gültigen Bereichs (0)"));
}

void tst_lauf_fenster::schliessen_im_lauf_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("dialog");
    // "Schließen" clicked rather than the window closed from outside.
    QTest::addColumn<bool>("knopf");
    QTest::newRow("in der pause") << QStringList{"00 INC", "01 JMP 00"} << "200"
                                  << "" << false;
    QTest::newRow("ohne pause") << QStringList{"00 INC", "01 JMP 00"} << "0"
                                << "" << false;
    QTest::newRow("lange pause") << QStringList{"00 INC", "01 JMP 00"} << "100000"
                                 << "" << false;
    QTest::newRow("schliessen in langer pause") << QStringList{"00 INC", "01 JMP 00"} << "4000"
                                                << "" << true;
    QTest::newRow("ausgabe offen") << QStringList{"00 OUT 10", "01 JMP 00", "10 DEF 1"} << "0"
                                   << "meldung" << false;
    QTest::newRow("eingabe offen") << QStringList{"00 INM 10", "01 JMP 00", "10 DEF 1"} << "0"
                                   << "eingabe" << false;
}

// The program ends promptly: the run unwinds, and no further dialog opens.
void tst_lauf_fenster::schliessen_im_lauf() {
    QFETCH(QStringList, programm);
    QFETCH(QString, pause);
    QFETCH(QString, dialog);
    QFETCH(bool, knopf);
    TForm1 f;
    f.show();
    tdialoghelfer dialoge;
    QElapsedTimer seit_schliessen;
    const auto schliessen = [&] {
        seit_schliessen.start();
        if (knopf)
            klicken(f.Button6);
        else
            f.close();
    };
    if (!dialog.isEmpty())
        dialoge.dann([&](QWidget*) { schliessen(); });
    else
        nach(150, schliessen);
    // The typed program was never saved: closing asks, and the run stops.
    dialoge.dann([](QWidget* w) { tdialoghelfer::knopf(w, QStringLiteral("Verwerfen"))->click(); });
    programm_uebernehmen(f, programm);
    f.Edit4->setText(pause);
    f.Button4->click();
    const qint64 ms = seit_schliessen.isValid() ? seit_schliessen.elapsed() : -1;
    QVERIFY(!f.isVisible());
    QCOMPARE(f.laufebenen(), 0);
    QCOMPARE(dialoge.unerwartet, 0);
    QVERIFY(dialoge.alle_beantwortet());
    if (!dialog.isEmpty()) {
        QCOMPARE(dialoge.gesehen.size(), 2u);
        QCOMPARE(dialoge.gesehen[0].art, dialog);
    }
    // Generous: the machines that run the tests are often loaded.
    QVERIFY2(ms >= 0 && ms < 1000, qPrintable(QString("run ended %1 ms after closing").arg(ms)));
}

void tst_lauf_fenster::esc_haelt_an_data() {
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("innen");
    QTest::addColumn<bool>("im_editor");
    QTest::newRow("ohne pause") << "0"
                                << "" << false;
    QTest::newRow("mit pause") << "30"
                               << "" << false;
    QTest::newRow("fokus im editor") << "0"
                                     << "" << true;
    QTest::newRow("lauf im lauf ohne pause") << "40"
                                             << "0" << false;
    QTest::newRow("lauf im lauf mit pause") << "0"
                                            << "20" << false;
    QTest::newRow("lauf im lauf, aussen lange pause") << "4000"
                                                      << "0" << false;
    QTest::newRow("lauf im lauf, innen lange pause") << "0"
                                                     << "4000" << false;
}

// Esc halts a program that never ends, every run level returns, and the
// machine keeps its state: "Run!" and "Schritt" go on from there.
void tst_lauf_fenster::esc_haelt_an() {
    QFETCH(QString, pause);
    QFETCH(QString, innen);
    QFETCH(bool, im_editor);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    // Never back at line 0, so no DEF scan fills the data memory.
    programm_uebernehmen(f, {"00 LDA 10", "01 INC", "02 STA 10", "03 JMP 01", "10 DEF 0"});
    if (im_editor) {
        klicken(f.Button8);
        f.Memo2->setFocus();
    }
    f.Edit4->setText(pause);
    QStringList titel;
    int ebenen = 0;
    if (!innen.isEmpty()) {
        nach(100, [&] {
            f.Edit4->setText(innen);
            f.Button4->click();
        });
    }
    QElapsedTimer seit_esc;
    nach(300, [&] {
        titel.append(f.windowTitle());
        ebenen = f.laufebenen();
        seit_esc.start();
        taste(f, Qt::Key_Escape);
    });
    // Were Esc lost, "Neu" would end the run with an error box.
    nach(5000, [&] { f.Button5->click(); });
    f.Button4->click();
    // At once, also from within a long pause; generous, since the machines
    // that run the tests are often loaded.
    const qint64 ms = seit_esc.isValid() ? seit_esc.elapsed() : -1;
    QVERIFY2(ms >= 0 && ms < 1000, qPrintable(QString("run ended %1 ms after Esc").arg(ms)));
    titel.append(f.windowTitle());
    QCOMPARE(titel, QStringList({titel_im_lauf, "Kalkulon 2.0"}));
    QCOMPARE(ebenen, innen.isEmpty() ? 1 : 2);
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(dialoge.gesehen.empty());
    QVERIFY(!f.kalko->ende);
    const qint32 akku = f.kalko->akku;
    QVERIFY(akku > 0);
    QCOMPARE(register_felder(f),
             QStringList({f.kalko->befehlszeile, QString::number(f.kalko->zaehler),
                          QString::number(akku)}));
    QCOMPARE(markierte_zeile(f.ListBox1), (f.kalko->zaehler + 1) % 3 + 1);
    QCOMPARE(f.kalko->daten.size(), 1u);
    QCOMPARE(zeilen_der_ansicht(f.ListBox2), QStringList({stelle_als_text(f.kalko->daten[0])}));
    QCOMPARE(f.Panel1->isVisible(), im_editor);

    // "Run!" goes on where the run stopped.
    f.Edit4->setText("0");
    nach(100, [&] { taste(f, Qt::Key_Escape); });
    f.Button4->click();
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(f.kalko->akku > akku);
    QVERIFY(dialoge.gesehen.empty());
    const qint32 zaehler = f.kalko->zaehler;
    const qint32 akku2 = f.kalko->akku;
    f.Button3->click();
    QCOMPARE(f.kalko->zaehler, zaehler % 3 + 1);
    QCOMPARE(f.kalko->akku, zaehler == 1 ? akku2 + 1 : akku2);
}

void tst_lauf_fenster::anhalten_in_boxen_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("mit_esc");
    QTest::addColumn<int>("zaehler");
    const QStringList ausgabe = {"00 OUT 10", "01 JMP 00", "10 DEF 5"};
    const QStringList operand = {"00 INC", "01 LDA $$", "02 END"};
    const QStringList eingabe = {"00 INC", "01 INM 10", "02 JMP 00", "10 DEF 5"};
    QTest::newRow("ausgabe knopf") << ausgabe << "5" << false << 1;
    QTest::newRow("ausgabe esc") << ausgabe << "5" << true << 1;
    QTest::newRow("operand knopf")
        << operand << "Keine gültige Speicherstelle in Zeile 1" << false << 1;
    QTest::newRow("operand esc") << operand << "Keine gültige Speicherstelle in Zeile 1" << true
                                 << 1;
    QTest::newRow("ungueltiger wert knopf") << eingabe << "Ungültiger Wert!" << false << 1;
    QTest::newRow("ungueltiger wert esc") << eingabe << "Ungültiger Wert!" << true << 1;
    QTest::newRow("eingabe knopf") << eingabe << "Bitte Wert eingeben:" << false << 1;
    QTest::newRow("eingabe esc") << eingabe << "Bitte Wert eingeben:" << true << 1;
}

// During a run every box of the machine carries "Lauf anhalten" beside its
// own buttons; Enter still presses OK and the run goes on, "Lauf anhalten"
// or Esc close the box and halt the run. The prompt then ends the step with
// the counter unchanged and without "Ungültiger Wert!".
void tst_lauf_fenster::anhalten_in_boxen() {
    QFETCH(QStringList, programm);
    QFETCH(QString, box);
    QFETCH(bool, mit_esc);
    QFETCH(int, zaehler);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    QStringList knoepfe;
    const auto anhalten = [&](QWidget* w) {
        knoepfe = tdialoghelfer::knopftexte(w);
        knoepfe.sort();
        if (mit_esc)
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        else
            tdialoghelfer::knopf(w, "Lauf anhalten")->click();
    };
    const auto enter = [](QWidget* w) {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
    };
    const bool ist_eingabe = programm[1].contains("INM");
    if (box == "Bitte Wert eingeben:") {
        dialoge.eingeben("7");
        dialoge.dann(anhalten);
    } else if (ist_eingabe) {
        dialoge.dann([&](QWidget* w) { tdialoghelfer::knopf(w, "Abbrechen")->click(); });
        dialoge.dann(enter);
        dialoge.dann([&](QWidget* w) { tdialoghelfer::knopf(w, "Abbrechen")->click(); });
        dialoge.dann(anhalten);
    } else {
        dialoge.dann(enter);
        dialoge.dann(anhalten);
    }
    programm_uebernehmen(f, programm);
    f.Edit4->setText("0");
    nach(5000, [&] { f.close(); });
    f.Button4->click();
    QVERIFY(f.isVisible());
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
    QCOMPARE(dialoge.gesehen.back().text, box);
    QStringList erwartet = {"Lauf anhalten", "OK"};
    if (box == "Bitte Wert eingeben:")
        erwartet = QStringList{"Abbrechen", "Lauf anhalten", "OK"};
    QCOMPARE(knoepfe, erwartet);
    QCOMPARE(f.kalko->zaehler, zaehler);
    QCOMPARE(f.Edit2->text(), QString::number(zaehler));
    QCOMPARE(f.Edit1->text(), programm[box == "5" ? 0 : 1]);
    QCOMPARE(f.windowTitle(), QString("Kalkulon 2.0"));
    if (ist_eingabe) {
        // The value typed in the first round is stored, nothing since.
        QCOMPARE(zeilen_der_ansicht(f.ListBox2).first(),
                 QString(box == "Bitte Wert eingeben:" ? "Nr 10: 7" : "Nr 10: 5"));
    }
}

// Outside a run Esc does nothing: the program list and the machine stay.
void tst_lauf_fenster::esc_ausserhalb_eines_laufs() {
    TForm1 f;
    aktivieren(f);
    programm_uebernehmen(f, {"00 INC", "01 END"});
    f.Button3->click();
    taste(f, Qt::Key_Escape);
    QCOMPARE(register_felder(f), QStringList({"00 INC", "1", "1"}));
    f.Edit4->setText("0");
    f.Button4->click();
    QVERIFY(f.kalko->ende);
    QCOMPARE(f.windowTitle(), QString("Kalkulon 2.0"));
}

QTEST_MAIN(tst_lauf_fenster)
#include "tst_lauf_fenster.moc"
