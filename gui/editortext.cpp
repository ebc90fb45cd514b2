#include "editortext.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The editor makes a text block of every line, at microseconds each, and
// lays out a block whole when it shows it. A long program therefore goes in
// as blocks of many lines joined by line separators, which editortext_lesen
// gives back as line ends: the text read from the editor stays the same.
constexpr qsizetype zeilen_fuer_bloecke = 4096;
constexpr qsizetype zeilen_je_block = 64;
constexpr qsizetype zeichen_je_block = 4096;

QString als_editortext(const QStringList& zeilen) {
    if (zeilen.isEmpty())
        return {};
    if (zeilen.size() <= zeilen_fuer_bloecke)
        return zeilen.join(u'\n') + u'\n';
    qsizetype laenge = 0;
    for (const QString& zeile : zeilen)
        laenge += zeile.size() + 1;
    QString text;
    text.reserve(laenge);
    qsizetype im_block = 0;
    qsizetype zeichen_im_block = 0;
    for (const QString& zeile : zeilen) {
        text += zeile;
        zeichen_im_block += zeile.size();
        if (++im_block < zeilen_je_block && zeichen_im_block < zeichen_je_block) {
            text += QChar::LineSeparator;
            continue;
        }
        text += u'\n';
        im_block = 0;
        zeichen_im_block = 0;
    }
    text.back() = u'\n';
    return text;
}

// Qt measures a word that does not fit anew for every line it breaks off, so
// a word of millions of characters would take hours to wrap. A text with a
// word that long is wrapped anywhere instead; a space that does not break
// belongs to the word.
constexpr qsizetype laengstes_wort = 256;

bool hat_langes_wort(const QString& zeile) {
    qsizetype wort = 0;
    for (const QChar c : zeile) {
        if (c.isSpace() && c.decompositionTag() != QChar::NoBreak)
            wort = 0;
        else if (++wort > laengstes_wort)
            return true;
    }
    return false;
}

// Only a line longer than the longest word can hold one.
QTextOption::WrapMode umbruch_fuer(const QStringList& zeilen) {
    for (const QString& zeile : zeilen) {
        if (zeile.size() > laengstes_wort && hat_langes_wort(zeile))
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace

void editortext_setzen(QPlainTextEdit* editor, const QStringList& zeilen) {
    // Emptied first: a new wrap mode lays out the text already there, and
    // the old text may hold the word that needs the other mode.
    editor->clear();
    editor->setWordWrapMode(umbruch_fuer(zeilen));
    editor->setPlainText(als_editortext(zeilen));
}

// toPlainText would also turn no-break spaces into blanks, and the student's
// line would change without a keystroke.
QString editortext_lesen(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}
