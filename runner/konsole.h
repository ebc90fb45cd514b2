// Where the runner's streams lead: a terminal or console, or a pipe or file.
#pragma once

#include <cstdio>
#include <string_view>

bool ist_terminal(std::FILE* datei);

// Output ends lines with "\n" everywhere, so that a pipe or file gets the
// same bytes on Windows as on Linux.
void ausgabe_binaer(std::FILE* datei);

// Writes UTF-8 bytes. A Windows console shows them through its wide-character
// interface, whatever its code page; everywhere else the bytes pass as they are.
void utf8_schreiben(std::FILE* datei, std::string_view bytes);

// Started with a console window of its own, as a double click in Explorer
// starts it: the window closes the moment the program ends.
bool eigenes_konsolenfenster();
// Until a key is pressed in that window.
void auf_taste_warten();
