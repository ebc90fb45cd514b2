#include "ausgabe.h"

#include "konsole.h"

#include <QByteArray>

namespace {

constexpr std::size_t puffer_groesse = 1 << 16;

const QStringView praefix = u"kalkulon-lauf: ";

} // namespace

tausgabe::tausgabe()
    : aus_{stdout, ist_terminal(stdout), {}}, fehler_{stderr, ist_terminal(stderr), {}} {
    ausgabe_binaer(stdout);
    ausgabe_binaer(stderr);
    aus_.puffer.reserve(puffer_groesse);
    fehler_.puffer.reserve(puffer_groesse);
}

tausgabe::~tausgabe() {
    leeren();
}

void tausgabe::zeile(QStringView text) {
    schreiben(aus_, fehler_, text);
    aus_.puffer += '\n';
    fertig(aus_);
}

void tausgabe::meldung(QStringView text) {
    schreiben(fehler_, aus_, praefix);
    schreiben(fehler_, aus_, text);
    fehler_.puffer += '\n';
    fertig(fehler_);
}

void tausgabe::roh(QByteArrayView bytes) {
    schreiben(aus_, fehler_, bytes);
    fertig(aus_);
}

void tausgabe::roh_fehler(QByteArrayView bytes) {
    schreiben(fehler_, aus_, bytes);
    fertig(fehler_);
}

void tausgabe::leeren() {
    ausschuetten(aus_);
    ausschuetten(fehler_);
}

// Both streams often end up in the same terminal or file; emptying the other
// one first keeps the lines in the order the run produced them.
void tausgabe::schreiben(tkanal& kanal, tkanal& anderer, QByteArrayView bytes) {
    if (!anderer.puffer.empty())
        ausschuetten(anderer);
    kanal.puffer.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

void tausgabe::schreiben(tkanal& kanal, tkanal& anderer, QStringView text) {
    // Numbers are nearly all a run prints; they need no conversion.
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            schreiben(kanal, anderer, QByteArrayView(text.toUtf8()));
            return;
        }
    }
    if (!anderer.puffer.empty())
        ausschuetten(anderer);
    for (const QChar c : text)
        kanal.puffer += static_cast<char>(c.unicode());
}

// A person at a terminal sees each line at once.
void tausgabe::fertig(tkanal& kanal) {
    if (kanal.terminal || kanal.puffer.size() >= puffer_groesse)
        ausschuetten(kanal);
}

void tausgabe::ausschuetten(tkanal& kanal) {
    if (!kanal.puffer.empty()) {
        utf8_schreiben(kanal.datei, kanal.puffer);
        kanal.puffer.clear();
    }
    std::fflush(kanal.datei);
}
