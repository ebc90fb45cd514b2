// The question before the window closes: for each way of closing, asked
// only when typed text, a changed program or a prediction of the desk check
// not yet taken would be lost, and each answer doing what it says, with
// real files in a temporary folder.
#include "dialoghelfer.h"
#include "fensterhelfer.h"
#include "protokollfenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The ways and states go through the data table as int and are cast back in the test, so neither
// enum has to be registered as a meta type.
enum class tweg { knopf, fenstermanager, sitzungsende };
enum class tstand {
    unveraendert,
    geladen,
    getippt_uebernommen,
    getippt_offen,
    getippt_abbruch,
    neu
};

const QString frage =
    QStringLiteral("Das Programm wurde nicht gespeichert: der Text im Editor oder "
                   "die Programmliste gingen beim Schließen verloren. Jetzt "
                   "speichern?");

// All three ways must end in the same question. They enter at different points: a button's click,
// an event to the native window, and Qt's own call for all windows.
void schliessen(TForm1& f, tweg weg) {
    switch (weg) {
    case tweg::knopf:
        klicken(f.Button6);
        break;
    case tweg::fenstermanager: {
        // What the window manager's close, and Alt+F4 on Windows, deliver.
        QCloseEvent ereignis;
        // Sent to the QWindow beneath the widget, which exists only once the window has been
        // created natively; calling close() on the widget would skip that step.
        QCoreApplication::sendEvent(f.windowHandle(), &ereignis);
        break;
    }
    case tweg::sitzungsende:
        // Qt closes every window when the session ends and stops the end
        // when one stays open.
        QApplication::closeAllWindows();
        break;
    }
}

// The question's answer as the pupil gives it: a button by its text, Esc,
// or the question's own close button.
void antworten_mit(QWidget* w, const QString& antwort) {
    if (antwort == u"Esc")
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    else if (antwort == u"Frage schließen")
        w->close();
    else
        tdialoghelfer::knopf(w, antwort)->click();
}

tmeldungsbox notiert(QWidget* w) {
    auto* box = static_cast<QMessageBox*>(w);
    return {box->windowTitle(), box->text(), box->icon(), tdialoghelfer::knopftexte(w)};
}

} // namespace

class tst_schliessen : public QObject {
    Q_OBJECT
  private slots:
    void fragt_nur_wenn_etwas_verloren_ginge_data();
    void fragt_nur_wenn_etwas_verloren_ginge();
    void antworten_data();
    void antworten();
    void zweites_schliessen_wartet_data();
    void zweites_schliessen_wartet();
    void vorhersage_offen_data();
    void vorhersage_offen();
};

void tst_schliessen::fragt_nur_wenn_etwas_verloren_ginge_data() {
    QTest::addColumn<int>("weg");
    QTest::addColumn<int>("stand");
    QTest::addColumn<bool>("fragt");
    const std::pair<const char*, tweg> wege[] = {{"knopf", tweg::knopf},
                                                 {"fenstermanager", tweg::fenstermanager},
                                                 {"sitzungsende", tweg::sitzungsende}};
    const std::tuple<const char*, tstand, bool> staende[] = {
        {"nichts getan", tstand::unveraendert, false},
        {"geladen", tstand::geladen, false},
        {"getippt und uebernommen", tstand::getippt_uebernommen, true},
        {"getippt im offenen editor", tstand::getippt_offen, true},
        {"getippt, abbruch", tstand::getippt_abbruch, true},
        {"geladen, dann neu", tstand::neu, false},
    };
    // Crosses each way with each state, 3 times 6 rows, because the answer may depend on the state
    // only.
    for (const auto& [wname, weg] : wege)
        for (const auto& [sname, stand, fragt] : staende)
            QTest::addRow("%s, %s", wname, sname) << int(weg) << int(stand) << fragt;
}

// "Abbrechen" keeps the window and everything in it.
void tst_schliessen::fragt_nur_wenn_etwas_verloren_ginge() {
    QFETCH(int, weg);
    QFETCH(int, stand);
    QFETCH(bool, fragt);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("p.txt"));
    schreiben(datei, "00 INC\r\n01 END\r\n");
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    if (stand != int(tstand::unveraendert)) {
        dialoge.datei_waehlen(datei);
        klicken(f->Button1);
        QTRY_VERIFY(dialoge.alle_beantwortet());
        QCOMPARE(f->programmliste().zeilen(), QStringList({"00 INC", "01 END"}));
    }
    switch (tstand(stand)) {
    case tstand::getippt_uebernommen:
        programm_uebernehmen(*f, {"00 DEC", "01 END"});
        break;
    case tstand::getippt_offen:
    case tstand::getippt_abbruch:
        klicken(f->Button8);
        QTest::keyClick(f->Memo2, Qt::Key_Return);
        QTest::keyClicks(f->Memo2, QStringLiteral("02 END"));
        if (tstand(stand) == tstand::getippt_abbruch)
            klicken(f->Button9);
        break;
    case tstand::neu:
        klicken(f->Button5);
        break;
    default:
        break;
    }
    std::vector<tmeldungsbox> boxen;
    dialoge.dann([&boxen](QWidget* w) {
        boxen.push_back(notiert(w));
        antworten_mit(w, QStringLiteral("Abbrechen"));
    });
    const QStringList liste = f->programmliste().zeilen();
    const QString editor = f->Memo2->toPlainText();
    schliessen(*f, tweg(weg));
    QCOMPARE(f->isVisible(), fragt);
    QCOMPARE(boxen.size(), fragt ? 1u : 0u);
    if (fragt) {
        QCOMPARE(boxen[0].text, frage);
        QCOMPARE(boxen[0].titel, QStringLiteral("Kalkulon 2.0"));
        QCOMPARE(boxen[0].symbol, QMessageBox::Warning);
        QStringList knoepfe = boxen[0].knoepfe;
        knoepfe.sort();
        QCOMPARE(knoepfe, QStringList({"Abbrechen", "Speichern", "Verwerfen"}));
        QCOMPARE(f->programmliste().zeilen(), liste);
        QCOMPARE(f->Memo2->toPlainText(), editor);
    }
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_schliessen::antworten_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("datei_gewaehlt");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<QByteArray>("gespeichert");
    QTest::newRow("verwerfen") << "Verwerfen" << false << true << QByteArray();
    // The open editor's text is what the pupil typed: saved as Strg+S saves.
    QTest::newRow("speichern") << "Speichern" << true << true
                               << QByteArray("00 INC\r\n01 END\r\n02 END\r\n");
    QTest::newRow("speichern abgebrochen") << "Speichern" << false << false << QByteArray();
    // Esc, and the question's own close button, are "Abbrechen".
    QTest::newRow("esc") << "Esc" << false << false << QByteArray();
    QTest::newRow("frage geschlossen") << "Frage schließen" << false << false << QByteArray();
}

void tst_schliessen::antworten() {
    QFETCH(QString, antwort);
    QFETCH(bool, datei_gewaehlt);
    QFETCH(bool, geschlossen);
    QFETCH(QByteArray, gespeichert);
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("gesichert.txt"));
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    klicken(f->Button8);
    for (const char* zeile : {"00 inc", "01 END", "02 END"}) {
        if (QByteArrayView(zeile) != "00 inc")
            QTest::keyClick(f->Memo2, Qt::Key_Return);
        QTest::keyClicks(f->Memo2, QString::fromLatin1(zeile));
    }
    dialoge.dann([antwort](QWidget* w) { antworten_mit(w, antwort); });
    if (antwort == u"Speichern") {
        if (datei_gewaehlt)
            dialoge.datei_waehlen(ziel);
        else
            dialoge.abbrechen();
    }
    f->close();
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
    QCOMPARE(f->isVisible(), !geschlossen);
    QCOMPARE(QFile::exists(ziel), !gespeichert.isEmpty());
    if (!gespeichert.isEmpty()) {
        QFile datei(ziel);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), gespeichert);
    }
    // Still open: a second close asks again, and nothing was lost.
    if (!geschlossen) {
        QCOMPARE(f->Memo2->toPlainText(), QStringLiteral("00 inc\n01 END\n02 END"));
        dialoge.dann(
            [](QWidget* w) { tdialoghelfer::knopf(w, QStringLiteral("Verwerfen"))->click(); });
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(dialoge.alle_beantwortet());
    }
}

void tst_schliessen::zweites_schliessen_wartet_data() {
    QTest::addColumn<int>("weg");
    QTest::newRow("fenstermanager") << int(tweg::fenstermanager);
    QTest::newRow("sitzungsende") << int(tweg::sitzungsende);
}

// A second close while the question is open, as when the session ends
// beneath it, neither closes the window nor asks a second time; the first
// question's answer decides.
void tst_schliessen::zweites_schliessen_wartet() {
    QFETCH(int, weg);
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, {"00 DEC", "01 END"});
    bool offen_danach = false;
    dialoge.dann([&](QWidget* w) {
        QPointer<QWidget> box = w;
        schliessen(*f, tweg(weg));
        QCoreApplication::processEvents();
        offen_danach = f->isVisible();
        if (box && box->isVisible())
            tdialoghelfer::knopf(box, QStringLiteral("Abbrechen"))->click();
    });
    f->close();
    QVERIFY(dialoge.alle_beantwortet());
    QVERIFY(offen_danach);
    QVERIFY(f->isVisible());
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.unerwartet, 0);
    QCOMPARE(f->programmliste().zeilen(), QStringList({"00 DEC", "01 END"}));
}

const QString frage_vorhersage =
    QStringLiteral("Im Protokoll steht eine Vorhersage, die noch nicht mit F8 geprüft "
                   "wurde. Sie ginge beim Schließen verloren.");
const QString frage_beides = QStringLiteral(
    "Das Programm wurde nicht gespeichert: der Text im Editor oder die Programmliste "
    "gingen beim Schließen verloren, ebenso eine Vorhersage im Protokoll, die noch nicht "
    "mit F8 geprüft wurde. Jetzt das Programm speichern?");

// Which field of the desk check the pupil typed into.
enum class tfeld { keins, akku, zaehler, zellen, nach_f8, test_aus };

void tst_schliessen::vorhersage_offen_data() {
    QTest::addColumn<int>("weg");
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("programm_geaendert");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<bool>("geschlossen");
    const QString keine;
    const int knopf = int(tweg::knopf), wm = int(tweg::fenstermanager),
              ende = int(tweg::sitzungsende);
    QTest::newRow("akku, abbrechen")
        << knopf << int(tfeld::akku) << false << "Abbrechen" << frage_vorhersage << false;
    QTest::newRow("akku, fenstermanager, esc")
        << wm << int(tfeld::akku) << false << "Esc" << frage_vorhersage << false;
    QTest::newRow("zaehler, sitzungsende, frage geschlossen")
        << ende << int(tfeld::zaehler) << false << "Frage schließen" << frage_vorhersage << false;
    QTest::newRow("zellen, verwerfen")
        << wm << int(tfeld::zellen) << false << "Verwerfen" << frage_vorhersage << true;
    // F8 took it into the log: nothing left to lose.
    QTest::newRow("von F8 genommen")
        << knopf << int(tfeld::nach_f8) << false << keine << keine << true;
    QTest::newRow("nichts getippt") << ende << int(tfeld::keins) << false << keine << keine << true;
    // Switched off, the fields are hidden and the pupil left the test.
    QTest::newRow("test ausgeschaltet")
        << knopf << int(tfeld::test_aus) << false << keine << keine << true;
    QTest::newRow("beides, speichern")
        << knopf << int(tfeld::akku) << true << "Speichern" << frage_beides << true;
    QTest::newRow("beides, verwerfen")
        << wm << int(tfeld::akku) << true << "Verwerfen" << frage_beides << true;
    QTest::newRow("beides, abbrechen")
        << ende << int(tfeld::zellen) << true << "Abbrechen" << frage_beides << false;
}

// A prediction typed in the desk check and not yet taken by F8 is asked
// about like unsaved work; alone, it offers no "Speichern", since saving
// the program would not keep it. "Speichern" with a changed program saves
// the program and closes.
void tst_schliessen::vorhersage_offen() {
    QFETCH(int, weg);
    QFETCH(int, feld);
    QFETCH(bool, programm_geaendert);
    QFETCH(QString, antwort);
    QFETCH(QString, frage);
    QFETCH(bool, geschlossen);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("p.txt"));
    const QString ziel = ordner.filePath(QStringLiteral("gesichert.txt"));
    schreiben(datei, "00 INC\r\n01 END\r\n");
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    dialoge.datei_waehlen(datei);
    klicken(f->Button1);
    QTRY_VERIFY(dialoge.alle_beantwortet());
    if (programm_geaendert)
        programm_uebernehmen(*f, {"00 DEC", "01 END"});
    tprotokollfenster& p = f->protokoll();
    p.schreibtischtest_setzen(true);
    QLineEdit* getippt = feld == int(tfeld::zaehler)  ? p.vorhersage_zaehler
                         : feld == int(tfeld::zellen) ? p.vorhersage_zellen
                         : feld == int(tfeld::keins)  ? nullptr
                                                      : p.vorhersage_akku;
    if (getippt)
        QTest::keyClicks(getippt, QStringLiteral("1"));
    if (feld == int(tfeld::nach_f8)) {
        // The log's own F8, as the pupil presses it there.
        sofort_aktivieren(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QTest::keyClick(getippt, Qt::Key_F8);
        QCOMPARE(f->kalko->akku, 1);
    }
    if (feld == int(tfeld::test_aus))
        p.test_schalter->click();

    std::vector<tmeldungsbox> boxen;
    if (!frage.isEmpty()) {
        dialoge.dann([&boxen, antwort](QWidget* w) {
            boxen.push_back(notiert(w));
            antworten_mit(w, antwort);
        });
    }
    if (antwort == u"Speichern")
        dialoge.datei_waehlen(ziel);
    // What the page asks before it is left, by the same rule.
    QCOMPARE(f->ungesichert(), !frage.isEmpty());
    schliessen(*f, tweg(weg));
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
    QCOMPARE(f->isVisible(), !geschlossen);
    QCOMPARE(boxen.size(), frage.isEmpty() ? 0u : 1u);
    if (!frage.isEmpty()) {
        QCOMPARE(boxen[0].text, frage);
        QCOMPARE(boxen[0].symbol, QMessageBox::Warning);
        QStringList knoepfe = boxen[0].knoepfe;
        knoepfe.sort();
        QCOMPARE(knoepfe, programm_geaendert ? QStringList({"Abbrechen", "Speichern", "Verwerfen"})
                                             : QStringList({"Abbrechen", "Verwerfen"}));
    }
    QCOMPARE(QFile::exists(ziel), antwort == u"Speichern");
    if (!geschlossen)
        QCOMPARE(getippt->text(), QStringLiteral("1"));
}

// Real windows and message boxes need a QApplication, which this main creates.
QTEST_MAIN(tst_schliessen)
#include "tst_schliessen.moc"
