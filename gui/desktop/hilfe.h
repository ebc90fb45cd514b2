// kalkulon --help and --version, and an unknown option: the text on the
// console the program was started from, as every desktop program does, and
// no window.
#pragma once

#include <QStringList>
#include <optional>

// The exit status when the arguments ask for help or the version (0) or
// hold an unknown option (2, said on standard error); empty when the
// window is to open.
std::optional<int> hilfe_oder_version(const QStringList& argumente);
