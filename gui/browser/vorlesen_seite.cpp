#include "vorlesen_seite.h"

#include "ansage.h"
#include "fenster.h"
#include "vorlesen.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <memory>

void seite_vorlesen_einrichten(TForm1& f) {
    QObject::connect(qApp, &QApplication::focusChanged, &f, [&f](QWidget*, QWidget* jetzt) {
        // A box says itself (box_ansagen); the focus moved inside the window.
        if (!jetzt || jetzt->window() != &f)
            return;
        const QString satz = feld_vorlesen(f, jetzt);
        if (!satz.isEmpty())
            ansagen(&f, satz);
    });
    for (QListView* liste : {f.ListBox1, f.ListBox2}) {
        QObject::connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, &f,
                         [&f, liste] {
                             if (liste->hasFocus())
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
}
