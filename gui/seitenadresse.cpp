/*
 * Decides whether an exercise's address may be fetched and words the messages when it may not or
 * when fetching failed. seitenaufgabe_abgelehnt() tests for a missing name, then for the place
 * through adresse_neben_der_seite(), then for the ending, and returns the first reason that
 * applies.
 */
#include "seitenadresse.h"

#include <QUrl>

bool adresse_neben_der_seite(const QString& adresse) {
    const QUrl url(adresse, QUrl::TolerantMode);
    // An address like //host/a.aufgabe has no scheme and therefore counts as relative; its
    // authority gives it away.
    if (adresse.isEmpty() || !url.isValid() || !url.isRelative() || !url.authority().isEmpty() ||
        adresse.startsWith(u'/') || adresse.contains(u'\\') || url.hasQuery() || url.hasFragment())
        return false;
    // aufgaben/summe.aufgabe has two good parts and passes; ../x.aufgabe fails on its first part,
    // a//b on the empty one between the slashes.
    for (const QString& teil : url.path().split(u'/')) {
        if (teil == u".." || teil.isEmpty())
            return false;
    }
    return true;
}

namespace {

// A hostile address must not make a box wider than the page.
QString gekuerzt(const QString& adresse) {
    // A cut text is 59 characters and the ellipsis, 60 in all; one of exactly 60 stays whole.
    constexpr qsizetype laenge = 60;
    return adresse.size() <= laenge ? adresse : adresse.left(laenge - 1) + u'…';
}

const QString beispiel = QStringLiteral("kalkulon.html?aufgabe=aufgaben/summe.aufgabe");

} // namespace

QString seitenaufgabe_abgelehnt(const QString& adresse) {
    if (adresse.trimmed().isEmpty())
        return QStringLiteral("Die Adresse der Seite nennt keine Aufgabe: Nach ?aufgabe= fehlt "
                              "der Name der Datei, etwa %1")
            .arg(beispiel);
    // Both values go into a single arg() call, so a %2 within the address is not taken for a
    // placeholder.
    if (!adresse_neben_der_seite(adresse))
        return QStringLiteral("Die Aufgabe %1 wird nicht geladen: nur eine Datei neben der Seite "
                              "ist erlaubt, etwa %2")
            .arg(gekuerzt(adresse), beispiel);
    // Only the path is tested, and SUMME.AUFGABE passes too.
    if (!QUrl(adresse, QUrl::TolerantMode)
             .path()
             .endsWith(QStringLiteral(".aufgabe"), Qt::CaseInsensitive))
        return QStringLiteral("Die Datei %1 wird nicht geladen: Eine Aufgabe ist eine Datei mit "
                              "der Endung .aufgabe, etwa %2")
            .arg(gekuerzt(adresse), beispiel);
    return {};
}

QString seitenaufgabe_fehler(const QString& adresse, const QString& grund) {
    const QString name = gekuerzt(adresse);
    if (grund == u"gross")
        return QStringLiteral("Die Aufgabe %1 wird nicht geladen: Sie ist größer als 1 MB, eine "
                              "Aufgabe ist aber eine kurze Textdatei")
            .arg(name);
    if (grund == u"netz")
        return QStringLiteral("Die Aufgabe %1 kann nicht geladen werden: Der Server antwortet "
                              "nicht, und ohne Netz kennt die Seite nur Aufgaben, die sie schon "
                              "einmal geladen hat")
            .arg(name);
    if (grund == u"404" || grund == u"410")
        return QStringLiteral("Die Aufgabe %1 kann nicht geladen werden: Der Server hat keine "
                              "Datei dieses Namens (Fehler %2). Sie gehört in den Ordner der "
                              "Seite oder einen darunter, mit genau diesem Namen")
            .arg(name, grund);
    // Any other grund, such as 500, is shown as it came.
    return QStringLiteral("Die Aufgabe %1 kann nicht geladen werden: Der Server meldet Fehler %2")
        .arg(name, grund);
}
