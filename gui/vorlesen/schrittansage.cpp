#include "schrittansage.h"

#include "laufmeldung.h"
#include "protokollzeilen.h"
#include "umwandlung.h"
#include "zeilenform.h"

#include <QStringList>

namespace {

QString satz(const QString& text) {
    return text + u'.';
}

// The cells a step wrote. Cells are only appended or all removed, and two
// cells may share a number (a DEF scan run again appends a second set), so
// cells are compared by place, not by number; the first step of a program
// sets up every DEF cell at once, which is told as their count.
void zellen(const tmaschinenstand& vorher, const tmaschinenstand& nachher, QStringList& teile) {
    const std::size_t alt = vorher.daten.size();
    const std::size_t neu = nachher.daten.size();
    std::vector<tspeicherstelle> geschrieben;
    const std::size_t bis = neu < alt ? 0 : neu > alt + 1 ? alt : neu;
    for (std::size_t i = 0; i < bis; ++i) {
        if (i >= alt || vorher.daten[i].inhalt != nachher.daten[i].inhalt)
            geschrieben.push_back(nachher.daten[i]);
    }
    // Beside the cells the DEF scan set up, the one the step itself wrote (a
    // first INM or STA), but not after an INM that took no value: the
    // counter stayed on its line. The machine writes the first cell of that
    // number; an older one was found above if it changed.
    if (neu > alt + 1 && nachher.zaehler != nachher.zeile) {
        const tzeilenform form = zeile_zerlegen(nachher.befehl);
        if (form.befehl == tbefehl::inm || form.befehl == tbefehl::sta) {
            for (std::size_t i = 0; i < neu; ++i) {
                if (nachher.daten[i].nr == form.operand) {
                    if (i >= alt)
                        geschrieben.push_back(nachher.daten[i]);
                    break;
                }
            }
        }
    }
    for (const QString& teil : zellen_aenderung(alt, neu, geschrieben))
        teile.append(satz(teil));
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

QString schon_am_ende_ansage(bool aus_datei) {
    return QStringLiteral("Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf Neu, dann ") +
           (aus_datei ? QStringLiteral("Laden.") : QStringLiteral("Eingabe und Speichern."));
}
