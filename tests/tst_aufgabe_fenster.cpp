// "Aufgabe testen" in the real window: Ctrl+T with real exercise files in a
// temporary folder, the results window, and the main window's machine and
// displays untouched by a test run.
#include "aufgabenfenster.h"
#include "dialoghelfer.h"
#include "fensterhelfer.h"
#include "fensterplatz.h"
#include "seitenadresse.h"
#include "start.h"
#include "systempfad.h"

#include <QAccessible>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

const QByteArray summe_aufgabe = "Titel: Summe zweier Zahlen\n"
                                 "Beschreibung: Lies zwei Zahlen ein.\n"
                                 "Beschreibung: Gib ihre Summe aus.\n"
                                 "Test: kleine Zahlen\nEingabe: 3 4\nAusgabe: 7\n"
                                 "Test: null\nEingabe: 5 0\nAusgabe: 5\n";
const QStringList summe = {"00 INM 10", "01 INM 11", "02 LDA 10", "03 ADD 11", "04 STA 12",
                           "05 OUT 12", "06 END",    "10 DEF 0",  "11 DEF 0",  "12 DEF 0"};
const QStringList teilen = {"00 INM 10", "01 INM 11", "02 LDA 10", "03 DIV 11", "04 STA 12",
                            "05 OUT 12", "06 END",    "10 DEF 0",  "11 DEF 0",  "12 DEF 0"};

// Mark and reason of every row.
QStringList ergebnisse(const taufgabenfenster& a) {
    QStringList z;
    for (int i = 0; i < a.tabelle->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = a.tabelle->topLevelItem(i);
        z.append(zeile->text(0) + u'|' + zeile->text(1) + u'|' + zeile->text(3));
    }
    return z;
}

// Everything of the main window a test run must leave alone.
struct tzustand {
    QStringList felder, programm, daten;
    int markiert;
    QString editor;
    bool editor_offen;
    qint32 akku, zaehler;
    bool ende;
    std::size_t stellen;
    QString pause;
    bool operator==(const tzustand&) const = default;
};

tzustand zustand(const TForm1& f) {
    return {register_felder(f),
            zeilen_der_ansicht(f.ListBox1),
            zeilen_der_ansicht(f.ListBox2),
            markierte_zeile(f.ListBox1),
            f.Memo2->toPlainText(),
            f.Panel1->isVisible(),
            f.kalko->akku,
            f.kalko->zaehler,
            f.kalko->ende,
            f.kalko->daten.size(),
            f.Edit4->text()};
}

// Ctrl+T wherever the focus is in the window, the window made active first
// as a click would.
void strg_t(QWidget& w) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("Fenster nicht aktiv");
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
}

} // namespace

class tst_aufgabe_fenster : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void strg_t_fragt_einmal_und_testet();
    void hauptfenster_unberuehrt();
    void langer_test_haelt_nichts_an();
    void schrittgrenze_data();
    void schrittgrenze();
    void andere_aufgabe();
    void fehlerhafte_aufgabe();
    void abgebrochen();
    void befehlszeile();
    void adresse_der_seite_data();
    void adresse_der_seite();
    void abgelehnte_seitenaufgabe_data();
    void abgelehnte_seitenaufgabe();
    void seitenaufgabe_nicht_geladen_data();
    void seitenaufgabe_nicht_geladen();
    void tastatur_und_namen();
    void schliesst_mit_dem_hauptfenster();
    void getippt_getestet_und_veraltet();
    void verdeckt_und_schritte();
    void grund_nennt_den_befund();
    void kopiert_alles_statt_der_zelle_data();
    void kopiert_alles_statt_der_zelle();
    void platz_data();
    void platz();
    void am_linken_rand();

  private:
    QString datei(const QString& name, const QByteArray& bytes);
    void testen_mit(const QString& aufgabe);

    QTemporaryDir ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
};

QString tst_aufgabe_fenster::datei(const QString& name, const QByteArray& bytes) {
    const QString pfad = ordner.filePath(name);
    schreiben(pfad, bytes);
    return pfad;
}

void tst_aufgabe_fenster::init() {
    f = neues_fenster();
    dialoge = std::make_unique<tdialoghelfer>();
}

void tst_aufgabe_fenster::cleanup() {
    dialoge.reset();
    f.reset();
}

// Ctrl+T the first time: the exercise chosen in the open dialog, then the
// tests run to their end.
void tst_aufgabe_fenster::testen_mit(const QString& aufgabe) {
    QStringList filter;
    dialoge->dann([&filter, aufgabe](QWidget* w) {
        filter = static_cast<QFileDialog*>(w)->nameFilters();
        tdialoghelfer::datei_annehmen(w, aufgabe);
    });
    strg_t(*f);
    QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->isVisible());
    QTRY_VERIFY(!f->aufgabenfenster()->laeuft());
    QCOMPARE(filter.value(0), QStringLiteral("Aufgaben (*.aufgabe)"));
}

void tst_aufgabe_fenster::strg_t_fragt_einmal_und_testet() {
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(dialoge->gesehen[0].art, QStringLiteral("datei"));
    QVERIFY(!a->isModal());
    QVERIFY(a->isWindow());
    QCOMPARE(a->windowTitle(), QStringLiteral("Aufgabe testen – summe.aufgabe"));
    QCOMPARE(a->titel->text(), QStringLiteral("Summe zweier Zahlen"));
    QCOMPARE(a->beschreibung->text(), QStringLiteral("Lies zwei Zahlen ein.\nGib ihre Summe aus."));
    QCOMPARE(ergebnisse(*a),
             QStringList({"✘ nicht bestanden|1. kleine Zahlen|Ausgabe 1: erwartet 7, erhalten 0",
                          "✘ nicht bestanden|2. null|Division durch Null in Zeile 3"}));
    QCOMPARE(a->stand->text(), QStringLiteral("0 von 2 Tests bestanden."));
    // The first tally says the task too, and Tab reads the table's first row.
    QCOMPARE(a->property("ansage").toString(),
             QStringLiteral("Aufgabe Summe zweier Zahlen. Lies zwei Zahlen ein. Gib ihre Summe "
                            "aus. 0 von 2 Tests bestanden."));
    QCOMPARE(a->tabelle->currentItem(), a->tabelle->topLevelItem(0));

    // Mended in the editor; Ctrl+T asks no more and tests the new program.
    programm_uebernehmen(*f, summe);
    strg_t(*f);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✔ bestanden|1. kleine Zahlen|", "✔ bestanden|2. null|"}));
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QCOMPARE(a->property("ansage").toString(), QStringLiteral("Alle 2 Tests bestanden."));
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(dialoge->unerwartet, 0);

    // "Erneut testen" takes the program list as it is now.
    programm_uebernehmen(*f, teilen);
    klicken(a->erneut);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("0 von 2 Tests bestanden."));
}

void tst_aufgabe_fenster::hauptfenster_unberuehrt() {
    programm_uebernehmen(*f, summe);
    // Halfway through the program, with a cell changed and a pause typed.
    dialoge->eingeben(QStringLiteral("9"));
    dialoge->eingeben(QStringLiteral("-2"));
    for (int i = 0; i < 3; ++i)
        klicken(f->Button3);
    f->Edit4->setText(QStringLiteral("250"));
    // Typed and left with "Abbruch": only the open editor's text is taken.
    klicken(f->Button8);
    f->Memo2->setPlainText(QStringLiteral("00 INC\nnoch nicht übernommen"));
    klicken(f->Button9);
    const tzustand vorher = zustand(*f);
    QCOMPARE(vorher.zaehler, 3);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QVERIFY(zustand(*f) == vorher);
    QCOMPARE(dialoge->gesehen.size(), 3u); // two INM prompts and the open dialog, no box
    QVERIFY(dialoge->alle_beantwortet());
}

// A test that would take minutes runs in pieces: both windows keep taking
// input, the main machine steps beside it, and "Schließen" stops it.
void tst_aufgabe_fenster::langer_test_haelt_nichts_an() {
    programm_uebernehmen(*f, {"00 JMP 00"});
    const QString aufgabe = datei(QStringLiteral("lang.aufgabe"),
                                  "Titel: Lang\nSchritte: 2000000000000\nTest: ewig\nTest: zwei\n");
    dialoge->datei_waehlen(aufgabe);
    strg_t(*f);
    QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->isVisible());
    taufgabenfenster* a = f->aufgabenfenster();
    QVERIFY(a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("Test 1 von 2 läuft …"));
    bool gefeuert = false;
    QTimer::singleShot(20, [&gefeuert] { gefeuert = true; });
    QTRY_VERIFY_WITH_TIMEOUT(gefeuert, 2000);
    klicken(f->Button3);
    QCOMPARE(f->kalko->befehlszeile, QStringLiteral("00 JMP 00"));
    QVERIFY(a->laeuft());
    klicken(a->schliessen);
    QVERIFY(!a->laeuft());
    QVERIFY(!a->isVisible());
    QCOMPARE(ergebnisse(*a),
             QStringList({"– nicht getestet|1. ewig|", "– nicht getestet|2. zwei|"}));
}

// A test's step limit ends an endless program, also inside a piece of the
// run and also when the limit is no whole number of pieces.
void tst_aufgabe_fenster::schrittgrenze_data() {
    QTest::addColumn<QByteArray>("aufgabe");
    QTest::addColumn<QString>("grund");
    QTest::newRow("grenze im kopf, kleiner als ein stueck")
        << QByteArray("Titel: T\nSchritte: 100\nTest: ewig\n") << "Kein END nach 100 Schritten";
    QTest::newRow("grenze im test, zwischen zwei stuecken")
        << QByteArray("Titel: T\nTest: ewig\nSchritte: 30001\n") << "Kein END nach 30001 Schritten";
}

void tst_aufgabe_fenster::schrittgrenze() {
    QFETCH(QByteArray, aufgabe);
    QFETCH(QString, grund);
    // Address 0 always takes a single step: the loop stays off it.
    programm_uebernehmen(*f, {"00 JMP 01", "01 INC", "02 JMP 01"});
    testen_mit(datei(QStringLiteral("grenze.aufgabe"), aufgabe));
    if (QTest::currentTestFailed())
        return;
    // The machine's message, whatever else the reason tells.
    const QStringList zeile = ergebnisse(*f->aufgabenfenster()).value(0).split(u'|');
    QCOMPARE(zeile.mid(0, 2), QStringList({"✘ nicht bestanden", "1. ewig"}));
    QVERIFY2(zeile.value(2).contains(grund), qPrintable(zeile.value(2)));
    QCOMPARE(f->aufgabenfenster()->stand->text(), QStringLiteral("0 von 1 Tests bestanden."));
}

void tst_aufgabe_fenster::andere_aufgabe() {
    programm_uebernehmen(*f, summe);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    const QString andere = datei(QStringLiteral("andere.aufgabe"),
                                 "Titel: Ohne Ausgabe\nTest: still\nEingabe: 1 2\nAusgabe:\n");
    dialoge->datei_waehlen(andere);
    klicken(a->andere);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->titel->text(), QStringLiteral("Ohne Ausgabe"));
    QVERIFY(a->beschreibung->isHidden());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✘ nicht bestanden|1. still|Zu viele Ausgaben: 1 Ausgabe statt 0, "
                          "zusätzlich 3"}));
    // Cancelled: the exercise stays.
    dialoge->abbrechen();
    klicken(a->andere);
    QTRY_VERIFY(dialoge->alle_beantwortet());
    QCOMPARE(a->pfad(), andere);
}

void tst_aufgabe_fenster::fehlerhafte_aufgabe() {
    const QString pfad =
        datei(QStringLiteral("kaputt.aufgabe"), "Titel: T\nTest: a\nErgebnis: 7\n");
    std::vector<tmeldungsbox> boxen;
    dialoge->datei_waehlen(pfad);
    dialoge->ok_merken(boxen);
    strg_t(*f);
    QTRY_COMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].text,
             systemform(pfad) + QStringLiteral(":3: Unbekannter Schlüssel „Ergebnis“."));
    QCOMPARE(boxen[0].symbol, QMessageBox::Critical);
    QVERIFY(!f->aufgabenfenster()->isVisible());
    QVERIFY(!f->aufgabenfenster()->hat_aufgabe());
}

void tst_aufgabe_fenster::abgebrochen() {
    dialoge->abbrechen();
    strg_t(*f);
    QTRY_VERIFY(dialoge->alle_beantwortet());
    QTest::qWait(20);
    QVERIFY(f->aufgabenfenster());
    QVERIFY(!f->aufgabenfenster()->isVisible());
}

// kalkulon NAME.aufgabe: the exercise shown, not yet tested.
void tst_aufgabe_fenster::befehlszeile() {
    const QString pfad = datei(QStringLiteral("summe.aufgabe"), summe_aufgabe);
    f->befehlszeile_ausfuehren(befehlszeile_lesen({QStringLiteral("kalkulon"), pfad}));
    taufgabenfenster* a = f->aufgabenfenster();
    QVERIFY(a);
    QTRY_VERIFY(a->isVisible());
    QVERIFY(!a->laeuft());
    QCOMPARE(ergebnisse(*a),
             QStringList({"– nicht getestet|1. kleine Zahlen|", "– nicht getestet|2. null|"}));
    programm_uebernehmen(*f, summe);
    strg_t(*f);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QCOMPARE(dialoge->gesehen.size(), 0u);
}

// The page loads an exercise only from beside itself.
void tst_aufgabe_fenster::adresse_der_seite_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<bool>("erlaubt");
    QTest::newRow("neben der seite") << "summe.aufgabe" << true;
    QTest::newRow("ordner darunter") << "aufgaben/klasse 7/summe.aufgabe" << true;
    QTest::newRow("umlaut") << "größer.aufgabe" << true;
    QTest::newRow("leer") << "" << false;
    QTest::newRow("andere seite") << "https://example.org/summe.aufgabe" << false;
    QTest::newRow("ohne schema") << "//example.org/summe.aufgabe" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/plain,Titel" << false;
    QTest::newRow("absoluter pfad") << "/summe.aufgabe" << false;
    QTest::newRow("nach oben") << "../summe.aufgabe" << false;
    QTest::newRow("nach oben im pfad") << "a/../../summe.aufgabe" << false;
    QTest::newRow("rueckstrich") << "..\\summe.aufgabe" << false;
    QTest::newRow("eigene anfrage") << "summe.aufgabe?x=1" << false;
    QTest::newRow("leerer teil") << "a//summe.aufgabe" << false;
}

void tst_aufgabe_fenster::adresse_der_seite() {
    QFETCH(QString, adresse);
    QFETCH(bool, erlaubt);
    QCOMPARE(adresse_neben_der_seite(adresse), erlaubt);
}

// What the page says instead of fetching: the start of the text, and a
// long address cut so that the box stays narrower than the page.
void tst_aufgabe_fenster::abgelehnte_seitenaufgabe_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("anfang");
    const QString leer = QStringLiteral("Die Adresse der Seite nennt keine Aufgabe: Nach ?aufgabe= "
                                        "fehlt der Name der Datei, etwa ");
    const QString endung = QStringLiteral("Die Datei %1 wird nicht geladen: Eine Aufgabe ist eine "
                                          "Datei mit der Endung .aufgabe, etwa ");
    QTest::newRow("aufgabe") << "aufgaben/summe.aufgabe"
                             << "";
    QTest::newRow("grosse endung") << "Summe.Aufgabe"
                                   << "";
    QTest::newRow("leer") << "" << leer;
    QTest::newRow("leerzeichen") << "  " << leer;
    QTest::newRow("programm der seite") << "kalkulon.wasm" << endung.arg("kalkulon.wasm");
    QTest::newRow("endung davor") << "summe.aufgabe.txt" << endung.arg("summe.aufgabe.txt");
    QTest::newRow("nur die endung im ordner") << "x.aufgabe/"
                                              << "Die Aufgabe x.aufgabe/ wird nicht";
    QTest::newRow("andere seite")
        << "https://example.org/summe.aufgabe"
        << "Die Aufgabe https://example.org/summe.aufgabe wird nicht geladen: nur eine Datei neben "
           "der Seite ist erlaubt, etwa kalkulon.html?aufgabe=aufgaben/summe.aufgabe";
    QTest::newRow("lang") << QString(200, u'x') + ".wasm" << endung.arg(QString(59, u'x') + u'…');
}

void tst_aufgabe_fenster::abgelehnte_seitenaufgabe() {
    QFETCH(QString, adresse);
    QFETCH(QString, anfang);
    const QString text = seitenaufgabe_abgelehnt(adresse);
    QVERIFY2(anfang.isEmpty() ? text.isEmpty() : text.startsWith(anfang), qPrintable(text));
}

void tst_aufgabe_fenster::seitenaufgabe_nicht_geladen_data() {
    QTest::addColumn<QString>("grund");
    QTest::addColumn<QString>("text");
    const QString anfang = QStringLiteral("Die Aufgabe a/summe.aufgabe ");
    QTest::newRow("fehlt") << "404"
                           << anfang + "kann nicht geladen werden: Der Server hat keine Datei "
                                       "dieses Namens (Fehler 404). Sie gehört in den Ordner "
                                       "der Seite oder einen darunter, mit genau diesem Namen";
    QTest::newRow("verboten") << "403"
                              << anfang + "kann nicht geladen werden: Der Server meldet Fehler 403";
    QTest::newRow("ohne netz") << "netz"
                               << anfang + "kann nicht geladen werden: Der Server antwortet "
                                           "nicht, und ohne Netz kennt die Seite nur Aufgaben, "
                                           "die sie schon einmal geladen hat";
    QTest::newRow("zu gross") << "gross"
                              << anfang + "wird nicht geladen: Sie ist größer als 1 MB, eine "
                                          "Aufgabe ist aber eine kurze Textdatei";
}

void tst_aufgabe_fenster::seitenaufgabe_nicht_geladen() {
    QFETCH(QString, grund);
    QFETCH(QString, text);
    QCOMPARE(seitenaufgabe_fehler(QStringLiteral("a/summe.aufgabe"), grund), text);
}

void tst_aufgabe_fenster::tastatur_und_namen() {
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    for (QWidget* w : {static_cast<QWidget*>(a->erneut), static_cast<QWidget*>(a->andere),
                       static_cast<QWidget*>(a->schliessen), static_cast<QWidget*>(a->tabelle)})
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, w->metaObject()->className());
#if QT_CONFIG(accessibility)
    QCOMPARE(a->tabelle->accessibleName(), QStringLiteral("Testergebnisse"));
    QCOMPARE(a->titel->accessibleName(), QStringLiteral("Aufgabe"));
    QCOMPARE(a->beschreibung->accessibleName(), QStringLiteral("Aufgabentext"));
    QCOMPARE(a->tabelle->topLevelItem(1)->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("2. null: ✘ nicht bestanden, 3 Schritte. Division durch Null in "
                            "Zeile 3"));
    // As a screen reader reads the row, cell by cell: the whole row once.
    QAccessibleTableInterface* zellen =
        QAccessible::queryAccessibleInterface(a->tabelle)->tableInterface();
    QVERIFY(zellen);
    QStringList gelesen;
    for (int spalte = 0; spalte < zellen->columnCount(); ++spalte)
        gelesen << zellen->cellAt(1, spalte)->text(QAccessible::Name).trimmed();
    QCOMPARE(gelesen, QStringList({"2. null: ✘ nicht bestanden, 3 Schritte. Division durch Null "
                                   "in Zeile 3",
                                   "", "", ""}));
    // Entering the table says its current row, the first.
    a->schliessen->setFocus();
    a->tabelle->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(a->property("ansage").toString(),
                 a->tabelle->topLevelItem(0)->data(0, Qt::AccessibleTextRole).toString());
    QVERIFY(a->property("ansage").toString().startsWith("1. "));
#endif
    QCOMPARE(a->palette(), QApplication::palette(a));
    QTest::keyClick(a->tabelle, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Summe zweier Zahlen\n"
                       "1. kleine Zahlen: ✘ nicht bestanden, 7 Schritte. Ausgabe 1: erwartet 7, "
                       "erhalten 0\n"
                       "2. null: ✘ nicht bestanden, 3 Schritte. Division durch Null in Zeile 3\n"
                       "0 von 2 Tests bestanden.\n"));
    // Ctrl+T in the results window tests again, Esc closes it.
    programm_uebernehmen(*f, summe);
    strg_t(*a);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QTest::keyClick(a, Qt::Key_Escape);
    QVERIFY(!a->isVisible());
}

void tst_aufgabe_fenster::schliesst_mit_dem_hauptfenster() {
    programm_uebernehmen(*f, summe);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QVERIFY(a->isVisible());
    // The typed program was never saved: the question comes first.
    dialoge->dann(
        [](QWidget* w) { tdialoghelfer::knopf(w, QStringLiteral("Verwerfen"))->click(); });
    f->close();
    QVERIFY(!a->isVisible());
    QVERIFY(dialoge->alle_beantwortet());
}

// The pupil's way: Ctrl+N, the solution typed into the editor, Ctrl+T
// without taking it over. Then any change of the program list marks the
// results, and the screen reader hears it.
void tst_aufgabe_fenster::getippt_getestet_und_veraltet() {
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QCOMPARE(a->stand->text(), QStringLiteral("0 von 2 Tests bestanden."));
    const QString veraltet = QStringLiteral("Veraltet: das Programm hat sich seit dem Test "
                                            "geändert. Strg+T testet es neu.");
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(f->programmliste().zeilen().isEmpty());
    QTRY_COMPARE(a->stand->text(), QStringLiteral("0 von 2 Tests bestanden.\n") + veraltet);
    QCOMPARE(a->property("ansage").toString(), veraltet);
    klicken(f->Button8);
    f->Memo2->setPlainText(summe.join(u'\n'));
    QVERIFY(f->Panel1->isVisible());
    strg_t(*f);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✔ bestanden|1. kleine Zahlen|", "✔ bestanden|2. null|"}));
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QCOMPARE(f->programmliste().zeilen(), summe);
    QVERIFY(!a->veraltet());
    // Laden replaces the program: out of date again. The same program
    // taken over once more changes nothing.
    programm_uebernehmen(*f, summe);
    QTest::qWait(20);
    QVERIFY(!a->veraltet());
    const QString pfad = datei(QStringLiteral("teilen.txt"), teilen.join("\r\n").toUtf8());
    klicken(f->Button9);
    dialoge->datei_waehlen(pfad);
    klicken(f->Button1);
    QTRY_VERIFY(a->veraltet());
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden.\n") + veraltet);
    // "Erneut testen" with the editor open takes the editor's text too.
    klicken(f->Button8);
    f->Memo2->setPlainText(summe.join(u'\n'));
    klicken(a->erneut);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QVERIFY(dialoge->alle_beantwortet());
}

// The pupil sees a hidden test's verdict, not its reason; every test's steps.
void tst_aufgabe_fenster::verdeckt_und_schritte() {
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("verdeckt.aufgabe"),
                     "Titel: T\nTest: offen\nEingabe: 3 4\nAusgabe: 7\n"
                     "Test (verdeckt): geheim\nEingabe: 8 2\nAusgabe: 10\n"
                     "Test (verdeckt): bestanden\nEingabe: 8 2\nAusgabe: 4\n"
                     "Test: ziel\nEingabe: 8 2\nAusgabe: 4\nHöchstens Schritte: 6\n"));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QCOMPARE(ergebnisse(*a),
             QStringList({"✘ nicht bestanden|1. offen|Ausgabe 1: erwartet 7, erhalten 0",
                          "✘ nicht bestanden|2. geheim (verdeckt)|(verdeckter Test: Grund nicht "
                          "gezeigt)",
                          "✔ bestanden|3. bestanden (verdeckt)|",
                          "✘ nicht bestanden|4. ziel|Zu viele Schritte: 7 statt höchstens 6"}));
    QStringList schritte;
    for (int i = 0; i < a->tabelle->topLevelItemCount(); ++i)
        schritte.append(a->tabelle->topLevelItem(i)->text(2));
    QCOMPARE(schritte, QStringList({"7", "7", "7", "7"}));
    QCOMPARE(a->tabelle->headerItem()->text(2), QStringLiteral("Schritte"));
    QVERIFY(!a->ergebnistext().contains(u"10"));
}

// The window says what to fix, as the runner does: the finding first.
void tst_aufgabe_fenster::grund_nennt_den_befund() {
    QStringList ohne_end = summe;
    ohne_end.removeAll(QStringLiteral("06 END"));
    programm_uebernehmen(*f, ohne_end);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    const QString grund = f->aufgabenfenster()->tabelle->topLevelItem(0)->text(3);
    QVERIFY2(grund.startsWith(QStringLiteral("Zeile 5: Nach dieser Zeile fehlt END")),
             qPrintable(grund));
    QVERIFY2(grund.endsWith(QStringLiteral("„Listenindex außerhalb des gültigen Bereichs (9)“.")),
             qPrintable(grund));
}

void tst_aufgabe_fenster::kopiert_alles_statt_der_zelle_data() {
    QTest::addColumn<bool>("aktiv");
    // The window's own Ctrl+C, and the key reaching the table straight, as
    // it does when the window's shortcut does not apply.
    QTest::newRow("fenster aktiv") << true;
    QTest::newRow("hauptfenster aktiv") << false;
}

// The table's own Ctrl+C would copy its current cell.
void tst_aufgabe_fenster::kopiert_alles_statt_der_zelle() {
    QFETCH(bool, aktiv);
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QWidget* vorn = aktiv ? static_cast<QWidget*>(a) : f.get();
    vorn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(vorn));
    a->tabelle->setFocus();
    a->tabelle->setCurrentItem(a->tabelle->topLevelItem(1), 3);
    QCOMPARE(a->tabelle->currentIndex().data().toString(),
             QStringLiteral("Division durch Null in Zeile 3"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(a->tabelle, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), a->ergebnistext());
    QVERIFY(a->ergebnistext().startsWith(QStringLiteral("Summe zweier Zahlen\n1. kleine")));
}

void tst_aufgabe_fenster::platz_data() {
    QTest::addColumn<QRect>("bildschirm");
    QTest::addColumn<QPoint>("haupt");
    // Whether the whole main window stays in view, not only its controls.
    QTest::addColumn<bool>("ganz_frei");
    const QRect vga(0, 0, 800, 600), laptop(0, 0, 1366, 768), quadrat(0, 0, 1280, 1024),
        breit(0, 0, 1920, 1080), zweiter(1920, 0, 1366, 768);
    QTest::newRow("800, links am rand") << vga << QPoint(0, 0) << false;
    QTest::newRow("800, mitte") << vga << QPoint(40, 50) << false;
    QTest::newRow("1366, vorgabe") << laptop << QPoint(192, 124) << true;
    QTest::newRow("1366, links") << laptop << QPoint(0, 0) << true;
    QTest::newRow("1366, rechts") << laptop << QPoint(640, 100) << true;
    QTest::newRow("1366, mitte") << laptop << QPoint(320, 130) << false;
    QTest::newRow("1280x1024, vorgabe") << quadrat << QPoint(192, 124) << true;
    QTest::newRow("1280x1024, unten") << quadrat << QPoint(300, 500) << true;
    QTest::newRow("1920, vorgabe") << breit << QPoint(192, 124) << true;
    QTest::newRow("zweiter bildschirm") << zweiter << QPoint(2112, 124) << true;
}

// Frames as the main window has them (client 718x471, a border of 3 and a
// title bar); the results window wants 566x449 and needs 366x289.
void tst_aufgabe_fenster::platz() {
    QFETCH(QRect, bildschirm);
    QFETCH(QPoint, haupt);
    QFETCH(bool, ganz_frei);
    const QRect rahmen(haupt, QSize(724, 500));
    // Schritt, Run!, the pause field and Neu to Schließen, in the frame.
    const QRect knoepfe(haupt + QPoint(3 + 504, 26 + 32), QSize(145, 425));
    const tfensterwunsch wunsch{QSize(566, 449), QSize(366, 289)};
    const QRect platz = platz_neben(rahmen, knoepfe, wunsch, bildschirm);
    QVERIFY2(bildschirm.contains(platz), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(platz.x())
                                                        .arg(platz.y())
                                                        .arg(platz.width())
                                                        .arg(platz.height())));
    QVERIFY(!platz.intersects(knoepfe));
    QCOMPARE(!platz.intersects(rahmen), ganz_frei);
    QVERIFY(platz.width() >= wunsch.mindest.width() && platz.height() >= wunsch.mindest.height());
    QVERIFY(platz.width() <= wunsch.groesse.width() && platz.height() <= wunsch.groesse.height());
}

// Qt's offscreen screen is 800 pixels wide, its windows have frames.
void tst_aufgabe_fenster::am_linken_rand() {
    f->move(0, 0);
    QTRY_COMPARE(f->frameGeometry().left(), 0);
    programm_uebernehmen(*f, summe);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    const QRect platz = a->screen()->availableGeometry();
    QCOMPARE(platz.width(), 800);
    QTRY_VERIFY2(
        platz.contains(a->frameGeometry()),
        qPrintable(
            QStringLiteral("%1 %2").arg(a->frameGeometry().x()).arg(a->frameGeometry().right())));
    QVERIFY(a->frameGeometry() != a->geometry());
    QVERIFY(!a->frameGeometry().intersects(
        QRect(f->Button3->mapToGlobal(QPoint(0, 0)), f->Button6->mapToGlobal(QPoint(137, 25)))));
}

QTEST_MAIN(tst_aufgabe_fenster)
#include "tst_aufgabe_fenster.moc"
