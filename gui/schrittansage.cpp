#include "schrittansage.h"

#include "laufmeldung.h"
#include "umwandlung.h"

#include <QStringList>

namespace {

QString satz(const QString& text) {
    return text + u'.';
}

const tspeicherstelle* finden(const std::vector<tspeicherstelle>& daten, qint32 nr) {
    for (const tspeicherstelle& s : daten) {
        if (s.nr == nr)
            return &s;
    }
    return nullptr;
}

// The cells a step wrote, each by number; the first step of a program
// sets up every DEF cell at once, which is told as their count.
void zellen(const tmaschinenstand& vorher, const tmaschinenstand& nachher, QStringList& teile) {
    int neu = 0;
    QStringList geaendert;
    for (const tspeicherstelle& s : nachher.daten) {
        const tspeicherstelle* alt = finden(vorher.daten, s.nr);
        if (!alt)
            ++neu;
        if (!alt || alt->inhalt != s.inhalt)
            geaendert.append(satz(
                QStringLiteral("Nr %1: %2").arg(zahl_als_text(s.nr), zahl_als_text(s.inhalt))));
    }
    if (neu > 1 || nachher.daten.size() < vorher.daten.size())
        teile.append(
            satz(QStringLiteral("Datenspeicher mit %1 Stellen").arg(nachher.daten.size())));
    else
        teile.append(geaendert);
}

void register_(const tmaschinenstand& vorher, const tmaschinenstand& nachher, int erwartet,
               QStringList& teile) {
    if (nachher.akku != vorher.akku)
        teile.append(satz(QStringLiteral("Akkumulator %1").arg(zahl_als_text(nachher.akku))));
    if (nachher.zaehler != erwartet)
        teile.append(satz(QStringLiteral("Befehlszähler %1").arg(zahl_als_text(nachher.zaehler))));
}

bool ist_end(const QString& befehl) {
    return befehl.mid(3, 3) == u"END";
}

} // namespace

tmaschinenstand stand_von(tkalko& kalko) {
    kalko.register_nachziehen();
    return {
        kalko.akku, kalko.zaehler, kalko.ende, kalko.befehlszeile, kalko.progspeicher->auswahl(),
        kalko.daten};
}

QString schritt_ansage(const tmaschinenstand& vorher, const tmaschinenstand& nachher) {
    if (nachher.ende && nachher.zaehler == 0 && ist_end(nachher.befehl))
        return end_ansage(nachher);
    QStringList teile{satz(nachher.befehl.simplified())};
    register_(vorher, nachher, nachher.zeile + 1, teile);
    zellen(vorher, nachher, teile);
    return teile.join(u' ');
}

QString zurueck_ansage(const tmaschinenstand& vorher, const tmaschinenstand& nachher) {
    QStringList teile{QStringLiteral("Zurück: ") + satz(vorher.befehl.simplified())};
    // Back before the line undone, the counter names that line again.
    register_(vorher, nachher, vorher.zeile, teile);
    zellen(vorher, nachher, teile);
    return teile.join(u' ');
}

QString end_ansage(const tmaschinenstand& stand) {
    return QStringLiteral("END erreicht in Zeile %1. Akkumulator %2.")
        .arg(zeilennummer(stand.zeile), zahl_als_text(stand.akku));
}

QString schon_am_ende_ansage() {
    return QStringLiteral(
        "Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf Neu, dann Laden.");
}
