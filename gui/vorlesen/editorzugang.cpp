/*
 * Presents a QPlainTextEdit to assistive technology as editable text, addressed by character
 * positions counted from the start of the document. The factory installed by the setup function
 * builds the interface object when Qt asks for one. Calls on that object go straight to the live
 * editor, its document and its viewport, and the class adds no state of its own. The text before,
 * at and after a position is cut from one shared calculation of bounds, start included and end
 * excluded. Each editor set up is also handed to textaenderungen_melden, which is all that happens
 * where Qt has no accessibility.
 */
#include "editorzugang.h"

#include "textaenderung.h"
#include "textzugang.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#if QT_CONFIG(accessibility)
namespace {

class teditorzugang : public ttextzugang {
  public:
    explicit teditorzugang(QPlainTextEdit* editor)
        : ttextzugang(editor, QAccessible::EditableText) {}
    using ttextzugang::text;

    // The text interface.
    void selection(int nr, int* anfang, int* ende) const override {
        // The caret fills both ends first, so a wrong number or a missing selection yields an
        // empty range there instead of unset values.
        const QTextCursor c = editor()->textCursor();
        *anfang = *ende = c.position();
        if (nr != 0 || !c.hasSelection())
            return;
        *anfang = c.selectionStart();
        *ende = c.selectionEnd();
    }
    int selectionCount() const override { return editor()->textCursor().hasSelection() ? 1 : 0; }
    // The editor has one selection at most, so adding one replaces what was selected.
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int nr) override {
        if (nr != 0)
            return;
        QTextCursor c = editor()->textCursor();
        // Only the anchor moves: the caret stays at the end of the selection where it was.
        c.clearSelection();
        editor()->setTextCursor(c);
    }
    void setSelection(int nr, int anfang, int ende) override {
        if (nr != 0)
            return;
        // textCursor() returns a copy, so nothing shows until setTextCursor hands it back. The
        // anchor goes to anfang and the caret to ende, so a range given backwards leaves the caret
        // at its front.
        QTextCursor c = editor()->textCursor();
        c.setPosition(begrenzt(anfang));
        c.setPosition(begrenzt(ende), QTextCursor::KeepAnchor);
        editor()->setTextCursor(c);
    }
    int cursorPosition() const override { return editor()->textCursor().position(); }
    void setCursorPosition(int stelle) override { setSelection(0, stelle, stelle); }
    QString text(int anfang, int ende) const override {
        anfang = begrenzt(anfang);
        ende = begrenzt(ende);
        if (anfang >= ende)
            return QString();
        return lesbarer_text(dokument(), anfang, ende);
    }
    // Qt counts the separator closing the last block too, which nobody typed: an empty document
    // has a count of 1 there and 0 here.
    int characterCount() const override { return dokument()->characterCount() - 1; }
    // Where the editor draws the character: its lines stand one below the
    // other, scrolled as the editor shows them.
    QRect characterRect(int stelle) const override {
        if (stelle < 0 || stelle >= characterCount())
            return QRect();
        QTextCursor c(dokument());
        c.setPosition(stelle);
        QRect r = editor()->cursorRect(c);
        const QChar zeichen = dokument()->characterAt(stelle);
        // cursorRect is only as wide as the caret, so the width comes from the font. A line end is
        // measured as a blank.
        r.setWidth(
            editor()->fontMetrics().horizontalAdvance(ist_zeilenende(zeichen) ? u' ' : zeichen));
        return QRect(editor()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& punkt) const override {
        const QPoint innen = editor()->viewport()->mapFromGlobal(punkt);
        // cursorForPosition finds the nearest position for points outside as well, so those must
        // be turned away first.
        if (!editor()->viewport()->rect().contains(innen))
            return -1;
        return editor()->cursorForPosition(innen).position();
    }
    // Scrolls the editor so that the line of anfang shows at its top,
    // unless it shows already; the cursor stays where it is.
    void scrollToSubstring(int anfang, int) override {
        QTextCursor c(dokument());
        c.setPosition(begrenzt(anfang));
        if (editor()->viewport()->rect().contains(editor()->cursorRect(c)))
            return;
        const QTextBlock block = c.block();
        const QTextLine zeile = block.layout()->lineForTextPosition(c.positionInBlock());
        editor()->verticalScrollBar()->setValue(block.firstLineNumber() +
                                                (zeile.isValid() ? zeile.lineNumber() : 0));
    }
    // No attributes, in one run over the whole text.
    QString attributes(int, int* anfang, int* ende) const override {
        *anfang = 0;
        *ende = characterCount();
        return QString();
    }
    QString textAtOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                         int* ende) const override {
        return stueck(grenzen(stelle, art), anfang, ende);
    }
    QString textBeforeOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                             int* ende) const override {
        // The piece before is the one holding the character just ahead of this piece. In "LDA
        // 1\nEND", position 7 lies in the line {6, 9}, so position 5 is looked up and gives {0,
        // 6}.
        const int von = grenzen(stelle, art).first;
        if (von <= 0)
            return stueck({0, 0}, anfang, ende);
        return stueck(grenzen(von - 1, art), anfang, ende);
    }
    QString textAfterOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                            int* ende) const override {
        const int n = characterCount();
        const int bis = grenzen(stelle, art).second;
        // Past blanks, which belong to no word.
        for (int ab = bis; ab < n; ++ab) {
            // A piece ending no later than bis brings nothing new, so the search goes on one
            // character further. If none is found, the result is empty and lies at the end of the
            // text.
            const auto danach = grenzen(ab, art);
            if (danach.second > bis)
                return stueck(danach, anfang, ende);
        }
        return stueck({n, n}, anfang, ende);
    }

    // The editable text interface.
    void deleteText(int anfang, int ende) override { replaceText(anfang, ende, QString()); }
    void insertText(int stelle, const QString& text) override { replaceText(stelle, stelle, text); }
    void replaceText(int anfang, int ende, const QString& text) override {
        // A cursor of its own on the document, so the edit does not depend on what the user has
        // selected. Equal ends insert, and an empty text deletes the range.
        QTextCursor c(dokument());
        c.setPosition(begrenzt(anfang));
        c.setPosition(begrenzt(ende), QTextCursor::KeepAnchor);
        c.insertText(text);
    }

  private:
    bool nur_lesen() const override { return editor()->isReadOnly(); }
    bool mehrzeilig() const override { return true; }
    void wert_setzen(const QString& text) override { editor()->setPlainText(text); }
    // The cast holds because the constructor accepts nothing but a QPlainTextEdit.
    QPlainTextEdit* editor() const { return static_cast<QPlainTextEdit*>(widget()); }
    QTextDocument* dokument() const { return editor()->document(); }
    // The upper limit is itself allowed: the caret can stand behind the last character.
    // QTextCursor::setPosition refuses positions out of range and would leave the cursor where it
    // was.
    int begrenzt(int stelle) const { return std::clamp(stelle, 0, characterCount()); }

    QString stueck(std::pair<int, int> von_bis, int* anfang, int* ende) const {
        *anfang = von_bis.first;
        *ende = von_bis.second;
        return text(von_bis.first, von_bis.second);
    }
    // -2 is the caret, -1 the end.
    std::pair<int, int> grenzen(int stelle, QAccessible::TextBoundaryType art) const {
        stelle = begrenzt(stelle == -2   ? cursorPosition()
                          : stelle == -1 ? characterCount()
                                         : stelle);
        // Lines take their own path because their bounds must include the line end; the other
        // kinds are left to Qt's helper.
        if (art == QAccessible::LineBoundary)
            return zeile_um(stelle);
        QTextCursor c(dokument());
        c.setPosition(stelle);
        return QAccessible::qAccessibleTextBoundaryHelper(c, art);
    }
    // The line as the editor shows it, wrapped or not, with the line end
    // after it: from the start of one line to the start of the next, as
    // AT-SPI counts a line. An empty line is its line end alone.
    std::pair<int, int> zeile_um(int stelle) const {
        const QTextBlock block = dokument()->findBlock(stelle);
        if (!block.isValid())
            return {stelle, stelle};
        // Lays the block out where the editor has not yet.
        dokument()->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        // The layout counts from the start of its block, the document from the start of the text,
        // hence the subtraction here and the addition below.
        const QTextLine zeile = layout->lineForTextPosition(stelle - block.position());
        const int blockende = block.position() + block.length() - 1;
        // The last block has no line end to include, so its range stops at the end of the text.
        const int hinter_dem_block = block.next().isValid() ? blockende + 1 : blockende;
        if (!zeile.isValid())
            return {block.position(), hinter_dem_block};
        const int anfang = block.position() + zeile.textStart();
        // Only the last displayed line of a block takes in the line end. A block at 10 with 25
        // characters, wrapped after 20, gives {10, 30} and then {30, 36} if another block follows.
        if (zeile.lineNumber() == layout->lineCount() - 1)
            return {anfang, hinter_dem_block};
        return {anfang, anfang + zeile.textLength()};
    }
};

QAccessibleInterface* editor_zugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1StringView("QPlainTextEdit"))
        if (auto* editor = qobject_cast<QPlainTextEdit*>(objekt))
            return new teditorzugang(editor);
    // A null result tells Qt to go on looking, so other widgets keep their usual interfaces. An
    // interface returned above belongs to Qt from then on.
    return nullptr;
}

} // namespace

void editorzugang_einrichten(QPlainTextEdit* editor) {
    static const bool eingerichtet = [] {
        // Runs on the first call only, while the line after the block runs for every editor. Qt
        // keeps an interface once made for an object, so the factory must be in place before
        // anything asks for the editor's.
        QAccessible::installFactory(editor_zugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    textaenderungen_melden(editor);
}
#else
void editorzugang_einrichten(QPlainTextEdit* editor) {
    textaenderungen_melden(editor);
}
#endif
