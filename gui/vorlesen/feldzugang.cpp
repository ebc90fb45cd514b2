/*
 * Gives one-line edit fields a text interface for screen readers and puts their focus report ahead
 * of the selection. A factory hands Qt an interface object for each QLineEdit; the object keeps no
 * copy of the text but asks the widget on each call, and it corrects an offset before leaving the
 * search for words and lines to Qt's base class. Apart from that, an event filter on a field swaps
 * the focus event of the Tab key for a neutral one and selects the text afterwards.
 */
#include "feldzugang.h"

#include "textzugang.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#if QT_CONFIG(accessibility)
namespace {

class tfeldzugang : public ttextzugang {
  public:
    explicit tfeldzugang(QLineEdit* feld) : ttextzugang(feld, QAccessible::EditableText) {}
    using ttextzugang::text;

    // The text interface.
    void selection(int nr, int* anfang, int* ende) const override {
        *anfang = *ende = feld()->cursorPosition();
        // There is at most one selection, number 0; in other cases both ends stay at the caret, an
        // empty range.
        if (nr != 0 || !feld()->hasSelectedText())
            return;
        *anfang = feld()->selectionStart();
        *ende = feld()->selectionEnd();
    }
    int selectionCount() const override { return feld()->hasSelectedText() ? 1 : 0; }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int nr) override {
        if (nr == 0)
            feld()->deselect();
    }
    void setSelection(int nr, int anfang, int ende) override {
        // QLineEdit takes a start and a length: 2 to 5 becomes start 2, length 3.
        if (nr == 0)
            feld()->setSelection(anfang, ende - anfang);
    }
    int cursorPosition() const override { return feld()->cursorPosition(); }
    void setCursorPosition(int stelle) override { feld()->setCursorPosition(stelle); }
    QString text(int anfang, int ende) const override {
        // mid() takes a negative length as "all the rest", so a reversed range has to be caught
        // first.
        if (anfang > ende)
            return QString();
        return inhalt().mid(anfang, ende - anfang);
    }
    int characterCount() const override { return static_cast<int>(inhalt().size()); }
    // Where the characters are drawn, as far as the field's font tells;
    // a field this short does not scroll.
    QRect characterRect(int stelle) const override {
        const QString t = inhalt();
        if (stelle < 0 || stelle >= t.size())
            return QRect();
        const QFontMetrics m = feld()->fontMetrics();
        const QRect innen = feld()->contentsRect();
        // The width of the text before the character gives its left edge: for place 3 in "1500"
        // that of "150", 2 pixels in from the contents.
        const int x = innen.left() + 2 + m.horizontalAdvance(t.left(stelle));
        const QRect r(x, innen.top(), m.horizontalAdvance(t.at(stelle)), innen.height());
        return QRect(feld()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& punkt) const override {
        return feld()->cursorPositionAt(feld()->mapFromGlobal(punkt));
    }
    // The field keeps its caret in view, so moving the caret there brings the end of the range
    // into sight.
    void scrollToSubstring(int, int ende) override { feld()->setCursorPosition(ende); }
    // No attributes, in one run over the whole text.
    QString attributes(int, int* anfang, int* ende) const override {
        *anfang = 0;
        *ende = characterCount();
        return QString();
    }
    // -2 is the caret. A word or sentence at the very end is the last one.
    QString textAtOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                         int* ende) const override {
        return QAccessibleTextInterface::textAtOffset(an_der_stelle(stelle, art), art, anfang,
                                                      ende);
    }
    QString textBeforeOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                             int* ende) const override {
        return QAccessibleTextInterface::textBeforeOffset(stelle == -2 ? cursorPosition() : stelle,
                                                          art, anfang, ende);
    }
    QString textAfterOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                            int* ende) const override {
        const int n = characterCount();
        const int hier = stelle == -2 ? cursorPosition() : stelle;
        // Nothing follows the end: with 4 characters and the caret at 4, both ends are 4. Lines
        // still go to Qt's search.
        if (hier >= n && art != QAccessible::LineBoundary) {
            *anfang = *ende = n;
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(hier, art, anfang, ende);
    }

    // The editable text interface.
    void deleteText(int anfang, int ende) override {
        feld()->setSelection(anfang, ende - anfang);
        feld()->del();
    }
    void insertText(int stelle, const QString& text) override {
        // Placing the caret also drops a selection, which insert() would otherwise replace.
        feld()->setCursorPosition(stelle);
        feld()->insert(text);
    }
    void replaceText(int anfang, int ende, const QString& text) override {
        feld()->setSelection(anfang, ende - anfang);
        // insert() puts the text in place of the selection just made, and the field's validator
        // still has its say.
        feld()->insert(text);
    }

  private:
    bool nur_lesen() const override { return feld()->isReadOnly(); }
    bool mehrzeilig() const override { return false; }
    void wert_setzen(const QString& text) override { feld()->setText(text); }
    QLineEdit* feld() const { return static_cast<QLineEdit*>(widget()); }
    // A field that masks its input reads as empty here, so its character count is 0 and no
    // character has a rectangle.
    QString inhalt() const {
        return feld()->echoMode() == QLineEdit::Normal ? feld()->text() : QString();
    }
    int an_der_stelle(int stelle, QAccessible::TextBoundaryType art) const {
        const int n = characterCount();
        const int hier = stelle == -2 ? cursorPosition() : stelle;
        // With "1500" and the caret at 4, a word is looked up at 3, the last character. An empty
        // text has none, hence n > 0.
        if (hier >= n && n > 0 &&
            (art == QAccessible::WordBoundary || art == QAccessible::SentenceBoundary))
            return n - 1;
        return hier;
    }
};

// Qt asks with the class name of the object and then of its base classes; nullptr leaves the
// answer to other factories or to Qt. Qt owns the interface returned.
QAccessibleInterface* feld_zugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1StringView("QLineEdit"))
        if (auto* feld = qobject_cast<QLineEdit*>(objekt))
            return new tfeldzugang(feld);
    return nullptr;
}

// A line edit entered by Tab selects its text as it takes the focus, and
// so reports selection and caret before Qt reports the focus. It takes the
// focus plainly instead and selects once the focus has been told.
class tfokus_zuerst : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // The plain event sent below passes through this filter too and leaves it here, so the
        // filter does not call itself without end.
        if (grund != Qt::TabFocusReason && grund != Qt::BacktabFocusReason)
            return false;
        auto* feld = static_cast<QLineEdit*>(objekt);
        QFocusEvent schlicht(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(feld, &schlicht);
        // Runs once control is back in the event loop. By then the focus may have moved on or
        // something may be selected, so both are checked; with feld as context the call lapses if
        // the field is gone.
        QTimer::singleShot(0, feld, [feld] {
            if (feld->hasFocus() && !feld->hasSelectedText())
                feld->selectAll();
        });
        // The Tab event ends here; if it went on, the field would select its text at once.
        return true;
    }
};

} // namespace

void feldzugang_einrichten() {
    // The initializer of a local static runs on the first call alone.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(feld_zugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

void fokus_zuerst_melden(QLineEdit* feld) {
    // The field is the filter's parent and deletes it.
    feld->installEventFilter(new tfokus_zuerst(feld));
}
#else
void feldzugang_einrichten() {}
void fokus_zuerst_melden(QLineEdit*) {}
#endif
