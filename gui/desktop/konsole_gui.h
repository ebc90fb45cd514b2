// Text for the console of a windowed program. On Windows such a program has
// none of its own: it writes to a redirected standard output, else to the
// console of the prompt that started it, else, started from Explorer, into
// a message box.
#pragma once

class QString;

// fehler: on standard error, or in a warning box.
void auf_konsole(const QString& text, bool fehler = false);
