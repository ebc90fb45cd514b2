#include "uklassen.h"

#include "umwandlung.h"

#include <algorithm>
#include <limits>

namespace {

qint32 plus(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) + quint32(b));
}
qint32 minus(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) - quint32(b));
}
qint32 mal(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) * quint32(b));
}
qint32 geteilt(qint32 a, qint32 b) {
    if (b == 0)
        throw tfehler(QStringLiteral("Division durch Null"));
    if (b == -1 && a == std::numeric_limits<qint32>::min())
        throw tfehler(QStringLiteral("Integerüberlauf"));
    return a / b;
}

constexpr std::size_t hoechstens_geaendert = 64;

} // namespace

// Written into a buffer on the stack: a run formats a line at almost every
// STA.
tstellentext::tstellentext(const tspeicherstelle& stelle) {
    puffer[0] = u'N';
    puffer[1] = u'r';
    puffer[2] = u' ';
    n = 3;
    const auto zahl = [this](qint32 wert) {
        quint32 betrag = wert < 0 ? 0u - quint32(wert) : quint32(wert);
        if (wert < 0)
            puffer[n++] = u'-';
        char16_t ziffern[10];
        std::size_t k = 0;
        do {
            ziffern[k++] = char16_t(u'0' + betrag % 10);
            betrag /= 10;
        } while (betrag != 0);
        while (k > 0)
            puffer[n++] = ziffern[--k];
    };
    zahl(stelle.nr);
    puffer[n++] = u':';
    puffer[n++] = u' ';
    zahl(stelle.inhalt);
}

QString stelle_als_text(const tspeicherstelle& stelle) {
    return tstellentext(stelle).text().toString();
}

tkalko::tkalko(ttextfeld* eda, ttextfeld* edz, ttextfeld* edb, tlistenfeld* ps, tlistenfeld* ds,
               tdialoge* dlg)
    : progspeicher(ps), datspeicher(ds), ed_akku(eda), ed_zaehler(edz), ed_befehl(edb),
      dialoge(dlg) {
    progspeicher->haken_setzen(&tkalko::vor_listenaenderung, this);
}

tkalko::~tkalko() {
    progspeicher->haken_setzen(nullptr, nullptr);
}

// The register takes its line before the list changes: it holds the text
// that was fetched, whatever the list does afterwards.
void tkalko::vor_listenaenderung(void* kalko) {
    static_cast<tkalko*>(kalko)->register_nachziehen();
}

void tkalko::befehlszeile_holen() {
    befehlszeile = progspeicher->zeilen()[offen_];
    offen_ = -1;
}

void tkalko::defs_einrichten() {
    const quint64 jetzt = progspeicher->revision();
    if (defs_wann != jetzt) {
        def_stellen.clear();
        const int n = progspeicher->anzahl();
        for (int i = 0; i < n; ++i) {
            const QString& zeile = progspeicher->zeile(i);
            if (zeichen(zeile, 4, 3) != u"DEF")
                continue;
            const auto nr = zahl_aus_text(zeichen(zeile, 1, 2));
            if (!nr)
                continue;
            def_stellen.push_back({*nr, zahl_aus_text(zeichen(zeile, 7, 2)).value_or(0)});
        }
        defs_wann = jetzt;
    }
    // A scan that would pass the bound adds nothing.
    if (def_stellen.size() > hoechste_stellenzahl - daten.size())
        throw tfehler(QStringLiteral("Datenspeicher voll: höchstens %1 Speicherstellen")
                          .arg(hoechste_stellenzahl));
    daten.insert(daten.end(), def_stellen.begin(), def_stellen.end());
}

// A run may refresh once a frame, after a million steps: each cell counts
// once, and only when most lines changed is one rebuild cheaper.
void tkalko::gezeigte_stelle_geaendert(std::size_t i) {
    if (alles_neu)
        return;
    if (vorgemerkt.size() < angezeigt)
        vorgemerkt.resize(angezeigt);
    if (vorgemerkt[i])
        return;
    if (geaendert.size() >= std::max(hoechstens_geaendert, angezeigt / 2)) {
        alles_neu = true;
        return;
    }
    vorgemerkt[i] = true;
    geaendert.push_back(i);
}

void tkalko::vormerkungen_loeschen() {
    for (std::size_t i : geaendert)
        vorgemerkt[i] = false;
    geaendert.clear();
}

void tkalko::daten_anzeigen() {
    // Called after every step of a run; most steps change no cell.
    if (!alles_neu && geaendert.empty() && angezeigt == daten.size() &&
        datspeicher->anzahl() == static_cast<int>(angezeigt))
        return;
    // The list ends up exactly as if it were cleared and refilled.
    if (daten.size() < angezeigt || datspeicher->anzahl() != static_cast<int>(angezeigt))
        alles_neu = true;
    if (alles_neu) {
        datspeicher->leeren();
        angezeigt = 0;
    } else {
        for (std::size_t i : geaendert)
            datspeicher->ersetzen(static_cast<int>(i), tstellentext(daten[i]).text());
    }
    vormerkungen_loeschen();
    alles_neu = false;
    for (; angezeigt < daten.size(); ++angezeigt)
        datspeicher->hinzufuegen(stelle_als_text(daten[angezeigt]));
}

void tkalko::reg_anzeigen() {
    register_nachziehen();
    ed_akku->setze_zahl(akku);
    ed_befehl->setze_text(befehlszeile);
    ed_zaehler->setze_zahl(zaehler);
}

void tkalko::reset() {
    progspeicher->leeren();
    datspeicher->leeren();
    daten.clear();
    formen = {};
    def_stellen = {};
    defs_wann = 0;
    angezeigt = 0;
    vormerkungen_loeschen();
    alles_neu = false;
    akku = 0;
    zaehler = 0;
    offen_ = -1;
    befehlszeile.clear();
    ende = false;
    if (buch_)
        buch_->leeren();
    herkunft_zeile_ = -1;
}

inline const tkalko::tgemerkte_form& tkalko::form_von(int index, const QString& zeile) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= formen.size())
        formen.resize(static_cast<std::size_t>(progspeicher->anzahl()));
    tgemerkte_form& gemerkt = formen[i];
    const quint64 jetzt = progspeicher->revision();
    if (gemerkt.wann != jetzt)
        form_zerlegen(gemerkt, zeile, jetzt);
    return gemerkt;
}

void tkalko::form_zerlegen(tgemerkte_form& gemerkt, const QString& zeile, quint64 jetzt) {
    gemerkt.form = zeile_zerlegen(zeile);
    gemerkt.wann = jetzt;
    const tbefehl b = gemerkt.form.befehl;
    gemerkt.still =
        !gemerkt.form.operand_fehlt && b != tbefehl::out && b != tbefehl::inm && b != tbefehl::div;
}

inline void tkalko::holen(const QString& zeile) {
    progspeicher->auswaehlen(zaehler);
    // Not operator=, which Qt does not inline.
    QString kopie(zeile);
    befehlszeile.swap(kopie);
    offen_ = -1;
    if (buch_) {
        herkunft_zeile_ = zaehler;
        herkunft_epoche_ = naechste_epoche_;
    }
}

void tkalko::schritt() {
    register_nachziehen();
    if (buch_)
        merken(progspeicher->auswahl());
    if (zaehler == 0)
        defs_einrichten();
    if (zaehler < 0 || zaehler >= progspeicher->anzahl())
        progspeicher->auswaehlen(zaehler);
    const QString& zeile = progspeicher->zeile(zaehler);
    holen(zeile);
    ausfuehren(form_von(zaehler, zeile).form);
}

tkalko::tstille_strecke tkalko::still_laufen(qint64 hoechstens, std::size_t aufwand,
                                             const std::vector<char>* halt) {
    tstille_strecke getan{0, 0};
    // Nothing in these steps changes the list: its size, revision and
    // forms are looked up once, and the selection is set after the last.
    const int n = progspeicher->anzahl();
    if (formen.size() < static_cast<std::size_t>(n))
        formen.resize(static_cast<std::size_t>(n));
    tgemerkte_form* const gemerkte = formen.data();
    const quint64 jetzt = progspeicher->revision();
    int auswahl = progspeicher->auswahl();
    bool kurz = false;
    // Short entries are written in a row straight into the journal's ring
    // and handed over at the end or when the row is full.
    tschritteintrag* reihe = nullptr;
    std::size_t frei = 0;
    std::size_t belegt = 0;
    while (getan.schritte < hoechstens && getan.aufwand < aufwand) {
        if (zaehler <= 0 || zaehler >= n)
            break;
        const auto i = static_cast<std::size_t>(zaehler);
        if (halt && i < halt->size() && (*halt)[i])
            break;
        tgemerkte_form& gemerkt = gemerkte[i];
        if (gemerkt.wann != jetzt)
            form_zerlegen(gemerkt, progspeicher->zeilen()[zaehler], jetzt);
        if (!gemerkt.still)
            break;
        const tzeilenform form = gemerkt.form;
        if (buch_) {
            // Once the register before a step is a line of this program,
            // each step follows from the one before in all but counter and
            // accumulator.
            if (kurz) {
                if (frei == 0) {
                    buch_->belegt(belegt);
                    belegt = 0;
                    reihe = buch_->reihe(frei);
                }
                *reihe = {zaehler, akku, tschritteintrag::keine_zelle, 0};
                offener_eintrag_ = reihe++;
                --frei;
                ++belegt;
            } else {
                merken(auswahl);
                kurz = buch_->kontext_epoche() == naechste_epoche_;
                herkunft_epoche_ = naechste_epoche_;
            }
            herkunft_zeile_ = zaehler;
        }
        auswahl = zaehler;
        // The register takes the line only when someone looks: a copy costs
        // two atomic operations, a third of a step.
        offen_ = zaehler;
        getan.aufwand += 1 + ausfuehren(form);
        ++getan.schritte;
    }
    if (belegt > 0)
        buch_->belegt(belegt);
    offener_eintrag_ = nullptr;
    if (getan.schritte > 0)
        progspeicher->auswaehlen(auswahl);
    return getan;
}

// Inlined into both steps: a call here costs a tenth of a step.
Q_ALWAYS_INLINE std::size_t tkalko::ausfuehren(const tzeilenform form) {
    if (form.operand_fehlt) {
        dialoge->meldung(meldung_keine_speicherstelle + zahl_als_text(zaehler));
        return 0;
    }

    const qint32 operand = form.operand;
    std::size_t verglichen = 0;
    const auto zelle = [&] {
        verglichen = stelle_suchen(operand);
        return verglichen < daten.size() ? daten[verglichen].inhalt : -1;
    };
    const auto springe_wenn = [&](bool bedingung) {
        zaehler = bedingung ? operand : plus(zaehler, 1);
    };
    switch (form.befehl) {
    case tbefehl::jmp:
        zaehler = operand;
        return 0;
    case tbefehl::jms:
        springe_wenn(akku < 0);
        return 0;
    case tbefehl::jpl:
        springe_wenn(akku > 0);
        return 0;
    case tbefehl::jze:
        springe_wenn(akku == 0);
        return 0;
    case tbefehl::jnm:
        springe_wenn(akku >= 0);
        return 0;
    case tbefehl::jnp:
        springe_wenn(akku <= 0);
        return 0;
    case tbefehl::jnz:
        springe_wenn(akku != 0);
        return 0;
    case tbefehl::end:
        ende = true;
        zaehler = 0;
        return 0;
    case tbefehl::lda:
        akku = zelle();
        break;
    case tbefehl::sta:
        verglichen = speichern(akku, operand);
        break;
    case tbefehl::add:
        akku = plus(akku, zelle());
        break;
    case tbefehl::sub:
        akku = minus(akku, zelle());
        break;
    case tbefehl::inc:
        akku = plus(akku, 1);
        break;
    case tbefehl::dec:
        akku = minus(akku, 1);
        break;
    case tbefehl::neg:
        akku = minus(0, akku);
        break;
    case tbefehl::mul:
        akku = mal(akku, zelle());
        break;
    case tbefehl::div:
        akku = geteilt(akku, zelle());
        break;
    case tbefehl::out:
        dialoge->meldung(zahl_als_text(zelle()));
        break;
    case tbefehl::inm:
        if (!eingabe_speichern(operand))
            return verglichen;
        break;
    case tbefehl::sonstiger:
        // An unknown mnemonic that begins with J stays where it is.
        if (form.sprung)
            return verglichen;
        break;
    }
    zaehler = plus(zaehler, 1);
    return verglichen;
}

bool tkalko::eingabe_speichern(qint32 st) {
    const QString antwort = dialoge->eingabe(QStringLiteral("Eingabe"),
                                             QStringLiteral("Bitte Wert eingeben:"), QString());
    const auto wert = zahl_aus_text(antwort);
    if (!wert) {
        dialoge->meldung(meldung_ungueltiger_wert);
        return false;
    }
    daten_speichern(*wert, st);
    return true;
}

void tkalko::schritte_merken(bool an) {
    if (!an) {
        buch_.reset();
    } else if (!buch_) {
        register_nachziehen();
        buch_ = std::make_unique<tschrittbuch>();
        herkunft_zeile_ = -1;
    }
}

// Before the step: the register as it stands refers to a line of a program
// the journal keeps, when it is one; a copy is taken only of other texts.
void tkalko::merken(int auswahl) {
    tschrittlage lage{-1, auswahl, 0,
                      static_cast<quint32>(daten.size()) | (ende ? tschrittlage::ende_bit : 0u)};
    if (herkunft_zeile_ >= 0 && (offen_ >= 0 || herkunft_gilt())) {
        lage.zeile = herkunft_zeile_;
        lage.epoche = herkunft_epoche_;
    } else if (!befehlszeile.isEmpty()) {
        lage.epoche = buch_->einzeltext(befehlszeile);
        lage.zeile = 0;
    }
    buch_->eintragen(zaehler, akku, lage);
    // What the step fetches is a line of the program as the list holds it.
    naechste_epoche_ = buch_->epoche_fuer(progspeicher->revision(), progspeicher->zeilen());
}

// Whether the register still holds the very text it was fetched as, not one
// set from outside.
bool tkalko::herkunft_gilt() const {
    if (!buch_->hat_epoche(herkunft_epoche_))
        return false;
    const QString& dort = buch_->zeile(herkunft_epoche_, herkunft_zeile_);
    return dort.constData() == befehlszeile.constData() && dort.size() == befehlszeile.size();
}

bool tkalko::schritt_zurueck() {
    if (!buch_ || buch_->leer())
        return false;
    const tschritteintrag e = buch_->letzter();
    const tschrittlage lage = buch_->letzte_lage();
    zaehler = e.zaehler;
    akku = e.akku;
    ende = (lage.stellen_und_ende & tschrittlage::ende_bit) != 0;
    if (e.zelle < daten.size()) {
        daten[e.zelle].inhalt = e.alt;
        if (e.zelle < angezeigt)
            gezeigte_stelle_geaendert(e.zelle);
    }
    // The cells the DEF scan appended in the step go again.
    const std::size_t stellen = lage.stellen_und_ende & ~tschrittlage::ende_bit;
    if (stellen < daten.size())
        daten.resize(stellen);
    offen_ = -1;
    if (lage.zeile >= 0) {
        befehlszeile = buch_->zeile(lage.epoche, lage.zeile);
        herkunft_epoche_ = lage.epoche;
    } else {
        befehlszeile = QString();
    }
    herkunft_zeile_ = lage.zeile;
    progspeicher->auswahl_zuruecksetzen(lage.auswahl);
    buch_->letzten_entfernen();
    return true;
}
