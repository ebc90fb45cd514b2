// The real window on the offscreen platform: its layout, the editor, single
// steps, "Neu", and the machine's dialogs, driven by clicks and typing.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

namespace {

// Types as a person does, key by key, Return between lines and Shift+Return
// for a line separator; a key beyond ASCII comes as its text, as a keyboard
// layout would send it.
void tippen(QWidget* w, const QString& text) {
    // Each character becomes a separate key click sent straight to the given widget, so the
    // widget's own key handling sees the text, not a setText call.
    for (const QChar c : text) {
        // The order of the branches counts: a newline is below 0x80 and would otherwise go out as
        // a plain character, and U+2028 is above it and would arrive as text instead of
        // Shift+Return.
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == QChar::LineSeparator)
            QTest::keyClick(w, Qt::Key_Return, Qt::ShiftModifier);
        else if (c.unicode() < 0x80)
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Opens the editor, replaces its text by typing, and takes it.
void programm_eingeben(TForm1& f, const QString& text) {
    // Memo2 keeps what it held when the panel was last closed, so the old text has to be selected
    // and deleted before typing. The keys are sent to Memo2 directly and do not depend on which
    // control has the focus.
    klicken(f.Button8);
    QTest::keyClick(f.Memo2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Memo2, Qt::Key_Delete);
    // With an empty text no key is sent, and Button7 then takes an empty program.
    tippen(f.Memo2, text);
    klicken(f.Button7);
}
// The lines are joined without a line end after the last one, so the list holds just the given
// lines. An empty list gives the same empty text as an empty string.
void programm_eingeben(TForm1& f, const QStringList& zeilen) {
    programm_eingeben(f, zeilen.join(u'\n'));
}

// What the list shows once the pending events, painting included, are done.
QImage bild(QListView* ansicht) {
    // Pending events have to run first: a change of rows or of the selection may only have
    // scheduled its work, and the picture would then be compared in a half-finished state.
    QCoreApplication::processEvents();
    return ansicht->grab().toImage();
}

// visualRect counts from the viewport, while bild() grabs the whole view with its frame, so the
// rectangle is shifted by the viewport's position. Clipping to the viewport shortens a line that
// is partly in view and makes one outside it empty.
QRect zeilenrechteck(const QListView* ansicht, int zeile) {
    const QRect r = ansicht->visualRect(ansicht->model()->index(zeile, 0));
    return r.translated(ansicht->viewport()->pos()).intersected(ansicht->viewport()->geometry());
}

// Every line in view shows its text (pixels that differ from the empty list
// and are not highlight), the selected one on the highlight, and nothing is
// painted below the last line.
void pruefe_gemalt(QListView* ansicht, const QImage& leer) {
    // The picture of the empty list must come from the same view at the same size, taken before
    // any program was in it, because the two are compared pixel by pixel at equal coordinates.
    const QImage b = bild(ansicht);
    // By default a failed check in this helper leaves only the helper. The calling test is
    // recorded as failed but runs on.
    QCOMPARE(b.size(), leer.size());
    // Both colour groups are accepted, so the check does not depend on whether the window is
    // active at the moment of the grab.
    const auto hervorhebung = [ansicht](QColor c) {
        return c == ansicht->palette().color(QPalette::Active, QPalette::Highlight) ||
               c == ansicht->palette().color(QPalette::Inactive, QPalette::Highlight);
    };
    const int markiert = markierte_zeile(ansicht);
    // Starting at the top of the viewport makes an empty list work too: the loop does not run, and
    // the whole viewport is then compared with the empty picture.
    int unten = ansicht->viewport()->y();
    for (int i = 0; i < ansicht->model()->rowCount(); ++i) {
        const QRect r = zeilenrechteck(ansicht, i);
        if (r.isEmpty())
            break;
        // QRect::bottom() is the last row inside the rectangle, hence the 1: a line from y 1 with
        // height 25 has bottom 25, and the free area starts at 26.
        unten = r.bottom() + 1;
        // Each pixel falls into one of three groups: highlight, text (neither highlight nor equal
        // to the empty picture), or plain background, which is not counted.
        int text = 0, hell = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = b.pixelColor(x, y);
                if (hervorhebung(c))
                    ++hell;
                else if (c != leer.pixelColor(x, y))
                    ++text;
            }
        }
        // Names the line in the failure message, since the checks below run once for each line in
        // view.
        const QByteArray zeile = "Zeile " + QByteArray::number(i);
        if (ansicht->model()->index(i, 0).data().toString().isEmpty())
            QVERIFY2(text == 0, zeile);
        else
            QVERIFY2(text > 10, zeile);
        // Glyphs cover part of the highlight, so the marked line needs only more than half its
        // area: of 260 by 25, which is 6500 pixels, more than 3250. Any other line must have none
        // at all, which catches a highlight left behind by an earlier step.
        if (i == markiert)
            QVERIFY2(hell > r.width() * r.height() / 2, zeile);
        else
            QVERIFY2(hell == 0, zeile);
    }
    // Only the top edge moves, down to the first row below the last line. The comparison with the
    // empty picture catches remains of lines that are no longer in the list.
    const QRect frei =
        ansicht->viewport()->geometry().adjusted(0, unten - ansicht->viewport()->y(), 0, 0);
    QVERIFY2(b.copy(frei) == leer.copy(frei), "gemalt unter der letzten Zeile");
}

// The controls by name, in tab order, then the labels.
std::vector<std::pair<QString, QWidget*>> alle_steuerelemente(const TForm1& f) {
    // The pointers stay owned by the window and are valid only as long as it lives. The fixed
    // order matters to groesse_aenderbar, which matches two passes over this list by position.
    return {{"Button1", f.Button1}, {"Button2", f.Button2}, {"Edit1", f.Edit1},
            {"Edit2", f.Edit2},     {"Edit3", f.Edit3},     {"ListBox2", f.ListBox2},
            {"Button3", f.Button3}, {"Button4", f.Button4}, {"Edit4", f.Edit4},
            {"Button5", f.Button5}, {"Button6", f.Button6}, {"ListBox1", f.ListBox1},
            {"Panel1", f.Panel1},   {"Button8", f.Button8}, {"Memo2", f.Memo2},
            {"Button7", f.Button7}, {"Button9", f.Button9}, {"Label1", f.Label1},
            {"Label2", f.Label2},   {"Label3", f.Label3},   {"Label4", f.Label4},
            {"Label5", f.Label5},   {"Label6", f.Label6}};
}

// An unknown name gives nullptr, which the calling tests check before they use the result, so a
// misspelt row fails instead of crashing.
QWidget* steuerelement(const TForm1& f, const QString& name) {
    for (const auto& [n, w] : alle_steuerelemente(f)) {
        if (n == name)
            return w;
    }
    return nullptr;
}

// The reverse of steuerelement(). A widget that is not in the list gives its class name and a null
// pointer gives "-", so a failed comparison of focus orders still shows where the focus went.
QString name_von(const TForm1& f, const QWidget* w) {
    for (const auto& [n, element] : alle_steuerelemente(f)) {
        if (element == w)
            return n;
    }
    return w ? w->metaObject()->className() : QString("-");
}

// Buttons, fields, editor and lists have different ways to read their text. Labels and the panel
// fall through to the empty string, which is why Panel1 and Label6 have an empty text in
// steuerelemente_data().
QString sichtbarer_text(const QWidget* w) {
    if (auto* k = qobject_cast<const QPushButton*>(w))
        return k->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* l = qobject_cast<const QListView*>(w))
        return zeilen_der_ansicht(l).join(u'\n');
    return {};
}

} // namespace

// Runs the tests against real windows: each test builds its own with neues_fenster(), so no
// program, machine state or focus carries over from one to the next. A slot ending in _data
// supplies the rows for the slot of the same name, which Qt Test runs once per row. Most input
// goes through clicks and keys, while the results are read from the displays, the list models,
// grabbed pictures and the machine in kalko. Dialogs need their answers queued in a tdialoghelfer
// before the click that opens them.
class tst_fenster : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void fenster_selbst();
    void steuerelemente_data();
    void steuerelemente();
    void beschriftungen_data();
    void beschriftungen();
    void tabreihenfolge();
    void panel_deckt_programmliste();
    void groesse_aenderbar();
    void editor_grossschreibung();
    void editor_zeilen_data();
    void editor_zeilen();
    void editor_abbruch();
    void editor_ersetzt_beim_zaehler();
    void klick_in_programmliste();
    void programmliste_folgt_dem_zaehler();
    void markierung_in_inaktivem_fenster();
    void einzelschritt_data();
    void einzelschritt();
    void schrittfehler_data();
    void schrittfehler();
    void ungueltiger_operand();
    void eingabe_data();
    void eingabe();
    void neu();
    void registerfeld_ueberschrieben_data();
    void registerfeld_ueberschrieben();
    void schliessen();
    void registerfeld_ab_erstem_zeichen_data();
    void registerfeld_ab_erstem_zeichen();
    void tab_im_editor();
    void tab_bei_offenem_editor();
    void tooltip_run();
};

void tst_fenster::initTestCase() {
    // Windows are closed and destroyed throughout the tests. By default Qt would ask the
    // application to quit when the last visible one closes, which could end the event processing
    // of a later test.
    QApplication::setQuitOnLastWindowClosed(false);
    // Done once before any window or dialog is built. Later tests compare German texts, such as
    // "Abbrechen" on the input prompt.
    sprache_einrichten(*qApp);
}

void tst_fenster::fenster_selbst() {
    auto f = neues_fenster();
    QCOMPARE(f->windowTitle(), QString("Kalkulon 2.0"));
    QCOMPARE(f->size(), QSize(718, 471));
    QCOMPARE(f->pos(), QPoint(192, 124));
    QCOMPARE(f->font().family(), QString("Tahoma"));
    QCOMPARE(f->font().pixelSize(), 11);
    QVERIFY(!f->font().bold());
    QVERIFY(f->autoFillBackground());
    // The window's ground has the button colour and the panel's that of a tooltip, so the open
    // editor stands out from the window around it.
    QCOMPARE(f->palette().color(QPalette::Window), f->palette().color(QPalette::Button));
    // A plain child widget paints no ground of its own unless this is set, and the covered list
    // and buttons would show through the panel.
    QVERIFY(f->Panel1->autoFillBackground());
    QCOMPARE(f->Panel1->palette().color(QPalette::Window),
             f->palette().color(QPalette::ToolTipBase));
    QVERIFY(f->Panel1->isHidden());
}

void tst_fenster::steuerelemente_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometrie");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("fett");
    // The four numbers are left, top, width and height. The control's name also serves as the row
    // name, so a failure says which control is off.
    const auto zeile = [](const char* name, int l, int o, int b, int h, const char* text, int pixel,
                          bool fett) {
        QTest::newRow(name) << QString(name) << QRect(l, o, b, h) << QString(text) << pixel << fett;
    };
    zeile("Button1", 16, 432, 82, 25, "Laden", 11, false);
    zeile("Button2", 191, 431, 83, 25, "Speichern", 11, false);
    zeile("Edit1", 280, 32, 185, 24, "", 13, true);
    zeile("Edit2", 280, 88, 185, 24, "", 13, true);
    zeile("Edit3", 280, 144, 185, 24, "", 13, true);
    zeile("ListBox2", 280, 208, 177, 249, "", 13, true);
    zeile("Button3", 504, 32, 129, 25, "Schritt", 11, false);
    zeile("Button4", 504, 72, 129, 25, "Run!", 11, false);
    zeile("Edit4", 504, 144, 129, 24, "", 13, true);
    zeile("Button5", 512, 400, 137, 25, "Neu", 11, false);
    zeile("Button6", 512, 432, 137, 25, "Schließen", 11, false);
    zeile("ListBox1", 8, 8, 266, 417, "", 21, true);
    // The panel starts at y -2, so Memo2 at 8, 8 on the panel lies at 8, 6 in the window. Its
    // width of 297 reaches past ListBox1, which ends at x 273.
    zeile("Panel1", 0, -2, 297, 465, "", 11, false);
    zeile("Button8", 104, 432, 81, 25, "Eingabe", 11, false);
    zeile("Memo2", 8, 8, 281, 340, "", 21, true);
    zeile("Label6", 8, 352, 281, 80, "", 11, false);
    zeile("Button7", 191, 434, 97, 23, "Speichern", 11, false);
    zeile("Button9", 8, 433, 97, 23, "Abbruch", 11, false);
}

// Places on the panel are in the panel's own coordinates.
void tst_fenster::steuerelemente() {
    QFETCH(QString, name);
    QFETCH(QRect, geometrie);
    QFETCH(QString, text);
    QFETCH(int, pixel);
    QFETCH(bool, fett);
    auto f = neues_fenster();
    const QWidget* w = steuerelement(*f, name);
    // Guards the reads below against a row whose name is not in alle_steuerelemente().
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometrie);
    QCOMPARE(sichtbarer_text(w), text);
    QCOMPARE(w->font().family(), QString("Tahoma"));
    QCOMPARE(w->font().pixelSize(), pixel);
    QCOMPARE(w->font().bold(), fett);
}

void tst_fenster::beschriftungen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("ort");
    // The control that the label belongs to; its place is looked up at run time and compared with
    // the label's.
    QTest::addColumn<QString>("darunter");
    QTest::newRow("Label1") << "Label1"
                            << "Befehlsregister" << QPoint(280, 16) << "Edit1";
    QTest::newRow("Label2") << "Label2"
                            << "Befehlszähler" << QPoint(280, 72) << "Edit2";
    QTest::newRow("Label3") << "Label3"
                            << "Akkumulator" << QPoint(280, 128) << "Edit3";
    QTest::newRow("Label4") << "Label4"
                            << "Datenspeicher" << QPoint(280, 192) << "ListBox2";
    QTest::newRow("Label5") << "Label5"
                            << "Pausenlänge zw. Schritten" << QPoint(504, 128) << "Edit4";
}

void tst_fenster::beschriftungen() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QPoint, ort);
    QFETCH(QString, darunter);
    auto f = neues_fenster();
    const auto* label = qobject_cast<QLabel*>(steuerelement(*f, name));
    const QWidget* feld = steuerelement(*f, darunter);
    // Fails for a missing control, and also for a name that belongs to something other than a
    // QLabel, since the cast then gives a null pointer.
    QVERIFY(label && feld);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), ort);
    QVERIFY(label->isVisible());
    QCOMPARE(label->font().family(), QString("Tahoma"));
    QCOMPARE(label->font().pixelSize(), 11);
    QVERIFY(!label->font().bold());
    // Whole, and just above the control it names.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(label->height() >= label->fontMetrics().height());
    QVERIFY(label->geometry().bottom() < feld->y());
    // The two checks together bound the label's height. Label1 starts at y 16 and Edit1 at 32: a
    // label 13 high ends at row 28, a distance of 4. Heights from 9 to 16 pass.
    QVERIFY(feld->y() - label->geometry().bottom() <= 8);
    QCOMPARE(label->x(), feld->x());
}

void tst_fenster::tabreihenfolge() {
    auto f = neues_fenster();
    // This order differs from alle_steuerelemente(): Button8 comes last, after the controls on the
    // panel, and neither the panel nor the labels take part.
    const QStringList reihenfolge = {
        "Button1", "Button2", "Edit1",   "Edit2",    "Edit3", "ListBox2", "Button3", "Button4",
        "Edit4",   "Button5", "Button6", "ListBox1", "Memo2", "Button7",  "Button9", "Button8"};
    QStringList kette;
    QWidget* w = f->Button1;
    do {
        // The focus chain holds every widget of the window, inner parts of the lists and labels
        // included, so only the names of interest are collected.
        if (const QString name = name_von(*f, w); reihenfolge.contains(name))
            kette.append(name);
        w = w->nextInFocusChain();
    } while (w != f->Button1 && kette.size() <= reihenfolge.size());
    // The loop above also ends once more names than expected are collected, so a chain that never
    // comes back to Button1 fails here instead of running forever.
    QCOMPARE(kette, reihenfolge);

    // With the panel hidden, Tab passes over the editor's controls.
    sofort_aktivieren(f.get());
    // Focus moves can only be followed through QApplication::focusWidget() while the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->Button1->setFocus();
    QStringList besucht;
    // Of the 16 controls in the order 3 are hidden with the panel. The other 13 plus the return to
    // Button1 make 14 entries, because the focus is noted before each Tab.
    for (int i = 0; i < 14; ++i) {
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus);
        besucht.append(name_von(*f, fokus));
        QTest::keyClick(fokus, Qt::Key_Tab);
    }
    QStringList sichtbar = reihenfolge;
    sichtbar.removeAll("Memo2");
    sichtbar.removeAll("Button7");
    sichtbar.removeAll("Button9");
    sichtbar.append("Button1");
    QCOMPARE(besucht, sichtbar);
}

void tst_fenster::panel_deckt_programmliste() {
    auto f = neues_fenster();
    klicken(f->Button8);
    QVERIFY(f->Panel1->isVisible());
    // The editor has no scroll bars in either direction, so a long line has to wrap to stay
    // readable.
    QCOMPARE(f->Memo2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(f->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f->Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Gives the topmost child at the middle of a control. That may be an inner part such as the
    // viewport of a list, so the checks below also accept a descendant of the expected widget.
    const auto oben = [&](QWidget* w) { return f->childAt(w->mapTo(f.get(), w->rect().center())); };
    for (QWidget* bedeckt :
         {static_cast<QWidget*>(f->ListBox1), static_cast<QWidget*>(f->Button1),
          static_cast<QWidget*>(f->Button8), static_cast<QWidget*>(f->Button2)}) {
        QWidget* getroffen = oben(bedeckt);
        QVERIFY(getroffen == f->Panel1 || f->Panel1->isAncestorOf(getroffen));
    }
    // The panel reaches to x 296 and so overlaps the left edge of the fields, which start at 280.
    // Their middles are clear of it, for Edit1 near x 372, and that is the point tested.
    for (QWidget* frei : {static_cast<QWidget*>(f->Edit1), static_cast<QWidget*>(f->Edit2),
                          static_cast<QWidget*>(f->Edit3), static_cast<QWidget*>(f->ListBox2),
                          static_cast<QWidget*>(f->Edit4), static_cast<QWidget*>(f->Button3),
                          static_cast<QWidget*>(f->Button4), static_cast<QWidget*>(f->Button5),
                          static_cast<QWidget*>(f->Button6)}) {
        QWidget* getroffen = oben(frei);
        QVERIFY(getroffen == frei || frei->isAncestorOf(getroffen));
    }
    // A click where "Eingabe" was reaches the panel, not the button.
    QTest::mouseClick(f.get(), Qt::LeftButton, {}, f->Button8->geometry().center());
    // The point is about 144, 444 in the window. On the panel it falls in the gap between Button9,
    // which ends at x 104, and Button7, which starts at 191, so it would not close the editor.
    QVERIFY(f->Panel1->isVisible());
    klicken(f->Button9);
    QVERIFY(f->Panel1->isHidden());
}

void tst_fenster::groesse_aenderbar() {
    auto f = neues_fenster();
    std::vector<QRect> vorher;
    for (const auto& [name, w] : alle_steuerelemente(*f))
        vorher.push_back(w->geometry());
    // One size above and one below the initial 718 by 471. At 600 by 400 several controls reach
    // past the window's edge and must still keep their places, as there is no layout that moves
    // them.
    for (const QSize groesse : {QSize(1000, 700), QSize(600, 400)}) {
        f->resize(groesse);
        QCoreApplication::processEvents();
        QCOMPARE(f->size(), groesse);
        // Starts again for each size; both passes go through the controls in the same order, so
        // position i is the same control as in vorher.
        std::size_t i = 0;
        for (const auto& [name, w] : alle_steuerelemente(*f))
            QVERIFY2(w->geometry() == vorher[i++], qPrintable(name));
    }
}

void tst_fenster::editor_grossschreibung() {
    auto f = neues_fenster();
    // Has to be taken before the program is entered, while the list is still empty.
    const QImage leer = bild(f->ListBox1);
    const QString getippt = "00 lda 10 zähler\n01 out 10 Größe äöü éxz\n10 def 5";
    programm_eingeben(*f, getippt);
    QVERIFY(f->Panel1->isHidden());
    // Only the letters a to z become capitals; umlauts and ß stay as typed, so "zähler" turns into
    // "ZäHLER". A full Unicode conversion would give "ZÄHLER" and fail here.
    QCOMPARE(zeilen_der_ansicht(f->ListBox1),
             QStringList({"00 LDA 10 ZäHLER", "01 OUT 10 GRößE äöü éXZ", "10 DEF 5"}));
    // The capitals exist only in the list. The editor keeps the typed text, so opening it again
    // shows what the student wrote.
    QCOMPARE(f->Memo2->toPlainText(), getippt);
    QCOMPARE(f->ListBox1->visualRect(f->ListBox1->model()->index(0, 0)).height(), 25);
    pruefe_gemalt(f->ListBox1, leer);
    // The machine is not touched and the displays stay as they were.
    QCOMPARE(register_felder(*f), QStringList({"", "", ""}));
    QCOMPARE(f->kalko->zaehler, 0);
    // The DEF line is in the program, yet no cell exists: taking a program does not fill the data
    // store. The first step does that.
    QVERIFY(f->kalko->daten.empty());
}

void tst_fenster::editor_zeilen_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QStringList>("zeilen");
    // A line end closes a line and does not open a new one after it: "00 inc\n01 end\n" gives two
    // lines, a second line end adds an empty one, a lone line end gives one empty line, and no
    // text gives none.
    QTest::newRow("leere zeile bleibt")
        << "00 inc\n\n01 end" << QStringList{"00 INC", "", "01 END"};
    QTest::newRow("zeilenende am schluss") << "00 inc\n01 end\n" << QStringList{"00 INC", "01 END"};
    QTest::newRow("leere zeile am schluss") << "00 inc\n\n" << QStringList{"00 INC", ""};
    QTest::newRow("nur zeilenende") << "\n" << QStringList{""};
    QTest::newRow("leer") << "" << QStringList{};
    // Shift+Return puts U+2028 into the text instead of starting a new paragraph. For the program
    // it separates lines just as Return does.
    QTest::newRow("umschalt und eingabe") << QStringLiteral("00 inc\u202801 end\n02 neg")
                                          << QStringList{"00 INC", "01 END", "02 NEG"};
}

void tst_fenster::editor_zeilen() {
    QFETCH(QString, getippt);
    QFETCH(QStringList, zeilen);
    auto f = neues_fenster();
    const QImage leer = bild(f->ListBox1);
    // Three lines go in first, so that the rows with fewer lines show whether the old program is
    // really replaced, in the model and on the screen.
    programm_eingeben(*f, QStringList{"05 NEG", "06 NEG", "07 NEG"});
    programm_eingeben(*f, getippt);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    // The editor shows a line separator as a line end, yet holds it as typed.
    QCOMPARE(f->Memo2->toPlainText(), QString(getippt).replace(QChar::LineSeparator, u'\n'));
    // toPlainText() turns a line separator into a newline, so the raw text is needed to tell the
    // two apart.
    QCOMPARE(f->Memo2->document()->toRawText().count(QChar::LineSeparator),
             getippt.count(QChar::LineSeparator));
    pruefe_gemalt(f->ListBox1, leer);
}

// "Abbruch" discards nothing in the editor: the list keeps the old program, while the added line
// is still in Memo2 when it is opened again. The text is therefore not reloaded from the list on
// opening.
void tst_fenster::editor_abbruch() {
    auto f = neues_fenster();
    programm_eingeben(*f, QStringList{"00 inc", "01 end"});
    klicken(f->Button8);
    // Puts the cursor behind the last line, so the new one is appended wherever the cursor was
    // left.
    QTest::keyClick(f->Memo2, Qt::Key_End, Qt::ControlModifier);
    tippen(f->Memo2, "\n02 dec");
    klicken(f->Button9);
    QVERIFY(f->Panel1->isHidden());
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 END"}));
    klicken(f->Button8);
    QCOMPARE(f->Memo2->toPlainText(), QString("00 inc\n01 end\n02 dec"));
    QVERIFY(f->Panel1->isVisible());
}

// The counter stays at 5: the next step runs line 5 of the new program, and
// without a DEF scan its cell 20 stays undefined.
void tst_fenster::editor_ersetzt_beim_zaehler() {
    auto f = neues_fenster();
    programm_eingeben(
        *f, QStringList{"00 INC", "01 INC", "02 INC", "03 INC", "04 INC", "05 INC", "10 DEF 1"});
    // Five INC from 0 bring both the accumulator and the counter to 5.
    for (int i = 0; i < 5; ++i)
        klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"04 INC", "5", "5"}));
    programm_eingeben(
        *f, QStringList{"00 END", "01 END", "02 END", "03 END", "04 END", "05 ADD 20", "20 DEF 9"});
    // Taking the new program refreshes nothing: the field still shows the last line executed from
    // the old one.
    QCOMPARE(register_felder(*f), QStringList({"04 INC", "5", "5"}));
    klicken(f->Button3);
    // The accumulator goes from 5 to 4, so the undefined cell 20 counts as -1. Had "20 DEF 9" been
    // read, the sum would be 14.
    QCOMPARE(register_felder(*f), QStringList({"05 ADD 20", "6", "4"}));
    // The cell from the old program is still there, and the new DEF line has added none.
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 1"}));
    QCOMPARE(markierte_zeile(f->ListBox1), 5);
}

// A click on a line moves only the highlight; the next step marks the line
// at the counter again.
void tst_fenster::klick_in_programmliste() {
    auto f = neues_fenster();
    programm_eingeben(*f, QStringList{"00 INC", "01 DEC", "02 NEG", "03 END"});
    const QRect zeile2 = f->ListBox1->visualRect(f->ListBox1->model()->index(2, 0));
    QTest::mouseClick(f->ListBox1->viewport(), Qt::LeftButton, {}, zeile2.center());
    QCOMPARE(markierte_zeile(f->ListBox1), 2);
    QCOMPARE(f->kalko->zaehler, 0);
    QCOMPARE(register_felder(*f), QStringList({"", "", ""}));
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 INC", "1", "1"}));
    QCOMPARE(markierte_zeile(f->ListBox1), 0);
}

// A program longer than the list: each step scrolls its line into view, also
// when the counter stays on a line that the student has scrolled away from.
void tst_fenster::programmliste_folgt_dem_zaehler() {
    auto f = neues_fenster();
    QStringList programm;
    // Pads the number to two digits with a leading zero, as in "07 INC".
    for (int i = 0; i < 39; ++i)
        programm.append(QStringLiteral("%1 INC").arg(i, 2, 10, QChar(u'0')));
    programm.append(QStringLiteral("39 JXX 00"));
    programm_uebernehmen(*f, programm);
    const QAbstractItemModel* modell = f->ListBox1->model();
    const QRect sichtbar = f->ListBox1->viewport()->rect();
    // The whole line has to be inside the viewport; one cut off at the edge does not count as
    // visible.
    const auto zu_sehen = [&](int zeile) {
        return sichtbar.contains(f->ListBox1->visualRect(modell->index(zeile, 0)));
    };
    // Makes sure the program is really too long for the list. Otherwise the loop would pass
    // without any scrolling.
    QVERIFY(!zu_sehen(39));
    for (int zeile = 0; zeile < programm.size(); ++zeile) {
        klicken(f->Button3);
        QCOMPARE(markierte_zeile(f->ListBox1), zeile);
        QVERIFY2(zu_sehen(zeile), qPrintable(QStringLiteral("Zeile %1").arg(zeile)));
    }
    f->ListBox1->verticalScrollBar()->setValue(0);
    QVERIFY(!zu_sehen(39));
    klicken(f->Button3);
    QCOMPARE(f->kalko->zaehler, 39);
    QVERIFY(zu_sehen(39));
}

// Under a desktop whose inactive selection is a faint grey, as Windows' is,
// the line being executed still shows in the highlight colour while another
// window is active.
void tst_fenster::markierung_in_inaktivem_fenster() {
    // The palette belongs to the whole application, so the old one is kept to be put back for the
    // later tests.
    const QPalette vorher = QApplication::palette();
    QPalette grau = vorher;
    const QColor aktiv(0, 120, 215);
    grau.setColor(QPalette::Active, QPalette::Highlight, aktiv);
    grau.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    QApplication::setPalette(grau);
    // Built only after the palette is set, so the window and its lists start out with the grey
    // inactive selection.
    auto f = neues_fenster();
    programm_eingeben(*f, QStringList{"00 INC", "01 DEC", "02 END"});
    klicken(f->Button3);
    QWidget anderes;
    anderes.show();
    sofort_aktivieren(&anderes);
    // Activation arrives as an event. The picture must not be taken before the window has really
    // become inactive, or it would show the active colour in any case.
    QVERIFY(QTest::qWaitFor([&] { return !f->isActiveWindow(); }));
    QCOMPARE(markierte_zeile(f->ListBox1), 0);
    const QRect zeile0 = zeilenrechteck(f->ListBox1, 0);
    // One pixel in from the left edge at half height, to read the ground of the line rather than
    // its text.
    const QColor farbe = bild(f->ListBox1).pixelColor(zeile0.left() + 1, zeile0.center().y());
    // Restored before the comparison, because a failed QCOMPARE leaves the function at once.
    QApplication::setPalette(vorher);
    QCOMPARE(farbe, aktiv);
}

void tst_fenster::einzelschritt_data() {
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<QStringList>("daten");
    QTest::addColumn<int>("markiert");
    // The cells as the DEF lines give them. STA then writes 5 + 7 = 12 into cell 12, which makes
    // the second list.
    const QStringList erste = {"Nr 10: 5", "Nr 11: 7", "Nr 12: 0"};
    const QStringList gespeichert = {"Nr 10: 5", "Nr 11: 7", "Nr 12: 12"};
    QTest::newRow("1 LDA") << 1 << QStringList{"00 LDA 10", "1", "5"} << erste << 0;
    QTest::newRow("2 ADD") << 2 << QStringList{"01 ADD 11", "2", "12"} << erste << 1;
    QTest::newRow("3 STA") << 3 << QStringList{"02 STA 12", "3", "12"} << gespeichert << 2;
    QTest::newRow("4 OUT") << 4 << QStringList{"03 OUT 12", "4", "12"} << gespeichert << 3;
    // END sets the counter back to 0 and leaves the accumulator and the cells alone.
    QTest::newRow("5 END") << 5 << QStringList{"04 END", "0", "12"} << gespeichert << 4;
    // A step at counter 0 reads the DEF lines again and appends their cells to those already
    // there, so the list has six entries. LDA 10 still yields 5.
    QTest::newRow("6 wieder LDA") << 6 << QStringList{"00 LDA 10", "1", "5"} << gespeichert + erste
                                  << 0;
}

void tst_fenster::einzelschritt() {
    QFETCH(int, schritte);
    QFETCH(QStringList, felder);
    QFETCH(QStringList, daten);
    QFETCH(int, markiert);
    auto f = neues_fenster();
    const QImage leer1 = bild(f->ListBox1);
    const QImage leer2 = bild(f->ListBox2);
    tdialoghelfer dialoge;
    std::vector<tmeldungsbox> boxen;
    // The fourth step executes OUT, whose box opens within the click. The answer must be waiting
    // by then; with fewer steps none is queued, as an unused answer would fail alle_beantwortet().
    if (schritte >= 4)
        dialoge.ok_merken(boxen);
    programm_eingeben(*f, beispiel);
    for (int i = 0; i < schritte; ++i) {
        klicken(f->Button3);
        // Each step painted before the next, so that a row left unpainted
        // keeps its old text on the screen.
        for (QWidget* w : std::initializer_list<QWidget*>{f->ListBox1, f->ListBox2, f->Edit1,
                                                          f->Edit2, f->Edit3})
            QVERIFY2(wie_neu_gemalt(w),
                     qPrintable(QString("Schritt %1, %2").arg(i + 1).arg(w->objectName())));
    }
    QCOMPARE(register_felder(*f), felder);
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), daten);
    QCOMPARE(markierte_zeile(f->ListBox1), markiert);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), beispiel);
    pruefe_gemalt(f->ListBox1, leer1);
    pruefe_gemalt(f->ListBox2, leer2);
    QCOMPARE(dialoge.unerwartet, 0);
    QVERIFY(dialoge.alle_beantwortet());
    // Exactly one box, also after five and six steps: END and the second LDA show nothing.
    if (schritte >= 4) {
        QCOMPARE(boxen.size(), 1u);
        QCOMPARE(boxen[0].text, QString("12"));
        QCOMPARE(boxen[0].knoepfe, QStringList({"OK"}));
        QVERIFY(boxen[0].symbol != QMessageBox::Critical);
    }
}

void tst_fenster::schrittfehler_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<int>("markiert");
    // No line is executed, so the displays keep the blank state of a new window.
    QTest::newRow("leere liste") << QStringList{} << 0
                                 << "Listenindex außerhalb des gültigen Bereichs (0)"
                                 << QStringList{"", "", ""} << -1;
    // Two INC lines leave the counter at 2, while only 0 and 1 are valid indexes. No line is
    // marked afterwards, yet the fields still show the last good step.
    QTest::newRow("nach der letzten zeile")
        << QStringList{"00 INC", "01 INC"} << 2 << "Listenindex außerhalb des gültigen Bereichs (2)"
        << QStringList{"01 INC", "2", "2"} << -1;
    QTest::newRow("division durch null")
        << QStringList{"00 LDA 10", "01 DIV 11", "10 DEF 7", "11 DEF 0"} << 1
        << "Division durch Null." << QStringList{"00 LDA 10", "1", "7"} << 1;
}

// The error box ends the step; the displays stay, the machine keeps its
// state and the window stays usable.
void tst_fenster::schrittfehler() {
    QFETCH(QStringList, programm);
    QFETCH(int, vorher);
    QFETCH(QString, meldung);
    QFETCH(QStringList, felder);
    QFETCH(int, markiert);
    auto f = neues_fenster();
    // For the empty list the editor is not used at all, so the step meets a window as it was
    // opened.
    if (!programm.isEmpty())
        programm_eingeben(*f, programm);
    for (int i = 0; i < vorher; ++i)
        klicken(f->Button3);
    // Taken after the steps that succeed and before the one that fails, so the comparison below
    // shows that the failing step changed nothing.
    const qint32 akku = f->kalko->akku;
    const qint32 zaehler = f->kalko->zaehler;
    const QStringList daten = zeilen_der_ansicht(f->ListBox2);
    tdialoghelfer dialoge;
    std::vector<tmeldungsbox> boxen;
    dialoge.ok_merken(boxen);
    klicken(f->Button3);
    QCOMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].symbol, QMessageBox::Critical);
    QCOMPARE(boxen[0].titel, QString("Kalkulon 2.0"));
    QCOMPARE(boxen[0].text, meldung);
    QCOMPARE(boxen[0].knoepfe, QStringList({"OK"}));
    QCOMPARE(register_felder(*f), felder);
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), daten);
    QCOMPARE(markierte_zeile(f->ListBox1), markiert);
    QCOMPARE(f->kalko->akku, akku);
    QCOMPARE(f->kalko->zaehler, zaehler);
    QVERIFY(!f->kalko->ende);
    QVERIFY(f->isVisible());
    // "Neu" is needed before the next program: the editor leaves the counter alone, and a counter
    // of 2 would point behind the two new lines.
    klicken(f->Button5);
    programm_eingeben(*f, QStringList{"00 INC", "01 END"});
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 INC", "1", "1"}));
}

void tst_fenster::ungueltiger_operand() {
    auto f = neues_fenster();
    tdialoghelfer dialoge;
    std::vector<tmeldungsbox> boxen;
    // One answer for each of the two boxes expected; both are stored in the same list in the order
    // they appear.
    dialoge.ok_merken(boxen);
    dialoge.ok_merken(boxen);
    // The space behind the 5 makes the operand invalid. It is kept in the list and in the field,
    // so the line is not trimmed.
    programm_eingeben(*f, QStringList{"00 INC", "01 LDA 5 ", "02 END"});
    klicken(f->Button3);
    klicken(f->Button3);
    QCOMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].text, QString("Keine gültige Speicherstelle in Zeile 1"));
    QCOMPARE(boxen[0].symbol, QMessageBox::NoIcon);
    QCOMPARE(boxen[0].knoepfe, QStringList({"OK"}));
    // The step returns normally: the displays are refreshed, the counter stays.
    QCOMPARE(register_felder(*f), QStringList({"01 LDA 5 ", "1", "1"}));
    QCOMPARE(markierte_zeile(f->ListBox1), 1);
    // The counter still stands at 1, so the same line fails again with the same message.
    klicken(f->Button3);
    QCOMPARE(boxen.size(), 2u);
    QCOMPARE(boxen[1].text, QString("Keine gültige Speicherstelle in Zeile 1"));
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_fenster::eingabe_data() {
    QTest::addColumn<QString>("getippt");
    // How the prompt is closed: Enter, "Abbrechen" or Esc.
    QTest::addColumn<Qt::Key>("taste");
    QTest::addColumn<QString>("zelle");
    QTest::newRow("wert") << "-12" << Qt::Key_Return << "Nr 10: -12";
    // The dollar sign marks a hexadecimal number: 1F is 16 + 15 = 31.
    QTest::newRow("hex") << "$1F" << Qt::Key_Return << "Nr 10: 31";
    // Key_unknown is not pressed. It selects the click on "Abbrechen" in the handler below. An
    // empty cell text marks a row whose entry is not accepted.
    QTest::newRow("abgebrochen") << "7" << Qt::Key_unknown << "";
    QTest::newRow("esc bricht ab") << "7" << Qt::Key_Escape << "";
    // A trailing space is enough to make the number invalid, as with the operand of an
    // instruction.
    QTest::newRow("ungueltig") << "12 " << Qt::Key_Return << "";
    QTest::newRow("leer") << "" << Qt::Key_Return << "";
}

void tst_fenster::eingabe() {
    QFETCH(QString, getippt);
    QFETCH(Qt::Key, taste);
    QFETCH(QString, zelle);
    auto f = neues_fenster();
    // Holds copies of what the prompt showed, as the dialog is closed again by the time the checks
    // run.
    struct tprompt {
        QString titel, aufforderung, vorgabe;
        int hoechstlaenge = 0;
        QStringList knoepfe;
        QPoint mitte;
    } prompt;
    tdialoghelfer dialoge;
    dialoge.dann([&](QWidget* w) {
        auto* feld = w->findChild<QLineEdit*>();
        QStringList knoepfe = tdialoghelfer::knopftexte(w);
        // Sorted, because the order of the buttons in a dialog box depends on the platform's
        // style.
        knoepfe.sort();
        // Read before anything is typed, so vorgabe is the text the prompt came with.
        prompt = {w->windowTitle(), w->findChild<QLabel*>()->text(),
                  feld->text(),     feld->maxLength(),
                  knoepfe,          w->geometry().center()};
        tippen(feld, getippt);
        if (taste == Qt::Key_unknown)
            tdialoghelfer::knopf(w, "Abbrechen")->click();
        else
            QTest::keyClick(feld, taste);
    });
    std::vector<tmeldungsbox> boxen;
    const bool gueltig = !zelle.isEmpty();
    // A rejected entry leads to two more dialogs: first the message, then the prompt of the
    // repeated step, which gets 3. The answers are used in the order they are queued.
    if (!gueltig) {
        dialoge.ok_merken(boxen);
        dialoge.eingeben("3");
    }
    programm_eingeben(*f, QStringList{"00 INC", "01 INM 10", "02 END", "10 DEF 5"});
    // The first click executes INC and opens no dialog; the second executes INM and runs the
    // handler above.
    klicken(f->Button3);
    klicken(f->Button3);
    QCOMPARE(prompt.titel, QString("Eingabe"));
    QCOMPARE(prompt.aufforderung, QString("Bitte Wert eingeben:"));
    QCOMPARE(prompt.vorgabe, QString());
    QCOMPARE(prompt.hoechstlaenge, 255);
    QCOMPARE(prompt.knoepfe, QStringList({"Abbrechen", "OK"}));
    // Centred on the screen.
    const QPoint abstand =
        prompt.mitte - QGuiApplication::primaryScreen()->availableGeometry().center();
    // Two pixels of tolerance cover the rounding when a dialog or screen of even size is halved.
    QVERIFY(qAbs(abstand.x()) <= 2 && qAbs(abstand.y()) <= 2);
    if (gueltig) {
        QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({zelle}));
        QCOMPARE(register_felder(*f), QStringList({"01 INM 10", "2", "1"}));
    } else {
        QCOMPARE(boxen.size(), 1u);
        QCOMPARE(boxen[0].text, QString("Ungültiger Wert!"));
        QCOMPARE(boxen[0].symbol, QMessageBox::NoIcon);
        // Outside a run only its own button.
        QCOMPARE(boxen[0].knoepfe, QStringList({"OK"}));
        // A rejected or cancelled entry leaves the cell at its DEF value and the counter on the
        // INM line.
        QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 5"}));
        QCOMPARE(register_felder(*f), QStringList({"01 INM 10", "1", "1"}));
        // The next step asks again.
        klicken(f->Button3);
        // The three dialogs are the first prompt, the message and the second prompt, so index 2 is
        // the repeated question.
        QCOMPARE(dialoge.gesehen.size(), 3u);
        QCOMPARE(dialoge.gesehen[2].art, QString("eingabe"));
        QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 3"}));
        QCOMPARE(register_felder(*f), QStringList({"01 INM 10", "2", "1"}));
    }
    QVERIFY(dialoge.alle_beantwortet());
    QCOMPARE(dialoge.unerwartet, 0);
}

void tst_fenster::neu() {
    auto f = neues_fenster();
    const QImage leer1 = bild(f->ListBox1);
    const QImage leer2 = bild(f->ListBox2);
    const QString getippt = "00 lda 10\n01 add 11\n02 sta 12\n03 end\n10 def 5\n11 def 7\n12 def 0";
    programm_eingeben(*f, getippt);
    for (int i = 0; i < 3; ++i)
        klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"02 STA 12", "3", "12"}));
    klicken(f->Button5);
    QCOMPARE(f->ListBox1->model()->rowCount(), 0);
    QCOMPARE(f->ListBox2->model()->rowCount(), 0);
    // After "Neu" counter and accumulator show 0, whereas in a new window all three fields are
    // blank.
    QCOMPARE(register_felder(*f), QStringList({"", "0", "0"}));
    QCOMPARE(markierte_zeile(f->ListBox1), -1);
    // The pictures must match those of the unused lists exactly, so neither a highlight nor old
    // text may stay on the screen.
    QCOMPARE(bild(f->ListBox1), leer1);
    QCOMPARE(bild(f->ListBox2), leer2);
    QCOMPARE(f->Memo2->toPlainText(), getippt);
    // The same program back on a fresh machine: one set of cells.
    klicken(f->Button8);
    QCOMPARE(f->Memo2->toPlainText(), getippt);
    // The program is taken again from the text the editor kept, without typing it anew.
    klicken(f->Button7);
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 LDA 10", "1", "5"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 5", "Nr 11: 7", "Nr 12: 0"}));
    pruefe_gemalt(f->ListBox2, leer2);
}

void tst_fenster::registerfeld_ueberschrieben_data() {
    QTest::addColumn<bool>("schritt");
    QTest::addColumn<QStringList>("felder");
    // Both ways of refreshing are covered: a step shows the new state, "Neu" the cleared one. Had
    // the typed 99 reached the machine, the step would give 100.
    QTest::newRow("schritt") << true << QStringList{"00 INC", "1", "1"};
    QTest::newRow("neu") << false << QStringList{"", "0", "0"};
}

// Typing into a register field changes nothing in the machine; the next
// refresh overwrites the text.
void tst_fenster::registerfeld_ueberschrieben() {
    QFETCH(bool, schritt);
    QFETCH(QStringList, felder);
    auto f = neues_fenster();
    programm_eingeben(*f, QStringList{"00 INC", "01 END"});
    for (QLineEdit* feld : {f->Edit1, f->Edit2, f->Edit3}) {
        // The fields are still blank at this point, so typing leaves exactly "99" in each.
        QTest::mouseClick(feld, Qt::LeftButton);
        tippen(feld, "99");
    }
    QCOMPARE(register_felder(*f), QStringList({"99", "99", "99"}));
    klicken(schritt ? f->Button3 : f->Button5);
    QCOMPARE(register_felder(*f), felder);
}

void tst_fenster::schliessen() {
    auto f = neues_fenster();
    klicken(f->Button6);
    QVERIFY(!f->isVisible());
}

void tst_fenster::registerfeld_ab_erstem_zeichen_data() {
    // JMP 00 leads back to its own line, so after three steps the same text has been shown three
    // times. The second row checks that this does not move the view within the field.
    QTest::addColumn<int>("schritte");
    QTest::newRow("erster schritt") << 1;
    QTest::newRow("wieder dieselbe zeile") << 3;
}

// A line longer than the field shows its beginning, the instruction, not
// the end of its comment.
void tst_fenster::registerfeld_ab_erstem_zeichen() {
    QFETCH(int, schritte);
    auto f = neues_fenster();
    const QString lang = "00 JMP 00 ZÄHLER LADEN UND DANN WEITER BIS ZUM ENDE";
    programm_eingeben(*f, QStringList{lang});
    for (int i = 0; i < schritte; ++i)
        klicken(f->Button3);
    QCOMPARE(f->Edit1->text(), lang);
    // Makes sure the text is really wider than the field; a text that fits would begin at the left
    // edge in any case.
    QVERIFY(f->Edit1->fontMetrics().horizontalAdvance(lang) > f->Edit1->width());
    for (QLineEdit* feld : {f->Edit1, f->Edit2, f->Edit3}) {
        // QLineEdit puts the cursor behind the text when it is set and scrolls to it, so the
        // cursor has to be moved back to 0 after each refresh.
        QCOMPARE(feld->cursorPosition(), 0);
        // The cursor, and so the first character, at the field's left edge.
        QVERIFY2(feld->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10,
                 qPrintable(feld->text()));
    }
}

// On the panel Tab and Shift+Tab move the focus; no tab reaches the text.
void tst_fenster::tab_im_editor() {
    auto f = neues_fenster();
    sofort_aktivieren(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    klicken(f->Button8);
    f->Memo2->setFocus();
    QStringList besucht;
    // Sends the key to whichever control has the focus and notes where the focus is afterwards, so
    // each entry is the result of one press.
    const auto druecken = [&](Qt::KeyboardModifiers mod) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mod);
        besucht.append(name_von(*f, QApplication::focusWidget()));
    };
    druecken(Qt::NoModifier);
    druecken(Qt::NoModifier);
    druecken(Qt::ShiftModifier);
    druecken(Qt::ShiftModifier);
    // Two steps forward from Memo2 and two back. The return to Memo2 shows that Shift+Tab works
    // from the buttons.
    QCOMPARE(besucht, QStringList({"Button7", "Button9", "Button7", "Memo2"}));
    // A tab taken as input would have left a character in the text.
    QCOMPARE(f->Memo2->toPlainText(), QString());
}

// With the panel open, Tab passes over what it covers; closed, the whole
// order is back.
void tst_fenster::tab_bei_offenem_editor() {
    auto f = neues_fenster();
    sofort_aktivieren(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    klicken(f->Button8);
    // Opening the panel already puts the focus into the editor, so the student can type at once.
    QCOMPARE(QApplication::focusWidget(), f->Memo2);
    QStringList besucht;
    // Nine controls outside the panel and three on it make a full circle of 12, which ends in
    // Memo2 again.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus && fokus->isVisible());
        besucht.append(name_von(*f, fokus));
    }
    // Button1, Button2, ListBox1 and Button8 are missing: they lie under the panel, where the
    // focus could not be seen.
    QCOMPARE(besucht, QStringList({"Button7", "Button9", "Edit1", "Edit2", "Edit3", "ListBox2",
                                   "Button3", "Button4", "Edit4", "Button5", "Button6", "Memo2"}));
    klicken(f->Button9);
    // Starting just before ListBox1, four presses pass all the controls that were left out. The
    // three on the panel are now hidden and are skipped between ListBox1 and Button8.
    f->Button6->setFocus();
    besucht.clear();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        besucht.append(name_von(*f, QApplication::focusWidget()));
    }
    QCOMPARE(besucht, QStringList({"ListBox1", "Button8", "Button1", "Button2"}));
}

void tst_fenster::tooltip_run() {
    auto f = neues_fenster();
    // The tooltip has to tell how a run is stopped; the full text is printed if the phrase is
    // missing.
    QVERIFY2(f->Button4->toolTip().contains("Esc hält"), qPrintable(f->Button4->toolTip()));
}

// Creates the QApplication and runs the slots of the class. The generated moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_fenster)
#include "tst_fenster.moc"
