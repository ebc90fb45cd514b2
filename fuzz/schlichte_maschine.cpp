/*
 * Carries out one program line per call, with all state in the machine the caller passes in. At
 * counter 0 the DEF lines are first gathered into memory cells; then the current line is copied,
 * its command and operand are cut out by column, and the command changes the accumulator, a cell
 * or the counter. A step that fails returns early with the counter unmoved and leaves its text in
 * fehler or meldungen. Those texts are only set or appended here, never emptied.
 */
#include "schlichte_maschine.h"

#include "umwandlung.h"

#include <limits>

namespace {

// The first cell with the number wins, so a later duplicate is never read. A missing cell reads as
// -1.
qint32 lesen(const std::vector<tspeicherstelle>& daten, qint32 nr) {
    for (const tspeicherstelle& s : daten) {
        if (s.nr == nr)
            return s.inhalt;
    }
    return -1;
}

// Writes to the same first match that lesen finds; an unknown number changes nothing and creates
// no cell.
void schreiben(std::vector<tspeicherstelle>& daten, qint32 nr, qint32 wert) {
    for (tspeicherstelle& s : daten) {
        if (s.nr == nr) {
            s.inhalt = wert;
            return;
        }
    }
}

// Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 + 1 gives
// -2147483648. Any art other than '+' and '-' multiplies.
qint32 rechnen(qint32 a, qint32 b, char art) {
    const quint32 x = quint32(a), y = quint32(b);
    return static_cast<qint32>(art == '+' ? x + y : art == '-' ? x - y : x * y);
}

// Positions von..von+anzahl-1, 1-based, cut off at the line's end.
QStringView stueck(const QString& zeile, qsizetype von, qsizetype anzahl) {
    return QStringView(zeile).mid(von - 1, anzahl);
}

bool def_zeilen(tschlichte_maschine& m, const QStringList& programm) {
    std::vector<tspeicherstelle> neue;
    for (const QString& zeile : programm) {
        if (stueck(zeile, 4, 3) != u"DEF")
            continue;
        // "05 DEF 3" makes cell 5 with the value 3. An unreadable cell number drops the line, an
        // unreadable value becomes 0.
        if (const auto nr = zahl_aus_text(stueck(zeile, 1, 2)))
            neue.push_back({*nr, zahl_aus_text(stueck(zeile, 7, 2)).value_or(0)});
    }
    // Checked before anything is inserted, so a refused program leaves the memory as it was.
    if (m.daten.size() + neue.size() > tkalko::hoechste_stellenzahl) {
        m.fehler = QStringLiteral("Datenspeicher voll: höchstens %1 Speicherstellen")
                       .arg(tkalko::hoechste_stellenzahl);
        return false;
    }
    m.daten.insert(m.daten.end(), neue.begin(), neue.end());
    return true;
}

} // namespace

void schlichter_schritt(tschlichte_maschine& m, const QStringList& programm,
                        const std::optional<QString>& antwort) {
    if (m.zaehler == 0 && !def_zeilen(m, programm))
        return;
    // The counter can be negative, because a jump takes its operand unchecked, for example -1.
    const bool im_programm = m.zaehler >= 0 && m.zaehler < programm.size();
    m.auswahl = im_programm ? m.zaehler : -1;
    if (!im_programm) {
        m.fehler =
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(m.zaehler);
        return;
    }
    m.befehlszeile = programm[m.zaehler];
    // A view into m.befehlszeile, which must therefore stay unchanged until the step ends.
    const QStringView befehl = stueck(m.befehlszeile, 4, 3);
    const bool sprung = befehl.startsWith(u'J');

    qint32 op = 0;
    // These four need no operand and leave op at 0. Any other command, even an unknown one, stops
    // here if its operand cannot be read.
    if (befehl != u"DEC" && befehl != u"INC" && befehl != u"END" && befehl != u"NEG") {
        const auto wert = zahl_aus_text(stueck(m.befehlszeile, 8, 2));
        if (!wert) {
            m.meldungen.append(QStringLiteral("Keine gültige Speicherstelle in Zeile ") +
                               QString::number(m.zaehler));
            return;
        }
        op = *wert;
    }
    const auto weiter = [&] { m.zaehler = rechnen(m.zaehler, 1, '+'); };
    const auto springe_wenn = [&](bool b) {
        if (b)
            m.zaehler = op;
        else
            weiter();
    };

    if (befehl == u"JMP")
        m.zaehler = op;
    else if (befehl == u"JMS")
        springe_wenn(m.akku < 0);
    else if (befehl == u"JPL")
        springe_wenn(m.akku > 0);
    else if (befehl == u"JZE")
        springe_wenn(m.akku == 0);
    else if (befehl == u"JNM")
        springe_wenn(m.akku >= 0);
    else if (befehl == u"JNP")
        springe_wenn(m.akku <= 0);
    else if (befehl == u"JNZ")
        springe_wenn(m.akku != 0);
    else if (befehl == u"END") {
        m.ende = true;
        m.zaehler = 0;
        return;
    }

    // Read for every command that gets here, needed or not; reading changes nothing.
    const qint32 zelle = lesen(m.daten, op);
    if (befehl == u"LDA")
        m.akku = zelle;
    else if (befehl == u"STA")
        schreiben(m.daten, op, m.akku);
    else if (befehl == u"ADD")
        m.akku = rechnen(m.akku, zelle, '+');
    else if (befehl == u"SUB")
        m.akku = rechnen(m.akku, zelle, '-');
    else if (befehl == u"MUL")
        m.akku = rechnen(m.akku, zelle, '*');
    else if (befehl == u"INC")
        m.akku = rechnen(m.akku, 1, '+');
    else if (befehl == u"DEC")
        m.akku = rechnen(m.akku, 1, '-');
    else if (befehl == u"NEG")
        m.akku = rechnen(0, m.akku, '-');
    else if (befehl == u"DIV") {
        // Both cases must be caught before dividing, as C++ leaves them undefined: -2147483648 /
        // -1 would be 2147483648, one more than qint32 holds.
        if (zelle == 0) {
            m.fehler = QStringLiteral("Division durch Null");
            return;
        }
        if (zelle == -1 && m.akku == std::numeric_limits<qint32>::min()) {
            m.fehler = QStringLiteral("Integerüberlauf");
            return;
        }
        m.akku /= zelle;
    } else if (befehl == u"OUT")
        m.meldungen.append(QString::number(zelle));
    else if (befehl == u"INM") {
        // Noted before the answer is examined, so a cancelled prompt is recorded too.
        m.eingaben.append(QStringLiteral("Eingabe|Bitte Wert eingeben:|"));
        const auto wert = zahl_aus_text(antwort.value_or(QString()));
        if (!wert) {
            m.meldungen.append(QStringLiteral("Ungültiger Wert!"));
            return;
        }
        schreiben(m.daten, op, *wert);
    }
    // A jump has already set the counter; advancing again would skip its target.
    if (!sprung)
        weiter();
}
