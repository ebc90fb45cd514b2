// Program files: plain text, one program line per text line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// utf8_ohne_marke: a file without a mark whose bytes are UTF-8, as editors on
// Linux write it; it is saved the same way.
enum class tkodierung { ansi, utf8, utf16le, utf16be, utf8_ohne_marke };

struct tprogrammtext {
    QStringList zeilen;
    tkodierung kodierung = tkodierung::ansi;
};

// A byte-order mark selects UTF-8 or UTF-16. Without one, bytes that are
// valid UTF-8 with at least one multi-byte sequence are UTF-8, all others the
// ANSI code page.
tprogrammtext programm_dekodieren(QByteArrayView bytes);

// Raises tfehler "Datei %s kann nicht geöffnet werden. %s".
tprogrammtext programm_lesen(const QString& pfad);

// CR LF after every line, with the encoding's byte-order mark. A program that
// the ANSI code page cannot hold, or whose bytes would not read back as
// written (beginning like a byte-order mark, or ANSI bytes that form UTF-8),
// is encoded as UTF-8 with a mark instead, so nothing is lost; kodierung then
// tells so.
QByteArray programm_kodieren(const QStringList& zeilen, tkodierung& kodierung);

// Replaces the file whole or not at all; raises tfehler naming the file and
// the reason. Returns the encoding written.
tkodierung programm_schreiben(const QString& pfad, const QStringList& zeilen, tkodierung kodierung);
