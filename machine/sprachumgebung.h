// The C library's locale of a program, set before its Qt application object.
#pragma once

// Where the environment names no UTF-8 locale (a server, a cron job, a
// minimal container), the program runs with a UTF-8 character type as Qt 6.8
// would switch to: the language and region kept where that locale exists,
// C.UTF-8 otherwise, the other categories as the environment says. The
// environment is changed to name it, so that Qt, which applies the
// environment's locale again, finds UTF-8 and says nothing on standard error.
// Changes nothing where the locale is UTF-8 already, and nothing on Windows.
void utf8_sprachumgebung_setzen();
