#include "qt_zustand.h"

#include <QSettings>

#ifdef Q_OS_WIN

#include <windows.h>

// The registry cannot be pointed elsewhere through Qt, but HKCU can, for
// this process and only for a moment: it stands for HKLM\HARDWARE, which is
// only readable for Kalkulon, holds no Software key, and, being volatile,
// takes no lasting key below it. Qt's settings then find nothing and create
// nothing. A private hive of its own (RegLoadAppKey) would be the tidier
// stand-in, but Wine, where this is tested, only pretends to load one. Other
// threads see the stand-in too while a dialog is made or destroyed; at worst
// one file icon of the first listing is the plain one.
namespace {

HKEY ersatz() {
    static const HKEY schluessel = [] {
        HKEY k = nullptr;
        return RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE", 0, KEY_READ, &k) == ERROR_SUCCESS
                   ? k
                   : nullptr;
    }();
    return schluessel;
}

} // namespace

tqt_zustand_beiseite::tqt_zustand_beiseite() {
    if (HKEY k = ersatz())
        RegOverridePredefKey(HKEY_CURRENT_USER, k);
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
}

#else

// Qt's settings files are pointed, for the rest of the process, below a
// file, where no folder and so no file can be made: nothing is read, and
// nothing is left, not even when the program is killed. The program has no
// settings of its own.
tqt_zustand_beiseite::tqt_zustand_beiseite() {
    const QString nirgends = QStringLiteral("/dev/null/kalkulon");
    for (const QSettings::Format art : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope bereich : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(art, bereich, nirgends);
    }
}

tqt_zustand_beiseite::~tqt_zustand_beiseite() = default;

#endif
