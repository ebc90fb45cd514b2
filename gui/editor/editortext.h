// The program as the editor holds it: one line each, a line end after the
// last.
#pragma once

#include <QStringList>

class QPlainTextEdit;
class QTextBlock;

void editortext_setzen(QPlainTextEdit* editor, const QStringList& zeilen);
QString editortext_lesen(const QPlainTextEdit* editor);
// One block's share of editortext_lesen, without the line end after it; one
// character for each position of the block.
void blocktext_anhaengen(const QTextBlock& block, QString& text);
