// Qt's own dialogs speak German, Tahoma has a stand-in where it is missing,
// and the windows carry the program's icon.
#pragma once

class QApplication;

void sprache_einrichten(QApplication& anwendung);
