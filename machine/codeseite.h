// The system's ANSI code page, the encoding of program files without a
// byte-order mark.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Every byte becomes one character; a NUL byte stays one, at the end too.
QString ansi_lesen(QByteArrayView bytes);

// The text's bytes, or nothing when the code page cannot hold the text
// exactly: a look-alike or "?" would change the program unnoticed.
std::optional<QByteArray> ansi_schreiben(QStringView text);
