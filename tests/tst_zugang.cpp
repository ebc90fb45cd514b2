// The real window as a screen reader and a keyboard user meet it: the
// accessible names, the events a step sends, every key, and the system's
// colours.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"
#include "zugangsereignisse.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// Qt keeps the interface in its own cache and ends it with the widget, so callers must not delete
// it.
QAccessibleInterface* zugang(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// What a screen reader announces of the line a list marks: the accessible
// child that is selected.
QString vorgelesene_zeile(QListView* liste) {
    QAccessibleInterface* l = zugang(liste);
    // The children are asked one after the other, and the first one whose state says selected
    // gives its name. A child may come back null and is then passed over.
    for (int i = 0; i < l->childCount(); ++i) {
        QAccessibleInterface* kind = l->child(i);
        if (kind && kind->state().selected)
            return kind->text(QAccessible::Name);
    }
    // Stands for no marked line, and differs from the empty name a blank line would give.
    return "-";
}

void aktivieren(TForm1& f) {
    sofort_aktivieren(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// The editor's text changes as they leave the window for the platform's
// bridge: installed before the first window, below the window's own
// handler, which passes its events on to it.
struct tzur_bruecke {
    static inline QObject* beobachtet = nullptr;
    static inline QStringList entfernt;
    static inline QStringList eingefuegt;
    static void merken(QAccessibleEvent* e) {
        if (e->object() != beobachtet)
            return;
        if (e->type() == QAccessible::TextRemoved)
            entfernt.append(static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved());
        if (e->type() == QAccessible::TextInserted)
            eingefuegt.append(static_cast<QAccessibleTextInsertEvent*>(e)->textInserted());
        if (e->type() == QAccessible::TextUpdated) {
            entfernt.append(static_cast<QAccessibleTextUpdateEvent*>(e)->textRemoved());
            eingefuegt.append(static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted());
        }
    }
    static void beobachten(QObject* objekt) {
        beobachtet = objekt;
        if (!objekt)
            return;
        entfernt.clear();
        eingefuegt.clear();
    }
};

void cursor_setzen(QPlainTextEdit* editor, int anker, int stelle) {
    QTextCursor c = editor->textCursor();
    c.setPosition(anker);
    c.setPosition(stelle, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// The box a line's characters take on the screen, as the AT-SPI bridge
// answers for a range of text.
QRect zeilenflaeche(QAccessibleTextInterface* text, int anfang, int ende) {
    QRect r;
    for (int i = anfang; i < ende; ++i)
        r |= text->characterRect(i);
    return r;
}

// Where the editor draws the line holding a position, on the screen.
QRect gezeichnet(QPlainTextEdit* editor, int stelle) {
    QTextCursor c(editor->document());
    c.setPosition(stelle);
    const QRect r = editor->cursorRect(c);
    return QRect(editor->viewport()->mapToGlobal(r.topLeft()), r.size());
}

} // namespace

class tst_zugang : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void namen_data();
    void namen();
    void beschriftungen_sind_buddies();
    void schritt_meldet_zeile_und_register();
    void schritt_laesst_den_fokus();
    void liste_nennt_ihren_eintrag();
    void tasten_data();
    void tasten();
    void tasten_im_editor_data();
    void tasten_im_editor();
    void keine_tasten_bei_offener_box();
    void strg_e_dann_tippen_data();
    void strg_e_dann_tippen();
    void strg_s_speichert_den_editor();
    void strg_o_im_editor_data();
    void strg_o_im_editor();
    void strg_n_und_strg_p();
    void tooltips_nennen_tasten_data();
    void tooltips_nennen_tasten();
    void farben_aus_dem_system();
    void boxen_vorgelesen();
    void boxen_kopieren();
    void felder_ganz_gelesen_data();
    void felder_ganz_gelesen();
    void fokus_vor_dem_cursor();
    void editor_sagt_was_wegging_data();
    void editor_sagt_was_wegging();
    void editorzeile_data();
    void editorzeile();
    void editorzeilen_umbrochen();
    void editor_blaettert_und_trifft();
};

void tst_zugang::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installUpdateHandler(&tzur_bruecke::merken);
    sprache_einrichten(*qApp);
}

void tst_zugang::namen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorgelesen");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QAccessible::Role>("rolle");
    // The object name serves twice, as the row's tag and as the key for finding the widget. Thus
    // Button2 and Button7, which are both read as "Speichern", remain separate rows.
    const auto zeile = [](const char* name, const char* vorgelesen, const char* beschreibung,
                          QAccessible::Role rolle) {
        QTest::newRow(name) << QString(name) << QString(vorgelesen) << QString(beschreibung)
                            << rolle;
    };
    zeile("Edit1", "Befehlsregister", "", QAccessible::EditableText);
    zeile("Edit2", "Befehlszähler", "", QAccessible::EditableText);
    zeile("Edit3", "Akkumulator", "", QAccessible::EditableText);
    zeile("ListBox2", "Datenspeicher", "", QAccessible::List);
    zeile("Edit4", "Pausenlänge zw. Schritten",
          "In Millisekunden; ein leeres Feld bedeutet 1000 Millisekunden.",
          QAccessible::EditableText);
    zeile("ListBox1", "Programm", "", QAccessible::List);
    zeile("Memo2", "Programmeditor", "", QAccessible::EditableText);
    zeile("Panel1", "Programmeditor", "", QAccessible::Client);
    zeile("Button1", "Laden", "", QAccessible::PushButton);
    zeile("Button2", "Speichern", "", QAccessible::PushButton);
    zeile("Button3", "Schritt", "", QAccessible::PushButton);
    zeile("Button4", "Run!", "", QAccessible::PushButton);
    zeile("Button5", "Neu", "", QAccessible::PushButton);
    zeile("Button6", "Schließen", "", QAccessible::PushButton);
    zeile("Button7", "Speichern", "", QAccessible::PushButton);
    zeile("Button8", "Eingabe", "", QAccessible::PushButton);
    zeile("Button9", "Abbruch", "", QAccessible::PushButton);
    zeile("Label1", "Befehlsregister", "", QAccessible::StaticText);
    zeile("Label5", "Pausenlänge zw. Schritten", "", QAccessible::StaticText);
}

// Read as a screen reader reads them, through the accessibility interface.
void tst_zugang::namen() {
    QFETCH(QString, name);
    QFETCH(QString, vorgelesen);
    QFETCH(QString, beschreibung);
    QFETCH(QAccessible::Role, rolle);
    auto f = neues_fenster();
    // Opens the editor panel, so that Memo2, Panel1 and the panel's buttons are looked at while
    // they are shown.
    f->Button8->click();
    auto* w = f->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QAccessibleInterface* z = zugang(w);
    QVERIFY(z);
    QCOMPARE(z->text(QAccessible::Name), vorgelesen);
    // An empty description in the table means that it is not compared; the only row to give one is
    // the pause field's.
    if (!beschreibung.isEmpty())
        QCOMPARE(z->text(QAccessible::Description), beschreibung);
    QCOMPARE(z->role(), rolle);
}

void tst_zugang::beschriftungen_sind_buddies() {
    auto f = neues_fenster();
    // The data list has a label too, so it stands among the pairs: its buddy is checked like the
    // others, and only the relation further down is left to the line edits.
    const std::pair<QLabel*, QWidget*> paare[] = {{f->Label1, f->Edit1},
                                                  {f->Label2, f->Edit2},
                                                  {f->Label3, f->Edit3},
                                                  {f->Label4, f->ListBox2},
                                                  {f->Label5, f->Edit4}};
    for (const auto& [beschriftung, feld] : paare) {
        QCOMPARE(beschriftung->buddy(), feld);
        // The relation a screen reader follows from a field to its label;
        // Qt's lists offer none, their names are set.
        if (!qobject_cast<QLineEdit*>(feld))
            continue;
        const auto beschriftet = zugang(feld)->relations(QAccessible::Label);
        // Being related to some label is not enough: the object behind the first relation must be
        // the very label paired with the field.
        QVERIFY2(!beschriftet.isEmpty() && beschriftet.first().first->object() == beschriftung,
                 qPrintable(beschriftung->text()));
    }
}

// The lazy refresh goes through Qt's own setters: the program list reports
// the line the step marks, the register fields their new texts.
void tst_zugang::schritt_meldet_zeile_und_register() {
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    programm_uebernehmen(*f, beispiel);
    tereignisse ereignisse;
    if (!ereignisse.aktiv)
        QSKIP("Ohne Qts private Kopfdateien (qt6-base-private-dev) oder ohne Barrierefreiheit der "
              "Plattform fließen keine Ereignisse");
    for (int schritt = 0; schritt < 3; ++schritt) {
        // Each round judges only what its own click sent; events from loading or from an earlier
        // step could otherwise stand in for missing ones.
        tereignisse::gesehen.clear();
        klicken(f->Button3);
        bool zeile = false;
        QStringList register_texte;
        for (const auto& e : tereignisse::gesehen) {
            // The event's child is the row number, so in round 0 the list must report row 0, in
            // round 1 row 1 and so on.
            if (e.objekt == f->ListBox1 && e.art == QAccessible::SelectionAdd && e.kind == schritt)
                zeile = true;
            // A changed field may report its text as an update or as an insertion, so both count.
            // The texts of the three register fields go into one list, without regard to their
            // order.
            if ((e.art == QAccessible::TextUpdated || e.art == QAccessible::TextInserted) &&
                (e.objekt == f->Edit1 || e.objekt == f->Edit2 || e.objekt == f->Edit3))
                register_texte.append(e.text);
        }
        QVERIFY2(zeile, qPrintable(QString::number(schritt)));
        QCOMPARE(vorgelesene_zeile(f->ListBox1), beispiel[schritt]);
        // Two texts must be among them: the line just carried out and the counter behind it. Round
        // 0 needs the first line and "1", round 2 the third line and "3". The accumulator is not
        // asked for, as a step need not change it.
        QVERIFY2(register_texte.contains(beispiel[schritt]), qPrintable(register_texte.join('|')));
        QVERIFY(register_texte.contains(QString::number(schritt + 1)));
    }
}

// Only the focused control is reported focused: a step that moves the
// program list's line sends no focus event for it, so the screen reader
// stays on the button the keys act on.
void tst_zugang::schritt_laesst_den_fokus() {
    auto f = neues_fenster();
    aktivieren(*f);
    programm_uebernehmen(*f, beispiel);
    tereignisse ereignisse;
    if (!ereignisse.aktiv)
        QSKIP("Ohne Qts private Kopfdateien oder ohne Barrierefreiheit der Plattform");
    for (int schritt = 0; schritt < 3; ++schritt) {
        sofort_aktivieren(f.get());
        f->Button3->setFocus();
        tereignisse::gesehen.clear();
        QTest::keyClick(f->Button3, Qt::Key_F8);
        QCOMPARE(markierte_zeile(f->ListBox1), schritt);
        for (const auto& e : tereignisse::gesehen)
            QVERIFY2(e.art != QAccessible::Focus || e.objekt == f->Button3,
                     qPrintable(e.objekt->objectName()));
    }
}

// Entering a list tells its current entry after the list; with none, the
// first becomes current, so that Down goes on to the second.
void tst_zugang::liste_nennt_ihren_eintrag() {
    auto f = neues_fenster();
    aktivieren(*f);
    programm_uebernehmen(*f, beispiel);
    klicken(f->Button3);
    tereignisse ereignisse;
    if (!ereignisse.aktiv)
        QSKIP("Ohne Qts private Kopfdateien oder ohne Barrierefreiheit der Plattform");
    // The starting point the test needs: with a current entry already there, the choice of the
    // first one would go untested.
    QVERIFY(!f->ListBox2->currentIndex().isValid());
    f->ListBox2->setFocus(Qt::TabFocusReason);
    // Waits with the event loop running, since the entry's event need not have been sent by the
    // time setFocus returns. Child 0 is the first row.
    QTRY_VERIFY(
        std::any_of(tereignisse::gesehen.begin(), tereignisse::gesehen.end(), [&](const auto& e) {
            return e.objekt == f->ListBox2 && e.art == QAccessible::Focus && e.kind == 0;
        }));
    // The list's own focus event comes first, its entry after it.
    const auto liste =
        std::find_if(tereignisse::gesehen.begin(), tereignisse::gesehen.end(), [&](const auto& e) {
            // An event about the list as a whole carries a negative child number, one about an
            // entry its row.
            return e.objekt == f->ListBox2 && e.art == QAccessible::Focus && e.kind < 0;
        });
    QVERIFY(liste != tereignisse::gesehen.end());
    // The entry's event is known to exist by now, so finding none in front of the list's own
    // proves the order.
    QVERIFY(std::none_of(tereignisse::gesehen.begin(), liste, [&](const auto& e) {
        return e.objekt == f->ListBox2 && e.art == QAccessible::Focus && e.kind == 0;
    }));
    // Row 0 was made current on entering, so Down has to end on row 1. Had it been announced only,
    // Down would stop at row 0.
    QTest::keyClick(f->ListBox2, Qt::Key_Down);
    QCOMPARE(f->ListBox2->currentIndex().row(), 1);
}

// The names are object names for findChild. The table for typing after Ctrl+E takes over these
// rows too, so a row added here runs in both tests and has to suit both.
void tst_zugang::tasten_data() {
    QTest::addColumn<QString>("fokus");
    QTest::newRow("programmliste") << "ListBox1";
    QTest::newRow("pausenfeld") << "Edit4";
    QTest::newRow("befehlsregister") << "Edit1";
    QTest::newRow("datenliste") << "ListBox2";
    QTest::newRow("knopf neu") << "Button5";
}

// Every key from wherever the focus is: F8, F9 and Esc in a run, Ctrl+E,
// Ctrl+O and Ctrl+S with the real dialogs.
void tst_zugang::tasten() {
    QFETCH(QString, fokus);
    auto f = neues_fenster();
    aktivieren(*f);
    tdialoghelfer dialoge;
    auto* ziel = f->findChild<QWidget*>(fokus);
    // The offscreen platform does not give the window back its activation
    // when a dialog closes; a desktop does.
    const auto druecken = [&](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        sofort_aktivieren(f.get());
        ziel->setFocus();
        QTest::keyClick(QApplication::focusWidget(), k, mod);
    };
    programm_uebernehmen(*f, {"00 INC", "01 JMP 00"});
    druecken(Qt::Key_F8);
    QCOMPARE(register_felder(*f), QStringList({"00 INC", "1", "1"}));
    druecken(Qt::Key_F8);
    QCOMPARE(register_felder(*f), QStringList({"01 JMP 00", "0", "1"}));

    f->Edit4->setText("0");
    QString titel;
    QTimer::singleShot(100, [&] {
        titel = f->windowTitle();
        druecken(Qt::Key_Escape);
    });
    QTimer::singleShot(5000, [&] { f->Button5->click(); });
    druecken(Qt::Key_F9);
    QCOMPARE(titel, QString("Kalkulon 2.0 – Lauf (Esc hält an)"));
    QCOMPARE(f->laufebenen(), 0);
    QVERIFY(dialoge.gesehen.empty());
    QVERIFY(f->kalko->akku > 1);

    druecken(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f->Panel1->isVisible());
    klicken(f->Button9);

    dialoge.abbrechen();
    druecken(Qt::Key_O, Qt::ControlModifier);
    dialoge.abbrechen();
    druecken(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialoge.gesehen.size(), 2u);
    QCOMPARE(dialoge.gesehen[0].art, QString("datei"));
    QCOMPARE(dialoge.gesehen[0].text, QString("oeffnen"));
    QCOMPARE(dialoge.gesehen[1].text, QString("speichern"));
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_zugang::tasten_im_editor_data() {
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<QString>("nach_esc"); // where Esc leaves the focus
    QTest::newRow("editor") << "Memo2"
                            << "Button8";
    QTest::newRow("abbruch") << "Button9"
                             << "Button8";
    QTest::newRow("pausenfeld") << "Edit4"
                                << "Edit4";
    QTest::newRow("pausenfeld mit strg+p") << "Strg+P"
                                           << "Edit4";
}

// On the panel Ctrl+Return takes the text, Esc is "Abbruch"; in a run Esc
// halts the run and leaves the panel open.
void tst_zugang::tasten_im_editor() {
    QFETCH(QString, fokus);
    QFETCH(QString, nach_esc);
    auto f = neues_fenster();
    aktivieren(*f);
    // Ctrl+P from the editor puts the focus in the pause field.
    const bool strg_p = fokus == "Strg+P";
    auto* ziel = f->findChild<QWidget*>(strg_p ? "Memo2" : fokus);
    const auto druecken = [&](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        ziel->setFocus();
        if (strg_p && f->Panel1->isVisible()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(), f->Edit4);
        }
        QTest::keyClick(QApplication::focusWidget(), k, mod);
    };
    klicken(f->Button8);
    f->Memo2->setPlainText("00 inc\n01 jmp 00");
    druecken(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(f->Panel1->isHidden());
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 JMP 00"}));
    QCOMPARE(f->Memo2->toPlainText(), QString("00 inc\n01 jmp 00"));

    klicken(f->Button8);
    f->Memo2->setPlainText("00 dec");
    druecken(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 DEC"}));

    klicken(f->Button8);
    f->Memo2->setPlainText("00 neg");
    druecken(Qt::Key_Escape);
    QVERIFY(f->Panel1->isHidden());
    QCOMPARE(QApplication::focusWidget(), f->findChild<QWidget*>(nach_esc));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 DEC"}));
    QCOMPARE(f->Memo2->toPlainText(), QString("00 neg"));

    // A run started from the panel: Esc halts it and the panel stays.
    programm_uebernehmen(*f, {"00 INC", "01 JMP 00"});
    klicken(f->Button8);
    f->Edit4->setText("0");
    QTimer::singleShot(100, [&] { druecken(Qt::Key_Escape); });
    QTimer::singleShot(5000, [&] { f->Button5->click(); });
    klicken(f->Button4);
    QCOMPARE(f->laufebenen(), 0);
    QVERIFY(f->kalko->akku > 0);
    QVERIFY(f->Panel1->isVisible());
    // Ctrl+Return does nothing with the panel hidden.
    klicken(f->Button9);
    f->Memo2->setPlainText("00 end");
    druecken(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 JMP 00"}));
}

// A modal box handles its own keys: F8 there is no step behind it.
void tst_zugang::keine_tasten_bei_offener_box() {
    auto f = neues_fenster();
    aktivieren(*f);
    tdialoghelfer dialoge;
    // No counter has this value, so the later comparison with 0 also proves that the box appeared
    // and was handled.
    int zaehler_in_der_box = -1;
    dialoge.dann([&](QWidget* w) {
        for (Qt::Key k : {Qt::Key_F8, Qt::Key_F9})
            QTest::keyClick(w, k);
        QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
        // Read while the box still stands. The OUT step has not moved the counter on by then, so
        // any other value would come from a step or a run started behind the box.
        zaehler_in_der_box = f->kalko->zaehler;
        tdialoghelfer::ok_druecken(w);
    });
    programm_uebernehmen(*f, {"00 OUT 10", "01 INC", "02 END", "10 DEF 3"});
    klicken(f->Button3);
    QCOMPARE(zaehler_in_der_box, 0);
    QCOMPARE(dialoge.gesehen.size(), 1u);
    // After OK the interrupted step finishes, and it alone: the counter is 1, and the accumulator
    // still 0 because INC was not reached.
    QCOMPARE(register_felder(*f), QStringList({"00 OUT 10", "1", "0"}));
    QVERIFY(f->Panel1->isHidden());
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_zugang::strg_e_dann_tippen_data() {
    tasten_data();
    // The telling case for the blank: if the focus stayed on this button, Space would press it and
    // open a file dialog.
    QTest::newRow("knopf laden") << "Button1";
}

// The letters typed after Ctrl+E land at the end of the editor's text, and
// a blank presses no button hidden under the panel.
void tst_zugang::strg_e_dann_tippen() {
    QFETCH(QString, fokus);
    auto f = neues_fenster();
    aktivieren(*f);
    tdialoghelfer dialoge;
    // The text ends in a line end, so letters typed at its very end form a second line of their
    // own.
    f->Memo2->setPlainText("00 INC\n");
    auto* ziel = f->findChild<QWidget*>(fokus);
    ziel->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f->Panel1->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->Memo2);
    // The blank at the end and the Space after it must both arrive as text, which is why the
    // expected line ends in two blanks.
    QTest::keyClicks(QApplication::focusWidget(), "01 end ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f->Memo2->toPlainText(), QString("00 INC\n01 end  "));
    QVERIFY(dialoge.gesehen.empty());
    // Ctrl+E with the panel open brings the focus back to the editor.
    f->Edit4->setFocus();
    QTest::keyClick(f->Edit4, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), f->Memo2);
    // Closed, the focus returns to the visible "Eingabe".
    QTest::keyClick(f->Memo2, Qt::Key_Escape);
    QVERIFY(f->Panel1->isHidden());
    QCOMPARE(QApplication::focusWidget(), f->Button8);
}

// Ctrl+S with the panel open takes the text as the panel's "Speichern"
// does, then writes it; the panel stays open.
void tst_zugang::strg_s_speichert_den_editor() {
    auto f = neues_fenster();
    aktivieren(*f);
    tdialoghelfer dialoge;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("getippt.txt");
    // Only the window gets the key here, and the typing then goes straight to the editor; Return
    // without Ctrl is an ordinary new line there.
    QTest::keyClick(f.get(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClicks(f->Memo2, "00 inc");
    QTest::keyClick(f->Memo2, Qt::Key_Return);
    QTest::keyClicks(f->Memo2, "01 end");
    dialoge.datei_waehlen(pfad);
    QTest::keyClick(f->Memo2, Qt::Key_S, Qt::ControlModifier);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // Read without text mode, so the bytes show as they are: capitals as in the list, \r\n after
    // each line, and one after the last line although none was typed there.
    QCOMPARE(datei.readAll(), QByteArray("00 INC\r\n01 END\r\n"));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 END"}));
    QVERIFY(f->Panel1->isVisible());
    // Saving takes the text over but does not write the capitals back into the editor.
    QCOMPARE(f->Memo2->toPlainText(), QString("00 inc\n01 end"));
    QCOMPARE(dialoge.gesehen.size(), 1u);
    QCOMPARE(dialoge.gesehen[0].text, QString("speichern"));
}

void tst_zugang::strg_o_im_editor_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("antwort"); // "Ja", "Nein" or "" for no question
    QTest::addColumn<bool>("datei");      // a file chosen, else cancelled
    QTest::addColumn<QString>("danach");
    // The file's \r\n become plain \n in the editor, with one after the last line as well.
    const QString geladen = "00 DEC\n01 END\n";
    QTest::newRow("Nein behält den Text") << "00 inc"
                                          << "Nein" << false << "00 inc";
    QTest::newRow("Ja, abgebrochen behält den Text") << "00 inc"
                                                     << "Ja" << false << "00 inc";
    QTest::newRow("Ja, geladen ersetzt ihn") << "00 inc"
                                             << "Ja" << true << geladen;
    // Typed in small letters, "00 end" becomes "00 END" when taken over, which is what the list
    // already holds. Nothing would be lost, so no question comes.
    QTest::newRow("übernommener Text ohne Frage") << "00 end"
                                                  << "" << false << "00 end";
    QTest::newRow("übernommener Text, geladen") << "00 end"
                                                << "" << true << geladen;
}

// Typed text that the program list does not hold is asked about before a
// file may replace it, and cancelling the open dialog keeps it.
void tst_zugang::strg_o_im_editor() {
    QFETCH(QString, getippt);
    QFETCH(QString, antwort);
    QFETCH(bool, datei);
    QFETCH(QString, danach);
    auto f = neues_fenster();
    aktivieren(*f);
    tdialoghelfer dialoge;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("p.txt");
    schreiben(pfad, "00 DEC\r\n01 END\r\n");
    programm_uebernehmen(*f, {"00 END"});
    QTest::keyClick(f.get(), Qt::Key_E, Qt::ControlModifier);
    // Selects everything, so that the first letter typed replaces the old text instead of adding
    // to it.
    QTest::keyClick(f->Memo2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->Memo2, getippt);
    std::vector<tmeldungsbox> fragen;
    if (!antwort.isEmpty()) {
        // The question comes before the file dialog, so its answer has to be queued first.
        dialoge.dann([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            fragen.push_back(
                {box->windowTitle(), box->text(), box->icon(), tdialoghelfer::knopftexte(w)});
            tdialoghelfer::knopf(w, antwort)->click();
        });
    }
    // "Nein" ends the matter before any file dialog, and an answer queued for one would be left
    // over.
    if (antwort != "Nein") {
        if (datei)
            dialoge.datei_waehlen(pfad);
        else
            dialoge.abbrechen();
    }
    QTest::keyClick(f->Memo2, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f->Memo2->toPlainText(), danach);
    QVERIFY(f->Panel1->isVisible());
    if (!antwort.isEmpty()) {
        QCOMPARE(fragen.size(), 1u);
        QCOMPARE(fragen[0].titel, QString("Kalkulon 2.0"));
        QCOMPARE(fragen[0].symbol, QMessageBox::Question);
        QCOMPARE(fragen[0].knoepfe, QStringList({"Ja", "Nein"}));
        QVERIFY(fragen[0].text.contains("nicht übernommen"));
    }
    // The list follows the file alone: after "Nein", and after "Ja" with the dialog cancelled, it
    // still holds "00 END".
    QCOMPARE(zeilen_der_ansicht(f->ListBox1),
             datei ? QStringList({"00 DEC", "01 END"}) : QStringList({"00 END"}));
    QCOMPARE(dialoge.unerwartet, 0);
}

// Ctrl+N is "Neu"; Ctrl+P puts the focus in the pause field, its text
// selected for typing over.
void tst_zugang::strg_n_und_strg_p() {
    auto f = neues_fenster();
    aktivieren(*f);
    programm_uebernehmen(*f, {"00 INC", "01 END"});
    // One step fills the registers; on a fresh window the check for empty ones after Ctrl+N would
    // pass without any effect of the key.
    klicken(f->Button3);
    f->Edit4->setText("250");
    f->ListBox2->setFocus();
    QTest::keyClick(f->ListBox2, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), f->Edit4);
    QCOMPARE(f->Edit4->selectedText(), QString("250"));
    QTest::keyClick(f->Edit4, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(register_felder(*f), QStringList({"", "0", "0"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList());
}

// Each row looks for one piece of text, so a button whose tooltip has to tell two things, such as
// Run! with F9 and Esc, has two rows.
void tst_zugang::tooltips_nennen_tasten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taste");
    QTest::newRow("Laden") << "Button1"
                           << "Strg+O";
    QTest::newRow("Speichern") << "Button2"
                               << "Strg+S";
    QTest::newRow("Schritt") << "Button3"
                             << "F8";
    QTest::newRow("Run!") << "Button4"
                          << "F9";
    QTest::newRow("Run! hält an") << "Button4"
                                  << "Esc";
    QTest::newRow("Eingabe") << "Button8"
                             << "Strg+E";
    // Only the modifier is looked for here, not the name of the key that follows it.
    QTest::newRow("Speichern im Editor") << "Button7"
                                         << "Strg+";
    QTest::newRow("Abbruch") << "Button9"
                             << "Esc";
    QTest::newRow("Neu") << "Button5"
                         << "Strg+N";
    QTest::newRow("Pausenfeld") << "Edit4"
                                << "Strg+P";
    QTest::newRow("Speichern übernimmt") << "Button2"
                                         << "bei offenem Editor";
}

void tst_zugang::tooltips_nennen_tasten() {
    QFETCH(QString, name);
    QFETCH(QString, taste);
    auto f = neues_fenster();
    auto* knopf = f->findChild<QWidget*>(name);
    QVERIFY(knopf);
    QVERIFY2(knopf->toolTip().contains(taste), qPrintable(knopf->toolTip()));
}

// A high-contrast theme chosen while the program runs reaches the window's
// background and the editor panel.
void tst_zugang::farben_aus_dem_system() {
    auto f = neues_fenster();
    const QPalette vorher = QApplication::palette();
    // Each of the four roles gets a colour of its own, so a result tells which role it was taken
    // from.
    QPalette kontrast = vorher;
    kontrast.setColor(QPalette::Button, Qt::black);
    kontrast.setColor(QPalette::ButtonText, Qt::white);
    kontrast.setColor(QPalette::ToolTipBase, Qt::darkBlue);
    kontrast.setColor(QPalette::Highlight, Qt::yellow);
    QApplication::setPalette(kontrast);
    // Lets palette changes that are still waiting in the event queue reach the widgets before
    // their colours are read.
    QCoreApplication::processEvents();
    const QColor fenster = f->palette().color(QPalette::Window);
    const QColor panel = f->Panel1->palette().color(QPalette::Window);
    const QColor markierung = f->ListBox1->palette().color(QPalette::Highlight);
    const QColor knopf = f->Button3->palette().color(QPalette::ButtonText);
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would hand the contrast colours to the tests that follow.
    QApplication::setPalette(vorher);
    QCoreApplication::processEvents();
    // The window's background comes from the button colour and the panel's from the tooltip
    // colour, hence black and dark blue, though the palette's own Window colour was not touched.
    QCOMPARE(fenster, QColor(Qt::black));
    QCOMPARE(panel, QColor(Qt::darkBlue));
    QCOMPARE(markierung, QColor(Qt::yellow));
    QCOMPARE(knopf, QColor(Qt::white));
    QCOMPARE(f->palette().color(QPalette::Window), vorher.color(QPalette::Button));
}

// The machine's boxes are read as they stand; the prompt's field is named
// by its prompt text.
void tst_zugang::boxen_vorgelesen() {
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    QStringList vorgelesen;
    // The first prompt is answered with "x", which is no number, and the next one with "7"; so the
    // run of boxes includes the complaint and the second prompt.
    QString antwort = "x";
    // One handler serves both kinds of box: a line edit inside marks the prompt, otherwise the
    // text is in the label that QMessageBox itself names qt_msgbox_label.
    const auto lesen = [&](QWidget* w) {
        if (auto* feld = w->findChild<QLineEdit*>()) {
            vorgelesen.append(zugang(feld)->text(QAccessible::Name));
            feld->setText(antwort);
            antwort = "7";
        } else {
            vorgelesen.append(
                zugang(w->findChild<QLabel*>("qt_msgbox_label"))->text(QAccessible::Name));
        }
        tdialoghelfer::ok_druecken(w);
    };
    for (int i = 0; i < 5; ++i)
        dialoge.dann(lesen);
    // Four steps bring five boxes: the value 5 from OUT, the prompt, the complaint about "x", the
    // prompt again, and the error for an operand that is no storage place.
    programm_uebernehmen(*f, {"00 OUT 10", "01 INM 10", "02 LDA <b>", "10 DEF 5"});
    for (int i = 0; i < 4; ++i)
        klicken(f->Button3);
    QCOMPARE(vorgelesen,
             QStringList({"5", "Bitte Wert eingeben:", "Ungültiger Wert!",
                          "Bitte Wert eingeben:", "Keine gültige Speicherstelle in Zeile 2"}));
    QCOMPARE(dialoge.unerwartet, 0);
}

// Ctrl+C in a box copies it as a box on Windows does, on every platform:
// the OUT box's value and the error box's text can be pasted.
void tst_zugang::boxen_kopieren() {
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    QStringList kopiert;
    for (int i = 0; i < 2; ++i) {
        dialoge.dann([&](QWidget* w) {
            // Emptied before each copy, so that a key without effect shows as an empty text and
            // not as the text of the box before.
            QApplication::clipboard()->clear();
            // The box may have no focused child, and the key then goes to the box itself.
            QWidget* fokus = w->focusWidget();
            QTest::keyClick(fokus ? fokus : w, Qt::Key_C, Qt::ControlModifier);
            kopiert.append(QApplication::clipboard()->text());
            tdialoghelfer::ok_druecken(w);
        });
    }
    // The first step shows cell 10, which is 5; the second divides by cell 11, which is 0, and
    // brings the error box. Thus an output and an error are both copied.
    programm_uebernehmen(*f, {"00 OUT 10", "01 DIV 11", "10 DEF 5", "11 DEF 0"});
    klicken(f->Button3);
    klicken(f->Button3);
    // The copied text is compared to the character: a rule before and after the title, one after
    // the message and one after the buttons, with three blanks behind OK.
    const QString linie = "---------------------------\n";
    QCOMPARE(kopiert,
             QStringList({linie + "Kalkulon 2.0\n" + linie + "5\n" + linie + "OK   \n" + linie,
                          linie + "Kalkulon 2.0\n" + linie + "Division durch Null.\n" + linie +
                              "OK   \n" + linie}));
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_zugang::felder_ganz_gelesen_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("letztes_wort");
    QTest::newRow("pause") << "Edit4"
                           << "1500"
                           << "1500";
    QTest::newRow("befehlsregister") << "Edit1"
                                     << "09 JMP 01"
                                     << "01";
    QTest::newRow("akkumulator einstellig") << "Edit3"
                                            << "7"
                                            << "7";
    QTest::newRow("befehlszähler negativ") << "Edit2"
                                           << "-12"
                                           << "12";
}

// A field read with the cursor at its end, as Orca reads it: the text in
// its attribute runs, the line and the word at the cursor.
void tst_zugang::felder_ganz_gelesen() {
    QFETCH(QString, feld);
    QFETCH(QString, wert);
    QFETCH(QString, letztes_wort);
    auto f = neues_fenster();
    auto* edit = f->findChild<QLineEdit*>(feld);
    QVERIFY(edit);
    edit->setText(wert);
    edit->end(false);
    QAccessibleTextInterface* text = zugang(edit)->textInterface();
    QVERIFY(text);
    QCOMPARE(zugang(edit)->text(QAccessible::Value), wert);
    QString aus_laeufen;
    for (int stelle = 0, anfang = 0, ende = 0; stelle < text->characterCount(); stelle = ende) {
        text->attributes(stelle, &anfang, &ende);
        QVERIFY2(anfang <= stelle && ende > stelle, qPrintable(QString::number(stelle)));
        aus_laeufen += text->text(stelle, ende);
    }
    QCOMPARE(aus_laeufen, wert);
    int anfang = -1, ende = -1;
    QCOMPARE(text->textAtOffset(-2, QAccessible::LineBoundary, &anfang, &ende), wert);
    QCOMPARE(ende, wert.size());
    QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &anfang, &ende), letztes_wort);
    QCOMPARE(text->textAtOffset(static_cast<int>(wert.size()), QAccessible::SentenceBoundary,
                                &anfang, &ende),
             wert);
    QCOMPARE(text->textAfterOffset(-2, QAccessible::WordBoundary, &anfang, &ende), QString());
}

// Tab into a field: its focus is told before its caret and selection, or
// Orca takes the field as already said and says nothing.
void tst_zugang::fokus_vor_dem_cursor() {
    auto f = neues_fenster();
    programm_uebernehmen(*f, beispiel);
    klicken(f->Button3);
    f->Edit4->setText("1500");
    aktivieren(*f);
    tereignisse ereignisse;
    if (!ereignisse.aktiv)
        QSKIP("Ohne Qts private Kopfdateien (qt6-base-private-dev) oder ohne Barrierefreiheit der "
              "Plattform fließen keine Ereignisse");
    for (QLineEdit* feld : {f->Edit1, f->Edit4}) {
        f->Button1->setFocus(Qt::TabFocusReason);
        tereignisse::gesehen.clear();
        feld->setFocus(Qt::TabFocusReason);
        QAccessible::Event erstes = QAccessible::InvalidEvent;
        for (const auto& e : tereignisse::gesehen) {
            if (e.objekt == feld) {
                erstes = e.art;
                break;
            }
        }
        QCOMPARE(erstes, QAccessible::Focus);
        // As Tab always did, the text is then selected for typing over.
        QTRY_COMPARE(feld->selectedText(), feld->text());
    }
}

void tst_zugang::editor_sagt_was_wegging_data() {
    QTest::addColumn<int>("anker");
    QTest::addColumn<int>("stelle");
    QTest::addColumn<QString>("taste"); // a key, or "tippe:" and what is typed
    QTest::addColumn<QString>("danach");
    QTest::addColumn<QString>("entfernt");
    QTest::addColumn<QString>("eingefuegt");
    // In "00 DEF 7\n01 END": the 7 at 7, the line end at 8.
    const auto zeile = [](const char* name, int anker, int stelle, const char* taste,
                          const char* danach, const char* entfernt, const char* eingefuegt) {
        QTest::newRow(name) << anker << stelle << QString(taste) << QString(danach)
                            << QString(entfernt) << QString(eingefuegt);
    };
    zeile("Rücktaste auf der 7", 8, 8, "Backspace", "00 DEF \n01 END", "7", "");
    zeile("Entf auf der 7", 7, 7, "Delete", "00 DEF \n01 END", "7", "");
    zeile("Rücktaste am Zeilenanfang", 9, 9, "Backspace", "00 DEF 701 END", "\n", "");
    zeile("Strg+Rücktaste", 15, 15, "Strg+Backspace", "00 DEF 7\n01 ", "END", "");
    zeile("Auswahl gelöscht", 3, 6, "Backspace", "00  7\n01 END", "DEF", "");
    zeile("Auswahl ausgeschnitten", 6, 3, "Strg+X", "00  7\n01 END", "DEF", "");
    zeile("Einfügen über die Auswahl", 3, 6, "Strg+V", "00 INC 7\n01 END", "DEF", "INC");
    zeile("Tippen", 8, 8, "tippe:5", "00 DEF 75\n01 END", "", "5");
    zeile("Tippen über die Auswahl", 7, 8, "tippe:5", "00 DEF 5\n01 END", "7", "5");
    zeile("Eingabetaste", 8, 8, "Return", "00 DEF 7\n\n01 END", "", "\n");
}

// What the screen reader is told a key took away and put in: Backspace on
// a digit speaks the digit, not a blank.
void tst_zugang::editor_sagt_was_wegging() {
    QFETCH(int, anker);
    QFETCH(int, stelle);
    QFETCH(QString, taste);
    QFETCH(QString, danach);
    QFETCH(QString, entfernt);
    QFETCH(QString, eingefuegt);
    auto f = neues_fenster();
    aktivieren(*f);
    klicken(f->Button8);
    if (!tereignisse::einschalten(true))
        QSKIP("Ohne Qts private Kopfdateien oder ohne Barrierefreiheit der Plattform");
    QApplication::clipboard()->setText("INC");
    f->Memo2->setPlainText("00 DEF 7\n01 END");
    cursor_setzen(f->Memo2, anker, stelle);
    tzur_bruecke::beobachten(f->Memo2);
    if (taste.startsWith("tippe:"))
        QTest::keyClicks(f->Memo2, taste.mid(6));
    else if (taste.startsWith("Strg+"))
        QTest::keyClick(f->Memo2,
                        taste == "Strg+X"   ? Qt::Key_X
                        : taste == "Strg+V" ? Qt::Key_V
                                            : Qt::Key_Backspace,
                        Qt::ControlModifier);
    else
        QTest::keyClick(f->Memo2, taste == "Delete"   ? Qt::Key_Delete
                                  : taste == "Return" ? Qt::Key_Return
                                                      : Qt::Key_Backspace);
    tzur_bruecke::beobachten(nullptr);
    tereignisse::einschalten(false);
    QCOMPARE(f->Memo2->toPlainText(), danach);
    QCOMPARE(tzur_bruecke::entfernt.join(""), entfernt);
    QCOMPARE(tzur_bruecke::eingefuegt.join(""), eingefuegt);
}

void tst_zugang::editorzeile_data() {
    QTest::addColumn<int>("stelle");
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("anfang");
    // "00 LDA 10\n" from 0, an empty line at 10, "01 ADD 11\n" from 11,
    // "02 END" from 21 to the end at 27.
    QTest::newRow("erste Zeile") << 4 << "00 LDA 10\n" << 0;
    QTest::newRow("erste Zeile an ihrem Ende") << 9 << "00 LDA 10\n" << 0;
    QTest::newRow("leere Zeile") << 10 << "\n" << 10;
    QTest::newRow("mittlere Zeile") << 11 << "01 ADD 11\n" << 11;
    QTest::newRow("letzte Zeile") << 23 << "02 END" << 21;
    QTest::newRow("hinter dem letzten Zeichen") << 27 << "02 END" << 21;
    QTest::newRow("an der Schreibmarke") << -2 << "01 ADD 11\n" << 11;
}

// The line at a position as a screen reader reads it, text and place: the
// current line is read alone, and each line lies where the editor draws it.
void tst_zugang::editorzeile() {
    QFETCH(int, stelle);
    QFETCH(QString, zeile);
    QFETCH(int, anfang);
    auto f = neues_fenster();
    klicken(f->Button8);
    f->Memo2->setPlainText("00 LDA 10\n\n01 ADD 11\n02 END");
    cursor_setzen(f->Memo2, 15, 15);
    QAccessibleTextInterface* text = zugang(f->Memo2)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 27);
    int von = -1, bis = -1;
    QCOMPARE(text->textAtOffset(stelle, QAccessible::LineBoundary, &von, &bis), zeile);
    QCOMPARE(von, anfang);
    QCOMPARE(bis, anfang + zeile.size());
    QCOMPARE(text->text(von, bis), zeile);
    const QRect flaeche = zeilenflaeche(text, von, bis);
    const QRect editorzeile = gezeichnet(f->Memo2, von);
    QCOMPARE(flaeche.top(), editorzeile.top());
    QCOMPARE(flaeche.bottom(), editorzeile.bottom());
    QCOMPARE(flaeche.left(), editorzeile.left());
    QVERIFY(f->Memo2->viewport()->rect().contains(
        f->Memo2->viewport()->mapFromGlobal(flaeche.center())));
    // The lines before and after it, as a screen reader steps through them.
    if (von > 0) {
        int v = -1, b = -1;
        text->textBeforeOffset(von, QAccessible::LineBoundary, &v, &b);
        QCOMPARE(b, von);
        QVERIFY(zeilenflaeche(text, v, b).bottom() < flaeche.top());
    }
    if (bis < 27) {
        int v = -1, b = -1;
        text->textAfterOffset(von, QAccessible::LineBoundary, &v, &b);
        QCOMPARE(v, bis);
        QVERIFY(zeilenflaeche(text, v, b).top() > flaeche.bottom());
    }
}

// A line longer than the editor is wide is read as the editor breaks it:
// its rows follow one another, each below the one before, and together
// they are the line.
void tst_zugang::editorzeilen_umbrochen() {
    auto f = neues_fenster();
    klicken(f->Button8);
    const QString lang = "00 LDA 10 ; der Akkumulator bekommt den Inhalt der Zelle zehn";
    f->Memo2->setPlainText(lang + "\n01 END");
    QAccessibleTextInterface* text = zugang(f->Memo2)->textInterface();
    QString gelesen;
    QRect vorige;
    int reihen = 0;
    for (int von = 0, bis = 0; von <= lang.size(); von = bis) {
        QString reihe = text->textAtOffset(von, QAccessible::LineBoundary, &von, &bis);
        QVERIFY2(bis > von, qPrintable(QString::number(von)));
        const QRect flaeche = zeilenflaeche(text, von, bis);
        QCOMPARE(flaeche.top(), gezeichnet(f->Memo2, von).top());
        if (reihen > 0)
            QVERIFY(flaeche.top() > vorige.bottom());
        vorige = flaeche;
        gelesen += reihe;
        ++reihen;
    }
    QVERIFY2(reihen > 2, qPrintable(QString::number(reihen)));
    QCOMPARE(gelesen, lang + "\n");
}

// A screen reader that shows a line far down scrolls the editor to it, the
// cursor left where it was; a point on a character is that character; and
// what it writes lands in the program.
void tst_zugang::editor_blaettert_und_trifft() {
    auto f = neues_fenster();
    klicken(f->Button8);
    QStringList zeilen;
    for (int i = 0; i < 60; ++i)
        zeilen << QString("%1 INC").arg(i, 2, 10, QChar('0'));
    f->Memo2->setPlainText(zeilen.join('\n'));
    cursor_setzen(f->Memo2, 0, 0);
    QAccessibleTextInterface* text = zugang(f->Memo2)->textInterface();
    const int zeile_50 = 50 * 7;
    const QRect sichtbar(f->Memo2->viewport()->mapToGlobal(QPoint(0, 0)),
                         f->Memo2->viewport()->size());
    QVERIFY(!sichtbar.contains(text->characterRect(zeile_50)));
    text->scrollToSubstring(zeile_50, zeile_50 + 6);
    QVERIFY(sichtbar.contains(text->characterRect(zeile_50)));
    QCOMPARE(text->cursorPosition(), 0);
    for (int stelle : {zeile_50, zeile_50 + 4})
        QCOMPARE(text->offsetAtPoint(text->characterRect(stelle).center()), stelle);
    QCOMPARE(text->offsetAtPoint(sichtbar.topLeft() - QPoint(5, 5)), -1);
    QAccessibleEditableTextInterface* schreiben = zugang(f->Memo2)->editableTextInterface();
    QVERIFY(schreiben);
    schreiben->replaceText(zeile_50 + 3, zeile_50 + 6, "DEC");
    schreiben->deleteText(0, 7);
    schreiben->insertText(0, "xx ");
    QCOMPARE(f->Memo2->toPlainText().left(10), QString("xx 01 INC\n"));
    QCOMPARE(f->Memo2->document()->findBlockByNumber(49).text(), QString("50 DEC"));
}

// These tests need real widgets, so this main builds a QApplication before the first one runs.
QTEST_MAIN(tst_zugang)
#include "tst_zugang.moc"
