// What a screen reader reads of the program editor. Qt 6.4's own answer for
// a QPlainTextEdit places the characters of every line at the height of the
// first: Orca's flat review took the whole program for one line, and its
// "read current line" read all of it. And Qt's text control reports the
// text a key removed as blanks, so that Backspace on "7" was spoken as
// "Leerzeichen".
#pragma once

class QPlainTextEdit;

// Before the editor is first read. The editor then keeps a copy of its text
// while a screen reader listens, to tell what a change removed.
void editorzugang_einrichten(QPlainTextEdit* editor);
