#include "editorzugang.h"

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

bool ist_zeilenende(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// As a screen reader is told the text: every line end, a block's or a line
// separator, is "\n"; one character for each position of the document.
QString lesbar(QString text) {
    for (QChar& c : text)
        if (ist_zeilenende(c))
            c = u'\n';
    return text;
}

// The characters from anfang to ende; the document's very last position,
// which no cursor reaches, as the line end it is.
QString abschnitt(QTextDocument* dokument, int anfang, int ende) {
    const int letzte = dokument->characterCount() - 1;
    QTextCursor zeiger(dokument);
    zeiger.setPosition(std::min(anfang, letzte));
    zeiger.setPosition(std::min(ende, letzte), QTextCursor::KeepAnchor);
    QString text = lesbar(zeiger.selectedText());
    if (ende > letzte)
        text += u'\n';
    return text;
}

// The editor's text as it stood before the change Qt's text control
// reports: the control tells of a change after the document made it, and
// the document keeps nothing of what went. Kept only while a screen reader
// listens, so that a long program costs nothing more without one.
class ttextkopie : public QObject {
  public:
    explicit ttextkopie(QPlainTextEdit* editor) : QObject(editor), dokument_(editor->document()) {
        // After the editor's own text control, connected when the editor
        // was made: the control's report of a change still finds the copy
        // as it was before.
        connect(dokument_, &QTextDocument::contentsChange, this, &ttextkopie::nachziehen);
        if (QAccessible::isActive())
            ganz_lesen();
    }

    // What the change at von removed; a null string where the copy did not
    // see the text before it.
    QString entfernt(int von, int anzahl) const {
        const qsizetype hinzu = dokument_->characterCount() - kopie_.size() + anzahl;
        if (!gueltig_ || von < 0 || von + anzahl > kopie_.size() || hinzu < 0)
            return QString();
        return kopie_.mid(von, anzahl);
    }

  private:
    void nachziehen(int von, int entfernt, int hinzu) {
        if (!QAccessible::isActive()) {
            kopie_ = QString();
            gueltig_ = false;
            return;
        }
        if (!gueltig_ || von + entfernt > kopie_.size()) {
            ganz_lesen();
            return;
        }
        kopie_.replace(von, entfernt, abschnitt(dokument_, von, von + hinzu));
        if (kopie_.size() != dokument_->characterCount())
            ganz_lesen();
    }
    void ganz_lesen() {
        kopie_ = abschnitt(dokument_, 0, dokument_->characterCount());
        gueltig_ = true;
    }

    QTextDocument* dokument_;
    QString kopie_;
    bool gueltig_ = false;
};

ttextkopie* kopie_von(QObject* objekt) {
    auto* editor = qobject_cast<QPlainTextEdit*>(objekt);
    if (!editor)
        return nullptr;
    for (QObject* kind : editor->children())
        if (auto* kopie = dynamic_cast<ttextkopie*>(kind))
            return kopie;
    return nullptr;
}

class teditorzugang : public ttextzugang {
  public:
    explicit teditorzugang(QPlainTextEdit* editor)
        : ttextzugang(editor, QAccessible::EditableText) {}
    using ttextzugang::text;

    // The text interface.
    void selection(int nr, int* anfang, int* ende) const override {
        const QTextCursor c = editor()->textCursor();
        *anfang = *ende = c.position();
        if (nr != 0 || !c.hasSelection())
            return;
        *anfang = c.selectionStart();
        *ende = c.selectionEnd();
    }
    int selectionCount() const override { return editor()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int nr) override {
        if (nr != 0)
            return;
        QTextCursor c = editor()->textCursor();
        c.clearSelection();
        editor()->setTextCursor(c);
    }
    void setSelection(int nr, int anfang, int ende) override {
        if (nr != 0)
            return;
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
        return abschnitt(dokument(), anfang, ende);
    }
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
        r.setWidth(
            editor()->fontMetrics().horizontalAdvance(ist_zeilenende(zeichen) ? u' ' : zeichen));
        return QRect(editor()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& punkt) const override {
        const QPoint innen = editor()->viewport()->mapFromGlobal(punkt);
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
        QTextCursor c(dokument());
        c.setPosition(begrenzt(anfang));
        c.setPosition(begrenzt(ende), QTextCursor::KeepAnchor);
        c.insertText(text);
    }

  private:
    bool nur_lesen() const override { return editor()->isReadOnly(); }
    bool mehrzeilig() const override { return true; }
    void wert_setzen(const QString& text) override { editor()->setPlainText(text); }
    QPlainTextEdit* editor() const { return static_cast<QPlainTextEdit*>(widget()); }
    QTextDocument* dokument() const { return editor()->document(); }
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
        const QTextLine zeile = layout->lineForTextPosition(stelle - block.position());
        const int blockende = block.position() + block.length() - 1;
        const int hinter_dem_block = block.next().isValid() ? blockende + 1 : blockende;
        if (!zeile.isValid())
            return {block.position(), hinter_dem_block};
        const int anfang = block.position() + zeile.textStart();
        if (zeile.lineNumber() == layout->lineCount() - 1)
            return {anfang, hinter_dem_block};
        return {anfang, anfang + zeile.textLength()};
    }
};

QAccessibleInterface* editor_zugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1StringView("QPlainTextEdit"))
        if (auto* editor = qobject_cast<QPlainTextEdit*>(objekt))
            return new teditorzugang(editor);
    return nullptr;
}

// Qt's accessibility updates pass through one handler; this one hands each
// on to the one it replaced.
QAccessible::UpdateHandler& darunter() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

void weitergeben(QAccessibleEvent* ereignis) {
    if (QAccessible::UpdateHandler unten = darunter()) {
        unten(ereignis);
        return;
    }
    // With none below, Qt's own dispatch reaches the platform's bridge, this
    // handler set aside for the one call. The dispatch would apply a table's
    // model change a second time; Qt's bridges read nothing of that event.
    if (ereignis->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler oben = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(ereignis);
    QAccessible::installUpdateHandler(oben);
}

// The editor's text changes with the text that went in place of the
// control's blanks, and line ends as "\n" as the text interface reads them.
void melden(QAccessibleEvent* ereignis) {
    const QAccessible::Event art = ereignis->type();
    ttextkopie* kopie = art == QAccessible::TextRemoved || art == QAccessible::TextUpdated ||
                                art == QAccessible::TextInserted
                            ? kopie_von(ereignis->object())
                            : nullptr;
    if (!kopie) {
        weitergeben(ereignis);
        return;
    }
    QObject* editor = ereignis->object();
    if (art == QAccessible::TextInserted) {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(ereignis);
        QAccessibleTextInsertEvent neu(editor, e->changePosition(), lesbar(e->textInserted()));
        weitergeben(&neu);
        return;
    }
    if (art == QAccessible::TextRemoved) {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(ereignis);
        const QString weg = kopie->entfernt(e->changePosition(), int(e->textRemoved().size()));
        if (weg.isNull()) {
            weitergeben(ereignis);
            return;
        }
        QAccessibleTextRemoveEvent neu(editor, e->changePosition(), weg);
        weitergeben(&neu);
        return;
    }
    const auto* e = static_cast<QAccessibleTextUpdateEvent*>(ereignis);
    const QString weg = kopie->entfernt(e->changePosition(), int(e->textRemoved().size()));
    QAccessibleTextUpdateEvent neu(editor, e->changePosition(),
                                   weg.isNull() ? e->textRemoved() : weg,
                                   lesbar(e->textInserted()));
    weitergeben(&neu);
}

} // namespace

void editorzugang_einrichten(QPlainTextEdit* editor) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(editor_zugang);
        darunter() = QAccessible::installUpdateHandler(melden);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    if (!kopie_von(editor))
        new ttextkopie(editor);
}
#else
void editorzugang_einrichten(QPlainTextEdit*) {}
#endif
