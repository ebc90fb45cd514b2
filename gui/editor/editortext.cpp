#include "editortext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

namespace {

// Characters inside a line that the editor would take for a line or block
// end go in as a stand-in that carries the character in its format, so that
// Laden, Eingabe, Speichern gives the same lines.
constexpr int vertretenes_zeichen = QTextFormat::UserProperty + 1;

QChar vertreter(QChar c) {
    switch (c.unicode()) {
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return QChar::LineSeparator;
    case 0xFDD0: // QTextBeginningOfFrame
    case 0xFDD1: // QTextEndOfFrame
        return QChar::ReplacementCharacter;
    default:
        return {};
    }
}

struct tvertretung {
    qsizetype stelle;
    QChar zeichen;
};

// The editor's text with its stand-ins; one character of the text is one
// position in the editor's document.
struct teditortext {
    QString text;
    std::vector<tvertretung> vertretungen;

    // Replaces such characters from position ab on.
    void vertreter_einsetzen(qsizetype ab) {
        for (qsizetype i = ab; i < text.size(); ++i) {
            const QChar statt = vertreter(text[i]);
            if (statt.isNull())
                continue;
            vertretungen.push_back({i, text[i]});
            text[i] = statt;
        }
    }
};

void vertreter_markieren(QTextDocument* dokument, const std::vector<tvertretung>& vertretungen) {
    if (vertretungen.empty())
        return;
    // Not to be undone: the marks belong to the text as it was set.
    dokument->setUndoRedoEnabled(false);
    QTextCursor zeiger(dokument);
    for (const tvertretung& v : vertretungen) {
        QTextCharFormat format;
        format.setProperty(vertretenes_zeichen, static_cast<int>(v.zeichen.unicode()));
        zeiger.setPosition(static_cast<int>(v.stelle));
        zeiger.setPosition(static_cast<int>(v.stelle) + 1, QTextCursor::KeepAnchor);
        zeiger.mergeCharFormat(format);
    }
    dokument->setUndoRedoEnabled(true);
}

// The editor makes a text block of every line, at microseconds each, and
// lays out a block whole when it shows it. A long program therefore goes in
// as blocks of many lines joined by line separators, which editortext_lesen
// gives back as line ends: the text read from the editor stays the same.
constexpr qsizetype zeilen_fuer_bloecke = 4096;
constexpr qsizetype zeilen_je_block = 64;
constexpr qsizetype zeichen_je_block = 4096;

teditortext als_editortext(const QStringList& zeilen) {
    teditortext ergebnis;
    if (zeilen.isEmpty())
        return ergebnis;
    if (zeilen.size() <= zeilen_fuer_bloecke) {
        ergebnis.text = zeilen.join(u'\n') + u'\n';
        ergebnis.vertreter_einsetzen(0);
        return ergebnis;
    }
    qsizetype laenge = 0;
    for (const QString& zeile : zeilen)
        laenge += zeile.size() + 1;
    QString& text = ergebnis.text;
    text.reserve(laenge);
    qsizetype im_block = 0;
    qsizetype zeichen_im_block = 0;
    for (const QString& zeile : zeilen) {
        text += zeile;
        ergebnis.vertreter_einsetzen(text.size() - zeile.size());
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
    return ergebnis;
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
    const teditortext text = als_editortext(zeilen);
    editor->setPlainText(text.text);
    vertreter_markieren(editor->document(), text.vertretungen);
}

// toPlainText would also turn no-break spaces into blanks, and the student's
// line would change without a keystroke. A line separator that is not a
// stand-in is a line end: the editor's own, or Shift+Return.
QString editortext_lesen(const QPlainTextEdit* editor) {
    const QTextDocument* dokument = editor->document();
    QString text;
    text.reserve(dokument->characterCount());
    for (QTextBlock block = dokument->begin(); block.isValid(); block = block.next()) {
        if (block != dokument->begin())
            text += u'\n';
        blocktext_anhaengen(block, text);
    }
    return text;
}

void blocktext_anhaengen(const QTextBlock& block, QString& text) {
    for (auto stueck = block.begin(); !stueck.atEnd(); ++stueck) {
        const QTextFragment teil = stueck.fragment();
        const QVariant vertreten = teil.charFormat().property(vertretenes_zeichen);
        // Asked once a piece: a long program is read a whole block at a time.
        const QChar echt = vertreten.isValid() ? QChar(vertreten.toInt()) : QChar();
        const QChar statt = vertreten.isValid() ? vertreter(echt) : QChar();
        const qsizetype anfang = text.size();
        text += teil.text();
        for (qsizetype i = anfang; i < text.size(); ++i) {
            if (!statt.isNull() && text[i] == statt)
                text[i] = echt;
            else if (text[i] == QChar::LineSeparator)
                text[i] = u'\n';
        }
    }
}
