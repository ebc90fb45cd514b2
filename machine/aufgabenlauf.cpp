#include "aufgabenlauf.h"

#include "umwandlung.h"

// The test's inputs for INM; OUT values collected as far as they can matter.
class ttestlauf::tantworten : public tdialoge_ohne_fenster {
  public:
    explicit tantworten(const taufgabentest& test) : test_(test) {}

    QString eingabe(const QString&, const QString&, const QString&) override {
        if (naechste_ >= test_.eingaben.size())
            throw teingaben_erschoepft{};
        return zahl_als_text(test_.eingaben[naechste_++]);
    }

    std::vector<qint32> ausgaben;
    qint64 ausgabenzahl = 0;

  protected:
    void ausgabe(const QString& wert) override {
        ++ausgabenzahl;
        // One beyond the expected tells what came too many; a program that
        // prints in a loop up to its limit fills no memory.
        if (test_.ausgaben && ausgaben.size() <= test_.ausgaben->size())
            ausgaben.push_back(zahl_aus_text(wert).value_or(0));
    }
    void hinweis(const QString&) override {}

  private:
    const taufgabentest& test_;
    std::size_t naechste_ = 0;
};

ttestlauf::ttestlauf(const QStringList& programm, const taufgabentest& test)
    : test_(test), dialoge_(std::make_unique<tantworten>(test)),
      lauf_(std::make_unique<tlauf_ohne_fenster>(programm, *dialoge_, test.schritte)) {}

ttestlauf::~ttestlauf() = default;

std::optional<ttestergebnis> ttestlauf::weiter(qint64 hoechstens) {
    if (lauf_->weiter(hoechstens) == tlaufende::laeuft)
        return std::nullopt;
    return bewerten();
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
    const auto durchgefallen = [](QString grund) { return ttestergebnis{false, std::move(grund)}; };
    switch (lauf_->ende()) {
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
        return durchgefallen(meldung_keine_speicherstelle + zahl_als_text(kalko.zaehler));
    case tlaufende::fehler:
        // A counter outside the program is named in the text itself.
        if (kalko.zaehler < 0 || kalko.zaehler >= kalko.progspeicher->anzahl())
            return durchgefallen(lauf_->fehlertext());
        return durchgefallen(
            QStringLiteral("%1 in Zeile %2").arg(lauf_->fehlertext()).arg(kalko.zaehler));
    }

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
        if (dialoge_->ausgabenzahl < soll)
            return durchgefallen(QStringLiteral("Zu wenige Ausgaben: %1 statt %2, es fehlt %3")
                                     .arg(ausgaben_text(dialoge_->ausgabenzahl))
                                     .arg(soll)
                                     .arg(zahl_als_text(erwartet[gemeinsam])));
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
    return {true, {}};
}

ttestergebnis test_ausfuehren(const QStringList& programm, const taufgabentest& test) {
    ttestlauf lauf(programm, test);
    return *lauf.weiter(test.schritte);
}
