#include "pruefung.h"

#include "pruefkopf.h"
#include "umwandlung.h"

#include <algorithm>
#include <optional>

using namespace pruefkopf;

namespace {

// A mnemonic as one number, so that the pass over millions of lines
// compares integers.
constexpr quint64 code(const char (&m)[4]) {
    return (quint64(quint8(m[0])) << 32) | (quint64(quint8(m[1])) << 16) | quint64(quint8(m[2]));
}
quint64 code_von(QStringView m) {
    if (m.size() != 3)
        return 0;
    return (quint64(m[0].unicode()) << 32) | (quint64(m[1].unicode()) << 16) |
           quint64(m[2].unicode());
}

// The cell number of a line meant as a DEF line but not one: "DEF" a
// position off, or not in capitals. Runs for every line, so it compares
// characters before anything else.
std::optional<qint32> beinahe_def(const tkopf& kopf) {
    const auto ist = [](QChar c, char16_t gross) {
        return c.unicode() == gross || c.unicode() == gross + 0x20;
    };
    for (const int von : {3, 4, 5}) {
        if (!ist(kopf.an(von), u'D') || !ist(kopf.an(von + 1), u'E') ||
            !ist(kopf.an(von + 2), u'F'))
            continue;
        if (von == 4 && kopf.feld(4, 3) == u"DEF")
            return std::nullopt;
        return zahl_aus_text(kopf.feld(1, von - 2).trimmed());
    }
    return std::nullopt;
}

bool nur_leerraum(QStringView zeile) {
    return std::all_of(zeile.begin(), zeile.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

tpruefer::tpruefer(tschreibung schreibung) : schreibung_(schreibung) {
    if (schreibung_ == tschreibung::wie_gelesen)
        gross_ = std::make_unique<tpruefer>(tschreibung::editor);
}

tpruefer::~tpruefer() = default;

void tpruefer::hinzufuegen(QStringView zeile) {
    const int adresse = anzahl();
    const tkopf kopf(zeile, schreibung_ == tschreibung::editor);
    const QStringView mnemonic = kopf.feld(4, 3);
    const quint64 m = code_von(mnemonic);
    // Once one mnemonic stands in capitals, the file is not all lower case.
    if (gross_) {
        if (ist_bekannt(mnemonic) || mnemonic == u"DEF") {
            gross_.reset();
        } else {
            if (erste_kleine_ < 0) {
                const QString gross = gross_schreiben(mnemonic.toString());
                if (ist_bekannt(gross) || gross == u"DEF")
                    erste_kleine_ = adresse;
            }
            gross_->hinzufuegen(zeile);
        }
    }
    tzeile z{tfluss::weiter, false, false, false, false, 0, 0, -1};
    z.leer = nur_leerraum(zeile);
    z.bekannt = ist_bekannt(mnemonic);
    const auto nummer = zahl_aus_text(kopf.feld(1, 2));
    if (m == code("DEF")) {
        if (nummer)
            erste_def_.merken(*nummer, adresse);
    } else {
        if (nummer) {
            z.hat_nummer = true;
            z.nummer = *nummer;
            erste_nummer_.merken(*nummer, adresse);
        }
        if (const auto nr = beinahe_def(kopf))
            beinahe_def_.merken(*nr, adresse);
    }
    if (m == code("END")) {
        z.fluss = tfluss::ende;
    } else if (m != code("INC") && m != code("DEC") && m != code("NEG")) {
        const auto operand = zahl_aus_text(kopf.feld(8, 2));
        if (!operand) {
            z.fluss = tfluss::steht;
        } else {
            z.operand = *operand;
            switch (m) {
            case code("JMP"):
                z.fluss = tfluss::sprung;
                break;
            case code("JMS"):
            case code("JPL"):
            case code("JZE"):
            case code("JNM"):
            case code("JNP"):
            case code("JNZ"):
                z.fluss = tfluss::bedingt;
                break;
            default:
                if (kopf.an(4) == u'J')
                    z.fluss = tfluss::steht;
            }
        }
    }
    zeilen_.push_back(z);
}

void tpruefer::besuchen(qint64 adresse, qint32 annahme, std::vector<int>& offen) {
    if (adresse < 0 || adresse >= anzahl()) {
        anders_beendet_ = true;
        return;
    }
    tzeile& zeile = zeilen_[static_cast<std::size_t>(adresse)];
    if (zeile.erreichbar)
        return;
    zeile.erreichbar = true;
    zeile.annahme = annahme;
    offen.push_back(static_cast<int>(adresse));
}

// Only a fall-through runs past the last line; a jump there is a jump
// target outside the program, told at the jump.
void tpruefer::weiter(int adresse, qint32 annahme, std::vector<int>& offen) {
    if (adresse + 1 < anzahl()) {
        besuchen(adresse + 1, annahme, offen);
        return;
    }
    if (!laeuft_hinaus_ || (hinaus_annahme_ >= 0 && annahme < 0)) {
        laeuft_hinaus_ = true;
        hinaus_annahme_ = annahme;
    }
}

void tpruefer::laufen(std::vector<int>& offen, std::vector<int>& stehende) {
    while (!offen.empty()) {
        const int a = offen.back();
        offen.pop_back();
        const tzeile& z = zeilen_[static_cast<std::size_t>(a)];
        switch (z.fluss) {
        case tfluss::weiter:
            weiter(a, z.annahme, offen);
            break;
        case tfluss::bedingt:
            weiter(a, z.annahme, offen);
            besuchen(z.operand, z.annahme, offen);
            break;
        case tfluss::sprung:
            besuchen(z.operand, z.annahme, offen);
            break;
        case tfluss::ende:
            end_erreichbar_ = true;
            break;
        case tfluss::steht:
            stehende.push_back(a);
            break;
        }
    }
}

// First the paths as the machine runs them; then on past each line on which
// it stays, as if that line were fixed, so that every line's own mistakes
// are found at once.
void tpruefer::abschliessen() {
    std::vector<int> offen;
    std::vector<int> stehende;
    if (anzahl() > 0)
        besuchen(0, -1, offen);
    laufen(offen, stehende);
    for (std::size_t i = 0; i < stehende.size(); ++i) {
        const int a = stehende[i];
        // Past it, this line too must be fixed, besides those before it.
        weiter(a, a, offen);
        laufen(offen, stehende);
    }
    if (laeuft_hinaus_)
        kein_end_an_ = letzte_ausgefuehrte();
    if (gross_ && erste_kleine_ >= 0) {
        alles_klein_ = true;
        gross_->abschliessen();
    } else {
        gross_.reset();
    }
}

// A path that runs past the last line lacks its END after the last line
// with a known mnemonic that it runs through: the DEF lines, blank lines and
// comments after it are what it then executes as unknown commands.
int tpruefer::letzte_ausgefuehrte() const {
    const int n = anzahl();
    for (int a = n - 1; a >= 0; --a) {
        const tzeile& z = zeilen_[static_cast<std::size_t>(a)];
        if (!z.erreichbar)
            return n - 1;
        if (z.leer || !z.bekannt)
            continue;
        return z.fluss == tfluss::weiter || z.fluss == tfluss::bedingt || z.fluss == tfluss::steht
                   ? a
                   : n - 1;
    }
    return n - 1;
}

std::vector<tbefund> tpruefer::befunde(int adresse, QStringView zeile) const {
    if (alles_klein_) {
        tbefunde b = gross_->befunde(adresse, zeile);
        kleinschreibung(adresse, b);
        std::stable_sort(b.begin(), b.end(),
                         [](const tbefund& x, const tbefund& y) { return x.von < y.von; });
        return b;
    }
    tbefunde b;
    const int n = anzahl();
    if (n == 0) {
        kein_end(adresse, b);
        return b;
    }
    if (adresse < 0 || adresse >= n)
        return b;

    const tkopf kopf(zeile, schreibung_ == tschreibung::editor);
    const QStringView m = kopf.feld(4, 3);
    const bool def = m == u"DEF";
    const tzeile& z = zeilen_[static_cast<std::size_t>(adresse)];

    if (def)
        def_zeile(adresse, kopf, zeile, b);
    if (!leere_zeile(adresse, b)) {
        if (def || z.erreichbar)
            tabulatoren(adresse, kopf, b);
        if (z.erreichbar) {
            const std::size_t von_hier = b.size();
            const bool operand_ok = ohne_operand(m) || z.fluss != tfluss::steht ||
                                    (!m.isEmpty() && m[0] == u'J' && !ist_bekannt(m) &&
                                     zahl_aus_text(kopf.feld(8, 2)).has_value());
            befehl(adresse, kopf, operand_ok, b);
            if (!operand_daneben(adresse, kopf, zeile, b)) {
                operand(adresse, kopf, operand_ok, b);
                if (operand_ok)
                    stelle(adresse, kopf, b);
            }
            if (operand_ok)
                sprung(adresse, kopf, b);
            // What the machine does here, it does only once the lines it
            // stays on before are fixed.
            if (z.annahme >= 0) {
                for (std::size_t i = von_hier; i < b.size(); ++i)
                    b[i].text += QStringLiteral(" Die Maschine kommt erst hierher, ") +
                                 berichtigt(z.annahme);
            }
        }
    }
    kein_end(adresse, b);

    std::stable_sort(b.begin(), b.end(),
                     [](const tbefund& x, const tbefund& y) { return x.von < y.von; });
    return b;
}

std::vector<tbefund> programm_pruefen(const QStringList& zeilen, tschreibung schreibung) {
    tpruefer pruefer(schreibung);
    for (const QString& zeile : zeilen)
        pruefer.hinzufuegen(zeile);
    pruefer.abschliessen();
    std::vector<tbefund> alle;
    if (zeilen.isEmpty())
        return pruefer.befunde(0, {});
    for (int a = 0; a < pruefer.anzahl(); ++a) {
        std::vector<tbefund> b = pruefer.befunde(a, zeilen[a]);
        alle.insert(alle.end(), std::make_move_iterator(b.begin()),
                    std::make_move_iterator(b.end()));
    }
    return alle;
}
