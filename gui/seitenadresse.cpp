#include "seitenadresse.h"

#include <QUrl>

bool adresse_neben_der_seite(const QString& adresse) {
    const QUrl url(adresse, QUrl::TolerantMode);
    if (adresse.isEmpty() || !url.isValid() || !url.isRelative() || !url.authority().isEmpty() ||
        adresse.startsWith(u'/') || adresse.contains(u'\\') || url.hasQuery() || url.hasFragment())
        return false;
    for (const QString& teil : url.path().split(u'/')) {
        if (teil == u".." || teil.isEmpty())
            return false;
    }
    return true;
}
