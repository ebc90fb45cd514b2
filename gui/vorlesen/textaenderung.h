// The editor's text changes as a screen reader is told them. Qt's text
// control reports the text a change removed as blanks ("in lack of the real
// string use spaces"), so that Backspace on "7" was spoken as
// "Leerzeichen": a copy of the editor's text, kept while a screen reader
// listens, supplies what went.
#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

// Before the editor's first change is told.
void textaenderungen_melden(QPlainTextEdit* editor);

// Where Qt has accessibility.
bool ist_zeilenende(QChar c);
// The characters from anfang to ende as a screen reader reads them: every
// line end, a block's or a line separator, as "\n", also the document's very
// last position, which no cursor reaches.
QString lesbarer_text(QTextDocument* dokument, int anfang, int ende);
