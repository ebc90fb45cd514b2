// What a screen reader reads of the window's one-line fields. Qt 6.4's own
// answer for a line edit reports its text in runs of no length, from which
// Orca builds the line it speaks without the last character ("1500" read
// as "150", a one-digit accumulator as nothing), and it loops for ever when
// asked for the word at the end of the text. And a field reports its caret
// before its focus, so that Orca takes it as already spoken: on the first
// round with Tab the register fields and the pause said nothing.
#pragma once

class QLineEdit;

// Before the first field is read; a second call does nothing.
void feldzugang_einrichten();
// The field reports its focus before its selection when Tab enters it.
void fokus_zuerst_melden(QLineEdit* feld);
