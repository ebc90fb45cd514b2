// "Aufgabe testen" in the real window: Ctrl+T with real exercise files in a
// temporary folder, the results window, and the main window's machine and
// displays untouched by a test run.
#include "aufgabenfenster.h"
#include "dialoghelfer.h"
#include "fensterhelfer.h"
#include "seitenadresse.h"
#include "start.h"
#include "systempfad.h"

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
        z.append(zeile->text(0) + u'|' + zeile->text(1) + u'|' + zeile->text(2));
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

    // Mended in the editor; Ctrl+T asks no more and tests the new program.
    programm_uebernehmen(*f, summe);
    strg_t(*f);
    QTRY_VERIFY(!a->laeuft());
    QCOMPARE(ergebnisse(*a),
             QStringList({"✔ bestanden|1. kleine Zahlen|", "✔ bestanden|2. null|"}));
    QCOMPARE(a->stand->text(), QStringLiteral("Alle 2 Tests bestanden."));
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
    klicken(f->Button8);
    f->Memo2->setPlainText(QStringLiteral("00 INC\nnoch nicht übernommen"));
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
             QStringLiteral("2. null: ✘ nicht bestanden. Division durch Null in Zeile 3"));
#endif
    QCOMPARE(a->palette(), QApplication::palette(a));
    QTest::keyClick(a->tabelle, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Summe zweier Zahlen\n"
                       "1. kleine Zahlen: ✘ nicht bestanden. Ausgabe 1: erwartet 7, erhalten 0\n"
                       "2. null: ✘ nicht bestanden. Division durch Null in Zeile 3\n"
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
    f->close();
    QVERIFY(!a->isVisible());
}

QTEST_MAIN(tst_aufgabe_fenster)
#include "tst_aufgabe_fenster.moc"
