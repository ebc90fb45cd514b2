#include "lauf_dialoge.h"

#include "ausgabe.h"
#include "uklassen.h"

#include <optional>
#include <string>

namespace {

// The window's prompt takes no more than this many characters.
constexpr qsizetype hoechste_eingabelaenge = 255;

// The next line without its line end; empty at the end of the input.
std::optional<QString> zeile_lesen(std::FILE* datei) {
    std::string zeile;
    char stueck[256];
    bool gelesen = false;
    while (std::fgets(stueck, sizeof stueck, datei)) {
        gelesen = true;
        zeile += stueck;
        if (!zeile.empty() && zeile.back() == '\n')
            break;
    }
    if (!gelesen)
        return std::nullopt;
    if (!zeile.empty() && zeile.back() == '\n')
        zeile.pop_back();
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return QString::fromUtf8(zeile.data(), static_cast<qsizetype>(zeile.size()));
}

} // namespace

tlauf_dialoge::tlauf_dialoge(tausgabe& aus, QStringList eingaben, std::FILE* standard_eingabe)
    : aus_(aus), eingaben_(std::move(eingaben)), standard_eingabe_(standard_eingabe),
      eingabe_terminal_(ist_terminal(standard_eingabe)) {}

void tlauf_dialoge::ausgabe(const QString& wert) {
    aus_.zeile(wert);
}

void tlauf_dialoge::hinweis(const QString& text) {
    aus_.meldung(text);
}

QString tlauf_dialoge::eingabe(const QString&, const QString& aufforderung, const QString&) {
    if (naechste_ < eingaben_.size())
        return eingaben_[naechste_++].left(hoechste_eingabelaenge);
    // Whoever types the values sees what came before.
    if (eingabe_terminal_)
        aus_.roh_fehler((aufforderung + u' ').toUtf8());
    aus_.leeren();
    const std::optional<QString> zeile = zeile_lesen(standard_eingabe_);
    if (!zeile)
        throw teingaben_erschoepft{};
    return zeile->left(hoechste_eingabelaenge);
}
