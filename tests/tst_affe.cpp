// A class clicking everything: thousands of seeded random actions on the
// real window, every dialog answered or cancelled at random, runs nested in
// runs, files loaded and saved in a temporary folder. After every action the
// widgets show what the machine wrote, and the window closes at the end from
// whatever state it is in.
//
// KALKULON_AFFE_SAAT and KALKULON_AFFE_AKTIONEN choose another seed and
// length, for a longer session by hand; KALKULON_AFFE_LAUT prints every
// action as it happens.
#include "dialoghelfer.h"
#include "fensterhelfer.h"
#include "sprache.h"
#include "uklassen.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <deque>

namespace {

// Picked evenly by eines(). Eight of the 24 begin with J in either case, so about one line in
// three gets a line number as its operand in zufallszeile().
const QStringList mnemonics = {"LDA", "STA", "ADD", "SUB", "MUL", "DIV", "INC", "DEC",
                               "NEG", "INM", "OUT", "JMP", "JMS", "JNM", "JNP", "JNZ",
                               "JPL", "JZE", "END", "DEF", "lda", "jmp", "XYZ", "def"};
const QStringList operanden = {"10", "11",  "12",          "13",         "14", "0",  "1",
                               "2",  "3",   "$F",          "-1",         "99", "ab", "ä",
                               "",   "$$1", "-2147483648", "2147483647", "012"};
const QStringList werte = {"5",          "-3", "$1F", "0",         "abc", "",   "ä",
                           "2147483648", " 7", "-0",  "$FFFFFFFF", "12 ", "99", QString(300, u'9')};
// Zero stands here twice, so it comes up in two of eleven picks.
const QStringList pausen = {"0", "0", "1", "2", "5", "10", "-1", "", "abc", "$3", "99999999999"};
// Picked by UTF-16 unit, not by character: the emoji at the end is two units, so a pick can put
// half of a surrogate pair into the text.
const QString zeichen = QStringLiteral("abcxyzäöüßÄÖÜ€ 0123456789$-;\t\u00A0\u2028ł😀");

// Drives one window at a time from a 1 ms timer. A tick checks the display, then queues at most
// one action: an answer if a modal dialog is open, otherwise handeln(). An action that opens a
// dialog or starts a run blocks in a nested event loop, where the same timer ticks on and queues
// the next action, and that is how runs nest. The random stream, the action budget and the log
// carry over from window to window; beginnen() resets just what belongs to one session.
class taffe {
  public:
    // Holds a reference to the folder, which must outlive this object. The budget counts for all
    // windows together, not for each.
    taffe(const QTemporaryDir& temp, quint32 saat, int aktionen)
        : ordner(temp), zufall(saat), uebrig(aktionen) {
        // No context object is given, so the connection lives as long as uhr, a member that goes
        // away together with the captured this.
        QObject::connect(&uhr, &QTimer::timeout, [this] { ticken(); });
    }

    // One window's session; it ends when the actions are used up, or when
    // a run has trapped it in a box that comes back at every step, which
    // nothing but closing the window ends.
    void beginnen(TForm1& fenster) {
        // The window stays the caller's; it must live until fertig is set and its runs have
        // returned.
        f = &fenster;
        fertig = false;
        anzeige_veraltet = true;
        nach_dialog = false;
        boxen_in_folge = 0;
        // Its keys reach it only while it is the active window.
        sofort_aktivieren(f);
        uhr.start(1);
    }
    // Less than zero is the normal end: the tick that finds the budget at 0 still counts it down
    // to -1.
    bool uebrig_null() const { return uebrig <= 0; }

    // Set before the window closes. From then on ticks do nothing and functions already queued are
    // dropped.
    bool fertig = false;
    // Holds the first failure. Once it is set, the next tick that reaches handeln()'s turn closes
    // the window instead, and the test opens no other.
    QString fehler;
    // Counts notes: dialog answers and closings as well as the actions charged to uebrig.
    int gemacht = 0;
    std::deque<QString> protokoll;

  private:
    TForm1* f = nullptr;
    const QTemporaryDir& ordner;
    QRandomGenerator zufall;
    int uebrig;
    QTimer uhr;
    // True from the queueing of a function until just before it runs, so two are never queued
    // together.
    bool aktion_wartet = false;
    // The fields stay empty until the first step or "Neu", and a step error
    // leaves the machine ahead of what it has shown.
    bool anzeige_veraltet = true;
    // Makes the first tick without a dialog after an answer skip the check of the machine, which
    // may still be in the middle of a step.
    bool nach_dialog = false;
    const bool laut = qEnvironmentVariableIsSet("KALKULON_AFFE_LAUT");

    // A number from 0 to n - 1; n must be positive.
    int bis(int n) { return static_cast<int>(zufall.bounded(n)); }
    // The list must not be empty, and it must outlive the returned reference.
    template <typename T> const T& eines(const QList<T>& liste) {
        return liste[bis(static_cast<int>(liste.size()))];
    }

    void notieren(const QString& was) {
        ++gemacht;
        protokoll.push_back(QString::number(gemacht) + ": " + was);
        if (laut)
            qInfo("%s", qPrintable(protokoll.back()));
        // Keeps the last 40 notes, enough to show what led to a failure without holding a long
        // session in memory.
        if (protokoll.size() > 40)
            protokoll.pop_front();
    }

    // Every action runs outside the timer's slot: one that blocks (a run, a
    // dialog) must not stop the timer that drives the actions inside it.
    void ticken() {
        if (aktion_wartet || fertig)
            return;
        // A modal widget that is not visible is just opening or closing; a later tick deals with
        // it.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isVisible())
            return;
        pruefe_listen();
        if (modal) {
            // The dialog may be gone by the time the queued function runs. QPointer is null then,
            // and the answer is dropped.
            spaeter([this, ziel = QPointer<QWidget>(modal)] {
                if (ziel)
                    beantworten(ziel);
            });
            return;
        }
        // A dialog closed inside a step: the step goes on once its event
        // loop returns, which may be after this tick.
        if (nach_dialog) {
            nach_dialog = false;
            return;
        }
        pruefe_maschine();
        // Reached on the second tick in a row without a dialog at the earliest, as the first
        // returns above. A box that comes back at each step therefore keeps its count.
        boxen_in_folge = 0;
        // An answer costs nothing; only this line spends the budget. With 1 left, one more action
        // is queued and the next tick that gets here finds 0 and closes.
        if (!fehler.isEmpty() || uebrig-- <= 0) {
            aufhoeren();
            return;
        }
        spaeter([this] { handeln(); });
    }

    // The zero timer fires in whichever event loop is running, also a dialog's. The flag is
    // cleared before tun() and not after it: a blocking action would otherwise keep ticken() from
    // queueing the actions inside it.
    void spaeter(std::function<void()> tun) {
        aktion_wartet = true;
        QTimer::singleShot(0, [this, tun = std::move(tun)] {
            aktion_wartet = false;
            if (!fertig)
                tun();
        });
    }

    // The window closes from whatever state it is in; every run unwinds.
    void aufhoeren() {
        // Must come before the close, whose question may run an event loop of its own in which
        // queued functions could still fire.
        fertig = true;
        uhr.stop();
        notieren(QStringLiteral("Schließen"));
        // The session's typed program is dropped when closing asks for it.
        auto* verwerfen = new QTimer(f);
        QObject::connect(verwerfen, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                if (QPushButton* k = tdialoghelfer::knopf(box, QStringLiteral("Verwerfen")))
                    k->click();
        });
        verwerfen->start(2);
        // An open modal dialog blocks input to the window, so a click on its button is no way out
        // here; the window is asked to close directly.
        if (QApplication::activeModalWidget())
            f->close();
        else
            klicken(f->Button6);
    }

    void fehlschlag(const QString& text) {
        // Later failures are often consequences of the first, so they are not kept.
        if (fehler.isEmpty())
            fehler = text;
    }

    // The widgets show the lines the machine last wrote into its lists.
    void pruefe_listen() {
        if (zeilen_der_ansicht(f->ListBox1) != f->programmliste().zeilen())
            fehlschlag(QStringLiteral("Programmliste zeigt nicht, was sie hält"));
        const QStringList daten = f->datenliste().zeilen();
        // Comparing all texts at every tick would take too long for a huge list; above 20,000
        // lines the row count has to do.
        if (daten.size() > 20'000) {
            if (f->ListBox2->model()->rowCount() != daten.size())
                fehlschlag(QStringLiteral("Datenliste zeigt nicht alle Zeilen"));
        } else if (zeilen_der_ansicht(f->ListBox2) != daten) {
            fehlschlag(QStringLiteral("Datenliste zeigt nicht, was sie hält"));
        }
    }

    // Between commands and at every pause the displays hold the machine's
    // registers and cells; only a step error leaves them behind.
    void pruefe_maschine() {
        if (anzeige_veraltet)
            return;
        const tkalko& k = *f->kalko;
        // QLineEdit cuts a text to its maximum length, so the expected command is cut in the same
        // way.
        const QStringList erwartet = {k.befehlszeile.left(f->Edit1->maxLength()),
                                      QString::number(k.zaehler), QString::number(k.akku)};
        if (register_felder(*f) != erwartet)
            fehlschlag("Register zeigen " + register_felder(*f).join(" | ") + " statt " +
                       erwartet.join(" | "));
        const QStringList daten = f->datenliste().zeilen();
        // Must come before the loop below, which indexes the shown lines by the machine's cell
        // count.
        if (static_cast<std::size_t>(daten.size()) != k.daten.size()) {
            fehlschlag(QStringLiteral("Datenliste hat %1 Zeilen, die Maschine %2 Stellen")
                           .arg(daten.size())
                           .arg(k.daten.size()));
            return;
        }
        for (std::size_t i = 0; i < k.daten.size() && i < 20'000; ++i) {
            if (daten[static_cast<qsizetype>(i)] != stelle_als_text(k.daten[i])) {
                fehlschlag("Datenliste zeigt " + daten[static_cast<qsizetype>(i)] + " statt " +
                           stelle_als_text(k.daten[i]));
                return;
            }
        }
    }

    void handeln() {
        // An open editor gets half of the actions at once, and 12 in 100 of the rest through the
        // choice below: 50% + 6% = 56%.
        if (f->Panel1->isVisible() && bis(2) == 0) {
            editor();
            return;
        }
        // The limits are cumulative: 0 to 21 is a step (22%), 22 to 28 a run (7%), and so on up to
        // 72 to 99, a new program (28%). Widening one range takes from its neighbour.
        const int wahl = bis(100);
        if (wahl < 22) {
            notieren(QStringLiteral("Schritt"));
            schritt();
        } else if (wahl < 29) {
            notieren(QStringLiteral("Run! auf Ebene %1").arg(f->laufebenen()));
            klicken(f->Button4);
        } else if (wahl < 31) {
            taste();
        } else if (wahl < 37) {
            notieren(QStringLiteral("Neu"));
            klicken(f->Button5);
            anzeige_veraltet = false;
        } else if (wahl < 44) {
            const QString pause = eines(pausen);
            notieren("Pause " + pause);
            f->Edit4->setText(pause);
        } else if (wahl < 50) {
            notieren(QStringLiteral("Eingabe"));
            klicken(f->Button8);
        } else if (wahl < 62) {
            editor();
        } else if (wahl < 65) {
            notieren(QStringLiteral("Laden"));
            klicken(f->Button1);
        } else if (wahl < 68) {
            notieren(QStringLiteral("Speichern"));
            klicken(f->Button2);
        } else if (wahl < 72) {
            const int zeilen = f->ListBox1->model()->rowCount();
            // With no line there is nothing for bis() to choose from. The turn is spent without a
            // note.
            if (zeilen == 0 || f->Panel1->isVisible())
                return;
            const int zeile = bis(zeilen);
            notieren(QStringLiteral("Klick in Zeile %1").arg(zeile));
            // visualRect() is in the viewport's coordinates, so the click goes to the viewport and
            // not to the list itself.
            const QRect r = f->ListBox1->visualRect(f->ListBox1->model()->index(zeile, 0));
            QTest::mouseClick(f->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            // Most programs end soon; the rest are replaced before long.
            const QStringList programm = zufallsprogramm();
            notieren("Programm " + programm.join(" / ").left(200));
            programm_uebernehmen(*f, programm);
        }
    }

    // A key of the window, to wherever the focus is.
    void taste() {
        static const std::pair<QKeyCombination, const char*> tasten[] = {
            {Qt::Key_Escape, "Esc"},
            {Qt::Key_F8, "F8"},
            {Qt::Key_F9, "F9"},
            {Qt::CTRL | Qt::Key_E, "Strg+E"},
            {Qt::CTRL | Qt::Key_Return, "Strg+Return"},
            {Qt::CTRL | Qt::Key_O, "Strg+O"},
            {Qt::CTRL | Qt::Key_S, "Strg+S"}};
        const auto& [taste, name] = tasten[bis(static_cast<int>(std::size(tasten)))];
        notieren(QStringLiteral("Taste %1 auf Ebene %2").arg(name).arg(f->laufebenen()));
        // No widget may have the focus; the window then gets the key.
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel ? ziel : f, taste.key(), taste.keyboardModifiers());
    }

    void schritt() {
        // The click returns only after the step's dialogs have been answered, and beantworten()
        // counts the error boxes meanwhile. An unchanged count means that the step has shown its
        // results; with 3 before and 4 after, the flag stays as beantworten() left it.
        const int fehler_vorher = fehlerboxen;
        klicken(f->Button3);
        if (fehlerboxen == fehler_vorher)
            anzeige_veraltet = false;
    }

    void editor() {
        if (!f->Panel1->isVisible()) {
            notieren(QStringLiteral("Eingabe"));
            klicken(f->Button8);
            return;
        }
        // Of ten turns, four replace the whole text, three type into it, two accept it and one
        // cancels.
        const int wahl = bis(10);
        if (wahl < 4) {
            const QStringList programm = zufallsprogramm();
            notieren("Editor " + programm.join(" / ").left(200));
            f->Memo2->setPlainText(programm.join(u'\n'));
        } else if (wahl < 7) {
            QString getippt;
            // Counts down to 0 inclusive, which makes 1 to 12 keys.
            for (int i = bis(12); i >= 0; --i) {
                const int taste = bis(12);
                if (taste == 0) {
                    QTest::keyClick(f->Memo2, Qt::Key_Return);
                    getippt += u'⏎';
                } else if (taste == 1) {
                    QTest::keyClick(f->Memo2, Qt::Key_Backspace);
                    getippt += u'⌫';
                } else {
                    const QChar c = zeichen[bis(static_cast<int>(zeichen.size()))];
                    // Most of these characters have no key code of their own, so the event carries
                    // the character as its text.
                    QTest::sendKeyEvent(QTest::Click, f->Memo2, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                    getippt += c;
                }
            }
            notieren("Getippt " + getippt);
        } else if (wahl < 9) {
            notieren(QStringLiteral("Editor übernehmen"));
            klicken(f->Button7);
        } else {
            notieren(QStringLiteral("Abbruch"));
            klicken(f->Button9);
        }
    }

    // Mostly a line as a student writes it: its number, a mnemonic, and an
    // operand that names a defined cell or a line; now and then anything.
    QString zufallszeile(int nr, int laenge) {
        // Of 25 lines, one is empty, one is random characters, one is overlong, two (3 and 4) take
        // any operand, and the other 20 are sensible.
        const int art = bis(25);
        if (art == 0)
            return {};
        if (art == 1) {
            QString wirr;
            for (int i = bis(40); i > 0; --i)
                wirr += zeichen[bis(static_cast<int>(zeichen.size()))];
            return wirr;
        }
        // The operand is followed by 300 to 3299 letters.
        if (art == 2)
            return QStringLiteral("%1 LDA 10 ").arg(nr, 2, 10, QChar(u'0')) +
                   QString(300 + bis(3000), u'ä');
        const QString mnemonic = eines(mnemonics);
        QString operand;
        if (art < 5)
            operand = eines(operanden);
        else if (mnemonic.startsWith(u'J', Qt::CaseInsensitive))
            operand = QString::number(bis(laenge + 1));
        else
            operand = QString::number(10 + bis(5));
        // The number is padded to two digits: 3, LDA and 12 give "03 LDA 12".
        return QStringLiteral("%1 %2 %3").arg(nr, 2, 10, QChar(u'0')).arg(mnemonic, operand);
    }

    QStringList zufallsprogramm() {
        QStringList zeilen;
        // One to 12 lines, numbered from 0. With 5 lines a jump goes to 0 to 5, and 5 is the
        // number END gets below, if it is added at all.
        const int laenge = 1 + bis(12);
        for (int i = 0; i < laenge; ++i)
            zeilen.append(zufallszeile(i, laenge));
        if (bis(3) != 0)
            zeilen.append(QStringLiteral("%1 END").arg(laenge, 2, 10, QChar(u'0')));
        // Up to five cells numbered 10 to 14, the range zufallszeile() takes its operands from. A
        // number can come twice or not at all, and long programs use 10 and above for their own
        // lines too.
        for (int i = bis(6); i > 0; --i) {
            const QString wert = bis(4) == 0 ? eines(operanden) : QString::number(bis(200) - 100);
            zeilen.append(QStringLiteral("%1 DEF %2").arg(10 + bis(5)).arg(wert));
        }
        return zeilen;
    }

    QString zufallspfad() {
        // The test creates the first three and the folder "ordner". "neu.txt" is at first missing,
        // "fehlt" is a folder nobody makes, and the last name treats a file as a folder.
        const QStringList namen = {"programm.txt", "utf16.txt",   "kaputt.bin",        "neu.txt",
                                   "ordner",       "fehlt/p.txt", "programm.txt/x.txt"};
        return ordner.filePath(eines(namen));
    }

    void beantworten(QWidget* w) {
        // Set before the dialog closes, since closing it lets the blocked step go on.
        nach_dialog = true;
        // The 41st box in a row gives the window up. Budget that is left goes to the next window.
        if (++boxen_in_folge > 40) {
            notieren(QStringLiteral("Box um Box, seit 40 Schritten"));
            aufhoeren();
            return;
        }
        // Asked before the search for a line edit below, as a file dialog can contain one as well.
        if (auto* datei = qobject_cast<QFileDialog*>(w)) {
            if (bis(5) == 0) {
                notieren(QStringLiteral("Dateidialog abgebrochen"));
                datei->reject();
                return;
            }
            const QString pfad = zufallspfad();
            notieren("Datei " + QDir(ordner.path()).relativeFilePath(pfad));
            tdialoghelfer::datei_annehmen(w, pfad);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->icon() == QMessageBox::Critical)
                ++fehlerboxen;
            // A box about a file says nothing about the machine, so the registers are still
            // checked after it. It does count in fehlerboxen.
            if (box->icon() == QMessageBox::Critical && !box->text().startsWith("Datei "))
                anzeige_veraltet = true;
            const QList<QAbstractButton*> knoepfe = box->buttons();
            QAbstractButton* knopf = box->button(QMessageBox::Ok);
            // Where a run can be stopped, one answer in eight does so. The number is drawn only if
            // the button exists.
            if (QPushButton* anhalten = tdialoghelfer::knopf(w, "Lauf anhalten");
                anhalten && bis(8) == 0)
                knopf = anhalten;
            // A question without an OK button gets any of its buttons.
            if (!knopf && !knoepfe.isEmpty())
                knopf = knoepfe[bis(static_cast<int>(knoepfe.size()))];
            // Noted before the click, which closes the box and may let the step go on.
            notieren("Box \"" + box->text().left(80) +
                     "\": " + (knopf ? knopf->text() : QStringLiteral("-")));
            if (knopf)
                knopf->click();
            else
                box->reject();
            return;
        }
        if (auto* feld = w->findChild<QLineEdit*>(); feld) {
            if (QPushButton* anhalten = tdialoghelfer::knopf(w, "Lauf anhalten");
                anhalten && bis(8) == 0) {
                notieren(QStringLiteral("Eingabe: Lauf anhalten"));
                anhalten->click();
                return;
            }
            const QString wert = eines(werte);
            const bool ok = bis(6) != 0;
            // OK in five of six cases. The value is set in either case, so cancelling is also
            // tried with text in the field.
            notieren("Eingabe " + wert.left(20) + (ok ? " OK" : " Abbrechen"));
            feld->setText(wert);
            if (QPushButton* k = tdialoghelfer::knopf(w, ok ? "OK" : "Abbrechen"))
                k->click();
            else
                fehlschlag(QStringLiteral("Eingabedialog ohne OK und Abbrechen"));
            return;
        }
        fehlschlag(QStringLiteral("unbekannter Dialog ") + w->metaObject()->className());
        // Closed even though the test has failed, so that the blocked action returns and the
        // session can end.
        static_cast<QDialog*>(w)->reject();
    }

    // Never reset, as schritt() only compares two readings.
    int fehlerboxen = 0;
    int boxen_in_folge = 0;
};

// Falls back to sonst when the variable is unset and also when it is not a whole number.
int aus_umgebung(const char* name, int sonst) {
    bool ok = false;
    const int wert = qEnvironmentVariableIntValue(name, &ok);
    return ok ? wert : sonst;
}

} // namespace

// Qt Test calls alles_geklickt() once for each row that alles_geklickt_data() adds.
class tst_affe : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void alles_geklickt_data();
    void alles_geklickt();
};

void tst_affe::initTestCase() {
    // A session ends by closing the only window, and the test may open another; the application
    // must not quit in between.
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_affe::alles_geklickt_data() {
    QTest::addColumn<quint32>("saat");
    QTest::addColumn<int>("aktionen");
    const int aktionen = aus_umgebung("KALKULON_AFFE_AKTIONEN", 1500);
    // A seed from the environment replaces the three fixed ones. A value that is not a number
    // gives seed 1.
    if (qEnvironmentVariableIsSet("KALKULON_AFFE_SAAT")) {
        const auto saat = static_cast<quint32>(aus_umgebung("KALKULON_AFFE_SAAT", 1));
        QTest::newRow("saat aus der umgebung") << saat << aktionen;
        return;
    }
    for (quint32 saat : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("saat %1").arg(saat))) << saat << aktionen;
}

void tst_affe::alles_geklickt() {
    QFETCH(quint32, saat);
    QFETCH(int, aktionen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    schreiben(ordner.filePath("programm.txt"), "00 INM 10\r\n01 OUT 10\r\n02 END\r\n10 DEF 1\r\n");
    schreiben(ordner.filePath("utf16.txt"), utf16("00 INC\r\n01 OUT 10\r\n10 DEF 3\r\n", true));
    QByteArray bytes;
    // A generator of its own: the file's bytes repeat with the seed and take nothing from the
    // stream that picks the actions.
    QRandomGenerator quelle(saat);
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>(quelle.bounded(256));
    schreiben(ordner.filePath("kaputt.bin"), bytes);
    QVERIFY(QDir(ordner.path()).mkdir("ordner"));

    // Outside the loop, so that a window given up early leaves its remaining budget, and the log,
    // to the next one.
    taffe affe(ordner, saat, aktionen);
    int fenster = 0;
    while (!affe.uebrig_null() && affe.fehler.isEmpty()) {
        auto f = neues_fenster();
        ++fenster;
        affe.beginnen(*f);
        // Both are needed: fertig is set before the closing starts, and the window can still be
        // visible while a box asks about the program.
        QTRY_VERIFY_WITH_TIMEOUT(affe.fertig && !f->isVisible(), 600'000);
        // The runs beneath have unwound, no dialog is left open.
        QTRY_COMPARE(f->laufebenen(), 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    QStringList protokoll(affe.protokoll.begin(), affe.protokoll.end());
    QVERIFY2(affe.fehler.isEmpty(),
             qPrintable(affe.fehler + "\nzuletzt:\n" + protokoll.join(u'\n')));
    // A turn that found nothing to click leaves no note, while answers and closings add theirs, so
    // the count is a lower bound and not an exact match.
    QVERIFY(affe.gemacht >= aktionen);
    qInfo("saat %u: %d Aktionen in %d Fenstern", saat, affe.gemacht, fenster);
}

QTEST_MAIN(tst_affe)
#include "tst_affe.moc"
