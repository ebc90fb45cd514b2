#include "qt_zustand.h"

#include <QSettings>

#ifdef Q_OS_WIN

// The registry cannot be pointed elsewhere. The dialog's key is taken aside
// and put back as it was; merely opening a key for Qt's settings makes it,
// so the keys are looked for from above.
namespace {

const QString software = QStringLiteral("HKEY_CURRENT_USER\\Software");
const QString qt_projekt = QStringLiteral("QtProject");
const QString gruppe = QStringLiteral("OrganizationDefaults");

} // namespace

tqt_zustand_beiseite::tqt_zustand_beiseite() {
    da_ = QSettings(software, QSettings::NativeFormat).childGroups().contains(qt_projekt);
    if (!da_)
        return;
    QSettings qt(software + u'\\' + qt_projekt, QSettings::NativeFormat);
    if (!qt.childGroups().contains(gruppe))
        return;
    qt.beginGroup(gruppe);
    for (const QString& schluessel : qt.allKeys())
        werte_.insert(schluessel, qt.value(schluessel));
    qt.endGroup();
    qt.remove(gruppe);
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() {
    if (!da_) {
        QSettings(software, QSettings::NativeFormat).remove(qt_projekt);
        return;
    }
    QSettings qt(software + u'\\' + qt_projekt, QSettings::NativeFormat);
    qt.remove(gruppe);
    if (werte_.isEmpty())
        return;
    qt.beginGroup(gruppe);
    for (auto wert = werte_.cbegin(); wert != werte_.cend(); ++wert)
        qt.setValue(wert.key(), wert.value());
}

#else

#include <QDir>
#include <QTemporaryDir>

// The state goes to a folder of the process, deleted at its end.
tqt_zustand_beiseite::tqt_zustand_beiseite() {
    static const QString muster = QDir::tempPath() + QStringLiteral("/kalkulon-XXXXXX");
    static QTemporaryDir ordner(muster);
    // Should no folder be made, the state still goes among the temporary
    // files, never to the user's settings.
    const QString pfad = ordner.isValid() ? ordner.path() : muster;
    for (const QSettings::Format art : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope bereich : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(art, bereich, pfad);
    }
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() = default;

#endif
