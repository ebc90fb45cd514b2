#include "schrittansage.h"

#include "laufmeldung.h"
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
// sets up every DEF cell at once, which is told as their count, and the
// cell that step itself wrote (a first INM or STA).
QString zelle(const tspeicherstelle& s) {
    return satz(QStringLiteral("Nr %1: %2").arg(zahl_als_text(s.nr), zahl_als_text(s.inhalt)));
}

void zellen(const tmaschinenstand& vorher, const tmaschinenstand& nachher, QStringList& teile) {
    const std::size_t alt = vorher.daten.size();
    const std::size_t neu = nachher.daten.size();
    if (neu == 0 && alt > 0)
        teile.append(satz(QStringLiteral("Datenspeicher leer")));
    else if (neu < alt || neu > alt + 1)
        teile.append(satz(QStringLiteral("Datenspeicher mit %1 Stellen").arg(neu)));
    if (neu < alt)
        return;
    const std::size_t bis = neu > alt + 1 ? alt : neu;
    for (std::size_t i = 0; i < bis; ++i) {
        const tspeicherstelle& s = nachher.daten[i];
        if (i >= alt || vorher.daten[i].inhalt != s.inhalt)
            teile.append(zelle(s));
    }
    // Not after an INM that took no value: the counter stayed on its line.
    if (neu <= alt + 1 || nachher.zaehler == nachher.zeile)
        return;
    const tzeilenform form = zeile_zerlegen(nachher.befehl);
    if (form.befehl != tbefehl::inm && form.befehl != tbefehl::sta)
        return;
    // The machine writes the first cell of that number; an older one was
    // told above if it changed.
    for (std::size_t i = 0; i < neu; ++i) {
        if (nachher.daten[i].nr == form.operand) {
            if (i >= alt)
                teile.append(zelle(nachher.daten[i]));
            return;
        }
    }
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
