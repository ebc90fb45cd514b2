// The program as the editor holds it: one line each, a line end after the
// last.
#pragma once

#include <QStringList>

class QPlainTextEdit;

void editortext_setzen(QPlainTextEdit* editor, const QStringList& zeilen);
QString editortext_lesen(const QPlainTextEdit* editor);
