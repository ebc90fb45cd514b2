// On Windows each sentence of a lesson must reach UiaRaiseNotificationEvent
// with its German text, from the window's own provider, queued behind what
// the screen reader is saying; where Windows lacks the call (Wine 8, before
// Windows 10 1709) the window works as before and says nothing.
#include "ansage_windows.h"
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct tmeldung {
    QString text;
    QString kennung;
    int art = -1;
    int verarbeitung = -1;
    bool quelle_antwortet = false;
};

// Takes the place of UiaRaiseNotificationEvent and asks the provider what
// UI Automation would ask it first.
struct tmitschrift {
    std::vector<tmeldung> meldungen;
    bool hoert = true;

    explicit tmitschrift(QWidget* fenster) {
        tuia_ansage* uia = uia_ansage(fenster);
        uia->hoeren = [this] { return hoert ? TRUE : FALSE; };
        uia->melden = [this](IRawElementProviderSimple* quelle, int art, int verarbeitung,
                             BSTR text, BSTR kennung) {
            tmeldung m;
            m.text = QString::fromWCharArray(text, static_cast<int>(SysStringLen(text)));
            m.kennung = QString::fromWCharArray(kennung, static_cast<int>(SysStringLen(kennung)));
            m.art = art;
            m.verarbeitung = verarbeitung;
            ProviderOptions optionen{};
            IRawElementProviderSimple* selbst = nullptr;
            m.quelle_antwortet =
                quelle && SUCCEEDED(quelle->get_ProviderOptions(&optionen)) &&
                (optionen & ProviderOptions_ServerSideProvider) &&
                SUCCEEDED(quelle->QueryInterface(__uuidof(IRawElementProviderSimple),
                                                 reinterpret_cast<void**>(&selbst))) &&
                selbst == quelle;
            if (selbst)
                selbst->Release();
            meldungen.push_back(m);
            return S_OK;
        };
    }
    QStringList texte() const {
        QStringList t;
        for (const tmeldung& m : meldungen)
            t << m.text;
        return t;
    }
};

const QStringList schleife = {"00 LDA 10", "01 OUT 10", "02 SUB 11", "03 STA 10",
                              "04 JNZ 01", "05 END",    "10 DEF 3",  "11 DEF 1"};

void tasten_druecken(TForm1& f, const QString& tasten) {
    for (const QString& taste : tasten.split(' ')) {
        sofort_aktivieren(&f);
        // F5@n: a breakpoint on line n, chosen in the program list.
        if (taste.startsWith("F5@")) {
            f.ListBox1->setFocus();
            f.ListBox1->setCurrentIndex(f.ListBox1->model()->index(taste.mid(3).toInt(), 0));
            QTest::keyClick(f.ListBox1, Qt::Key_F5);
            continue;
        }
        f.Button3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), taste.endsWith("F9") ? Qt::Key_F9 : Qt::Key_F8,
                        taste.startsWith("S+") ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

} // namespace

class tst_ansage_windows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void lektion_data();
    void lektion();
    void befund_und_laden();
    void ohne_windows_aufruf_data();
    void ohne_windows_aufruf();
};

void tst_ansage_windows::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_ansage_windows::lektion_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QString>("tasten");
    // One answer per box: "ok", "anhalten" or a number typed into the prompt.
    QTest::addColumn<QStringList>("antworten");
    // What UI Automation was handed, in order.
    QTest::addColumn<QStringList>("erwartet");
    const QStringList keine;
    QTest::newRow("schritte und OUT nach der box")
        << beispiel << "F8 F8 F8 F8" << QStringList{"ok"}
        << QStringList{"00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen.",
                       "01 ADD 11. Akkumulator 12.", "02 STA 12. Nr 12: 12.", "03 OUT 12."};
    QTest::newRow("zurück") << beispiel << "F8 F8 S+F8" << keine
                            << QStringList{"00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen.",
                                           "01 ADD 11. Akkumulator 12.",
                                           "Zurück: 01 ADD 11. Akkumulator 5."};
    QTest::newRow("inm") << QStringList{"00 INM 20 erste Zahl", "01 END", "20 DEF 0"} << "F8"
                         << QStringList{"6"} << QStringList{"00 INM 20 ERSTE ZAHL. Nr 20: 6."};
    QTest::newRow("lauf bis end und F9 danach")
        << beispiel << "F9 F9" << QStringList{"ok"}
        << QStringList{"END erreicht in Zeile 04. Akkumulator 12.",
                       "Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf Neu, dann "
                       "Eingabe und Speichern."};
    // The second stop, after a box, says the same again.
    QTest::newRow("haltepunkt zweimal")
        << schleife << "F5@1 F9 F9" << QStringList{"ok"}
        << QStringList{
               "Haltepunkt gesetzt in Zeile 01",
               "Angehalten vor Haltepunkt in Zeile 01, die als Nächste läuft – Run! läuft weiter",
               "Angehalten vor Haltepunkt in Zeile 01, die als Nächste läuft – Run! läuft weiter"};
    QTest::newRow("lauf angehalten in der box")
        << schleife << "F9" << QStringList{"ok", "anhalten"} << QStringList{"Lauf angehalten."};
}

void tst_ansage_windows::lektion() {
    QFETCH(QStringList, programm);
    QFETCH(QString, tasten);
    QFETCH(QStringList, antworten);
    QFETCH(QStringList, erwartet);
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, programm);
    f->Edit4->setText("0");
    dialoge.beantworten(antworten);
    tmitschrift mitschrift(f.get());
    tasten_druecken(*f, tasten);
    // A sentence after a box waits for the window to be active again.
    QTRY_COMPARE_WITH_TIMEOUT(mitschrift.texte(), erwartet, 3000);
    for (const tmeldung& m : mitschrift.meldungen) {
        QVERIFY2(m.quelle_antwortet, qPrintable(m.text));
        QCOMPARE(m.art, uia_art_erledigt);
        // Not "most recent": NVDA would cut off the focus announcement.
        QCOMPARE(m.verarbeitung, uia_alle_nacheinander);
        QCOMPARE(m.kennung, QString("Kalkulon.Ansage"));
    }
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
}

// The editor's finding under the cursor, Ctrl+Return, a program loaded from
// a real file through the real dialog, F2 and Ctrl+N.
void tst_ansage_windows::befund_und_laden() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString datei = ordner.filePath("drei.txt");
    schreiben(datei, "00 INC\n01 OUT 10\n02 END\n");
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    tmitschrift mitschrift(f.get());
    sofort_aktivieren(f.get());
    klicken(f->Button8);
    f->Memo2->setPlainText("00 LDA 10\n01 XYZ 10\n02 END\n10 DEF 1");
    f->Memo2->setFocus();
    f->Memo2->setTextCursor(QTextCursor(f->Memo2->document()));
    QTest::keyClick(f->Memo2, Qt::Key_Down);
    QTRY_VERIFY(!f->Label6->text().isEmpty());
    const QString befund = f->Label6->text();
    QTRY_COMPARE(mitschrift.texte(), QStringList{befund});
    QTest::keyClick(f->Memo2, Qt::Key_Return, Qt::ControlModifier);
    dialoge.datei_waehlen(datei);
    klicken(f->Button1);
    sofort_aktivieren(f.get());
    QTest::keyClick(f.get(), Qt::Key_F2);
    QTest::keyClick(f.get(), Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(
        mitschrift.texte(),
        QStringList({befund, "Programm übernommen, 4 Zeilen.", "Programm geladen, 3 Zeilen.",
                     "Befehlsregister leer. Befehlszähler leer. Akkumulator leer.",
                     "Neu: Programmliste und Datenspeicher leer, Register auf 0."}));
    QVERIFY(dialoge.alle_beantwortet());
}

void tst_ansage_windows::ohne_windows_aufruf_data() {
    QTest::addColumn<QString>("fall");
    // As Windows before 10 (1709) and Wine 8, which lack the call; nobody
    // listening; and the functions as this system really has them.
    QTest::newRow("aufruf fehlt") << "fehlt";
    QTest::newRow("niemand hört") << "niemand";
    QTest::newRow("wie das system ist") << "system";
}

void tst_ansage_windows::ohne_windows_aufruf() {
    QFETCH(QString, fall);
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, beispiel);
    std::unique_ptr<tmitschrift> mitschrift;
    if (fall == "fehlt") {
        mitschrift = std::make_unique<tmitschrift>(f.get());
        uia_ansage(f.get())->melden = nullptr;
    } else if (fall == "niemand") {
        mitschrift = std::make_unique<tmitschrift>(f.get());
        mitschrift->hoert = false;
    }
    dialoge.ok();
    tasten_druecken(*f, "F9");
    QCOMPARE(f->property("ansage").toString(),
             QString("END erreicht in Zeile 04. Akkumulator 12."));
    tasten_druecken(*f, "F8");
    QVERIFY(dialoge.alle_beantwortet());
    if (mitschrift)
        QVERIFY(mitschrift->meldungen.empty());
}

QTEST_MAIN(tst_ansage_windows)
#include "tst_ansage_windows.moc"
