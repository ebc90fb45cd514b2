/*
 * Puts what the window shows into short German sentences, read from its widgets and data cells at
 * the moment of the call. feld_vorlesen chooses the wording by the kind of control and draws on
 * the functions for fields, list lines and the editor's line. An empty string means there is
 * nothing to say.
 */
#include "vorlesen.h"

#include "fenster.h"
#include "umwandlung.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

namespace {

QString wert(const QString& text) {
    return text.isEmpty() ? QStringLiteral("leer") : text;
}

// The label above it names a field; the page's Qt has no accessible names.
QString name_von(const QWidget* w) {
    // The buddies are set in TForm1::namen_setzen; a widget without one gets an empty name.
    for (const QLabel* beschriftung : w->window()->findChildren<QLabel*>())
        if (beschriftung->buddy() == w)
            return beschriftung->text();
    return QString();
}

QString feldsatz(const QLineEdit* feld) {
    return name_von(feld) + u' ' + wert(feld->text()) + u'.';
}

} // namespace

QString stand_vorlesen(const TForm1& f) {
    return QStringList{feldsatz(f.Edit1), feldsatz(f.Edit2), feldsatz(f.Edit3)}.join(u' ');
}

QString daten_vorlesen(const TForm1& f) {
    if (f.kalko->daten.empty())
        return QStringLiteral("Datenspeicher leer.");
    QStringList zellen;
    // Cells are said in stored order, two with the same number both.
    for (const tspeicherstelle& s : f.kalko->daten)
        zellen << QStringLiteral("Nr %1: %2.").arg(zahl_als_text(s.nr), zahl_als_text(s.inhalt));
    return QStringLiteral("Datenspeicher: ") + zellen.join(u' ');
}

QString listenzeile_vorlesen(const QWidget* w) {
    const auto* liste = qobject_cast<const QListView*>(w);
    if (!liste)
        return QString();
    const QModelIndex zeile = liste->currentIndex();
    // Without a current line an empty list says "leer", a filled one nothing.
    if (!zeile.isValid())
        return liste->model()->rowCount() == 0 ? QStringLiteral("leer") : QString();
    QString text = zeile.data().toString().simplified();
    const QString merk = zeile.data(Qt::AccessibleDescriptionRole).toString();
    if (!merk.isEmpty())
        text += QStringLiteral(", ") + merk;
    return text + u'.';
}

QString editorzeile_vorlesen(const TForm1& f) {
    const QString zeile = f.Memo2->textCursor().block().text().simplified();
    QString satz = zeile.isEmpty() ? QStringLiteral("Leere Zeile.") : zeile + u'.';
    if (!f.Label6->text().isEmpty())
        satz += u' ' + f.Label6->text();
    return satz;
}

QString feld_vorlesen(const TForm1& f, const QWidget* w) {
    if (const auto* feld = qobject_cast<const QLineEdit*>(w))
        return feldsatz(feld);
    if (w == f.Memo2)
        return QStringLiteral("Programmeditor. ") + editorzeile_vorlesen(f);
    // ListBox1 has no buddy label, so it must be caught before the general list case, where its
    // name would come out empty.
    if (w == f.ListBox1)
        return QStringLiteral("Programm, ") + listenzeile_vorlesen(w);
    if (qobject_cast<const QListView*>(w))
        return name_von(w) + QStringLiteral(", ") + listenzeile_vorlesen(w);
    if (const auto* knopf = qobject_cast<const QAbstractButton*>(w))
        return QString(knopf->text()).remove(u'&') + QStringLiteral(", Schaltfläche.");
    return QString();
}
