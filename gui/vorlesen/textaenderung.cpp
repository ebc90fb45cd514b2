#include "textaenderung.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#if QT_CONFIG(accessibility)
#include <QAccessible>

bool ist_zeilenende(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

namespace {

// As a screen reader is told the text: every line end, a block's or a line
// separator, is "\n"; one character for each position of the document.
QString lesbar(QString text) {
    for (QChar& c : text)
        if (ist_zeilenende(c))
            c = u'\n';
    return text;
}

} // namespace

QString lesbarer_text(QTextDocument* dokument, int anfang, int ende) {
    const int letzte = dokument->characterCount() - 1;
    QTextCursor zeiger(dokument);
    zeiger.setPosition(std::min(anfang, letzte));
    zeiger.setPosition(std::min(ende, letzte), QTextCursor::KeepAnchor);
    QString text = lesbar(zeiger.selectedText());
    if (ende > letzte)
        text += u'\n';
    return text;
}

namespace {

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
        kopie_.replace(von, entfernt, lesbarer_text(dokument_, von, von + hinzu));
        if (kopie_.size() != dokument_->characterCount())
            ganz_lesen();
    }
    void ganz_lesen() {
        kopie_ = lesbarer_text(dokument_, 0, dokument_->characterCount());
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

void textaenderungen_melden(QPlainTextEdit* editor) {
    static const bool eingerichtet = [] {
        darunter() = QAccessible::installUpdateHandler(melden);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    if (!kopie_von(editor))
        new ttextkopie(editor);
}
#else
void textaenderungen_melden(QPlainTextEdit*) {}
#endif
