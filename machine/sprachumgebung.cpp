#include "sprachumgebung.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

// Windows takes its code page from the system, not from the environment.
void utf8_sprachumgebung_setzen() {}

#else

#include <QByteArray>
#include <clocale>
#include <langinfo.h>

namespace {

bool ist_utf8(const char* kodierung) {
    return qstricmp(kodierung, "UTF-8") == 0 || qstricmp(kodierung, "utf8") == 0;
}

// Qt keeps language and region and drops the encoding and a variant
// (de_DE.ISO-8859-15@euro becomes de_DE.UTF-8); C.UTF-8 where that is missing.
QByteArray utf8_zeichentyp() {
    QByteArray name = std::setlocale(LC_CTYPE, nullptr);
    if (const qsizetype punkt = name.indexOf('.'); punkt != -1)
        name.truncate(punkt);
    if (const qsizetype at = name.indexOf('@'); at != -1)
        name.truncate(at);
    for (const QByteArray& versuch :
         {name + ".UTF-8", QByteArray("C.UTF-8"), QByteArray("C.utf8")}) {
        if (const char* gesetzt = std::setlocale(LC_CTYPE, versuch.constData()))
            return gesetzt;
    }
    return {};
}

// LC_ALL outranks LC_CTYPE: it gives way to each category on its own, set to
// what LC_ALL said, so that only the character type changes.
void lc_all_aufteilen() {
    const QByteArray alle = qgetenv("LC_ALL");
    if (alle.isEmpty())
        return;
    for (const char* name :
         {"LC_COLLATE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES",
#ifdef LC_PAPER
          "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"
#endif
         })
        qputenv(name, alle);
    qunsetenv("LC_ALL");
}

} // namespace

void utf8_sprachumgebung_setzen() {
    // What Qt does first: the locale the environment names, or "C" where
    // one of its categories does not exist.
    std::setlocale(LC_ALL, "");
    if (ist_utf8(nl_langinfo(CODESET)))
        return;
    const QByteArray zeichentyp = utf8_zeichentyp();
    // No UTF-8 locale at all: Qt's own warning says so, rightly.
    if (zeichentyp.isEmpty())
        return;
    lc_all_aufteilen();
    qputenv("LC_CTYPE", zeichentyp);
}

#endif
