// What every test of the real window needs: clicks, a program taken from
// the editor, and what the lists and register fields show.
#pragma once

#include "textkodierung.h"

#include "dialoghelfer.h"
#include "fenster.h"
#include "zeilenmodell.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

inline const QStringList beispiel = {"00 LDA 10", "01 ADD 11", "02 STA 12", "03 OUT 12",
                                     "04 END",    "10 DEF 5",  "11 DEF 7",  "12 DEF 0"};

// The window active at once, even inside a dialog's event loop, as the
// offscreen platform leaves no window active after a box has closed.
// QWidget::activateWindow(), which Qt 6.5 names instead, only asks: the
// platform answers with a later event.
inline void sofort_aktivieren(QWidget* fenster) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(fenster);
    QT_WARNING_POP
}

inline void klicken(QPushButton* knopf) {
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// The editor text taken as it stands; typing itself is tested with the
// editor.
inline void programm_uebernehmen(TForm1& f, const QStringList& zeilen) {
    klicken(f.Button8);
    f.Memo2->setPlainText(zeilen.join(u'\n'));
    klicken(f.Button7);
}

inline std::unique_ptr<TForm1> neues_fenster() {
    auto f = std::make_unique<TForm1>();
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get()))
        qWarning("window not exposed");
    return f;
}

// The lines a list holds; a line that does not show its own beginning is
// marked, so that every comparison checks the display too.
inline QStringList zeilen_der_ansicht(const QListView* ansicht) {
    QStringList zeilen;
    const QAbstractItemModel* m = ansicht->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        const QString zeile = m->data(m->index(i, 0), tzeilenmodell::ganze_zeile).toString();
        const QString gezeigt = m->data(m->index(i, 0)).toString();
        if (gezeigt != zeile.left(tzeilenmodell::gezeigte_zeichen))
            zeilen.append("<zeigt " + gezeigt + " statt " + zeile + ">");
        else
            zeilen.append(zeile);
    }
    return zeilen;
}

// The selected row, -1 for none, -2 for more than one.
inline int markierte_zeile(const QListView* ansicht) {
    const QModelIndexList zeilen = ansicht->selectionModel()->selectedRows();
    if (zeilen.size() > 1)
        return -2;
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

// Whether the screen shows a control as it would be painted afresh: a change
// the view was never told of leaves the old pixels on the screen, while a
// model or a fresh paint already shows the new text.
inline bool wie_neu_gemalt(QWidget* w) {
    QCoreApplication::processEvents();
    const QPoint ecke = w->mapTo(w->window(), QPoint(0, 0));
    const QImage schirm =
        w->screen()
            ->grabWindow(w->window()->winId(), ecke.x(), ecke.y(), w->width(), w->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage neu = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !schirm.isNull() && schirm == neu;
}

// Befehlsregister, Befehlszähler, Akkumulator.
inline QStringList register_felder(const TForm1& f) {
    return {f.Edit1->text(), f.Edit2->text(), f.Edit3->text()};
}

// What the editor shows for a program list: one line each, a line end after
// the last.
inline QString editortext(const QStringList& zeilen) {
    return zeilen.isEmpty() ? QString() : zeilen.join(u'\n') + u'\n';
}

inline void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(bytes), bytes.size());
}

// A new window for each test, and the helper that answers its dialogs.
inline void fenster_oeffnen(std::unique_ptr<TForm1>& f, std::unique_ptr<tdialoghelfer>& dialoge) {
    f = neues_fenster();
    dialoge = std::make_unique<tdialoghelfer>();
}

// Every queued answer was used, and no dialog came unasked.
inline void fenster_schliessen(std::unique_ptr<TForm1>& f,
                               std::unique_ptr<tdialoghelfer>& dialoge) {
    const int unerwartet = dialoge ? dialoge->unerwartet : 0;
    const bool beantwortet = !dialoge || dialoge->alle_beantwortet();
    dialoge.reset();
    f.reset();
    QCOMPARE(unerwartet, 0);
    QVERIFY(beantwortet);
}
