/*
 * Checks the editor's text a short while after the last change and shows what is wrong in it. A
 * change marks the results as stale and starts a timer; the check then feeds every line to a fresh
 * tpruefer and notes for each block the address of its first line. Colours and underlines, the
 * line below the editor, tooltips and the jump to the next finding all read these results through
 * that table. While the results are stale, colouring and lookups do nothing, since addresses and
 * text may no longer match. A block may hold several lines, so each reader splits it in the same
 * way.
 */
#include "editorpruefung.h"

#include "ansage.h"
#include "editorfarben.h"
#include "editortext.h"
#include "laufmeldung.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

namespace {

// Which column a position of a line belongs to: 0 the free start, 1 the
// mnemonic, 2 the operand (the value of a DEF line), 3 the comment.
int spalte_von(int pos, bool def) {
    // Positions count from 1. A DEF line has its value directly after the mnemonic, other lines
    // leave position 7 free: position 7 gives 2 with DEF and 0 without, position 9 gives 3 with
    // DEF and 2 without.
    if (pos >= 4 && pos <= 6)
        return 1;
    if (def)
        return pos == 7 || pos == 8 ? 2 : pos >= 9 ? 3 : 0;
    return pos == 8 || pos == 9 ? 2 : pos >= 10 ? 3 : 0;
}

// A finding's positions on a line of this length; past the end it marks
// the last character.
std::pair<int, int> begrenzt(const tbefund& b, int laenge) {
    // On a line of 5 characters, a finding from 8 to 9 becomes 5 to 5, and one from 4 to 9 becomes
    // 4 to 5. An empty line gives 0 to 0, which no character matches.
    if (b.von > laenge)
        return {laenge, laenge};
    return {b.von, std::min(b.bis, laenge)};
}

// Compared with QTextBlock::length(), which counts characters including the block's separator.
constexpr int groesster_gefaerbter_block = 16384;

QString blocktext(const QTextBlock& block) {
    QString text;
    text.reserve(block.length());
    blocktext_anhaengen(block, text);
    return text;
}

bool ist_def(QStringView zeile) {
    // Index 3 is position 4, where the mnemonic starts. A shorter line gives a shorter view, so
    // the size is tested before the characters are read.
    const QStringView m = zeile.mid(3, 3);
    return m.size() == 3 && (m[0] == u'D' || m[0] == u'd') && (m[1] == u'E' || m[1] == u'e') &&
           (m[2] == u'F' || m[2] == u'f');
}

bool trifft(const tbefund& b, int laenge, int pos) {
    const auto [von, bis] = begrenzt(b, laenge);
    return von <= pos && pos <= bis;
}

} // namespace

teditorpruefung::teditorpruefung(QPlainTextEdit* editor, QLabel* befundzeile)
    : QObject(editor), editor_(editor), befundzeile_(befundzeile) {
    // Each change starts the timer anew, so a check runs once typing has paused for pause_ms, not
    // once per key.
    verzoegerung_.setSingleShot(true);
    verzoegerung_.setInterval(pause_ms);
    connect(&verzoegerung_, &QTimer::timeout, this, [this] {
        // A hidden editor is checked when it is shown.
        if (editor_->isVisible())
            jetzt_pruefen();
    });
    connect(editor_->document(), &QTextDocument::contentsChange, this,
            [this](int, int entfernt, int hinzu) {
                // A change that neither removes nor adds characters leaves the results valid.
                if (entfernt != 0 || hinzu != 0)
                    geaendert();
            });
    // Only the blocks in view are coloured, so scrolling has to colour those that come into view.
    connect(editor_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &teditorpruefung::markieren);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this,
            &teditorpruefung::cursorzeile_zeigen);
    // Showing and palette changes arrive at the editor itself, resizing and tooltip requests at
    // its viewport, hence a filter on both.
    editor_->installEventFilter(this);
    flaeche_ = editor_->viewport();
    flaeche_->installEventFilter(this);
}

teditorpruefung::~teditorpruefung() = default;

void teditorpruefung::geaendert() {
    veraltet_ = true;
    verzoegerung_.start();
}

void teditorpruefung::jetzt_pruefen() {
    // A direct call, as from naechster_befund, makes the pending check needless. The check comes
    // before the three displays, which read its results.
    verzoegerung_.stop();
    if (veraltet_)
        pruefen();
    markieren();
    cursorzeile_zeigen();
    tipp_erneuern();
}

// "A", CR, LF, "B" gives the spans {0, 1} and {3, 1}. An empty text gives one empty span, so an
// empty block still counts as a line.
std::vector<teditorpruefung::tspanne> teditorpruefung::zeilen_im_block(const QString& text) {
    // The lines as "Speichern" on the panel splits them: LF, CR, or CR LF
    // ends one.
    std::vector<tspanne> spannen;
    const int n = static_cast<int>(text.size());
    int anfang = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        spannen.push_back({anfang, i - anfang});
        // The LF after a CR is skipped, or the pair would count as two line ends and shift all
        // later addresses.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    // A CR at the block's end and the block's end are one line end.
    if (!(anfang == n && n > 0 && text[n - 1] == u'\r'))
        spannen.push_back({anfang, n - anfang});
    return spannen;
}

void teditorpruefung::pruefen() {
    // The checker takes the lines one after another, so a new check starts with an empty one.
    pruefer_ = std::make_unique<tpruefer>(tschreibung::editor);
    block_adresse_.clear();
    const QTextDocument* dokument = editor_->document();
    block_adresse_.reserve(static_cast<std::size_t>(dokument->blockCount()));
    int adresse = 0;
    for (QTextBlock block = dokument->begin(); block.isValid(); block = block.next()) {
        // Entered before the break below, so that the empty last block has an address too. If the
        // first block holds two lines, the second block's address is 2.
        block_adresse_.push_back(adresse);
        const QString text = blocktext(block);
        // The line end after the last line adds no line.
        if (!block.next().isValid() && text.isEmpty())
            break;
        for (const tspanne& s : zeilen_im_block(text)) {
            pruefer_->hinzufuegen(QStringView(text).mid(s.anfang, s.laenge));
            ++adresse;
        }
    }
    // The results count as current only after the last line is in and the checker has been closed.
    pruefer_->abschliessen();
    veraltet_ = false;
}

int teditorpruefung::erste_adresse(const QTextBlock& block) const {
    // An invalid block has the number -1, which the cast turns into a huge value; it gives -1 like
    // a block the table does not hold.
    const auto nummer = static_cast<std::size_t>(block.blockNumber());
    return nummer < block_adresse_.size() ? block_adresse_[nummer] : -1;
}

void teditorpruefung::markieren() {
    // The old colours stay until the next check, so the text does not flicker while someone types.
    if (veraltet_ || !pruefer_)
        return;
    const tfarben farben = farben_aus(editor_->palette());
    QList<QTextEdit::ExtraSelection> leere;
    const QRect sicht = editor_->viewport()->rect();
    // The blocks at the two corners of the viewport bound the work to what is visible, however
    // long the program is.
    QTextBlock block = editor_->cursorForPosition(sicht.topLeft()).block();
    const QTextBlock letzter = editor_->cursorForPosition(sicht.bottomRight()).block();
    for (; block.isValid() && block.blockNumber() <= letzter.blockNumber(); block = block.next()) {
        int adresse = erste_adresse(block);
        if (adresse < 0)
            break;
        // Laying out a block of megabytes anew takes seconds; such a block
        // stays uncoloured, its findings are still told as tooltips.
        if (block.length() > groesster_gefaerbter_block)
            continue;
        const QString text = blocktext(block);
        QList<QTextLayout::FormatRange> formate;
        for (const tspanne& s : zeilen_im_block(text)) {
            const QStringView zeile = QStringView(text).mid(s.anfang, s.laenge);
            const std::vector<tbefund> befunde = adresse < pruefer_->anzahl()
                                                     ? pruefer_->befunde(adresse, zeile)
                                                     : std::vector<tbefund>{};
            ++adresse;
            // An empty line has no characters to format, so it gets a background across the full
            // width instead. The cursor is set to the line's own start, as the block may hold
            // other lines before it.
            if (std::any_of(befunde.begin(), befunde.end(),
                            [](const tbefund& b) { return b.art == tbefundart::leere_zeile; })) {
                QTextEdit::ExtraSelection markierung;
                markierung.cursor = QTextCursor(block);
                markierung.cursor.setPosition(block.position() + s.anfang);
                markierung.format.setBackground(leer_getoent(editor_->palette()));
                markierung.format.setProperty(QTextFormat::FullWidthSelection, true);
                leere.append(markierung);
                continue;
            }
            const bool def = ist_def(zeile);
            // Pieces of equal colour and underline, between these boundaries.
            std::vector<int> grenzen = {1, 4, 7, 8, 9, 10, s.laenge + 1};
            for (const tbefund& b : befunde) {
                const auto [von, bis] = begrenzt(b, s.laenge);
                grenzen.push_back(von);
                grenzen.push_back(bis + 1);
            }
            std::sort(grenzen.begin(), grenzen.end());
            grenzen.erase(std::unique(grenzen.begin(), grenzen.end()), grenzen.end());
            for (std::size_t i = 0; i + 1 < grenzen.size(); ++i) {
                const int von = grenzen[i];
                const int bis = grenzen[i + 1] - 1;
                // Drops the pieces past the end of a short line: with 5 characters, 1-3 and 4-5
                // remain. It also drops the boundary 0 that a finding on an empty line gives.
                if (von < 1 || bis > s.laenge || von > bis)
                    continue;
                // The first position speaks for the whole piece, because every column and every
                // finding starts and ends at a boundary.
                const int spalte = spalte_von(von, def);
                bool unterstrichen = false;
                bool falscher_operand = false;
                for (const tbefund& b : befunde) {
                    if (!trifft(b, s.laenge, von))
                        continue;
                    unterstrichen = true;
                    // The first kind turns its whole range red, whatever the column; the second
                    // only the part in the operand column. Other findings keep the column's colour
                    // and are just underlined.
                    falscher_operand |= b.art == tbefundart::operand_daneben ||
                                        (b.art == tbefundart::ungueltiger_operand && spalte == 2);
                }
                if (spalte == 0 && !unterstrichen)
                    continue;
                QTextLayout::FormatRange stueck;
                // From a position in the line, counted from 1, to an index in the block, counted
                // from 0: position 4 of a line that starts at index 3 gives 6.
                stueck.start = s.anfang + von - 1;
                stueck.length = bis - von + 1;
                if (falscher_operand)
                    stueck.format.setForeground(farben.fehler);
                else if (spalte == 1)
                    stueck.format.setForeground(farben.befehl);
                else if (spalte == 2)
                    stueck.format.setForeground(farben.operand);
                else if (spalte == 3)
                    stueck.format.setForeground(farben.kommentar);
                if (unterstrichen) {
                    stueck.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
                    stueck.format.setUnderlineColor(Qt::red);
                }
                // Neighbours that look alike become one range, such as positions 8 and 9 of an
                // operand. That keeps the list short and steady for the comparison below.
                if (!formate.isEmpty() && formate.back().format == stueck.format &&
                    formate.back().start + formate.back().length == stueck.start)
                    formate.back().length += stueck.length;
                else
                    formate.append(stueck);
            }
        }
        // As a highlighter does: the block's own formats, laid out anew only
        // when they changed, so that scrolling costs nothing more.
        QTextLayout* layout = block.layout();
        if (layout->formats() != formate) {
            layout->setFormats(formate);
            editor_->document()->markContentsDirty(block.position(), block.length());
        }
    }
    // Replaces the whole list, so blank lines out of view lose their background until scrolling
    // brings them back.
    editor_->setExtraSelections(leere);
}

// The findings of the line a cursor stands in, at its end included.
std::vector<tbefund> teditorpruefung::befunde_bei(const QTextCursor& cursor) const {
    if (veraltet_ || !pruefer_)
        return {};
    const QTextBlock block = cursor.block();
    int adresse = erste_adresse(block);
    if (adresse < 0)
        return {};
    const int im_block = cursor.positionInBlock();
    const QString text = blocktext(block);
    for (const tspanne& s : zeilen_im_block(text)) {
        // Both ends count, so the cursor after the last character still belongs to the line. An
        // index between a CR and its LF belongs to none.
        if (im_block >= s.anfang && im_block <= s.anfang + s.laenge)
            return adresse < pruefer_->anzahl()
                       ? pruefer_->befunde(adresse, QStringView(text).mid(s.anfang, s.laenge))
                       : std::vector<tbefund>{};
        ++adresse;
    }
    return {};
}

QString teditorpruefung::tipp_an(QPoint punkt) const {
    QTextCursor cursor = editor_->cursorForPosition(punkt);
    const QRect stelle = editor_->cursorRect(cursor);
    // cursorForPosition gives the nearest cursor even for a point in the empty area below the
    // text; such a point gets no tooltip.
    if (punkt.y() < stelle.top() || punkt.y() > stelle.bottom())
        return {};
    // The cursor stands between characters; the one under the point lies
    // left of it when the point does.
    const int im_block = cursor.positionInBlock();
    const QTextBlock block = cursor.block();
    const QString text = blocktext(block);
    for (const tspanne& s : zeilen_im_block(text)) {
        if (im_block < s.anfang || im_block > s.anfang + s.laenge)
            continue;
        // This is the character to the right of the cursor: after three characters it is position
        // 4, and a point left of the cursor means position 3.
        int pos = im_block - s.anfang + 1;
        if (punkt.x() < stelle.x() && pos > 1)
            --pos;
        QStringList texte;
        for (const tbefund& b : befunde_bei(cursor)) {
            // A blank line has no character to point at, so its finding shows anywhere on it. For
            // the others, a point behind the last character hits nothing.
            if (b.art == tbefundart::leere_zeile || (pos <= s.laenge && trifft(b, s.laenge, pos)))
                texte.append(b.text);
        }
        return texte.join(u'\n');
    }
    return {};
}

QString teditorpruefung::befunde_am_cursor() const {
    QStringList texte;
    for (const tbefund& b : befunde_bei(editor_->textCursor()))
        texte.append(b.text);
    return texte.join(u'\n');
}

void teditorpruefung::cursorzeile_zeigen() {
    // The last text stays below the editor until the check that is due brings a new one.
    if (veraltet_)
        return;
    const QString text = befunde_am_cursor();
    // A screen reader reads the line the cursor moves to, but not the line
    // below the editor: its findings are said once the cursor arrives,
    // not again while the pupil types in that line.
    const int zeile = editor_->textCursor().blockNumber();
    // springt_ is set while naechster_befund moves the cursor; it announces the findings itself,
    // together with the line number.
    if (zeile != cursorzeile_ && !springt_ && !text.isEmpty() && editor_->hasFocus())
        ansagen(editor_->window(), text);
    // Noted even when nothing was said, so that a finding that arises later in the same line is
    // not announced while typing.
    cursorzeile_ = zeile;
    if (befundzeile_ && befundzeile_->text() != text) {
        befundzeile_->setText(text);
        befundzeile_->setToolTip(text);
    }
#if QT_CONFIG(accessibility)
    if (editor_->accessibleDescription() != text)
        editor_->setAccessibleDescription(text);
#endif
}

// A tooltip goes when its finding goes, and changes with it.
void teditorpruefung::tipp_erneuern() {
    if (!tipp_offen_)
        return;
    // Qt may have closed the tooltip by itself; it must not be opened again here.
    if (!QToolTip::isVisible()) {
        tipp_offen_ = false;
        return;
    }
    // Asks again at the same point of the viewport, where other text may stand by now.
    const QString text = tipp_an(tipp_punkt_);
    if (text.isEmpty()) {
        QToolTip::hideText();
        tipp_offen_ = false;
    } else if (text != QToolTip::text()) {
        QToolTip::showText(flaeche_->mapToGlobal(tipp_punkt_), text, flaeche_);
    }
}

// F1 says the line it jumped to, which the screen reader does not read
// then, and answers when there is nothing left to jump to.
bool teditorpruefung::naechster_befund() {
    // The jump needs current addresses, so a pending check is done at once.
    if (veraltet_)
        jetzt_pruefen();
    if (!pruefer_) {
        ansagen(editor_->window(), QStringLiteral("Keine Befunde."));
        return false;
    }
    const int hier = editor_->textCursor().position();
    // -1 stands for none found. erster keeps the first finding of the whole text in case none
    // follows the cursor.
    int erster = -1;
    int ziel = -1;
    int erste_zeile = -1;
    int zielzeile = -1;
    const QTextDocument* dokument = editor_->document();
    for (QTextBlock block = dokument->begin(); block.isValid() && ziel < 0; block = block.next()) {
        int adresse = erste_adresse(block);
        if (adresse < 0)
            break;
        // Blocks wholly before the cursor matter only while no finding has
        // been seen yet: the first one is where the search wraps to.
        if (erster >= 0 && block.position() + block.length() <= hier)
            continue;
        const QString text = blocktext(block);
        for (const tspanne& s : zeilen_im_block(text)) {
            if (adresse >= pruefer_->anzahl())
                break;
            for (const tbefund& b :
                 pruefer_->befunde(adresse, QStringView(text).mid(s.anfang, s.laenge))) {
                // A finding past the end leads to the end of its line: one from position 8 on a
                // line of 5 characters is clamped to 6, which is index 5.
                const int pos =
                    block.position() + s.anfang + std::clamp(b.von, 1, s.laenge + 1) - 1;
                if (erster < 0) {
                    erster = pos;
                    erste_zeile = adresse;
                }
                // Strictly behind the cursor, so that pressing the key again moves on from the
                // finding just reached.
                if (pos > hier) {
                    ziel = pos;
                    zielzeile = adresse;
                    break;
                }
            }
            if (ziel >= 0)
                break;
            ++adresse;
        }
    }
    // Nothing follows the cursor: the search wraps to the first finding, which may be the one the
    // cursor is already at.
    if (ziel < 0) {
        ziel = erster;
        zielzeile = erste_zeile;
    }
    if (ziel < 0) {
        ansagen(editor_->window(), QStringLiteral("Keine Befunde."));
        return false;
    }
    QTextCursor cursor(editor_->document());
    cursor.setPosition(ziel);
    // setTextCursor calls cursorzeile_zeigen through the signal before it returns, so the flag
    // needs to be set just around this call.
    springt_ = true;
    editor_->setTextCursor(cursor);
    springt_ = false;
    editor_->setFocus(Qt::ShortcutFocusReason);
    ansagen(editor_->window(),
            QStringLiteral("Zeile %1: ").arg(zeilennummer(zielzeile)) + befunde_am_cursor());
    return true;
}

bool teditorpruefung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A filter sees the event before the editor does; the zero timer lets the editor handle it
    // first. This also makes up for a check that the timer skipped while the editor was hidden.
    if (objekt == editor_ && ereignis->type() == QEvent::Show && veraltet_)
        QTimer::singleShot(0, this, &teditorpruefung::jetzt_pruefen);
    // The findings still hold, only the colours have to be taken from the new palette.
    if (objekt == editor_ && ereignis->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &teditorpruefung::markieren);
    if (objekt == flaeche_) {
        if (ereignis->type() == QEvent::Resize)
            QTimer::singleShot(0, this, &teditorpruefung::markieren);
        if (ereignis->type() == QEvent::ToolTip) {
            auto* hilfe = static_cast<QHelpEvent*>(ereignis);
            const QString text = tipp_an(hilfe->pos());
            tipp_offen_ = !text.isEmpty();
            // Kept in the viewport's coordinates for tipp_erneuern, which looks at the same point
            // after the next check.
            tipp_punkt_ = hilfe->pos();
            if (text.isEmpty()) {
                QToolTip::hideText();
                ereignis->ignore();
            } else {
                QToolTip::showText(hilfe->globalPos(), text, editor_->viewport());
            }
            // Handled here in both cases, so the editor's own tooltip handling does not run as
            // well.
            return true;
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}
