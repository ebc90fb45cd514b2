#include "laufschritte.h"

#include <limits>

namespace {
// The clock is read after every step that may take long, such as one that
// scans a program of millions of lines, and otherwise once the quiet steps
// have compared this many cells, a step counting as one: reading it costs
// as much as a step, and this much work takes well under a millisecond.
constexpr std::size_t aufwand_je_uhrblick = 4096;
} // namespace

bool tlaufschritte::weiter() {
    std::size_t bis_uhrblick = aufwand_je_uhrblick;
    tkalko& kalko = f.maschine();
    while (!kalko.ende && !f.lauf_endet()) {
        const std::vector<char>& halt = f.haltepunkte();
        const auto zaehler = static_cast<std::size_t>(kalko.zaehler);
        if (!erster_ && zaehler < halt.size() && halt[zaehler]) {
            nachholen();
            f.am_haltepunkt();
            return false;
        }
        tkalko::tstille_strecke strecke{0, 0};
        if (pause_ <= 0)
            strecke = kalko.still_laufen(erster_ ? 1 : std::numeric_limits<qint64>::max(),
                                         bis_uhrblick, erster_ ? nullptr : &halt);
        erster_ = false;
        if (strecke.schritte == 0) {
            nachholen();
            f.schritt_anzeigen();
            return !f.lauf_endet();
        }
        anzeige_offen = true;
        if (strecke.aufwand >= bis_uhrblick)
            return true;
        bis_uhrblick -= strecke.aufwand;
    }
    return false;
}

void tlaufschritte::nachholen() {
    if (!anzeige_offen)
        return;
    anzeige_offen = false;
    f.maschine().daten_anzeigen();
    f.maschine().reg_anzeigen();
}
