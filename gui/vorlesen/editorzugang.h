// What a screen reader reads of the program editor. Qt 6.4's own answer for
// a QPlainTextEdit places the characters of every line at the height of the
// first: Orca's flat review took the whole program for one line, and its
// "read current line" read all of it.
#pragma once

class QPlainTextEdit;

// Before the editor is first read; its changes are then told as
// textaenderung.h says.
void editorzugang_einrichten(QPlainTextEdit* editor);
