// Step back and breakpoints in the real window: Shift+F8 after each kind of
// step, breakpoints stopping runs, what changes of the program do to them,
// the program list's context menu and what a screen reader hears.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

void nach(int ms, std::function<void()> tun) {
    QTimer::singleShot(ms, tun);
}

void aktivieren(TForm1& f) {
    f.show();
    sofort_aktivieren(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// A box closed before leaves the offscreen platform without an active
// window; a student's key goes to the window again.
void taste(TForm1& f, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    sofort_aktivieren(&f);
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel ? ziel : &f, k, mod);
}

// What the window shows of the machine.
struct tanblick {
    QStringList felder;
    QStringList daten;
    int markiert;
    bool operator==(const tanblick&) const = default;
};

tanblick anblick(const TForm1& f) {
    return {register_felder(f), zeilen_der_ansicht(f.ListBox2), markierte_zeile(f.ListBox1)};
}

// Opens a context menu by oeffnen and picks an entry by its text; returns
// the entries' texts and whether each was enabled.
QStringList menue_waehlen(const std::function<void()>& oeffnen, const QString& eintrag) {
    QStringList texte;
    nach(50, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue)
            return;
        QAction* gewaehlt = nullptr;
        for (QAction* a : menue->actions()) {
            if (a->isSeparator())
                continue;
            texte.append(a->text() + (a->isEnabled() ? "" : " (aus)"));
            if (a->text() == eintrag)
                gewaehlt = a;
        }
        if (gewaehlt)
            menue->setActiveAction(gewaehlt);
        if (gewaehlt && gewaehlt->isEnabled())
            QTest::keyClick(menue, Qt::Key_Return);
        else
            menue->close();
    });
    oeffnen();
    return texte;
}

// The program list's context menu at a row.
QStringList menue_waehlen(TForm1& f, int zeile, const QString& eintrag) {
    return menue_waehlen(
        [&] {
            const QRect r = f.ListBox1->visualRect(f.ListBox1->model()->index(zeile, 0));
            emit f.ListBox1->customContextMenuRequested(r.center());
        },
        eintrag);
}

// Where the window is beside a row of the program list, left of it.
QPoint neben(TForm1& f, int zeile) {
    const QRect r = f.ListBox1->visualRect(f.ListBox1->model()->index(zeile, 0));
    return {f.ListBox1->x() / 2, f.ListBox1->viewport()->mapTo(&f, r.center()).y()};
}

// The window's strip left of the program list, beside the list's rows, as
// the screen shows it or as it is painted afresh.
QImage randbild(TForm1& f, bool vom_schirm) {
    QCoreApplication::processEvents();
    const QRect r(0, f.ListBox1->viewport()->mapTo(&f, QPoint(0, 0)).y(), f.ListBox1->x(),
                  f.ListBox1->viewport()->height());
    const QImage bild =
        vom_schirm
            ? f.screen()->grabWindow(f.winId(), r.x(), r.y(), r.width(), r.height()).toImage()
            : f.grab(r).toImage();
    return bild.scaled(r.size()).convertToFormat(QImage::Format_RGB32);
}

// The rows beside which the strip shows a red dot.
QList<int> rote_punkte(TForm1& f, bool vom_schirm) {
    const QImage bild = randbild(f, vom_schirm);
    QList<int> zeilen;
    const QAbstractItemModel* m = f.ListBox1->model();
    for (int zeile = 0; zeile < m->rowCount(); ++zeile) {
        const QRect r = f.ListBox1->visualRect(m->index(zeile, 0));
        bool rot = false;
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), bild.height() - 1); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                rot = rot || (c.red() > 180 && c.green() < 80 && c.blue() < 80);
            }
        }
        if (rot)
            zeilen.append(zeile);
    }
    return zeilen;
}

// Whether anything but the window's background is painted beside a row.
bool etwas_neben(TForm1& f, int zeile) {
    const QImage bild = randbild(f, true);
    const QRect r = f.ListBox1->visualRect(f.ListBox1->model()->index(zeile, 0));
    const QRgb grund = f.palette().color(QPalette::Window).rgb();
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), bild.height() - 1); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixel(x, y) != grund)
                return true;
        }
    }
    return false;
}

// What a screen reader reads after a row's text.
QString beschreibung(const TForm1& f, int zeile) {
    const QAbstractItemModel* m = f.ListBox1->model();
    return m->data(m->index(zeile, 0), Qt::AccessibleDescriptionRole).toString();
}

QString ansage(const TForm1& f) {
    return f.property("ansage").toString();
}

// The texts the window's labels show now.
QStringList sichtbare_texte(const TForm1& f) {
    QStringList texte;
    for (const QLabel* l : f.findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().isEmpty())
            texte.append(l->text());
    }
    return texte;
}

// A click of the mouse, or a double click as the system delivers it: a
// click, then the double click.
void maus(QWidget* w, QPoint ort, bool doppelt) {
    QTest::mouseClick(w, Qt::LeftButton, {}, ort);
    if (doppelt)
        QTest::mouseDClick(w, Qt::LeftButton, {}, ort);
}

const QStringList schleife = {"00 LDA 10", "01 INC",   "02 STA 10",
                              "03 JMP 01", "10 DEF 0", "11 DEF 1"};

// What a pupil does to a row: on its text, in the margin beside it, by key
// or by the context menu.
void geste(TForm1& f, const QString& art, int zeile) {
    const QRect text = f.ListBox1->visualRect(f.ListBox1->model()->index(zeile, 0));
    QWidget* rand = f.childAt(neben(f, zeile));
    QVERIFY(rand);
    const QPoint im_rand = rand->mapFrom(&f, neben(f, zeile));
    if (art == "klick auf den text" || art == "doppelklick auf den text") {
        maus(f.ListBox1->viewport(), text.center(), art.startsWith("doppel"));
    } else if (art == "klick in den rand" || art == "doppelklick in den rand") {
        maus(rand, im_rand, art.startsWith("doppel"));
    } else if (art == "f5") {
        maus(f.ListBox1->viewport(), text.center(), false);
        taste(f, Qt::Key_F5);
    } else if (art == "kontextmenue") {
        menue_waehlen(f, zeile, "Haltepunkt setzen/entfernen");
    } else if (art == "rechtsklick in den rand") {
        // Through the window, which opens the menu as the system does, on
        // the press here and on the release on Windows: either way after
        // the margin saw the press.
        menue_waehlen(
            [&] { QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, neben(f, zeile)); },
            "Haltepunkt setzen/entfernen");
    } else if (art == "kontextmenue im rand") {
        menue_waehlen(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, im_rand, rand->mapToGlobal(im_rand));
                QApplication::sendEvent(rand, &e);
            },
            "Haltepunkt setzen/entfernen");
    } else {
        QFAIL("unbekannte Geste");
    }
}

} // namespace

class tst_haltepunkte : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void schritt_zurueck_data();
    void schritt_zurueck();
    void nichts_zurueck();
    void zurueck_im_lauf();
    void zurueck_nach_uebernehmen_im_lauf();
    void haltepunkt_haelt_lauf_data();
    void haltepunkt_haelt_lauf();
    void haltepunkte_und_programmwechsel();
    void kontextmenue_und_vorlesen();
    void menue_per_taste_data();
    void menue_per_taste();
    void nur_auf_wunsch_data();
    void nur_auf_wunsch();
    void alle_entfernen_data();
    void alle_entfernen();
    void text_bleibt_stehen();
    void rand_folgt_der_liste_data();
    void rand_folgt_der_liste();
    void haltemeldung_data();
    void haltemeldung();
    void weit_unten_angehalten();
};

void tst_haltepunkte::schritt_zurueck_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QStringList>("antworten");
    QTest::newRow("zelle geschrieben") << schleife << 3 << QStringList{};
    QTest::newRow("def suche") << schleife << 1 << QStringList{};
    QTest::newRow("inm") << QStringList{"00 INM 10", "01 OUT 10", "10 DEF 4"} << 1
                         << QStringList{"17"};
    QTest::newRow("out") << QStringList{"00 INM 10", "01 OUT 10", "10 DEF 4"} << 2
                         << QStringList{"17", "ok"};
    QTest::newRow("end") << QStringList{"00 INC", "01 END"} << 2 << QStringList{};
    QTest::newRow("fehler") << QStringList{"00 INC", "01 DIV 10", "10 DEF 0"} << 2
                            << QStringList{"ok"};
}

// After each kind of step Shift+F8 brings back what the window showed
// before it, shows no box, and the next step does it again.
void tst_haltepunkte::schritt_zurueck() {
    QFETCH(QStringList, programm);
    QFETCH(int, schritte);
    QFETCH(QStringList, antworten);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    const auto antworten_geben = [&] {
        for (const QString& a : antworten) {
            if (a == "ok")
                dialoge.ok();
            else
                dialoge.eingeben(a);
        }
    };
    antworten_geben();
    programm_uebernehmen(f, programm);
    tanblick davor;
    for (int i = 0; i < schritte; ++i) {
        davor = anblick(f);
        f.kalko->register_nachziehen();
        davor.felder = QStringList{f.kalko->befehlszeile, QString::number(f.kalko->zaehler),
                                   QString::number(f.kalko->akku)};
        taste(f, Qt::Key_F8);
    }
    const tanblick danach = anblick(f);
    const std::size_t boxen = dialoge.gesehen.size();
    taste(f, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(anblick(f).felder, davor.felder);
    QCOMPARE(anblick(f).daten, davor.daten);
    QCOMPARE(anblick(f).markiert, davor.markiert);
    QCOMPARE(dialoge.gesehen.size(), boxen);
    QCOMPARE(zeilen_der_ansicht(f.ListBox1), programm);
    // Forward again: the same step, an INM asking again.
    if (QTest::currentDataTag() == QByteArray("inm"))
        dialoge.eingeben("17");
    else if (!antworten.isEmpty() && antworten.back() == "ok")
        dialoge.ok();
    taste(f, Qt::Key_F8);
    QCOMPARE(anblick(f), danach);
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_haltepunkte::nichts_zurueck() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    const tanblick vorher = anblick(f);
    taste(f, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(anblick(f), vorher);
    taste(f, Qt::Key_F8);
    klicken(f.Button5);
    taste(f, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(f.kalko->gemerkte_schritte(), 0u);
    QVERIFY(dialoge.gesehen.empty());
}

// During a run Shift+F8 halts it as Esc does, then steps back once.
void tst_haltepunkte::zurueck_im_lauf() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    f.Edit4->setText("0");
    qint32 akku_danach = 0;
    nach(200, [&] { taste(f, Qt::Key_F8, Qt::ShiftModifier); });
    nach(5000, [&] { f.Button5->click(); });
    f.Button4->click();
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(dialoge.gesehen.empty());
    akku_danach = f.kalko->akku;
    QVERIFY(akku_danach > 0);
    const tanblick jetzt = anblick(f);
    QCOMPARE(jetzt.felder, QStringList({f.kalko->befehlszeile, QString::number(f.kalko->zaehler),
                                        QString::number(akku_danach)}));
    // One step back: Schritt takes it again.
    klicken(f.Button3);
    taste(f, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(anblick(f), jetzt);
}

// The editor's program taken during a run without pause: stepping back,
// the register shows the new program's lines for the steps made on it, and
// the old program's line for the step that fetched it before the change.
// The new program runs on from where the old loop stands to its END.
void tst_haltepunkte::zurueck_nach_uebernehmen_im_lauf() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    QStringList neu = {"00 LDA 10 NEU", "01 INC    NEU", "02 STA 10 NEU"};
    for (int i = 0; i < 300; ++i)
        neu.append(QStringLiteral("   INC    NEU %1").arg(i));
    neu.append("   END    NEU");
    klicken(f.Button8);
    f.Memo2->setPlainText(neu.join(u'\n').toLower());
    f.Edit4->setText("0");
    // Clicked without a pass of the event loop, in which the run would go on.
    qint32 akku = 0, zaehler = -1;
    nach(5, [&] {
        akku = f.kalko->akku;
        zaehler = f.kalko->zaehler;
        f.Button7->click();
    });
    nach(5000, [&] { f.Button5->click(); });
    f.Button4->click();
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(f.kalko->ende);
    QCOMPARE(zeilen_der_ansicht(f.ListBox1), neu);
    QVERIFY(zaehler >= 1 && zaehler <= 3);
    const auto beim_wechsel = [&] { return f.kalko->akku == akku && f.kalko->zaehler == zaehler; };
    // The first steps back with Shift+F8 as a student does, seen in the
    // register field; the many after them without the display.
    int schritte = 0;
    while (f.kalko->gemerkte_schritte() > 0 && !beim_wechsel()) {
        if (schritte >= 3) {
            QVERIFY(f.kalko->schritt_zurueck());
            f.kalko->register_nachziehen();
            if (!beim_wechsel())
                QVERIFY2(neu.contains(f.kalko->befehlszeile), qPrintable(f.kalko->befehlszeile));
        } else {
            taste(f, Qt::Key_F8, Qt::ShiftModifier);
            if (!beim_wechsel())
                QVERIFY2(neu.contains(register_felder(f).value(0)),
                         qPrintable(register_felder(f).value(0)));
        }
        ++schritte;
    }
    QVERIFY2(schritte > 300, qPrintable(QString::number(schritte)));
    QVERIFY(beim_wechsel());
    f.kalko->register_nachziehen();
    QVERIFY2(schleife.contains(f.kalko->befehlszeile), qPrintable(f.kalko->befehlszeile));
    QVERIFY(dialoge.gesehen.empty());
}

void tst_haltepunkte::haltepunkt_haelt_lauf_data() {
    QTest::addColumn<QString>("pause");
    QTest::newRow("ohne pause") << "0";
    QTest::newRow("300 ms") << "300";
}

// Run! stops before the marked line, not on its first step; Run! from
// there goes on, and Schritt ignores breakpoints.
void tst_haltepunkte::haltepunkt_haelt_lauf() {
    QFETCH(QString, pause);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    f.haltepunkt_umschalten(2);
    f.Edit4->setText(pause);
    nach(5000, [&] { f.Button5->click(); });
    f.Button4->click();
    QCOMPARE(f.laufebenen(), 0);
    QVERIFY(dialoge.gesehen.empty());
    QCOMPARE(f.kalko->zaehler, 2);
    QCOMPARE(f.Edit2->text(), QString("2"));
    QCOMPARE(f.kalko->akku, 1);
    QCOMPARE(markierte_zeile(f.ListBox1), 1);
    QCOMPARE(f.windowTitle(), QString("Kalkulon 2.0"));
    f.Button4->click();
    QCOMPARE(f.kalko->zaehler, 2);
    QCOMPARE(f.kalko->akku, 2);
    QCOMPARE(f.kalko->operand_holen(10), 1);
    klicken(f.Button3);
    QCOMPARE(f.kalko->zaehler, 3);
    QCOMPARE(f.kalko->operand_holen(10), 2);
}

// Breakpoints belong to addresses: the editor's Speichern keeps those
// within the new program, Neu and Laden remove all, and the dots follow.
void tst_haltepunkte::haltepunkte_und_programmwechsel() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    f.haltepunkt_umschalten(1);
    f.haltepunkt_umschalten(5);
    QCOMPARE(rote_punkte(f, true), QList<int>({1, 5}));
    // The open editor covers the dots with the list.
    klicken(f.Button8);
    QCOMPARE(rote_punkte(f, true), QList<int>{});
    klicken(f.Button9);
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 INC"});
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 1, 0}));
    QCOMPARE(rote_punkte(f, true), QList<int>{1});
    programm_uebernehmen(f, schleife);
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 1, 0}));
    klicken(f.Button5);
    QVERIFY(f.haltepunkte().empty());
    QCOMPARE(rote_punkte(f, true), QList<int>{});

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("p.txt");
    schreiben(pfad, "00 INC\r\n01 END\r\n");
    programm_uebernehmen(f, schleife);
    f.haltepunkt_umschalten(0);
    dialoge.datei_waehlen(pfad);
    klicken(f.Button1);
    QVERIFY(f.haltepunkte().empty());
    QCOMPARE(zeilen_der_ansicht(f.ListBox1), QStringList({"00 INC", "01 END"}));
    QVERIFY(dialoge.alle_beantwortet());
}

// The menu's entries toggle the mark, which is drawn beside the line and
// read out, never in the line's text.
void tst_haltepunkte::kontextmenue_und_vorlesen() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    QCOMPARE(menue_waehlen(f, 2, "Haltepunkt setzen/entfernen"),
             QStringList({"Schritt zurück (aus)", "Haltepunkt setzen/entfernen",
                          "Alle Haltepunkte entfernen (aus)", "Protokoll anzeigen",
                          "Schreibtischtest"}));
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 0, 1}));
    QCOMPARE(rote_punkte(f, true), QList<int>{2});
    const QAbstractItemModel* m = f.ListBox1->model();
    QCOMPARE(m->data(m->index(2, 0), Qt::AccessibleDescriptionRole).toString(),
             QString("Haltepunkt"));
    QVERIFY(m->data(m->index(1, 0), Qt::AccessibleDescriptionRole).toString().isEmpty());
#if QT_CONFIG(accessibility)
    // As a screen reader asks the list for its line.
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f.ListBox1);
    QVERIFY(liste);
    QAccessibleInterface* zeile = liste->child(2);
    QVERIFY(zeile);
    QCOMPARE(zeile->text(QAccessible::Name), QString("02 STA 10"));
    QCOMPARE(zeile->text(QAccessible::Description), QString("Haltepunkt"));
    QVERIFY(liste->child(1)->text(QAccessible::Description).isEmpty());
#endif
    QCOMPARE(zeilen_der_ansicht(f.ListBox1), schleife);

    taste(f, Qt::Key_F8);
    menue_waehlen(f, 0, "Schritt zurück");
    QCOMPARE(f.kalko->gemerkte_schritte(), 0u);
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(menue_waehlen(f, 0, "Alle Haltepunkte entfernen"),
             QStringList({"Schritt zurück (aus)", "Haltepunkt setzen/entfernen",
                          "Alle Haltepunkte entfernen", "Protokoll anzeigen", "Schreibtischtest"}));
    QVERIFY(f.haltepunkte().empty());
    QCOMPARE(rote_punkte(f, true), QList<int>{});
    QVERIFY(dialoge.gesehen.empty());
}

void tst_haltepunkte::menue_per_taste_data() {
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("gesagt");
    QTest::newRow("vor dem ersten schritt") << 0 << "Haltepunkt setzen/entfernen"
                                            << "Haltepunkt gesetzt in Zeile 02";
    QTest::newRow("nach einem schritt") << 1 << "Schritt zurück"
                                        << "Zurück: 00 LDA 10. Datenspeicher leer.";
}

// The menu key opens the menu for the marked row with its first usable
// entry chosen, so that a screen reader says it; Return takes it.
void tst_haltepunkte::menue_per_taste() {
    QFETCH(int, schritte);
    QFETCH(QString, gewaehlt);
    QFETCH(QString, gesagt);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    for (int i = 0; i < schritte; ++i)
        taste(f, Qt::Key_F8);
    f.ListBox1->setFocus();
    f.ListBox1->setCurrentIndex(f.ListBox1->model()->index(2, 0));
    QString aktiv;
    QTimer uhr;
    uhr.setInterval(10);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue || !menue->activeAction())
            return;
        aktiv = menue->activeAction()->text();
        uhr.stop();
        QTest::keyClick(menue, Qt::Key_Return);
    });
    uhr.start();
    // As the platform hands on the menu key.
    QContextMenuEvent taste_menue(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  f.ListBox1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.ListBox1, &taste_menue);
    QCOMPARE(aktiv, gewaehlt);
    QCOMPARE(f.property("ansage").toString(), gesagt);
    QVERIFY(dialoge.gesehen.empty());
}

void tst_haltepunkte::nur_auf_wunsch_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("setzt");
    QTest::addColumn<int>("markiert");
    QTest::newRow("klick auf den text") << "klick auf den text" << false << 3;
    QTest::newRow("doppelklick auf den text") << "doppelklick auf den text" << false << 3;
    QTest::newRow("klick in den rand") << "klick in den rand" << true << -1;
    QTest::newRow("doppelklick in den rand") << "doppelklick in den rand" << true << -1;
    QTest::newRow("f5") << "f5" << true << 3;
    QTest::newRow("kontextmenue") << "kontextmenue" << true << -1;
    QTest::newRow("kontextmenue im rand") << "kontextmenue im rand" << true << -1;
    QTest::newRow("rechtsklick in den rand") << "rechtsklick in den rand" << true << -1;
}

// A line's text only moves the highlight, however often it is clicked; the
// margin beside it, F5 and the menu set a breakpoint, which shows on the
// screen at once and is said, and the same again removes it, leaving
// nothing to remove for "Alle Haltepunkte entfernen".
void tst_haltepunkte::nur_auf_wunsch() {
    QFETCH(QString, art);
    QFETCH(bool, setzt);
    QFETCH(int, markiert);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    // What the gesture says, after what taking the program said.
    f.setProperty("ansage", QString());
    // The margin shows where to click.
    QWidget* rand = f.childAt(neben(f, 3));
    QVERIFY(rand);
    QVERIFY(!etwas_neben(f, 3));
    QTest::mouseMove(rand, rand->mapFrom(&f, neben(f, 3)));
    QVERIFY(etwas_neben(f, 3));
    QVERIFY(!etwas_neben(f, 2));
    QCOMPARE(rote_punkte(f, true), QList<int>{});
    QTest::mouseMove(rand, rand->mapFrom(&f, neben(f, 2)));
    QVERIFY(!etwas_neben(f, 3));

    geste(f, art, 3);
    QCOMPARE(markierte_zeile(f.ListBox1), markiert);
    QCOMPARE(f.Edit2->text(), QString());
    const QList<int> erwartet = setzt ? QList<int>{3} : QList<int>{};
    QCOMPARE(rote_punkte(f, true), erwartet);
    QCOMPARE(rote_punkte(f, false), erwartet);
    QCOMPARE(beschreibung(f, 3), setzt ? QString("Haltepunkt") : QString());
    QCOMPARE(ansage(f), setzt ? QString("Haltepunkt gesetzt in Zeile 03") : QString());
    if (setzt) {
        geste(f, art, 3);
        QCOMPARE(rote_punkte(f, true), QList<int>{});
        QCOMPARE(rote_punkte(f, false), QList<int>{});
        QCOMPARE(beschreibung(f, 3), QString());
        QCOMPARE(ansage(f), QString("Haltepunkt entfernt in Zeile 03"));
    }
    QCOMPARE(menue_waehlen(f, 0, "Alle Haltepunkte entfernen").value(2),
             QString("Alle Haltepunkte entfernen (aus)"));
    QVERIFY(dialoge.gesehen.empty());
}

void tst_haltepunkte::alle_entfernen_data() {
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<QString>("gesagt");
    QTest::newRow("einer, der letzte") << QList<int>{5} << "1 Haltepunkt entfernt";
    QTest::newRow("zwei") << QList<int>{1, 4} << "2 Haltepunkte entfernt";
    QTest::newRow("einer gesetzt, einer entfernt")
        << QList<int>{1, 4, 4} << "1 Haltepunkt entfernt";
}

// "Alle Haltepunkte entfernen" takes every dot off the screen, the last
// one included, and says how many went.
void tst_haltepunkte::alle_entfernen() {
    QFETCH(QList<int>, zeilen);
    QFETCH(QString, gesagt);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    QList<int> gesetzt;
    for (int zeile : zeilen) {
        geste(f, "f5", zeile);
        if (gesetzt.contains(zeile))
            gesetzt.removeOne(zeile);
        else
            gesetzt.append(zeile);
    }
    QCOMPARE(rote_punkte(f, true), gesetzt);
    QCOMPARE(menue_waehlen(f, 0, "Alle Haltepunkte entfernen").value(2),
             QString("Alle Haltepunkte entfernen"));
    QCOMPARE(rote_punkte(f, true), QList<int>{});
    QCOMPARE(rote_punkte(f, false), QList<int>{});
    QCOMPARE(ansage(f), gesagt);
    for (int zeile : zeilen)
        QCOMPARE(beschreibung(f, zeile), QString());
    QCOMPARE(menue_waehlen(f, 0, "Alle Haltepunkte entfernen").value(2),
             QString("Alle Haltepunkte entfernen (aus)"));
}

// Without breakpoints the program list looks as a plain list of its lines,
// and the first breakpoint moves no line's text.
void tst_haltepunkte::text_bleibt_stehen() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    QListView schlicht;
    schlicht.setStyle(f.ListBox1->style());
    schlicht.setFont(f.ListBox1->font());
    schlicht.setPalette(f.ListBox1->palette());
    schlicht.setUniformItemSizes(true);
    schlicht.setTextElideMode(Qt::ElideNone);
    schlicht.resize(f.ListBox1->size());
    schlicht.setModel(f.ListBox1->model());
    schlicht.show();
    QVERIFY(QTest::qWaitForWindowExposed(&schlicht));
    const auto bild = [](QListView& l) {
        QCoreApplication::processEvents();
        return l.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage ohne = bild(*f.ListBox1);
    QCOMPARE(ohne, bild(schlicht));
    geste(f, "klick in den rand", 2);
    QCOMPARE(rote_punkte(f, true), QList<int>{2});
    QCOMPARE(bild(*f.ListBox1), ohne);
    QVERIFY(wie_neu_gemalt(f.ListBox1));
}

void tst_haltepunkte::rand_folgt_der_liste_data() {
    QTest::addColumn<int>("zeile");
    // Rows the list scrolls by once the breakpoint is set.
    QTest::addColumn<int>("rollen");
    QTest::newRow("zeile 00") << 0 << 0;
    QTest::newRow("letzte sichtbare zeile") << -1 << 0;
    QTest::newRow("gerollt") << 10 << 6;
}

// The margin's rows are the list's rows, from the first to the last one
// shown, and stay beside them as the list scrolls: a click there sets the
// breakpoint of the row beside it, and the dot moves with its row.
void tst_haltepunkte::rand_folgt_der_liste() {
    QFETCH(int, zeile);
    QFETCH(int, rollen);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    QStringList programm;
    for (int i = 0; i < 60; ++i)
        programm.append(QString("%1 INC").arg(i, 2, 10, QChar('0')));
    programm.append("60 END");
    programm_uebernehmen(f, programm);
    QListView* liste = f.ListBox1;
    // The last row shown whole.
    const auto ganz_zu_sehen = [liste](int z) {
        return liste->viewport()->rect().contains(liste->visualRect(liste->model()->index(z, 0)));
    };
    if (zeile < 0) {
        zeile = 0;
        while (ganz_zu_sehen(zeile + 1))
            ++zeile;
    }
    QVERIFY(zeile > 0 || rollen == 0);
    geste(f, "klick in den rand", zeile);
    std::vector<char> gesetzt(zeile + 1);
    gesetzt.back() = 1;
    QCOMPARE(f.haltepunkte(), gesetzt);
    QCOMPARE(rote_punkte(f, true), QList<int>{zeile});
    if (rollen) {
        const int oben = liste->visualRect(liste->model()->index(zeile, 0)).top();
        liste->scrollTo(liste->model()->index(rollen, 0), QAbstractItemView::PositionAtTop);
        QVERIFY(liste->visualRect(liste->model()->index(zeile, 0)).top() < oben);
        QVERIFY(ganz_zu_sehen(zeile));
    }
    QCOMPARE(rote_punkte(f, true), QList<int>{zeile});
    geste(f, "klick in den rand", zeile);
    QCOMPARE(std::count(f.haltepunkte().begin(), f.haltepunkte().end(), 1), 0);
    QCOMPARE(rote_punkte(f, true), QList<int>{});
    QVERIFY(dialoge.gesehen.empty());
}

void tst_haltepunkte::haltemeldung_data() {
    QTest::addColumn<QString>("weiter");
    QTest::newRow("schritt") << "schritt";
    QTest::newRow("f8") << "f8";
    QTest::newRow("run") << "run";
    QTest::newRow("schritt zurueck") << "schritt zurueck";
    QTest::newRow("neu") << "neu";
}

// A run stopped before a breakpoint says so beside "Run!", on no other
// control, and to a screen reader in the same words, until the next step
// or run.
void tst_haltepunkte::haltemeldung() {
    QFETCH(QString, weiter);
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    QStringList programm = {"00 LDA 20"};
    for (int i = 1; i <= 8; ++i)
        programm.append(QString("%1 INC").arg(i, 2, 10, QChar('0')));
    programm << "09 STA 20"
             << "10 END"
             << "20 DEF 0";
    programm_uebernehmen(f, programm);
    geste(f, "klick in den rand", 9);
    f.Edit4->setText("0");
    const QStringList vorher = sichtbare_texte(f);
    klicken(f.Button4);
    const QString meldung = "Angehalten vor Haltepunkt in Zeile 09, die als Nächste läuft – Run! "
                            "läuft weiter";
    QCOMPARE(f.Edit2->text(), QString("9"));
    QCOMPARE(sichtbare_texte(f), vorher + QStringList{meldung});
    QCOMPARE(ansage(f), meldung);
    QCOMPARE(f.windowTitle(), QString("Kalkulon 2.0"));
    QCOMPARE(f.size(), QSize(718, 471));
    QLabel* zeile = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>()) {
        if (l->isVisible() && l->text() == meldung)
            zeile = l;
    }
    QVERIFY(zeile);
    QVERIFY(f.rect().contains(zeile->geometry()));
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != zeile && w->isVisible())
            QVERIFY2(!w->geometry().intersects(zeile->geometry()), qPrintable(w->objectName()));
    }
    if (weiter == "schritt")
        klicken(f.Button3);
    else if (weiter == "f8")
        taste(f, Qt::Key_F8);
    else if (weiter == "run")
        klicken(f.Button4);
    else if (weiter == "schritt zurueck")
        taste(f, Qt::Key_F8, Qt::ShiftModifier);
    else
        klicken(f.Button5);
    QCOMPARE(sichtbare_texte(f), vorher);
    QVERIFY(dialoge.gesehen.empty());
}

// Run! stopping before a breakpoint far down the list shows that line and
// its dot, however far the last step stood from it.
void tst_haltepunkte::weit_unten_angehalten() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    QStringList programm = {"00 JMP 50"};
    for (int i = 1; i < 60; ++i)
        programm.append(QString("%1 INC").arg(i, 2, 10, QChar('0')));
    programm.append("60 END");
    programm_uebernehmen(f, programm);
    const QModelIndex ziel = f.ListBox1->model()->index(50, 0);
    f.ListBox1->setCurrentIndex(ziel);
    taste(f, Qt::Key_F5);
    f.Edit4->setText("0");
    klicken(f.Button4);
    QCOMPARE(f.Edit2->text(), QString("50"));
    QCOMPARE(markierte_zeile(f.ListBox1), 0);
    QCoreApplication::processEvents();
    QVERIFY(f.ListBox1->viewport()->rect().contains(f.ListBox1->visualRect(ziel)));
    QVERIFY(rote_punkte(f, true).contains(50));
    QCOMPARE(ansage(f), QString("Angehalten vor Haltepunkt in Zeile 50, die als Nächste läuft – "
                                "Run! läuft weiter"));
}

QTEST_MAIN(tst_haltepunkte)
#include "tst_haltepunkte.moc"
