// Qt's own dialogs speak German, and Tahoma has a stand-in where it is
// missing.
#pragma once

class QApplication;

void sprache_einrichten(QApplication& anwendung);
