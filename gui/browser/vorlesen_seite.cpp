#include "vorlesen_seite.h"

#include "ansage.h"
#include "aufgabenfenster.h"
#include "fenster.h"
#include "protokollfenster.h"
#include "vorlesen.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <QTreeWidget>
#include <memory>

namespace {

// satz says a row the arrow keys reach, or, in the same row, the cell. A
// move from no current row at all is the view's own on entering it, which
// the entering sentence says: each once.
void tabelle_vorlesen(QWidget* sprecher, QAbstractItemView* tabelle,
                      std::function<QString(const QModelIndex& jetzt, bool neue_zeile)> satz) {
    QObject::connect(
        tabelle->selectionModel(), &QItemSelectionModel::currentChanged, sprecher,
        [sprecher, tabelle, satz](const QModelIndex& jetzt, const QModelIndex& vorher) {
            if (!tabelle->hasFocus() || !jetzt.isValid() || !vorher.isValid())
                return;
            const QString text = satz(jetzt, jetzt.row() != vorher.row());
            if (!text.isEmpty())
                ansagen(sprecher, text);
        });
}

QString protokoll_betreten(const tprotokollfenster& p) {
    const QModelIndex zeile = p.tabelle->currentIndex();
    if (p.modell().anzahl() == 0)
        return QStringLiteral("Protokoll, leer.");
    if (!zeile.isValid())
        return QStringLiteral("Protokoll, %1 Zeilen.").arg(p.modell().anzahl());
    return QStringLiteral("Protokoll, ") + p.zeile_vorlesen(static_cast<std::size_t>(zeile.row()));
}

void protokoll_vorlesen(tprotokollfenster& p) {
    tabelle_vorlesen(&p, p.tabelle, [&p](const QModelIndex& jetzt, bool neue_zeile) {
        if (neue_zeile)
            return p.zeile_vorlesen(static_cast<std::size_t>(jetzt.row()));
        const QString name = jetzt.model()->headerData(jetzt.column(), Qt::Horizontal).toString();
        const QString wert = jetzt.data().toString();
        return name + u' ' + (wert.isEmpty() ? QStringLiteral("leer") : wert) + u'.';
    });
}

// The control the focus went to, in the main window, the results window
// or the log; a box says itself (box_ansagen).
QString fokus_vorlesen(TForm1& f, QWidget* jetzt) {
    QWidget* fenster = jetzt->window();
    if (fenster == &f.protokoll() && jetzt == f.protokoll().tabelle)
        return protokoll_betreten(f.protokoll());
    if (fenster != &f && fenster != &f.protokoll() && fenster != f.aufgabenfenster())
        return QString();
    return feld_vorlesen(f, jetzt);
}

} // namespace

void seite_vorlesen_einrichten(TForm1& f) {
    QObject::connect(qApp, &QApplication::focusChanged, &f, [&f](QWidget*, QWidget* jetzt) {
        if (!jetzt)
            return;
        const QString satz = fokus_vorlesen(f, jetzt);
        if (!satz.isEmpty())
            ansagen(&f, satz);
    });
    // Not each line a run passes: a run says nothing until it stops, and
    // stays as fast.
    for (QListView* liste : {f.ListBox1, f.ListBox2}) {
        QObject::connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, &f,
                         [&f, liste] {
                             if (liste->hasFocus() && !f.im_lauf())
                                 ansagen(&f, listenzeile_vorlesen(liste));
                         });
    }
    // A new line, not each key within it: the screen reader echoes keys.
    auto zeile = std::make_shared<int>(-1);
    QObject::connect(f.Memo2, &QPlainTextEdit::cursorPositionChanged, &f, [&f, zeile] {
        const int jetzt = f.Memo2->textCursor().blockNumber();
        if (jetzt == *zeile)
            return;
        *zeile = jetzt;
        if (f.Memo2->hasFocus())
            ansagen(&f, editorzeile_vorlesen(f));
    });
    protokoll_vorlesen(f.protokoll());
}

// Entering the table says its current row already (the window's own, for
// every surface); its cells repeat the row, so only rows are said.
void seite_ergebnisse_vorlesen(taufgabenfenster& fenster) {
    tabelle_vorlesen(&fenster, fenster.tabelle, [](const QModelIndex& jetzt, bool neue_zeile) {
        return neue_zeile ? jetzt.siblingAtColumn(0).data(Qt::AccessibleTextRole).toString()
                          : QString();
    });
}
