// Step back and breakpoints in the real window: Shift+F8 after each kind of
// step, breakpoints stopping runs, what changes of the program do to them,
// the program list's context menu and what a screen reader hears.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"

#include <QAccessible>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

void nach(int ms, std::function<void()> tun) {
    QTimer::singleShot(ms, tun);
}

void aktivieren(TForm1& f) {
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// A box closed before leaves the offscreen platform without an active
// window; a student's key goes to the window again.
void taste(TForm1& f, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QApplication::setActiveWindow(&f);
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

// Opens the program list's context menu at a row and picks an entry by its
// text; returns the entries' texts and whether each was enabled.
QStringList menue_waehlen(TForm1& f, int zeile, const QString& eintrag) {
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
    const QRect r = f.ListBox1->visualRect(f.ListBox1->model()->index(zeile, 0));
    emit f.ListBox1->customContextMenuRequested(r.center());
    return texte;
}

// Whether a red dot is painted in the strip left of a row.
bool roter_punkt(QListView* ansicht, int zeile) {
    const QImage bild = ansicht->viewport()->grab().toImage();
    const QRect r = ansicht->visualRect(ansicht->model()->index(zeile, 0));
    const qreal faktor = qreal(bild.width()) / ansicht->viewport()->width();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x < r.left() + 14; ++x) {
            const QColor c = bild.pixelColor(int(x * faktor), int(y * faktor));
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    }
    return false;
}

const QStringList schleife = {"00 LDA 10", "01 INC",   "02 STA 10",
                              "03 JMP 01", "10 DEF 0", "11 DEF 1"};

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
// within the new program, Neu and Laden remove all.
void tst_haltepunkte::haltepunkte_und_programmwechsel() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    f.haltepunkt_umschalten(1);
    f.haltepunkt_umschalten(5);
    programm_uebernehmen(f, {"00 INC", "01 INC", "02 INC"});
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 1, 0}));
    programm_uebernehmen(f, schleife);
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 1, 0}));
    klicken(f.Button5);
    QVERIFY(f.haltepunkte().empty());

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

// The menu's entries, F5 and the double click toggle the mark, which is
// drawn beside the line and read out, never in the line's text.
void tst_haltepunkte::kontextmenue_und_vorlesen() {
    TForm1 f;
    aktivieren(f);
    tdialoghelfer dialoge;
    programm_uebernehmen(f, schleife);
    QCOMPARE(menue_waehlen(f, 2, "Haltepunkt setzen/entfernen"),
             QStringList({"Schritt zurück (aus)", "Haltepunkt setzen/entfernen",
                          "Alle Haltepunkte entfernen (aus)"}));
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 0, 1}));
    QVERIFY(roter_punkt(f.ListBox1, 2));
    QVERIFY(!roter_punkt(f.ListBox1, 1));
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

    f.ListBox1->setCurrentIndex(m->index(4, 0));
    taste(f, Qt::Key_F5);
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 0, 1, 0, 1}));
    const QRect r = f.ListBox1->visualRect(m->index(4, 0));
    QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f.haltepunkte(), std::vector<char>({0, 0, 1, 0, 0}));

    taste(f, Qt::Key_F8);
    menue_waehlen(f, 0, "Schritt zurück");
    QCOMPARE(f.kalko->gemerkte_schritte(), 0u);
    QCOMPARE(f.Edit1->text(), QString());
    QCOMPARE(menue_waehlen(f, 0, "Alle Haltepunkte entfernen"),
             QStringList({"Schritt zurück (aus)", "Haltepunkt setzen/entfernen",
                          "Alle Haltepunkte entfernen"}));
    QVERIFY(f.haltepunkte().empty());
    QVERIFY(!roter_punkt(f.ListBox1, 2));
    QVERIFY(dialoge.gesehen.empty());
}

QTEST_MAIN(tst_haltepunkte)
#include "tst_haltepunkte.moc"
