// The step log beside the real window: its rows against what the window
// showed after each step, after steps back, runs, refused input, OUT and an
// error box; the copy and the saved files; kalkulon-lauf --protokoll
// against the window's table; the desk check's marks and tally.
#include "aufgabenfenster.h"
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "protokollfenster.h"
#include "protokolltext.h"
#include "sprache.h"
#include "testdateien.h"
#ifdef KALKULON_LAUF
#include "laeufer.h"
#endif

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

void aktivieren(QWidget& w) {
    w.show();
    sofort_aktivieren(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A key as the pupil presses it in the window given, wherever its focus is.
void taste(QWidget& fenster, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    sofort_aktivieren(&fenster);
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel && ziel->window() == &fenster ? ziel : &fenster, k, mod);
}

// The table as the view's model shows it, header first.
QList<QStringList> tabelle(const tprotokollfenster& p) {
    const QAbstractItemModel* m = p.tabelle->model();
    QList<QStringList> t;
    QStringList kopf;
    for (int s = 0; s < m->columnCount(); ++s)
        kopf.append(m->headerData(s, Qt::Horizontal).toString());
    t.append(kopf);
    for (int z = 0; z < m->rowCount(); ++z) {
        QStringList zeile;
        for (int s = 0; s < m->columnCount(); ++s)
            zeile.append(m->data(m->index(z, s)).toString());
        t.append(zeile);
    }
    return t;
}

const QStringList kopf = {"Schritt",       "Adresse",       "Befehlsregister", "Akkumulator",
                          "Befehlszähler", "Datenspeicher", "Ein-/Ausgabe",    "Hinweis"};

// beispiel, step by step: LDA 10, ADD 11, STA 12, OUT 12, END.
const QList<QStringList> beispiel_zeilen = {
    {"1", "0", "00 LDA 10", "5", "1", "Datenspeicher mit 3 Stellen", "", ""},
    {"2", "1", "01 ADD 11", "12", "2", "", "", ""},
    {"3", "2", "02 STA 12", "12", "3", "Nr 12: 12", "", ""},
    {"4", "3", "03 OUT 12", "12", "4", "", "Ausgabe 12", ""},
    {"5", "4", "04 END", "12", "0", "", "", ""},
};

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return datei.readAll();
}

} // namespace

class tst_protokoll : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void einzelschritte_und_zurueck();
    void lauf_data();
    void lauf();
    void misslungene_schritte_data();
    void misslungene_schritte();
    void neuer_anfang_data();
    void neuer_anfang();
    void geschlossen_nachgelesen();
    void hoechstens_hunderttausend();
    void kopie_und_dateien();
    void befehlszeile_wie_fenster();
    void in_libreoffice();
    void schreibtischtest();
    void aufgabe_als_schreibtischtest_data();
    void aufgabe_als_schreibtischtest();
    void tasten_behalten_vorhersage_data();
    void tasten_behalten_vorhersage();
    void fuer_den_vorleser();

  private:
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
    tprotokollfenster& p() { return f->protokoll(); }
};

void tst_protokoll::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_protokoll::init() {
    fenster_oeffnen(f, dialoge);
}

void tst_protokoll::cleanup() {
    fenster_schliessen(f, dialoge);
}

// Each row holds what the window showed after its step; a step back takes
// the last row away, and the step taken again brings it back as it was.
void tst_protokoll::einzelschritte_und_zurueck() {
    programm_uebernehmen(*f, beispiel);
    aktivieren(*f);
    taste(*f, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(p().isVisible());
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf});
    QList<QStringList> gezeigt;
    dialoge->ok();
    for (int i = 0; i < 5; ++i) {
        taste(*f, Qt::Key_F8);
        gezeigt.append(register_felder(*f));
    }
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen);
    for (int i = 0; i < 5; ++i) {
        const QStringList& zeile = beispiel_zeilen[i];
        QCOMPARE(QStringList({zeile[2], zeile[4], zeile[3]}), gezeigt[i]);
    }

    taste(*f, Qt::Key_F8, Qt::ShiftModifier);
    taste(*f, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen.mid(0, 3));
    // From the log's own window too.
    aktivieren(p());
    taste(p(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen.mid(0, 2));
    dialoge->ok();
    for (int i = 0; i < 3; ++i)
        taste(p(), Qt::Key_F8);
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen);
}

// A run fills the same rows as single steps: with pause as the steps come,
// without from the journal once it stops.
void tst_protokoll::lauf_data() {
    QTest::addColumn<QString>("pause");
    QTest::newRow("ohne pause") << "0";
    QTest::newRow("mit pause") << "1";
}

void tst_protokoll::lauf() {
    QFETCH(QString, pause);
    programm_uebernehmen(*f, beispiel);
    f->Edit4->setText(pause);
    f->protokoll_zeigen();
    int zeilen_bei_out = -1;
    dialoge->dann([&](QWidget* w) {
        zeilen_bei_out = p().tabelle->model()->rowCount();
        tdialoghelfer::knopf(w, QStringLiteral("OK"))->click();
    });
    klicken(f->Button4);
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen);
    // While the OUT box is open, the steps before it are in the table only
    // when the run pauses between steps.
    QCOMPARE(zeilen_bei_out, pause == "0" ? 0 : 3);
}

// A step that fails is a row that says so, and the machine as it stands.
void tst_protokoll::misslungene_schritte_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QStringList>("eingaben");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QList<QStringList>>("zeilen");
    // Taken again at line 0, the step sets up the DEF cell once more.
    QTest::newRow("inm abgelehnt, dann genommen")
        << QStringList{"00 INM 10", "01 END", "10 DEF 3"} << QStringList{"abc", "-7"} << 2
        << QList<QStringList>{
               {"1", "0", "00 INM 10", "0", "0", "Nr 10: 3", "", "Ungültiger Wert!"},
               {"2", "0", "00 INM 10", "0", "1", "Nr 10: -7, Nr 10: 3", "Eingabe -7", ""}};
    QTest::newRow("division durch null")
        << QStringList{"00 LDA 10", "01 DIV 11", "02 END", "10 DEF 5", "11 DEF 0"} << QStringList{}
        << 2
        << QList<QStringList>{
               {"1", "0", "00 LDA 10", "5", "1", "Datenspeicher mit 2 Stellen", "", ""},
               {"2", "1", "01 DIV 11", "5", "1", "", "", "Division durch Null"}};
    QTest::newRow("ohne operand") << QStringList{"00 INC", "01 LDA XY", "02 END"} << QStringList{}
                                  << 2
                                  << QList<QStringList>{
                                         {"1", "0", "00 INC", "1", "1", "", "", ""},
                                         {"2", "1", "01 LDA XY", "1", "1", "", "",
                                          "Keine gültige Speicherstelle in Zeile 1"}};
    QTest::newRow("zähler hinter dem programm")
        << QStringList{"00 JMP 07"} << QStringList{} << 2
        << QList<QStringList>{
               {"1", "0", "00 JMP 07", "0", "7", "", "", ""},
               {"2", "7", "", "0", "7", "", "", "Listenindex außerhalb des gültigen Bereichs (7)"}};
}

void tst_protokoll::misslungene_schritte() {
    QFETCH(QStringList, programm);
    QFETCH(QStringList, eingaben);
    QFETCH(int, schritte);
    QFETCH(QList<QStringList>, zeilen);
    programm_uebernehmen(*f, programm);
    f->protokoll_zeigen();
    std::vector<tmeldungsbox> boxen;
    for (const QString& e : eingaben) {
        dialoge->eingeben(e);
        if (e == "abc")
            dialoge->ok_merken(boxen);
    }
    const bool fehler = zeilen.back()[7].startsWith("Division") ||
                        zeilen.back()[7].startsWith("Listen") ||
                        zeilen.back()[7].startsWith("Keine");
    if (fehler)
        dialoge->ok_merken(boxen);
    for (int i = 0; i < schritte; ++i)
        klicken(f->Button3);
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + zeilen);
    QCOMPARE(register_felder(*f)[1], zeilen.back()[4]);
}

// "Neu", loading and taking over another program begin a new log; taking
// the same text again goes on with it.
void tst_protokoll::neuer_anfang_data() {
    QTest::addColumn<QString>("wie");
    QTest::newRow("neu") << "neu";
    QTest::newRow("laden") << "laden";
    QTest::newRow("anderes programm") << "anderes";
    QTest::newRow("dasselbe programm") << "dasselbe";
}

void tst_protokoll::neuer_anfang() {
    QFETCH(QString, wie);
    QTemporaryDir ordner;
    programm_uebernehmen(*f, beispiel);
    f->protokoll_zeigen();
    klicken(f->Button3);
    klicken(f->Button3);
    QCOMPARE(p().tabelle->model()->rowCount(), 2);
    // The machine goes on at its counter, 2, in the program loaded.
    QString naechste = "02 STA 12";
    if (wie == "neu") {
        klicken(f->Button5);
        programm_uebernehmen(*f, {"00 INC", "01 END"});
        naechste = "00 INC";
    } else if (wie == "laden") {
        dialoge->datei_waehlen(
            testdatei(ordner, "p.txt", "00 INC\r\n01 INC\r\n02 DEC\r\n03 END\r\n"));
        klicken(f->Button1);
        naechste = "02 DEC";
    } else if (wie == "anderes") {
        QStringList anderes = beispiel;
        anderes[1] = "01 SUB 11";
        programm_uebernehmen(*f, anderes);
    } else {
        programm_uebernehmen(*f, beispiel);
    }
    QCOMPARE(p().tabelle->model()->rowCount(), wie == "dasselbe" ? 2 : 0);
    klicken(f->Button3);
    const QStringList letzte = tabelle(p()).last();
    QCOMPARE(letzte[0], wie == "dasselbe" ? "3" : "1");
    QCOMPARE(letzte[2], naechste);
}

// Closed, the log costs nothing; opened, it reads what it missed, a step
// undone and taken again included.
void tst_protokoll::geschlossen_nachgelesen() {
    programm_uebernehmen(*f, beispiel);
    f->protokoll_zeigen();
    klicken(f->Button3);
    p().close();
    klicken(f->Button3);
    klicken(f->Button3);
    f->Schritt_zurueck();
    klicken(f->Button3);
    dialoge->ok();
    f->Edit4->setText("0");
    klicken(f->Button4);
    f->protokoll_zeigen();
    QCOMPARE(tabelle(p()), QList<QStringList>{kopf} + beispiel_zeilen);
}

// A long run keeps the last 100 000 rows and says how many went.
void tst_protokoll::hoechstens_hunderttausend() {
    // 9^5 turns of DEC, JNZ: 118 104 steps.
    programm_uebernehmen(*f, {"00 LDA 10", "01 MUL 10", "02 MUL 10", "03 MUL 10", "04 MUL 10",
                              "05 DEC", "06 JNZ 05", "07 END", "10 DEF 9"});
    f->protokoll_zeigen();
    f->Edit4->setText("0");
    klicken(f->Button4);
    QVERIFY(f->kalko->ende);
    const QAbstractItemModel* m = p().tabelle->model();
    QCOMPARE(m->rowCount(), 100'000);
    QCOMPARE(m->data(m->index(0, 0)).toString(), QString("18105"));
    QCOMPARE(tabelle(p()).last(), QStringList({"118104", "7", "07 END", "0", "0", "", "", ""}));
    QVERIFY(p().weggelassen->isVisible());
    QCOMPARE(p().weggelassen->text(), QString("Die ersten 18104 Schritte stehen nicht mehr im "
                                              "Protokoll: es hält die letzten 100 000 Schritte."));
    QVERIFY(p().kopie().endsWith(p().weggelassen->text() + "\n"));
}

// Ctrl+C copies the selected rows, or all, as a table; "Speichern …"
// writes the same as CSV and as a worksheet with the program above it.
void tst_protokoll::kopie_und_dateien() {
    const QStringList programm = {"00 LDA 10", "01 SUB 11", "02 STA 12 ; A<B & \"C\"",
                                  "03 END",    "10 DEF 2",  "11 DEF 5",
                                  "12 DEF 0"};
    programm_uebernehmen(*f, programm);
    f->protokoll_zeigen();
    for (int i = 0; i < 4; ++i)
        klicken(f->Button3);
    aktivieren(p());
    p().tabelle->setFocus();
    taste(p(), Qt::Key_C, Qt::ControlModifier);
    const QString alle = "Schritt\tAdresse\tBefehlsregister\tAkkumulator\tBefehlszähler\t"
                         "Datenspeicher\tEin-/Ausgabe\tHinweis\n"
                         "1\t0\t00 LDA 10\t2\t1\tDatenspeicher mit 3 Stellen\t\t\n"
                         "2\t1\t01 SUB 11\t-3\t2\t\t\t\n"
                         "3\t2\t02 STA 12 ; A<B & \"C\"\t-3\t3\tNr 12: -3\t\t\n"
                         "4\t3\t03 END\t-3\t0\t\t\t\n";
    QCOMPARE(QGuiApplication::clipboard()->text(), alle);
    p().tabelle->selectionModel()->select(p().tabelle->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    p().tabelle->selectionModel()->select(p().tabelle->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    taste(p(), Qt::Key_C, Qt::ControlModifier);
    const QStringList zeilen = alle.split('\n');
    QCOMPARE(QGuiApplication::clipboard()->text(),
             zeilen[0] + "\n" + zeilen[2] + "\n" + zeilen[3] + "\n");

    QTemporaryDir ordner;
    const QString csv = ordner.filePath("klasse.csv");
    dialoge->datei_waehlen(csv);
    taste(p(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lesen(csv), QByteArray("\xEF\xBB\xBF"
                                    "Schritt;Adresse;Befehlsregister;Akkumulator;Befehlszähler;"
                                    "Datenspeicher;Ein-/Ausgabe;Hinweis\r\n"
                                    "1;0;00 LDA 10;2;1;Datenspeicher mit 3 Stellen;;\r\n"
                                    "2;1;01 SUB 11;-3;2;;;\r\n"
                                    "3;2;\"02 STA 12 ; A<B & \"\"C\"\"\";-3;3;Nr 12: -3;;\r\n"
                                    "4;3;03 END;-3;0;;;\r\n"));
    // Without a type the table is meant.
    dialoge->datei_waehlen(ordner.filePath("ohne"));
    klicken(p().speichern_knopf);
    QCOMPARE(lesen(ordner.filePath("ohne.csv")), lesen(csv));

    const QString html = ordner.filePath("blatt.html");
    dialoge->datei_waehlen(html);
    klicken(p().speichern_knopf);
    const QString blatt = QString::fromUtf8(lesen(html));
    QVERIFY(blatt.startsWith("<!DOCTYPE html>"));
    QVERIFY(blatt.contains("<pre>00 LDA 10\n01 SUB 11\n02 STA 12 ; A&lt;B &amp; &quot;C&quot;\n"
                           "03 END\n10 DEF 2\n11 DEF 5\n12 DEF 0\n</pre>"));
    QVERIFY(blatt.contains("<th scope=\"col\">Befehlszähler</th>"));
    QVERIFY(blatt.contains("<tr><td>3</td><td>2</td><td>02 STA 12 ; A&lt;B &amp; "
                           "&quot;C&quot;</td><td>-3</td><td>3</td><td>Nr 12: -3</td><td></td>"
                           "<td></td></tr>"));
    QCOMPARE(blatt.count("<tr>"), 5);

    // A file that cannot be written is an error box, and no file.
    std::vector<tmeldungsbox> boxen;
    dialoge->datei_waehlen(ordner.filePath("fehlt/p.csv"));
    dialoge->ok_merken(boxen);
    klicken(p().speichern_knopf);
    QCOMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].symbol, QMessageBox::Critical);
    QVERIFY(boxen[0].text.contains("kann nicht erstellt werden"));
}

// The teacher's answer key: the same table as the window saves, for the
// same program and inputs.
void tst_protokoll::befehlszeile_wie_fenster() {
#ifndef KALKULON_LAUF
    QSKIP("kalkulon-lauf is not built");
#else
    // INM after line 0: a refused INM there would set up the cells again.
    const QStringList programm = {"00 LDA 12", "01 INM 10", "02 NEG",   "03 STA 11", "04 OUT 11",
                                  "05 DIV 12", "06 END",    "10 DEF 0", "11 DEF 0",  "12 DEF 0"};
    QTemporaryDir ordner;
    const QString datei = testdatei(ordner, "p.txt", (programm.join("\r\n") + "\r\n").toUtf8());
    programm_uebernehmen(*f, programm);
    f->protokoll_zeigen();
    f->Edit4->setText("0");
    dialoge->eingeben("abc");
    dialoge->ok();
    dialoge->eingeben("4");
    dialoge->ok();
    dialoge->ok();
    klicken(f->Button4);
    const QString fenster_csv = ordner.filePath("fenster.csv");
    dialoge->datei_waehlen(fenster_csv);
    klicken(p().speichern_knopf);
    QVERIFY(lesen(fenster_csv).contains("Division durch Null"));

    // The runner has no box to repeat INM: it takes the next input.
    const tergebnis lauf =
        starte({"--eingabe", "4", "--protokoll", ordner.filePath("lauf.csv"), datei});
    QCOMPARE(lauf.status, 1);
    QByteArray erwartet = lesen(fenster_csv);
    erwartet.replace("2;1;01 INM 10;0;1;;;Ungültiger Wert!\r\n", "");
    for (int i = 3; i <= 8; ++i)
        erwartet.replace("\r\n" + QByteArray::number(i) + ";",
                         "\r\n" + QByteArray::number(i - 1) + ";");
    QCOMPARE(QString::fromUtf8(lesen(ordner.filePath("lauf.csv"))), QString::fromUtf8(erwartet));
#endif
}

// The cells of a sheet as LibreOffice's HTML export writes them; a cell it
// took for a number as "#" and its value.
QList<QStringList> blatt_zellen(const QString& html) {
    QList<QStringList> zeilen;
    static const QRegularExpression zeile(QStringLiteral("<tr>(.*?)</tr>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression zelle(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wert(QStringLiteral("sdval=\"([^\"]*)\""));
    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch& z : zeile.globalMatch(html)) {
        QStringList felder;
        for (const QRegularExpressionMatch& c : zelle.globalMatch(z.captured(1))) {
            const QRegularExpressionMatch zahl = wert.match(c.captured(1));
            QString text = c.captured(2);
            text.remove(marke);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            text.replace("&amp;", "&");
            felder.append(zahl.hasMatch() ? "#" + zahl.captured(1) : text.trimmed());
        }
        zeilen.append(felder);
    }
    return zeilen;
}

// A spreadsheet as a teacher opens the files: LibreOffice reads the saved
// table and the copy as the same cells, numbers as numbers, a line that
// looks like a formula as text.
void tst_protokoll::in_libreoffice() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    programm_uebernehmen(*f, {"00 LDA 10", "01 NEG", "02 STA 11 ; A<B", "03 JMP 05", "04 END",
                              "=1 INC", "06 JMP 04", "10 DEF 7", "11 DEF 0"});
    f->protokoll_zeigen();
    for (int i = 0; i < 7; ++i)
        klicken(f->Button3);
    QTemporaryDir ordner;
    const QString csv = ordner.filePath("protokoll.csv");
    dialoge->datei_waehlen(csv);
    klicken(p().speichern_knopf);
    testdatei(ordner, "kopie.txt", p().kopie().toUtf8());
    const auto oeffnen = [&](const QString& datei, const QString& trenner) {
        QProcess lo;
        lo.start(
            soffice,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(ordner.filePath("profil")).toString(),
             "--headless", "--infilter=Text - txt - csv (StarCalc):" + trenner + ",34,76,1",
             "--convert-to", "html", "--outdir", ordner.filePath("blatt"), datei});
        if (!lo.waitForFinished(120'000) || lo.exitCode() != 0)
            return QList<QStringList>{};
        QFile html(ordner.filePath("blatt/" + QFileInfo(datei).completeBaseName() + ".html"));
        if (!html.open(QIODevice::ReadOnly))
            return QList<QStringList>{};
        return blatt_zellen(QString::fromUtf8(html.readAll()));
    };
    const QList<QStringList> aus_csv = oeffnen(csv, "59");
    const QList<QStringList> erwartet = {
        kopf,
        {"#1", "#0", "00 LDA 10", "#7", "#1", "Datenspeicher mit 2 Stellen", "", ""},
        {"#2", "#1", "01 NEG", "#-7", "#2", "", "", ""},
        {"#3", "#2", "02 STA 11 ; A<B", "#-7", "#3", "Nr 11: -7", "", ""},
        {"#4", "#3", "03 JMP 05", "#-7", "#5", "", "", ""},
        {"#5", "#5", "'=1 INC", "#-6", "#6", "", "", ""},
        {"#6", "#6", "06 JMP 04", "#-6", "#4", "", "", ""},
        {"#7", "#4", "04 END", "#-6", "#0", "", "", ""},
    };
    QCOMPARE(aus_csv, erwartet);
    QCOMPARE(oeffnen(ordner.filePath("kopie.txt"), "9"), erwartet);
}

// Predictions typed before F8 are marked against the machine; the tally
// counts them, a step back takes the last one back into the fields, and
// Run! does not run while the test is on.
void tst_protokoll::schreibtischtest() {
    programm_uebernehmen(*f, beispiel);
    aktivieren(*f);
    taste(*f, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(p().schreibtischtest());
    QVERIFY(p().test_schalter->isChecked());
    QVERIFY(p().vorhersage->isVisible());
    aktivieren(p());
    QTest::keyClicks(p().vorhersage_akku, "5");
    QTest::keyClicks(p().vorhersage_zaehler, "1");
    taste(p(), Qt::Key_F8);
    QTest::keyClicks(p().vorhersage_akku, "13");
    taste(p(), Qt::Key_F8);
    QTest::keyClicks(p().vorhersage_akku, " 12");
    QTest::keyClicks(p().vorhersage_zellen, "12:12");
    taste(p(), Qt::Key_F8);
    // A step without prediction counts for nothing.
    dialoge->ok();
    taste(p(), Qt::Key_F8);
    const QList<QStringList> t = tabelle(p());
    QCOMPARE(t[0].mid(8), QStringList({"Vorhersage Akkumulator", "Vorhersage Befehlszähler",
                                       "Vorhersage Datenspeicher"}));
    QCOMPARE(t[1].mid(8), QStringList({"5 ✔ richtig", "1 ✔ richtig", ""}));
    QCOMPARE(t[2].mid(8), QStringList({"13 ✘ falsch, Maschine: 12", "", ""}));
    QCOMPARE(t[3].mid(8), QStringList({"12 ✔ richtig", "", "12:12 ✔ richtig"}));
    QCOMPARE(t[4].mid(8), QStringList({"", "", ""}));
    QCOMPARE(p().bilanz->text(), QString("4 von 5 Vorhersagen richtig"));
    QVERIFY(p().kopie().endsWith("\n4 von 5 Vorhersagen richtig\n"));

    // Run! refused: nothing runs.
    klicken(f->Button4);
    QCOMPARE(f->kalko->zaehler, 4);
    QVERIFY(p().bilanz->text().contains("F8 macht den nächsten Schritt"));

    taste(p(), Qt::Key_F8, Qt::ShiftModifier);
    taste(p(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(p().bilanz->text(), QString("2 von 3 Vorhersagen richtig"));
    QCOMPARE(p().vorhersage_akku->text(), QString(" 12"));
    QCOMPARE(p().vorhersage_zellen->text(), QString("12:12"));
    taste(p(), Qt::Key_F8);
    QCOMPARE(tabelle(p())[3].mid(8), QStringList({"12 ✔ richtig", "", "12:12 ✔ richtig"}));
    QCOMPARE(p().bilanz->text(), QString("4 von 5 Vorhersagen richtig"));

    // Switched off, the log is the plain log again, and Run! runs.
    taste(p(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!p().vorhersage->isVisible());
    QCOMPARE(tabelle(p())[0], kopf);
    dialoge->ok();
    f->Edit4->setText("0");
    klicken(f->Button4);
    QVERIFY(f->kalko->ende);
}

void tst_protokoll::tasten_behalten_vorhersage_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("mod");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("in_zeile");
    const QStringList inc = {"00 INC", "01 END"};
    QTest::newRow("F8") << inc << int(Qt::Key_F8) << 0 << QString() << true;
    QTest::newRow("F8, eingabe genommen")
        << QStringList{"00 INM 10", "01 END"} << int(Qt::Key_F8) << 0 << "1" << true;
    // The step failed with "Ungültiger Wert!": its row holds the prediction.
    QTest::newRow("F8, eingabe abgebrochen")
        << QStringList{"00 INM 10", "01 END"} << int(Qt::Key_F8) << 0 << "Eingabe abgebrochen"
        << true;
    QTest::newRow("Esc") << inc << int(Qt::Key_Escape) << 0 << QString() << false;
    QTest::newRow("Strg+S gespeichert")
        << inc << int(Qt::Key_S) << int(Qt::ControlModifier) << "Speichern" << false;
    QTest::newRow("Strg+S abgebrochen")
        << inc << int(Qt::Key_S) << int(Qt::ControlModifier) << "Abbrechen" << false;
}

// A key in the log never swallows a prediction typed into its fields: F8
// takes it into the step's row, every other key leaves it in the fields,
// also after the log was closed and opened again.
void tst_protokoll::tasten_behalten_vorhersage() {
    QFETCH(QStringList, programm);
    QFETCH(int, taste);
    QFETCH(int, mod);
    QFETCH(QString, antwort);
    QFETCH(bool, in_zeile);
    QTemporaryDir ordner;
    programm_uebernehmen(*f, programm);
    p().schreibtischtest_setzen(true);
    aktivieren(p());
    QTest::keyClicks(p().vorhersage_akku, "1");
    QTest::keyClicks(p().vorhersage_zellen, "Nr 10: 1");
    if (antwort == u"Abbrechen") {
        dialoge->abbrechen();
    } else if (antwort == u"Eingabe abgebrochen") {
        dialoge->abbrechen();
        dialoge->ok();
    } else if (antwort == u"Speichern") {
        dialoge->datei_waehlen(ordner.filePath("log.csv"));
    } else if (!antwort.isEmpty()) {
        dialoge->eingeben(antwort);
    }
    ::taste(p(), Qt::Key(taste), Qt::KeyboardModifiers(mod));
    QVERIFY(dialoge->alle_beantwortet());
    if (antwort == u"Speichern")
        QVERIFY(lesen(ordner.filePath("log.csv")).size() > 0);
    if (taste == Qt::Key_Escape) {
        QVERIFY(!p().isVisible());
        f->protokoll_zeigen();
    }
    const QStringList gesagt = {p().vorhersage_akku->text(), p().vorhersage_zaehler->text(),
                                p().vorhersage_zellen->text()};
    if (in_zeile) {
        QCOMPARE(p().modell().anzahl(), 1u);
        QVERIFY(tabelle(p())[1][8].startsWith("1 "));
        QVERIFY(tabelle(p())[1][10].startsWith("Nr 10: 1 "));
        QCOMPARE(gesagt, QStringList({"", "", ""}));
    } else {
        QCOMPARE(gesagt, QStringList({"1", "", "Nr 10: 1"}));
        QVERIFY(p().vorhersage_offen());
    }
}

// An exercise says whether it is a desk check: opening it switches it on.
void tst_protokoll::aufgabe_als_schreibtischtest_data() {
    QTest::addColumn<QByteArray>("kopf");
    QTest::addColumn<bool>("an");
    QTest::newRow("ja") << QByteArray("Schreibtischtest: ja\n") << true;
    QTest::newRow("nein") << QByteArray("Schreibtischtest: nein\n") << false;
    QTest::newRow("ohne") << QByteArray() << false;
}

void tst_protokoll::aufgabe_als_schreibtischtest() {
    QFETCH(QByteArray, kopf);
    QFETCH(bool, an);
    QTemporaryDir ordner;
    f->aufgabe_oeffnen(
        testdatei(ordner, "a.aufgabe", "Titel: Vorhersagen\n" + kopf + "Test: a\nAkku: 12\n"));
    QVERIFY(f->aufgabenfenster()->hat_aufgabe());
    QCOMPARE(p().schreibtischtest(), an);
    QCOMPARE(p().isVisible(), an);
    QCOMPARE(p().vorhersage->isVisible(), an);
}

// A screen reader finds a table with named columns and rows, and hears a
// new row once while the log is the window it works in.
void tst_protokoll::fuer_den_vorleser() {
    programm_uebernehmen(*f, beispiel);
    f->protokoll_zeigen();
    aktivieren(p());
    p().setProperty("ansagen", 0);
    taste(p(), Qt::Key_F8);
    QCOMPARE(p().property("ansagen").toInt(), 1);
    QCOMPARE(p().property("ansage").toString(),
             QString("Schritt 1, Adresse 0, Befehlsregister 00 LDA 10, Akkumulator 5, "
                     "Befehlszähler 1, Datenspeicher mit 3 Stellen."));
    // In the main window the step's own sentence says it.
    aktivieren(*f);
    taste(*f, Qt::Key_F8);
    QCOMPARE(p().property("ansagen").toInt(), 1);
    QCOMPARE(p().tabelle->model()->rowCount(), 2);
#if QT_CONFIG(accessibility)
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(p().tabelle);
    QVERIFY(t);
    QCOMPARE(t->role(), QAccessible::Table);
    QCOMPARE(t->text(QAccessible::Name), QString("Protokoll"));
    QAccessibleTableInterface* tab = t->tableInterface();
    QVERIFY(tab);
    QCOMPARE(tab->rowCount(), 2);
    QCOMPARE(tab->columnCount(), 8);
    QAccessibleInterface* zelle = tab->cellAt(1, 3);
    QVERIFY(zelle);
    QCOMPARE(zelle->text(QAccessible::Name), QString("12"));
    QCOMPARE(tab->columnDescription(3), QString("Akkumulator"));
#endif
}

QTEST_MAIN(tst_protokoll)
#include "tst_protokoll.moc"
