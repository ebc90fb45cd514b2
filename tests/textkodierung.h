// Encoders written here and not taken from the program or from Qt, whose
// Windows build has no Windows-1252 codec of its own.
#pragma once

#include <QByteArray>
#include <QString>

// UTF-16 with its byte-order mark.
inline QByteArray utf16(const QString& text, bool le) {
    QByteArray b = le ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar c : text) {
        const char tief = static_cast<char>(c.unicode() & 0xFF);
        const char hoch = static_cast<char>(c.unicode() >> 8);
        b += le ? tief : hoch;
        b += le ? hoch : tief;
    }
    return b;
}

// Windows-1252 for the characters the tests use: Latin-1 apart from the
// euro sign.
inline QByteArray windows_1252(const QString& text) {
    QByteArray b;
    for (const QChar c : text) {
        Q_ASSERT(c == u'€' || c.unicode() < 0x100);
        b += c == u'€' ? '\x80' : static_cast<char>(c.unicode());
    }
    return b;
}
