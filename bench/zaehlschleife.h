// The measured program: a counted loop that never returns to line 0, so the
// DEF scan runs once and every further step is a plain instruction.
#pragma once

#include <QStringList>

// The count is read by INM; each pass is LDA, ADD, STA, JNZ, with an OUT of
// the counter in front if wanted.
QStringList zaehlschleife(bool mit_ausgabe);

// Steps of a whole run for the count: INM, the passes, END.
qint64 schritte_fuer(qint64 durchlaeufe, bool mit_ausgabe);

// The count whose run takes at least about the given number of steps.
qint64 durchlaeufe_fuer(qint64 schritte, bool mit_ausgabe);

// The loop the runner is measured on: ten lines, LDA, SUB, STA, ADD and JNZ
// over four cells, counting down from 0 so that it never ends by itself.
QStringList zehnzeilenschleife();
