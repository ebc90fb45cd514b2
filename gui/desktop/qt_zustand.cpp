#include "qt_zustand.h"

#include <QSettings>

#ifdef Q_OS_WIN

// The registry cannot be pointed elsewhere: the dialog's group is removed
// before and after, and the keys above it when nothing else is left in them.
// Other programs of Qt's share the group and lose their dialog's history
// with it; putting theirs back would, with two Kalkulon windows at once,
// leave one's behind. Merely opening a key for Qt's settings makes it, so
// each key is looked for from above first.
namespace {

bool hat_gruppe(const QString& schluessel, const QString& gruppe) {
    return QSettings(schluessel, QSettings::NativeFormat).childGroups().contains(gruppe);
}

bool leer(const QString& schluessel) {
    const QSettings s(schluessel, QSettings::NativeFormat);
    return s.childKeys().isEmpty() && s.childGroups().isEmpty();
}

void dialogzustand_entfernen() {
    const QString software = QStringLiteral("HKEY_CURRENT_USER\\Software");
    const QString qt = software + QStringLiteral("\\QtProject");
    const QString vorgaben = qt + QStringLiteral("\\OrganizationDefaults");
    if (!hat_gruppe(software, QStringLiteral("QtProject")))
        return;
    if (hat_gruppe(qt, QStringLiteral("OrganizationDefaults"))) {
        QSettings(vorgaben, QSettings::NativeFormat).remove(QStringLiteral("FileDialog"));
        if (leer(vorgaben))
            QSettings(qt, QSettings::NativeFormat).remove(QStringLiteral("OrganizationDefaults"));
    }
    if (leer(qt))
        QSettings(software, QSettings::NativeFormat).remove(QStringLiteral("QtProject"));
}

} // namespace

tqt_zustand_beiseite::tqt_zustand_beiseite() {
    dialogzustand_entfernen();
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() {
    dialogzustand_entfernen();
}

#else

#include <QDir>
#include <QTemporaryDir>

// The state goes to a folder of the process, deleted at its end.
tqt_zustand_beiseite::tqt_zustand_beiseite() {
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/kalkulon-XXXXXX"));
    // Should no folder be made, the state goes to one that cannot be, and so
    // nowhere.
    const QString pfad = ordner.isValid() ? ordner.path() : QStringLiteral("/dev/null/kalkulon");
    for (const QSettings::Format art : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope bereich : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(art, bereich, pfad);
    }
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() = default;

#endif
