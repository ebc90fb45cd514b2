// The program check in the real window: underlines in the editor at the
// findings' positions, the columns in colour, the findings as tooltips in
// the editor and in the program list.
#include "dialoghelfer.h"
#include "editorfarben.h"
#include "editorpruefung.h"
#include "editortext.h"
#include "fenster.h"
#include "fensterhelfer.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

teditorpruefung& pruefung_von(TForm1& f) {
    auto* p = f.Memo2->findChild<teditorpruefung*>();
    if (!p)
        qFatal("the editor has no check");
    return *p;
}

void editor_fuellen(TForm1& f, const QStringList& zeilen) {
    klicken(f.Button8);
    f.Memo2->setPlainText(zeilen.join(u'\n'));
    pruefung_von(f).jetzt_pruefen();
}

bool ist_unterstrichen(const QTextCharFormat& f) {
    return f.underlineStyle() == QTextCharFormat::WaveUnderline &&
           f.underlineColor() == QColor(Qt::red);
}

// A position of the document as address:position, as "Speichern" on the
// panel will split the text.
struct tort {
    int adresse;
    int pos;
};
tort ort_von(const QString& text, int stelle) {
    const QStringView davor = QStringView(text).left(stelle);
    const qsizetype zeilenanfang = davor.lastIndexOf(u'\n') + 1;
    return {static_cast<int>(davor.count(u'\n')), static_cast<int>(stelle - zeilenanfang + 1)};
}

// The coloured or underlined pieces as address:from-to.
struct tstueck {
    QString wo;
    tort anfang;
    int bis;
    QTextCharFormat format;
};
std::vector<tstueck> stuecke(const QPlainTextEdit* editor) {
    const QString text = editortext_lesen(editor);
    std::vector<tstueck> alle;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next()) {
        for (const QTextLayout::FormatRange& r : b.layout()->formats()) {
            const tort o = ort_von(text, b.position() + r.start);
            const int bis = o.pos + r.length - 1;
            alle.push_back(
                {QStringLiteral("%1:%2-%3").arg(o.adresse).arg(o.pos).arg(bis), o, bis, r.format});
        }
    }
    return alle;
}

// The underlined positions, touching pieces joined.
QStringList unterstrichen(const QPlainTextEdit* editor) {
    QStringList bereiche;
    int zeile = -1, von = 0, bis = -1;
    const auto abschliessen = [&] {
        if (zeile >= 0)
            bereiche.append(QStringLiteral("%1:%2-%3").arg(zeile).arg(von).arg(bis));
    };
    for (const tstueck& s : stuecke(editor)) {
        if (!ist_unterstrichen(s.format))
            continue;
        if (s.anfang.adresse == zeile && s.anfang.pos == bis + 1) {
            bis = s.bis;
            continue;
        }
        abschliessen();
        zeile = s.anfang.adresse;
        von = s.anfang.pos;
        bis = s.bis;
    }
    abschliessen();
    return bereiche;
}

// The middle of the character at a position (1-based) of a line.
QPoint mitte_von(const QPlainTextEdit* editor, int adresse, int pos) {
    const QString text = editortext_lesen(editor);
    qsizetype stelle = 0;
    for (int a = 0; a < adresse; ++a)
        stelle = text.indexOf(u'\n', stelle) + 1;
    QTextCursor c(editor->document());
    c.setPosition(static_cast<int>(stelle) + pos - 1);
    const QRect links = editor->cursorRect(c);
    c.setPosition(c.position() + 1);
    const QRect rechts = editor->cursorRect(c);
    return {(links.x() + rechts.x()) / 2, links.center().y()};
}

// The tooltip shown for a point, empty for none; the one before is gone
// first.
QString tooltip_bei(QWidget* ziel, QPoint punkt) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("<Tooltip verschwindet nicht>");
    QHelpEvent hilfe(QEvent::ToolTip, punkt, ziel->mapToGlobal(punkt));
    QApplication::sendEvent(ziel, &hilfe);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

const QStringList verschoben = {"00 LDA 10", "5 OUT 10", "02 END", "10 DEF 1"};

} // namespace

class tst_editor_pruefung : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void unterstreicht_befunde_data();
    void unterstreicht_befunde();
    void beim_tippen();
    void zeilenende_nach_der_letzten_zeile_data();
    void zeilenende_nach_der_letzten_zeile();
    void spalten_in_farbe();
    void tooltip_im_editor();
    void nur_sichtbares_markiert();
    void trenner_in_zeile_zaehlt_nicht();
    void geprueft_erst_beim_oeffnen();
    void tooltip_in_programmliste();
    void leere_zeile_markiert();
    void befund_unter_dem_editor();
    void f1_zum_naechsten_befund();
    void tooltip_geht_mit_dem_befund();
    void lesbare_farben_data();
    void lesbare_farben();
    void programmliste_beschreibt_befunde();

  private:
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
};

void tst_editor_pruefung::init() {
    fenster_oeffnen(f, dialoge);
}

void tst_editor_pruefung::cleanup() {
    fenster_schliessen(f, dialoge);
}

void tst_editor_pruefung::unterstreicht_befunde_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("bereiche");
    QTest::newRow("Befehl verschoben") << verschoben << QStringList{"1:4-6"};
    QTest::newRow("Kleinbuchstaben nimmt der Editor")
        << QStringList{"00 lda 10", "01 end", "10 def 1"} << QStringList{};
    QTest::newRow("DEF-Wert zu lang")
        << QStringList{"00 LDA 10", "01 END", "10 DEF 100"} << QStringList{"2:8-10"};
    QTest::newRow("Operand fehlt hinter dem Zeilenende")
        << QStringList{"00 LDA", "01 END"} << QStringList{"0:6-6"};
    QTest::newRow("zwei Befunde in einer Zeile")
        << QStringList{"00\tJMP 99", "01 END"} << QStringList{"0:3-3", "0:8-9"};
    QTest::newRow("weiter nach stehender Zeile")
        << QStringList{"00 LDA 1 ", "01 LDA xx", "02 jxx 00", "03 END", "01 DEF 1"}
        << QStringList{"0:8-9", "1:8-9", "2:4-6"};
    QTest::newRow("Operand eine Spalte zu weit rechts")
        << QStringList{"00 LDA  21", "01 END", "21 DEF 1"} << QStringList{"0:9-10"};
}

void tst_editor_pruefung::unterstreicht_befunde() {
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, bereiche);
    editor_fuellen(*f, zeilen);
    QCOMPARE(unterstrichen(f->Memo2), bereiche);
    // The marks change nothing of the text itself.
    QCOMPARE(f->Memo2->toPlainText(), zeilen.join(u'\n'));
}

// Typed key by key, the marks follow once typing pauses.
void tst_editor_pruefung::beim_tippen() {
    klicken(f->Button8);
    f->Memo2->setFocus();
    for (const char* zeile : {"00 lda 10", "5 out 10", "02 end", "10 def 1"}) {
        if (!f->Memo2->document()->isEmpty())
            QTest::keyClick(f->Memo2, Qt::Key_Return);
        QTest::keyClicks(f->Memo2, zeile);
    }
    QTRY_COMPARE(unterstrichen(f->Memo2), QStringList{"1:4-6"});
    QTest::keyClick(f->Memo2, Qt::Key_Up);
    QTest::keyClick(f->Memo2, Qt::Key_Up);
    QTest::keyClick(f->Memo2, Qt::Key_Home);
    QTest::keyClicks(f->Memo2, "0");
    QTRY_COMPARE(unterstrichen(f->Memo2), QStringList{});
    QCOMPARE(f->Memo2->toPlainText(), QString("00 lda 10\n05 out 10\n02 end\n10 def 1"));
    // A fault typed into the cursor's line stands below the editor once the
    // check has run, without the cursor moving on.
    QCOMPARE(f->Label6->text(), QString());
    QTest::keyClick(f->Memo2, Qt::Key_End);
    QTest::keyClick(f->Memo2, Qt::Key_Backspace);
    QTest::keyClick(f->Memo2, Qt::Key_Backspace);
    QTRY_VERIFY(f->Label6->text().startsWith(u"Keine Zahl in Spalte 8-9"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Memo2)->text(QAccessible::Description),
             f->Label6->text());
}

// The line end after the last line, typed, set or loaded, adds no blank
// line: no tint, and the missing END is told for a program of one line.
void tst_editor_pruefung::zeilenende_nach_der_letzten_zeile_data() {
    QTest::addColumn<QString>("wie");
    QTest::newRow("getippt") << "getippt";
    QTest::newRow("gesetzt") << "gesetzt";
    QTest::newRow("geladen") << "geladen";
}

void tst_editor_pruefung::zeilenende_nach_der_letzten_zeile() {
    QFETCH(QString, wie);
    klicken(f->Button8);
    if (wie == "getippt") {
        f->Memo2->setFocus();
        QTest::keyClicks(f->Memo2, "00 INC");
        QTest::keyClick(f->Memo2, Qt::Key_Return);
    } else if (wie == "gesetzt") {
        f->Memo2->setPlainText("00 INC\n");
    } else {
        editortext_setzen(f->Memo2, {"00 INC"});
    }
    QCOMPARE(editortext_lesen(f->Memo2), QString("00 INC\n"));
    pruefung_von(*f).jetzt_pruefen();
    QCOMPARE(f->Memo2->extraSelections().size(), 0);
    QCOMPARE(unterstrichen(f->Memo2), QStringList{"0:4-6"});
    f->Memo2->moveCursor(QTextCursor::Start);
    QCOMPARE(f->Label6->text(),
             QString("Nach dieser Zeile folgt keine mehr und kein END hat den Lauf beendet: der "
                     "nächste Schritt endet mit „Listenindex außerhalb des gültigen Bereichs "
                     "(1)“."));
}

void tst_editor_pruefung::spalten_in_farbe() {
    editor_fuellen(*f, {"00 LDA 10 Kommentar", "01 END", "10 DEF42 Wert"});
    QHash<QString, QColor> farbe; // "line:from-to" -> colour
    for (const tstueck& s : stuecke(f->Memo2)) {
        QVERIFY(s.format.hasProperty(QTextFormat::ForegroundBrush));
        const QColor c = s.format.foreground().color();
        const int ton = c.hslHue();
        QVERIFY2(ton < 0 || c.hslSaturation() <= 60 || (ton >= 30 && ton <= 330),
                 qPrintable(s.wo + " " + c.name()));
        farbe.insert(s.wo, c);
    }
    const QStringList erwartet = {"0:4-6", "0:8-9", "0:10-19", "1:4-6", "2:4-6", "2:7-8", "2:9-13"};
    QStringList gefunden = farbe.keys();
    gefunden.sort();
    QStringList sortiert = erwartet;
    sortiert.sort();
    QCOMPARE(gefunden, sortiert);
    // Mnemonic, operand and comment in three colours, the same on every line.
    QVERIFY(farbe["0:4-6"] != farbe["0:8-9"]);
    QVERIFY(farbe["0:8-9"] != farbe["0:10-19"]);
    QVERIFY(farbe["0:4-6"] != farbe["0:10-19"]);
    QCOMPARE(farbe["2:4-6"], farbe["0:4-6"]);
    QCOMPARE(farbe["2:7-8"], farbe["0:8-9"]);
    QCOMPARE(farbe["2:9-13"], farbe["0:10-19"]);
}

void tst_editor_pruefung::tooltip_im_editor() {
    editor_fuellen(*f, verschoben);
    QWidget* sicht = f->Memo2->viewport();
    const QString text = tooltip_bei(sicht, mitte_von(f->Memo2, 1, 5));
    QVERIFY2(text.startsWith(u"„UT “ in Spalte 4-6 ist kein Befehl der Maschine"),
             qPrintable(text));
    QVERIFY(text.contains(u"„OUT“ steht eine Spalte zu weit links"));
    // Beside the underline, and on a sound line, nothing.
    QCOMPARE(tooltip_bei(sicht, mitte_von(f->Memo2, 1, 8)), QString());
    QCOMPARE(tooltip_bei(sicht, mitte_von(f->Memo2, 0, 5)), QString());
}

// A long program is marked only where the editor shows it, and again where
// it is scrolled to.
void tst_editor_pruefung::nur_sichtbares_markiert() {
    QStringList zeilen;
    for (int i = 0; i < 5000; ++i)
        zeilen.append(QStringLiteral("%1 LDA 99").arg(i % 100, 2, 10, QChar(u'0')));
    zeilen.append(QStringLiteral("   END"));
    // Loaded, so that the editor holds many lines in each block.
    klicken(f->Button8);
    editortext_setzen(f->Memo2, zeilen);
    pruefung_von(*f).jetzt_pruefen();
    QVERIFY(f->Memo2->document()->blockCount() < 200);
    const QStringList oben = unterstrichen(f->Memo2);
    QVERIFY(!oben.isEmpty());
    // The blocks in view, 64 lines each, and not the whole program.
    QVERIFY2(oben.size() <= 3 * 64, qPrintable(QString::number(oben.size())));
    QCOMPARE(oben.first(), QString("0:8-9"));

    f->Memo2->verticalScrollBar()->setValue(f->Memo2->verticalScrollBar()->maximum());
    const QStringList unten = unterstrichen(f->Memo2);
    QVERIFY(!unten.isEmpty() && unten.size() <= 3 * 64);
    QCOMPARE(unten.last(), QString("4999:8-9"));
    const QString text = tooltip_bei(f->Memo2->viewport(), mitte_von(f->Memo2, 4999, 8));
    QCOMPARE(text, QString("Keine DEF-Zeile legt Speicherstelle 99 an: LDA lädt -1."));
}

// A line separator inside a loaded line stays in that line; one typed with
// Shift+Return ends it, as "Speichern" on the panel will take them.
void tst_editor_pruefung::trenner_in_zeile_zaehlt_nicht() {
    klicken(f->Button8);
    editortext_setzen(f->Memo2, {QStringLiteral("00 JMP 02 a\u2028b"), "01 END", "02 JMP 01"});
    pruefung_von(*f).jetzt_pruefen();
    QCOMPARE(unterstrichen(f->Memo2), QStringList{});
    QTextCursor c(f->Memo2->document());
    c.setPosition(11);
    f->Memo2->setTextCursor(c);
    f->Memo2->setFocus();
    QTest::keyClick(f->Memo2, Qt::Key_Return, Qt::ShiftModifier);
    pruefung_von(*f).jetzt_pruefen();
    // Now the program has four lines: JMP 02 reaches the line numbered 01.
    QCOMPARE(editortext_lesen(f->Memo2).count(u'\n'), 4);
    QCOMPARE(unterstrichen(f->Memo2), QStringList{"0:8-9"});
}

// A program that reaches the hidden editor, as "Laden" puts it there, is
// checked when "Eingabe" shows it, not before.
void tst_editor_pruefung::geprueft_erst_beim_oeffnen() {
    QVERIFY(!f->Panel1->isVisible());
    editortext_setzen(f->Memo2, verschoben);
    QTest::qWait(3 * teditorpruefung::pause_ms);
    QCOMPARE(unterstrichen(f->Memo2), QStringList{});
    klicken(f->Button8);
    QTRY_COMPARE(unterstrichen(f->Memo2), QStringList{"1:4-6"});
}

void tst_editor_pruefung::tooltip_in_programmliste() {
    programm_uebernehmen(*f, verschoben);
    QApplication::processEvents();
    QListView* liste = f->ListBox1;
    const QPoint zeile1 = liste->visualRect(liste->model()->index(1, 0)).center();
    const QString text = tooltip_bei(liste->viewport(), zeile1);
    QVERIFY2(text.startsWith(u"„UT “ in Spalte 4-6 ist kein Befehl der Maschine"),
             qPrintable(text));
    const QPoint zeile0 = liste->visualRect(liste->model()->index(0, 0)).center();
    QCOMPARE(tooltip_bei(liste->viewport(), zeile0), QString());

    // A tooltip shown goes when its finding does.
    QVERIFY(!tooltip_bei(liste->viewport(), zeile1).isEmpty());
    // Replaced without a click, which would close any tooltip by itself.
    f->programmliste().alle_setzen({"00 LDA 10", "01 OUT 10", "02 END", "10 DEF 1"});
    f->anzeige_aktualisieren();
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));

    // A new program brings its own findings.
    programm_uebernehmen(*f, {"00 JMP 07", "01 END"});
    QApplication::processEvents();
    QVERIFY(tooltip_bei(liste->viewport(), zeile0).contains(u"Sprungziel 7"));
    QCOMPARE(tooltip_bei(liste->viewport(), zeile1), QString());
}

// A blank line inside the program has no character to underline: its line
// is tinted, and its tooltip tells why.
void tst_editor_pruefung::leere_zeile_markiert() {
    editor_fuellen(*f, {"00 LDA 10", "", "02 OUT 10", "   ", "04 END", "", "10 DEF 1"});
    QStringList markiert;
    for (const QTextEdit::ExtraSelection& e : f->Memo2->extraSelections()) {
        QVERIFY(e.format.property(QTextFormat::FullWidthSelection).toBool());
        QVERIFY(e.format.background().color() != f->Memo2->palette().color(QPalette::Base));
        markiert.append(QString::number(e.cursor.blockNumber()));
    }
    // The blank line after END is never reached.
    QCOMPARE(markiert, QStringList({"1", "3"}));
    QWidget* sicht = f->Memo2->viewport();
    QTextCursor c(f->Memo2->document()->findBlockByNumber(1));
    const QPoint leer = f->Memo2->cursorRect(c).center() + QPoint(40, 0);
    QVERIFY2(tooltip_bei(sicht, leer).startsWith(u"Leere Zeile im Programm"),
             qPrintable(tooltip_bei(sicht, leer)));
    // Filled, the mark goes.
    f->Memo2->setTextCursor(c);
    f->Memo2->insertPlainText("01 INC");
    pruefung_von(*f).jetzt_pruefen();
    QCOMPARE(f->Memo2->extraSelections().size(), 1);
}

// The findings of the cursor's line stand below the editor and are read as
// its description; they follow the cursor and the check.
void tst_editor_pruefung::befund_unter_dem_editor() {
    editor_fuellen(*f, verschoben);
    const auto stellen = [&](int zeile) {
        QTextCursor c(f->Memo2->document()->findBlockByNumber(zeile));
        c.movePosition(QTextCursor::EndOfBlock);
        f->Memo2->setTextCursor(c);
    };
    stellen(1);
    QVERIFY2(f->Label6->text().startsWith(u"„UT “ in Spalte 4-6 ist kein Befehl der Maschine"),
             qPrintable(f->Label6->text()));
    QVERIFY(f->Label6->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Memo2)->text(QAccessible::Description),
             f->Label6->text());
    stellen(0);
    QCOMPARE(f->Label6->text(), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Memo2)->text(QAccessible::Description),
             QString());
    // Two findings of one line, one a line.
    f->Memo2->setPlainText("00\tJMP 99\n01 END");
    pruefung_von(*f).jetzt_pruefen();
    stellen(0);
    QCOMPARE(f->Label6->text().count(u'\n'), 1);
    QVERIFY(f->Label6->text().contains("Tabulator"));
    QVERIFY(f->Label6->text().contains("Sprungziel 99"));
}

// F1 puts the cursor on the next finding, after the last on the first.
void tst_editor_pruefung::f1_zum_naechsten_befund() {
    sofort_aktivieren(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    editor_fuellen(*f, {"00 LDA 10", "01 LDA 1 ", "02 OUT 10", "", "04 JMP 99", "10 DEF 1"});
    f->Memo2->moveCursor(QTextCursor::Start);
    QStringList besucht;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        const QTextCursor c = f->Memo2->textCursor();
        besucht.append(QStringLiteral("%1:%2").arg(c.blockNumber()).arg(c.positionInBlock() + 1));
    }
    QCOMPARE(besucht, QStringList({"1:8", "3:1", "4:8", "1:8"}));
    QVERIFY(f->Label6->text().contains("Keine Zahl in Spalte 8-9"));
    // From another control on the panel, too.
    f->Button7->setFocus();
    QTest::keyClick(f->Button7, Qt::Key_F1);
    QCOMPARE(QApplication::focusWidget(), f->Memo2);
    QCOMPARE(f->Memo2->textCursor().blockNumber(), 3);
}

void tst_editor_pruefung::tooltip_geht_mit_dem_befund() {
    editor_fuellen(*f, verschoben);
    QWidget* sicht = f->Memo2->viewport();
    QVERIFY(!tooltip_bei(sicht, mitte_von(f->Memo2, 1, 5)).isEmpty());
    QVERIFY(QToolTip::isVisible());
    QTextCursor c(f->Memo2->document()->findBlockByNumber(1));
    f->Memo2->setTextCursor(c);
    f->Memo2->insertPlainText("0");
    pruefung_von(*f).jetzt_pruefen();
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));
}

void tst_editor_pruefung::lesbare_farben_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("hell") << QApplication::style()->standardPalette();
    QPalette dunkel;
    const std::pair<QPalette::ColorRole, QColor> rollen[] = {
        {QPalette::Window, QColor(0x30, 0x30, 0x30)},
        {QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
        {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
        {QPalette::Text, QColor(0xee, 0xee, 0xee)},
        {QPalette::Link, QColor(0x1d, 0x54, 0x9b)},
        {QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60)},
        {QPalette::ToolTipBase, QColor(0x40, 0x40, 0x20)},
        {QPalette::Button, QColor(0x30, 0x30, 0x30)},
        {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)}};
    for (const auto& [rolle, farbe] : rollen)
        dunkel.setColor(rolle, farbe);
    QTest::newRow("dunkel") << dunkel;
    QPalette grell = QApplication::style()->standardPalette();
    grell.setColor(QPalette::Base, Qt::white);
    grell.setColor(QPalette::Link, QColor(0x00, 0xdc, 0x00));
    QTest::newRow("grüner Link auf Weiß") << grell;
}

// Every colour the editor gives text is readable on its background: the
// ratio of the two, computed as the accessibility guidelines define it.
void tst_editor_pruefung::lesbare_farben() {
    QFETCH(QPalette, palette);
    f->Memo2->setPalette(palette);
    editor_fuellen(*f, {"00 LDA 10 Summe", "01 LDA 1x", "02 LDA  10", "03 END", "10 DEF42 Wert"});
    QCoreApplication::processEvents();
    const QColor grund = f->Memo2->palette().color(QPalette::Base);
    QSet<QRgb> farben;
    for (const tstueck& s : stuecke(f->Memo2)) {
        const QColor c = s.format.foreground().color();
        QVERIFY2(kontrast(c, grund) >= kleinster_kontrast,
                 qPrintable(s.wo + " " + c.name() + " auf " + grund.name() + ": " +
                            QString::number(kontrast(c, grund))));
        farben.insert(c.rgb());
    }
    // Mnemonic, operand, comment, failing operand.
    QCOMPARE(farben.size(), 4);
    const tfarben f_ = farben_aus(f->Memo2->palette());
    for (const QColor& c : {f_.befehl, f_.operand, f_.kommentar, f_.fehler})
        QVERIFY(kontrast(c, grund) >= kleinster_kontrast);
    // The failing operand is not coloured like a good one.
    QColor gut, falsch;
    for (const tstueck& s : stuecke(f->Memo2)) {
        if (s.wo == "0:8-9")
            gut = s.format.foreground().color();
        if (s.wo == "1:8-9")
            falsch = s.format.foreground().color();
    }
    QVERIFY(gut.isValid() && falsch.isValid());
    QVERIFY(gut != falsch);
    QCOMPARE(falsch, f_.fehler);
}

// A screen reader reads a row's findings after its text.
void tst_editor_pruefung::programmliste_beschreibt_befunde() {
    programm_uebernehmen(*f, verschoben);
    QApplication::processEvents();
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f->ListBox1);
    QVERIFY(liste);
    QStringList beschreibungen;
    for (int i = 0; i < liste->childCount(); ++i)
        beschreibungen.append(liste->child(i)->text(QAccessible::Description));
    QCOMPARE(beschreibungen.size(), verschoben.size());
    QCOMPARE(beschreibungen[0], QString());
    QVERIFY2(beschreibungen[1].startsWith(u"„UT “ in Spalte 4-6 ist kein Befehl"),
             qPrintable(beschreibungen[1]));
    QCOMPARE(beschreibungen[2], QString());
}

QTEST_MAIN(tst_editor_pruefung)
#include "tst_editor_pruefung.moc"
