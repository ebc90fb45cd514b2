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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The second test feeds 0 as its second number, so a program that divides instead of adding stops
// there with an error, while a correct sum passes with 5. The two "Beschreibung" lines have to
// reach the window joined by a newline.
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
    // Column 2, the step count, is left out here; verdeckt_und_schritte reads it by itself. A row
    // without a reason ends in a bare "|", which the expected lists have to repeat.
    QStringList z;
    for (int i = 0; i < a.tabelle->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = a.tabelle->topLevelItem(i);
        z.append(zeile->text(0) + u'|' + zeile->text(1) + u'|' + zeile->text(3));
    }
    return z;
}

// Everything of the main window a test run must leave alone.
struct tzustand {
    // Three lists of the same type stand side by side, so a mix-up with the initialiser in
    // zustand() would still compile.
    QStringList felder, programm, daten;
    int markiert;
    QString editor;
    bool editor_offen;
    qint32 akku, zaehler;
    bool ende;
    // Holds just the number of entries in kalko->daten. A cell whose value changes while the count
    // stays the same shows up only through the texts compared in the other fields.
    std::size_t stellen;
    QString pause;
    // The defaulted comparison takes in every member, so a new field is compared as soon as it is
    // declared and filled in zustand().
    bool operator==(const tzustand&) const = default;
};

// Fills the struct by position, so the order here must follow the declaration order of tzustand.
// It copies values, which lets a snapshot outlive later changes of the window.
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
    // Qt matches a window's shortcut only while that window is active, so the key would do nothing
    // if it were sent before the activation has come through.
    w.activateWindow();
    // A window that does not become active gives a warning and the key is sent all the same; the
    // caller's own checks then decide whether the test fails.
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
    void weiter_getippt_veraltet();
    void verdeckt_und_schritte();
    void grund_nennt_den_befund_data();
    void grund_nennt_den_befund();
    void ganzer_grund_der_zeile();
    void kopiert_alles_statt_der_zelle_data();
    void kopiert_alles_statt_der_zelle();
    void platz_data();
    void platz();
    void fenster_beim_start_data();
    void fenster_beim_start();
    void am_linken_rand();

  private:
    QString datei(const QString& name, const QByteArray& bytes);
    // The checks inside are macros that return from this helper alone, not from the test that
    // called it. Callers therefore ask QTest::currentTestFailed() before they touch the results
    // window, which may not exist after a failure.
    void testen_mit(const QString& aufgabe);

    // Belongs to the test object and not to a single test, so files written by one test are still
    // there in the next. The folder is removed when the object is destroyed.
    QTemporaryDir ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
};

// Returns the full path, the form in which the file dialog, the command line and the expected
// messages need it.
QString tst_aufgabe_fenster::datei(const QString& name, const QByteArray& bytes) {
    const QString pfad = ordner.filePath(name);
    schreiben(pfad, bytes);
    return pfad;
}

// A new window has no exercise loaded, and that is why the first Ctrl+T of a test opens the file
// dialog.
void tst_aufgabe_fenster::init() {
    f = neues_fenster();
    dialoge = std::make_unique<tdialoghelfer>();
}

void tst_aufgabe_fenster::cleanup() {
    // The helper goes before the window, the reverse of the order in init(), so it is not left
    // running while the window is torn down.
    dialoge.reset();
    f.reset();
}

// Ctrl+T the first time: the exercise chosen in the open dialog, then the
// tests run to their end.
void tst_aufgabe_fenster::testen_mit(const QString& aufgabe) {
    QStringList filter;
    // The answer is registered before the key press so that it is ready when the dialog opens. The
    // path is copied into the lambda, which runs later; the filter list is captured by reference
    // because it is checked at the end.
    dialoge->dann([&filter, aufgabe](QWidget* w) {
        filter = static_cast<QFileDialog*>(w)->nameFilters();
        tdialoghelfer::datei_annehmen(w, aufgabe);
    });
    strg_t(*f);
    // The pointer is tested first because it can be null until the window has been created, and
    // existing is not enough either: after a cancelled dialog the window is there but hidden.
    QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->isVisible());
    // The run goes on in the event loop after the window has appeared. Rows read before laeuft()
    // turns false could still be marked as not tested.
    QTRY_VERIFY(!f->aufgabenfenster()->laeuft());
    // value(0) gives an empty string for an empty list, so a dialog without filters fails the
    // comparison and does not abort the program.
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
    // This text is no valid program. If the run took it although the editor is closed, the two
    // tests could not pass.
    f->Memo2->setPlainText(QStringLiteral("00 INC\nnoch nicht übernommen"));
    klicken(f->Button9);
    // Taken after all preparation and directly before the run, so every difference found later
    // comes from the test run.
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
    // Jumps to itself, so nothing but the step limit or the user ends the run.
    programm_uebernehmen(*f, {"00 JMP 00"});
    // The limit is far above what 32 bits can hold (4294967295), so it must be read and counted in
    // a wider type. Cut down, it could end the run while the test is still looking at it.
    const QString aufgabe = datei(QStringLiteral("lang.aufgabe"),
                                  "Titel: Lang\nSchritte: 2000000000000\nTest: ewig\nTest: zwei\n");
    // testen_mit() cannot be used here, because it waits for the end of the run.
    dialoge->datei_waehlen(aufgabe);
    strg_t(*f);
    QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->isVisible());
    taufgabenfenster* a = f->aufgabenfenster();
    QVERIFY(a->laeuft());
    QCOMPARE(a->stand->text(), QStringLiteral("Test 1 von 2 läuft …"));
    bool gefeuert = false;
    // The timer can fire only if the run hands control back to the event loop between its pieces.
    // A run in one go would hold it up past the 2000 ms allowed below.
    QTimer::singleShot(20, [&gefeuert] { gefeuert = true; });
    QTRY_VERIFY_WITH_TIMEOUT(gefeuert, 2000);
    klicken(f->Button3);
    // The main machine has done its own step, and the check after it shows that this did not stop
    // the run in the other window.
    QCOMPARE(f->kalko->befehlszeile, QStringLiteral("00 JMP 00"));
    QVERIFY(a->laeuft());
    klicken(a->schliessen);
    QVERIFY(!a->laeuft());
    QVERIFY(!a->isVisible());
    // The test that was broken off and the one that never began get the same mark: neither has a
    // verdict.
    QCOMPARE(ergebnisse(*a),
             QStringList({"– nicht getestet|1. ewig|", "– nicht getestet|2. zwei|"}));
}

// A test's step limit ends an endless program, also inside a piece of the
// run and also when the limit is no whole number of pieces.
void tst_aufgabe_fenster::schrittgrenze_data() {
    QTest::addColumn<QByteArray>("aufgabe");
    QTest::addColumn<QString>("grund");
    // Here "Schritte" stands in the head, before the first "Test" line; in the second row it
    // stands inside the test's own block. Both places must lead to a limit.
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
    // An empty "Ausgabe" line means that no output is expected, so the sum of 1 and 2 is one
    // output too many and is named as "zusätzlich 3".
    const QString andere = datei(QStringLiteral("andere.aufgabe"),
                                 "Titel: Ohne Ausgabe\nTest: still\nEingabe: 1 2\nAusgabe:\n");
    dialoge->datei_waehlen(andere);
    klicken(a->andere);
    // Choosing the file starts the run by itself; no Ctrl+T follows here.
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(a->titel->text(), QStringLiteral("Ohne Ausgabe"));
    // This exercise has no "Beschreibung", so the label must have been hidden and not left showing
    // the text of the exercise before.
    QVERIFY(a->beschreibung->isHidden());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✘ nicht bestanden|1. still|Zu viele Ausgaben: 1 Ausgabe statt 0, "
                          "zusätzlich 3"}));
    // Cancelled: the exercise stays.
    dialoge->abbrechen();
    klicken(a->andere);
    // Waits until the cancelled dialog has really been shown and answered. Otherwise the path
    // would be compared before anything could have changed it.
    QTRY_VERIFY(dialoge->alle_beantwortet());
    QCOMPARE(a->pfad(), andere);
}

void tst_aufgabe_fenster::fehlerhafte_aufgabe() {
    // The unknown key stands in the third line of the file, which gives the ":3:" in the expected
    // message.
    const QString pfad =
        datei(QStringLiteral("kaputt.aufgabe"), "Titel: T\nTest: a\nErgebnis: 7\n");
    std::vector<tmeldungsbox> boxen;
    dialoge->datei_waehlen(pfad);
    // Two answers are lined up in the order in which they are needed: the file dialog first, then
    // the message box, whose text and symbol are kept in boxen.
    dialoge->ok_merken(boxen);
    strg_t(*f);
    QTRY_COMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].text,
             systemform(pfad) + QStringLiteral(":3: Unbekannter Schlüssel „Ergebnis“."));
    QCOMPARE(boxen[0].symbol, QMessageBox::Critical);
    // The window object is there although the load failed; it must stay hidden and hold no
    // exercise, so nothing half read is left to be tested.
    QVERIFY(!f->aufgabenfenster()->isVisible());
    QVERIFY(!f->aufgabenfenster()->hat_aufgabe());
}

void tst_aufgabe_fenster::abgebrochen() {
    dialoge->abbrechen();
    strg_t(*f);
    QTRY_VERIFY(dialoge->alle_beantwortet());
    // Leaves the event loop another 20 ms, so a window that opened late by mistake would still be
    // noticed.
    QTest::qWait(20);
    QVERIFY(f->aufgabenfenster());
    QVERIFY(!f->aufgabenfenster()->isVisible());
}

// kalkulon NAME.aufgabe: the exercise shown, not yet tested.
void tst_aufgabe_fenster::befehlszeile() {
    const QString pfad = datei(QStringLiteral("summe.aufgabe"), summe_aufgabe);
    // The first entry stands for the program's name, as in a real argument list; the exercise
    // comes after it.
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
    // No dialog in the whole test: Ctrl+T used the exercise from the command line and did not ask
    // for one.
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
    // An address starting with two slashes keeps the page's scheme but names another host, so
    // looking for "https:" alone would not find it.
    QTest::newRow("ohne schema") << "//example.org/summe.aufgabe" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/plain,Titel" << false;
    QTest::newRow("absoluter pfad") << "/summe.aufgabe" << false;
    QTest::newRow("nach oben") << "../summe.aufgabe" << false;
    // One folder down and two up ends above the page's folder, though the address does not begin
    // with "..".
    QTest::newRow("nach oben im pfad") << "a/../../summe.aufgabe" << false;
    // Browsers read a backslash in a web address as a slash, so this one is the same as
    // "../summe.aufgabe".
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
    // An empty "anfang" marks an address that is accepted; the others give the words the refusal
    // has to begin with.
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("anfang");
    const QString leer = QStringLiteral("Die Adresse der Seite nennt keine Aufgabe: Nach ?aufgabe= "
                                        "fehlt der Name der Datei, etwa ");
    const QString endung = QStringLiteral("Die Datei %1 wird nicht geladen: Eine Aufgabe ist eine "
                                          "Datei mit der Endung .aufgabe, etwa ");
    QTest::newRow("aufgabe") << "aufgaben/summe.aufgabe"
                             << "";
    // The ending is compared without regard to upper and lower case.
    QTest::newRow("grosse endung") << "Summe.Aufgabe"
                                   << "";
    QTest::newRow("leer") << "" << leer;
    // Blanks alone count as no name at all and get the same message as an empty address.
    QTest::newRow("leerzeichen") << "  " << leer;
    QTest::newRow("programm der seite") << "kalkulon.wasm" << endung.arg("kalkulon.wasm");
    QTest::newRow("endung davor") << "summe.aufgabe.txt" << endung.arg("summe.aufgabe.txt");
    // The ending belongs to a folder here and no file name follows the slash. The address is
    // refused as a place, not for its ending.
    QTest::newRow("nur die endung im ordner") << "x.aufgabe/"
                                              << "Die Aufgabe x.aufgabe/ wird nicht";
    QTest::newRow("andere seite")
        << "https://example.org/summe.aufgabe"
        << "Die Aufgabe https://example.org/summe.aufgabe wird nicht geladen: nur eine Datei neben "
           "der Seite ist erlaubt, etwa kalkulon.html?aufgabe=aufgaben/summe.aufgabe";
    // The address has 205 characters. The message keeps the first 59 and an ellipsis, 60 in all.
    QTest::newRow("lang") << QString(200, u'x') + ".wasm" << endung.arg(QString(59, u'x') + u'…');
}

void tst_aufgabe_fenster::abgelehnte_seitenaufgabe() {
    QFETCH(QString, adresse);
    QFETCH(QString, anfang);
    const QString text = seitenaufgabe_abgelehnt(adresse);
    // An accepted address needs its own comparison, because startsWith() with an empty string is
    // true for any text and would let a refusal through.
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
    // A file taken away for good is missing as well.
    QTest::newRow("fort") << "410"
                          << anfang + "kann nicht geladen werden: Der Server hat keine Datei "
                                      "dieses Namens (Fehler 410). Sie gehört in den Ordner "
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
    // The whole text is compared, unlike in abgelehnte_seitenaufgabe, so a changed word in any of
    // the messages has to be changed here too.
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
    // The pointer is still read after close(), so closing the main window has to hide the results
    // window and must not delete it.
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
    // Ctrl+N needs the active window just as Ctrl+T does in strg_t(); here a failure ends the test
    // at once.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(f->programmliste().zeilen().isEmpty());
    // The old verdict stays and the note goes below it, so the pupil still sees what the earlier
    // program achieved.
    QTRY_COMPARE(a->stand->text(), QStringLiteral("0 von 2 Tests bestanden.\n") + veraltet);
    // The announcement holds the new sentence alone; the verdict was there before and is not read
    // out again.
    QCOMPARE(a->property("ansage").toString(), veraltet);
    klicken(f->Button8);
    f->Memo2->setPlainText(summe.join(u'\n'));
    // Makes sure the text is still in the open editor. Otherwise the run below would not show that
    // Ctrl+T takes it over.
    QVERIFY(f->Panel1->isVisible());
    strg_t(*f);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✔ bestanden|1. kleine Zahlen|", "✔ bestanden|2. null|"}));
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    // The editor's text did not just go into the test, it has become the program in the main
    // window's list.
    QCOMPARE(f->programmliste().zeilen(), summe);
    QVERIFY(!a->veraltet());
    // Laden replaces the program: out of date again. The same program
    // taken over once more changes nothing.
    programm_uebernehmen(*f, summe);
    // A wrong mark might arrive late, so the event loop gets 20 ms before its absence is checked.
    QTest::qWait(20);
    QVERIFY(!a->veraltet());
    // Written with Windows line ends, so loading has to cope with these as well.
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

// Ctrl+T tested the editor's text; typed on there, the results are of
// another program, before anything is taken over.
void tst_aufgabe_fenster::weiter_getippt_veraltet() {
    programm_uebernehmen(*f, teilen);
    klicken(f->Button8);
    f->Memo2->setPlainText(summe.join(u'\n'));
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
    QVERIFY(!a->veraltet());
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->Memo2->setFocus();
    f->Memo2->moveCursor(QTextCursor::End);
    QTest::keyClick(f->Memo2, Qt::Key_Return);
    QTest::keyClicks(f->Memo2, QStringLiteral("13 DEF 0"));
    QVERIFY(a->veraltet());
    QCOMPARE(a->stand->text(),
             QStringLiteral("Alle 2 Tests bestanden.\nVeraltet: das Programm hat "
                            "sich seit dem Test geändert. Strg+T testet es neu."));
    QCOMPARE(f->programmliste().zeilen(), summe);
}

// The pupil sees a hidden test's verdict, not its reason nor its steps,
// which would tell the size of its inputs; every other test's steps.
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
    QCOMPARE(schritte, QStringList({"7", "", "", "7"}));
    QCOMPARE(a->tabelle->headerItem()->text(2), QStringLiteral("Schritte"));
    const QStringList kopie = a->ergebnistext().split(u'\n');
    QCOMPARE(kopie.mid(1, 4),
             QStringList({"1. offen: ✘ nicht bestanden, 7 Schritte. Ausgabe 1: erwartet 7, "
                          "erhalten 0",
                          "2. geheim (verdeckt): ✘ nicht bestanden. (verdeckter Test: Grund "
                          "nicht gezeigt)",
                          "3. bestanden (verdeckt): ✔ bestanden",
                          "4. ziel: ✘ nicht bestanden, 7 Schritte. Zu viele Schritte: 7 statt "
                          "höchstens 6"}));
    a->tabelle->setCurrentItem(a->tabelle->topLevelItem(1));
    QCOMPARE(a->grund->text(),
             QStringLiteral("Grund zu Test 2: (verdeckter Test: Grund nicht gezeigt)"));
}

void tst_aufgabe_fenster::grund_nennt_den_befund_data() {
    QTest::addColumn<QStringList>("daten");
    QTest::newRow("def ohne kommentar") << QStringList{"10 DEF 0", "11 DEF 0", "12 DEF 0"};
    // As pupils write them: the machine then stops on the first one.
    QTest::newRow("def mit kommentar") << QStringList{"10 DEF 0 a", "11 DEF 0 b", "12 DEF 0 summe"};
}

// The window says what to fix, as the runner does: the finding first,
// whatever comments the lines carry; a reason all tests share, once.
void tst_aufgabe_fenster::grund_nennt_den_befund() {
    QFETCH(QStringList, daten);
    QStringList ohne_end = summe.mid(0, 6) + daten;
    programm_uebernehmen(*f, ohne_end);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    for (int i = 0; i < 2; ++i)
        QCOMPARE(a->tabelle->topLevelItem(i)->text(3),
                 QStringLiteral("(derselbe Grund wie bei allen, siehe unten)"));
    QVERIFY(a->grund->isVisible());
    const QString grund = a->grund->text();
    QVERIFY2(grund.startsWith(QStringLiteral("Grund aller Tests: Zeile 5: Nach dieser Zeile fehlt "
                                             "END")),
             qPrintable(grund));
    QVERIFY2(
        grund.endsWith(daten.constFirst().size() > 8
                           ? QStringLiteral("Die Maschine meldet: Keine gültige Speicherstelle "
                                            "in Zeile 6")
                           : QStringLiteral("„Listenindex außerhalb des gültigen Bereichs "
                                            "(9)“.")),
        qPrintable(grund));
    QCOMPARE(a->ergebnistext().count(QStringLiteral("Nach dieser Zeile fehlt END")), 1);
}

// A reason longer than its column is read whole below the table, for the
// row selected by mouse or keys, not in a tooltip.
void tst_aufgabe_fenster::ganzer_grund_der_zeile() {
    programm_uebernehmen(*f, teilen);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    // The first row is the current one from the start.
    QCOMPARE(a->tabelle->currentItem(), a->tabelle->topLevelItem(0));
    QVERIFY(a->grund->isVisible());
    QCOMPARE(a->grund->text(),
             QStringLiteral("Grund zu Test 1: Ausgabe 1: erwartet 7, erhalten 0"));
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    a->tabelle->setFocus();
    QTest::keyClick(a->tabelle, Qt::Key_Down);
    QCOMPARE(a->tabelle->currentItem(), a->tabelle->topLevelItem(1));
    QVERIFY(a->grund->isVisible());
    QCOMPARE(a->grund->text(), QStringLiteral("Grund zu Test 2: Division durch Null in Zeile 3"));
    QTest::keyClick(a->tabelle, Qt::Key_Up);
    QCOMPARE(a->grund->text(),
             QStringLiteral("Grund zu Test 1: Ausgabe 1: erwartet 7, erhalten 0"));
    QVERIFY(a->grund->wordWrap());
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
    // The cast is needed because the two window classes have no common type for the conditional
    // expression.
    QWidget* vorn = aktiv ? static_cast<QWidget*>(a) : f.get();
    vorn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(vorn));
    a->tabelle->setFocus();
    // Puts the current cell on the reason of the second test. A copy of that cell would then
    // differ clearly from the full text.
    a->tabelle->setCurrentItem(a->tabelle->topLevelItem(1), 3);
    QCOMPARE(a->tabelle->currentIndex().data().toString(),
             QStringLiteral("Division durch Null in Zeile 3"));
    // tastatur_und_namen copies the very same text, so without clearing, a leftover could make
    // this test pass.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(a->tabelle, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), a->ergebnistext());
    QVERIFY(a->ergebnistext().startsWith(QStringLiteral("Summe zweier Zahlen\n1. kleine")));
}

namespace {

// The main window's client area, and the part of it that stays in view
// (program list and editor, registers, "Schritt", "Run!", the pause field
// and its label) as the real window has them.
const QSize haupt_innen(718, 471);
const QRect frei_innen(0, -2, 648, 465);
// The results window's client area as it wishes and at least.
const QSize wunsch_innen(560, 420), mindest_innen(325, 240);

enum class trahmen { keiner, windows };

QMargins raender(trahmen r) {
    return r == trahmen::windows ? QMargins(8, 31, 8, 8) : QMargins();
}

QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void tst_aufgabe_fenster::platz_data() {
    QTest::addColumn<QRect>("bildschirm");
    QTest::addColumn<QPoint>("haupt");
    QTest::addColumn<int>("rahmen");
    // Whether the user has not placed the main window, which may then move.
    QTest::addColumn<bool>("beweglich");
    // Where it goes: beside the whole main window, or over it beside its
    // controls ("über"), or as a last resort over them ("notfall").
    QTest::addColumn<QString>("seite");
    QTest::addColumn<QString>("wie");
    QTest::addColumn<bool>("verschoben");
    const auto k = int(trahmen::keiner), w = int(trahmen::windows);
    const QRect vga(0, 0, 800, 600), laptop(0, 0, 1366, 768), laptop_win(0, 0, 1366, 728),
        breit(0, 0, 1920, 1080), quadrat(0, 0, 1280, 1024), schmal(0, 0, 1280, 800),
        schmal_win(0, 0, 1280, 760), klein(0, 0, 1024, 768), klein_win(0, 0, 1024, 728),
        hoch(0, 0, 1024, 1024), zweiter(1920, 0, 1366, 768);
    const QPoint vorgabe(192, 124);
    QTest::newRow("1920, vorgabe") << breit << vorgabe << k << true << "rechts"
                                   << "neben" << false;
    QTest::newRow("1366, vorgabe") << laptop << vorgabe << k << true << "rechts"
                                   << "neben" << false;
    QTest::newRow("1366, vorgabe, windows") << laptop_win << vorgabe << w << true << "rechts"
                                            << "neben" << false;
    QTest::newRow("1366, mittig") << laptop << QPoint(324, 148) << k << true << "rechts"
                                  << "neben" << true;
    QTest::newRow("1366, mittig, vom nutzer")
        << laptop << QPoint(324, 148) << k << false << "rechts"
        << "über" << false;
    QTest::newRow("1366, links") << laptop << QPoint(0, 0) << k << false << "rechts"
                                 << "neben" << false;
    QTest::newRow("1366, rechts, vom nutzer") << laptop << QPoint(640, 100) << k << false << "links"
                                              << "neben" << false;
    QTest::newRow("1280x800, vorgabe") << schmal << vorgabe << k << true << "rechts"
                                       << "neben" << false;
    QTest::newRow("1280x800, vorgabe, windows") << schmal_win << vorgabe << w << true << "rechts"
                                                << "neben" << false;
    QTest::newRow("1280x800, mittig, windows")
        << schmal_win << QPoint(273, 125) << w << true << "rechts"
        << "neben" << true;
    QTest::newRow("1024, vorgabe") << klein << vorgabe << k << true << "unten"
                                   << "neben" << true;
    QTest::newRow("1024, vorgabe, windows") << klein_win << vorgabe << w << true << "rechts"
                                            << "über" << true;
    QTest::newRow("1024, mittig, windows") << klein_win << QPoint(145, 109) << w << true << "rechts"
                                           << "über" << true;
    QTest::newRow("1024, links, vom nutzer") << klein_win << QPoint(0, 50) << w << false << "rechts"
                                             << "über" << false;
    QTest::newRow("1024, vom nutzer") << klein << vorgabe << k << false << "rechts"
                                      << "notfall" << false;
    QTest::newRow("1024x1024, oben") << hoch << QPoint(100, 40) << k << true << "unten"
                                     << "neben" << false;
    QTest::newRow("1280x1024, unten") << quadrat << QPoint(300, 500) << k << true << "oben"
                                      << "neben" << false;
    QTest::newRow("800, links am rand") << vga << QPoint(0, 0) << k << true << "rechts"
                                        << "notfall" << false;
    QTest::newRow("zweiter bildschirm") << zweiter << QPoint(2112, 124) << k << true << "rechts"
                                        << "neben" << false;
}

// The rule on frames as the real windows have them, without a frame (X11
// without a window manager) and with one as wide as Windows draws it.
void tst_aufgabe_fenster::platz() {
    QFETCH(QRect, bildschirm);
    QFETCH(QPoint, haupt);
    QFETCH(int, rahmen);
    QFETCH(bool, beweglich);
    QFETCH(QString, seite);
    QFETCH(QString, wie);
    QFETCH(bool, verschoben);
    const QMargins m = raender(trahmen(rahmen));
    const QSize r(m.left() + m.right(), m.top() + m.bottom());
    const QRect alt(haupt, haupt_innen + r);
    const QRect frei_alt = frei_innen.translated(haupt + QPoint(m.left(), m.top()));
    const tfensterwunsch wunsch{wunsch_innen + r, mindest_innen + r};
    const tplatz p = platz_neben(alt, frei_alt, wunsch, bildschirm, beweglich);
    const QRect& fe = p.fenster;
    const QRect neu(p.haupt, alt.size());
    const QRect frei = frei_alt.translated(p.haupt - haupt);
    const QString wo = text(fe) + QStringLiteral(" neben ") + text(neu);
    QVERIFY2(bildschirm.contains(fe), qPrintable(wo));
    QVERIFY2(bildschirm.contains(neu), qPrintable(wo));
    QCOMPARE(p.haupt != haupt, verschoben);
    // Never smaller than it can be used, never bigger than it wishes.
    QVERIFY2(fe.width() >= wunsch.mindest.width() && fe.height() >= wunsch.mindest.height(),
             qPrintable(wo));
    QVERIFY2(fe.width() <= wunsch.groesse.width() && fe.height() <= wunsch.groesse.height(),
             qPrintable(wo));
    if (wie == u"notfall") {
        // Over the main window's right part, never off the screen.
        QCOMPARE(fe.right(), bildschirm.right());
        return;
    }
    QVERIFY2(!fe.intersects(frei), qPrintable(wo));
    QCOMPARE(!fe.intersects(neu), wie == u"neben");
    // On its side, 8 pixels from what it stands beside, level with the
    // main window's top beside it and with its left side below or above.
    const QRect& bei = wie == u"neben" ? neu : frei;
    if (seite == u"rechts" || seite == u"links") {
        QCOMPARE(seite == u"rechts" ? fe.left() - bei.right() - 1 : bei.left() - fe.right() - 1, 8);
        QCOMPARE(fe.top(), std::min(neu.top(), bildschirm.bottom() + 1 - fe.height()));
    } else {
        QCOMPARE(seite == u"unten" ? fe.top() - bei.bottom() - 1 : bei.top() - fe.bottom() - 1, 8);
        QCOMPARE(fe.left(), std::min(neu.left(), bildschirm.right() + 1 - fe.width()));
    }
}

// Qt's offscreen screen is 800 pixels wide, its windows have frames.
void tst_aufgabe_fenster::am_linken_rand() {
    f->move(0, 0);
    // The window system may carry out the move later, and the results window is placed from the
    // main window's position.
    QTRY_COMPARE(f->frameGeometry().left(), 0);
    programm_uebernehmen(*f, summe);
    testen_mit(datei(QStringLiteral("summe.aufgabe"), summe_aufgabe));
    if (QTest::currentTestFailed())
        return;
    taufgabenfenster* a = f->aufgabenfenster();
    const QRect platz = a->screen()->availableGeometry();
    // The test is about a narrow screen. On a wider one there would be room beside the main window
    // and the checks below would prove little.
    QCOMPARE(platz.width(), 800);
    QTRY_VERIFY2(
        platz.contains(a->frameGeometry()),
        qPrintable(
            QStringLiteral("%1 %2").arg(a->frameGeometry().x()).arg(a->frameGeometry().right())));
    // Frame and content must differ here; without a frame, the check above would not show that
    // title bar and border were allowed for.
    QVERIFY(a->frameGeometry() != a->geometry());
    // Spans the area from the top left corner of Button3 to a point inside Button6, in screen
    // coordinates, since the frame it is compared with uses them too.
    QVERIFY(!a->frameGeometry().intersects(
        QRect(f->Button3->mapToGlobal(QPoint(0, 0)), f->Button6->mapToGlobal(QPoint(137, 25)))));
}

void tst_aufgabe_fenster::fenster_beim_start_data() {
    QTest::addColumn<QString>("bildschirm");
    // Where the main window stands on it; (-1, -1) centred.
    QTest::addColumn<QPoint>("haupt");
    // Whether the two fit side by side.
    QTest::addColumn<bool>("nebeneinander");
    QTest::newRow("1366x768, vorgabe") << "1366x768" << QPoint(192, 124) << true;
    QTest::newRow("1366x768, mittig") << "1366x768" << QPoint(-1, -1) << true;
    QTest::newRow("1280x800, vorgabe") << "1280x800" << QPoint(192, 124) << true;
    QTest::newRow("1024x768, vorgabe") << "1024x768" << QPoint(192, 124) << true;
    QTest::newRow("1024x768, mittig") << "1024x768" << QPoint(-1, -1) << true;
    // Too low for both: beside the controls, over the main window's right.
    QTest::newRow("1024x600, links") << "1024x600" << QPoint(0, 50) << false;
}

// kalkulon NAME.aufgabe (a double click on an exercise) on the screens
// schools have, then closed and opened again with Ctrl+T: the results
// window leaves every control a pupil needs in view.
void tst_aufgabe_fenster::fenster_beim_start() {
    QFETCH(QString, bildschirm);
    QFETCH(QPoint, haupt);
    QFETCH(bool, nebeneinander);
    QScreen* schirm = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == bildschirm)
            schirm = s;
    }
    if (!schirm)
        QSKIP("Nur mit Qts offscreen-Bildschirmen dieses Tests");
    f.reset();
    f = std::make_unique<TForm1>();
    const QRect platz = schirm->availableGeometry();
    const QSize rahmen = f->frameGeometry().size();
    f->move(platz.topLeft() + (haupt.x() < 0 ? QPoint((platz.width() - rahmen.width()) / 2,
                                                      (platz.height() - rahmen.height()) / 2)
                                             : haupt));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QTRY_COMPARE(f->screen(), schirm);
    const QString pfad = datei(QStringLiteral("summe.aufgabe"), summe_aufgabe);
    f->befehlszeile_ausfuehren(befehlszeile_lesen({QStringLiteral("kalkulon"), pfad}));
    taufgabenfenster* a = f->aufgabenfenster();
    QVERIFY(a);
    for (int mal = 0; mal < 2; ++mal) {
        QTRY_VERIFY(a->isVisible());
        QCoreApplication::processEvents();
        const QRect fenster = a->frameGeometry();
        const QString wo = text(fenster) + QStringLiteral(" neben ") + text(f->frameGeometry());
        QVERIFY2(platz.contains(fenster), qPrintable(wo));
        QVERIFY2(platz.contains(f->frameGeometry()), qPrintable(wo));
        QCOMPARE(!fenster.intersects(f->frameGeometry()), nebeneinander);
        const QWidget* bleiben[] = {f->ListBox1, f->Panel1,  f->Label1, f->Edit1,
                                    f->Edit2,    f->Label2,  f->Label3, f->Edit3,
                                    f->Button3,  f->Button4, f->Label5, f->Edit4};
        for (const QWidget* w : bleiben)
            QVERIFY2(!fenster.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())),
                     qPrintable(wo + u' ' + w->objectName()));
        QVERIFY(a->width() >= 320);
        // Ctrl+T opens it again where it was closed.
        a->close();
        QVERIFY(!a->isVisible());
        if (mal == 0) {
            programm_uebernehmen(*f, summe);
            strg_t(*f);
            QTRY_VERIFY(!a->laeuft());
            QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
        }
    }
    QCOMPARE(dialoge->gesehen.size(), 0u);
}

namespace {

// Qt's offscreen screen as usual first, then the sizes of school laptops
// and projectors beside it, for the real windows' places. The file lies in
// the working folder, named relative to it: Qt splits the platform's
// arguments at colons, a Windows drive's too.
std::unique_ptr<QTemporaryDir> schulbildschirme() {
    auto ordner = std::make_unique<QTemporaryDir>(QStringLiteral("bildschirme-XXXXXX"));
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !ordner->isValid())
        return ordner;
    QJsonArray bildschirme;
    int x = 0;
    for (const QSize groesse : {QSize(800, 800), QSize(1024, 600), QSize(1024, 768),
                                QSize(1280, 800), QSize(1366, 768)}) {
        bildschirme.append(QJsonObject{
            {"name", x == 0 ? QString()
                            : QStringLiteral("%1x%2").arg(groesse.width()).arg(groesse.height())},
            {"x", x},
            {"y", 0},
            {"width", groesse.width()},
            {"height", groesse.height()}});
        x += groesse.width();
    }
    QFile datei(ordner->filePath(QStringLiteral("bildschirme.json")));
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(QJsonDocument(QJsonObject{{"screens", bildschirme}}).toJson()) < 0)
        qFatal("Bildschirme nicht geschrieben");
    datei.close();
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" +
                QDir::current().relativeFilePath(datei.fileName()).toLocal8Bit());
    return ordner;
}

} // namespace

QTEST_MAIN_WRAPPER(tst_aufgabe_fenster, const auto bildschirme = schulbildschirme();
                   QTEST_MAIN_SETUP())
#include "tst_aufgabe_fenster.moc"
