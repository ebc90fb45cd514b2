/*
 * Runs a program against one test of an exercise and turns the end of the run into a pass or a
 * German reason for failing. weiter steps the machine on, while tantworten feeds it the test's
 * inputs and gathers what it puts out. Once the run has ended, ergebnis takes the verdict from
 * bewerten and adds steps, accumulator and outputs. bewerten judges how the run ended before it
 * compares values; machine errors go through grund_mit_befund, which seeks their cause among the
 * program check's findings.
 */
#include "aufgabenlauf.h"

#include "pruefung.h"
#include "umwandlung.h"

// The test's inputs for INM; OUT values collected as far as they can matter.
class ttestlauf::tantworten : public tdialoge_ohne_fenster {
  public:
    tantworten(const taufgabentest& test, bool alle) : test_(test), alle_(alle) {}

    // The prompt's texts are ignored; values go out in the test's order. With inputs 3 and 5, the
    // third request finds naechste_ at 2 and throws.
    QString eingabe(const QString&, const QString&, const QString&) override {
        if (naechste_ >= test_.eingaben.size())
            throw teingaben_erschoepft{};
        return zahl_als_text(test_.eingaben[naechste_++]);
    }

    std::vector<qint32> ausgaben;
    qint64 ausgabenzahl = 0;

  protected:
    // With two values expected, sizes 0, 1 and 2 let a value in, so three are kept and a fourth is
    // only counted. Text that is no number is stored as 0, which keeps later values at their
    // positions.
    void ausgabe(const QString& wert) override {
        ++ausgabenzahl;
        // One beyond the expected tells what came too many; a program that
        // prints in a loop up to its limit fills no memory.
        if (alle_ || (test_.ausgaben && ausgaben.size() <= test_.ausgaben->size()))
            ausgaben.push_back(zahl_aus_text(wert).value_or(0));
    }
    void hinweis(const QString&) override {}

  private:
    const taufgabentest& test_;
    bool alle_;
    std::size_t naechste_ = 0;
};

// The test is held by reference, here and in tantworten, so it must outlive the run; the program
// is copied. dialoge_ is declared before lauf_, so it exists when the run is built on it and is
// destroyed after it.
ttestlauf::ttestlauf(const QStringList& programm, const taufgabentest& test, bool alle_ausgaben)
    : test_(test), programm_(programm), dialoge_(std::make_unique<tantworten>(test, alle_ausgaben)),
      lauf_(std::make_unique<tlauf_ohne_fenster>(programm, *dialoge_, test.schritte)) {}

// Defined here because the unique_ptr needs the complete tantworten, which the header only
// declares.
ttestlauf::~ttestlauf() = default;

std::optional<ttestergebnis> ttestlauf::weiter(qint64 hoechstens) {
    if (lauf_->weiter(hoechstens) == tlaufende::laeuft)
        return std::nullopt;
    return ergebnis();
}

ttestergebnis ttestlauf::ergebnis() const {
    ttestergebnis e = bewerten();
    e.schritte = lauf_->schritte();
    e.end = lauf_->ende() == tlaufende::end;
    e.akku = lauf_->kalko.akku;
    e.ausgaben = dialoge_->ausgaben;
    return e;
}

namespace {

QString ausgaben_text(qint64 n) {
    return n == 1 ? QStringLiteral("1 Ausgabe") : QStringLiteral("%1 Ausgaben").arg(n);
}

QString wert_falsch(const QString& was, qint32 erwartet, qint32 erhalten) {
    return QStringLiteral("%1: erwartet %2, erhalten %3")
        .arg(was, zahl_als_text(erwartet), zahl_als_text(erhalten));
}

} // namespace

ttestergebnis ttestlauf::bewerten() const {
    const tkalko& kalko = lauf_->kalko;
    const auto durchgefallen = [](QString grund) {
        ttestergebnis e;
        e.grund = std::move(grund);
        return e;
    };
    switch (lauf_->ende()) {
    // A run still going does not get here, since weiter returns before; only END leads on to the
    // comparisons below.
    case tlaufende::laeuft:
    case tlaufende::end:
        break;
    case tlaufende::schrittgrenze:
        return durchgefallen(QStringLiteral("Kein END nach %1 Schritten").arg(lauf_->schritte()));
    case tlaufende::eingabe_zu_ende:
        return durchgefallen(
            QStringLiteral("Eingabe zu Ende: INM in Zeile %1 findet keinen Wert mehr")
                .arg(kalko.zaehler));
    case tlaufende::keine_speicherstelle:
        return durchgefallen(grund_mit_befund(
            programm_, kalko.zaehler, meldung_keine_speicherstelle + zahl_als_text(kalko.zaehler)));
    case tlaufende::fehler:
        // A counter outside the program is named in the text itself.
        if (kalko.zaehler < 0 || kalko.zaehler >= kalko.progspeicher->anzahl())
            return durchgefallen(grund_mit_befund(programm_, kalko.zaehler, lauf_->fehlertext()));
        return durchgefallen(grund_mit_befund(
            programm_, kalko.zaehler,
            QStringLiteral("%1 in Zeile %2").arg(lauf_->fehlertext()).arg(kalko.zaehler)));
    }

    // An empty list is a demand too: with no value expected, a single output fails as one too
    // many.
    if (test_.ausgaben) {
        const std::vector<qint32>& erwartet = *test_.ausgaben;
        const std::vector<qint32>& erhalten = dialoge_->ausgaben;
        const std::size_t gemeinsam = std::min(erwartet.size(), erhalten.size());
        for (std::size_t i = 0; i < gemeinsam; ++i) {
            if (erwartet[i] != erhalten[i])
                return durchgefallen(
                    wert_falsch(QStringLiteral("Ausgabe %1").arg(i + 1), erwartet[i], erhalten[i]));
        }
        const auto soll = static_cast<qint64>(erwartet.size());
        // Outputs fewer than expected were all stored, so gemeinsam is their number and the index
        // of the first missing one: expected 1 2 3, printed 1 2, missing erwartet[2], which is 3.
        if (dialoge_->ausgabenzahl < soll)
            return durchgefallen(QStringLiteral("Zu wenige Ausgaben: %1 statt %2, es fehlt %3")
                                     .arg(ausgaben_text(dialoge_->ausgabenzahl))
                                     .arg(soll)
                                     .arg(zahl_als_text(erwartet[gemeinsam])));
        // ausgabe keeps one value beyond the expected, so erhalten[gemeinsam] exists here.
        if (dialoge_->ausgabenzahl > soll)
            return durchgefallen(QStringLiteral("Zu viele Ausgaben: %1 statt %2, zusätzlich %3")
                                     .arg(ausgaben_text(dialoge_->ausgabenzahl))
                                     .arg(soll)
                                     .arg(zahl_als_text(erhalten[gemeinsam])));
    }
    if (test_.akku && *test_.akku != kalko.akku)
        return durchgefallen(wert_falsch(QStringLiteral("Akkumulator"), *test_.akku, kalko.akku));
    for (const auto& [nr, inhalt] : test_.zellen) {
        const qint32 ist = kalko.operand_holen(nr);
        if (ist != inhalt)
            return durchgefallen(
                wert_falsch(QStringLiteral("Zelle %1").arg(zahl_als_text(nr)), inhalt, ist));
    }
    // Checked last, so a wrong result is named before a slow one. With a limit of 20, a run of 20
    // steps passes and one of 21 fails.
    if (test_.hoechstens_schritte && lauf_->schritte() > *test_.hoechstens_schritte)
        return durchgefallen(QStringLiteral("Zu viele Schritte: %1 statt höchstens %2")
                                 .arg(lauf_->schritte())
                                 .arg(*test_.hoechstens_schritte));
    ttestergebnis e;
    e.bestanden = true;
    return e;
}

ttestergebnis test_ausfuehren(const QStringList& programm, const taufgabentest& test,
                              bool alle_ausgaben) {
    ttestlauf lauf(programm, test, alle_ausgaben);
    // The result is dereferenced unchecked, because the steps asked for equal the limit the run
    // was built with. A smaller number could leave the run going and the optional empty.
    return *lauf.weiter(test.schritte);
}

int steuerzeichen_zeile(const QStringList& programm) {
    for (qsizetype i = 0; i < programm.size(); ++i) {
        for (const QChar c : programm[i]) {
            // A tab passes; the other characters below 0x20, NUL included, and DEL (0x7F) do not.
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// The finding that tells why the machine failed at zaehler. A missing END
// before zaehler sent the machine on into the lines after it, whatever
// those lines then made it do; a counter outside the program was sent there
// by a missing END or a jump; a file in lower case fails wherever it fails
// for that.
const tbefund* erklaerender_befund(const std::vector<tbefund>& befunde, qint32 zaehler,
                                   qsizetype zeilen) {
    const bool draussen = zaehler < 0 || zaehler >= zeilen;
    for (const tbefund& b : befunde) {
        if (b.art == tbefundart::kein_end && (draussen || b.adresse < zaehler) &&
            (zeilen == 0 || b.text.startsWith(end_fehlt_danach)))
            return &b;
    }
    for (const tbefund& b : befunde) {
        if (!draussen && b.adresse == zaehler)
            return &b;
    }
    for (const tbefund& b : befunde) {
        // One pass serves both kinds, so with the counter outside the program whichever stands
        // first in befunde wins.
        if (b.art == tbefundart::kleinschreibung)
            return &b;
        if (draussen && b.art == tbefundart::sprungziel_ausserhalb)
            return &b;
    }
    return nullptr;
}

} // namespace

QString grund_mit_befund(const QStringList& programm, qint32 zaehler, const QString& meldung) {
    const QString dann = QStringLiteral(" Die Maschine meldet: %1").arg(meldung);
    if (const int zeile = steuerzeichen_zeile(programm); zeile >= 0)
        return QStringLiteral("Keine Textdatei: Zeile %1 enthält Steuerzeichen, wie ein Bild oder "
                              "ein Dokument. Das Programm gehört als reiner Text in die Datei.")
                   .arg(zeile) +
               dann;
    const std::vector<tbefund> befunde = programm_pruefen(programm);
    const tbefund* b = erklaerender_befund(befunde, zaehler, programm.size());
    if (!b)
        return meldung;
    // Most findings name the machine's message themselves. No other finding
    // stands beside the reason, so none is spoken of.
    const QString nachsatz = b->text.contains(meldung) ? QString() : dann;
    QString text = b->text;
    if (b->art == tbefundart::kleinschreibung)
        text.remove(kleinschreibung_nachsatz);
    // indexOf gives -1 when the phrase is absent, and truncate would then empty the whole text.
    if (const qsizetype vorbehalt = text.indexOf(end_fehlt_vorbehalt);
        b->art == tbefundart::kein_end && vorbehalt >= 0)
        text.truncate(vorbehalt);
    if (programm.isEmpty())
        return text + nachsatz;
    return QStringLiteral("Zeile %1: %2").arg(b->adresse).arg(text) + nachsatz;
}
