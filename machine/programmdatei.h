// Program files: plain text, one program line per text line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

enum class tkodierung { ansi, utf8, utf16le, utf16be };

struct tprogrammtext {
    QStringList zeilen;
    tkodierung kodierung = tkodierung::ansi;
};

// A byte-order mark selects UTF-8 or UTF-16; without one, the ANSI code page.
tprogrammtext programm_dekodieren(QByteArrayView bytes);

// Raises tfehler "Datei %s kann nicht geöffnet werden. %s".
tprogrammtext programm_lesen(const QString& pfad);

// CR LF after every line, with the encoding's byte-order mark. A program that
// the ANSI code page cannot hold, or whose ANSI bytes would begin like a
// byte-order mark, is encoded as UTF-8 with a mark instead, so nothing is
// lost; kodierung then tells so.
QByteArray programm_kodieren(const QStringList& zeilen, tkodierung& kodierung);

// Replaces the file whole or not at all; raises tfehler naming the file and
// the reason. Returns the encoding written.
tkodierung programm_schreiben(const QString& pfad, const QStringList& zeilen, tkodierung kodierung);
