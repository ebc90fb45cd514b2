// What the step log does where the platforms differ: where its window
// stands and where a saved log goes. The desktop (protokoll_desktop.cpp):
// a window of its own placed beside the main window, and a file the user
// names; the page (protokoll_browser.cpp): a canvas of its own on the page,
// and a download.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;
class tprotokollfenster;

// Once, before the window is first shown.
void protokollfenster_einrichten(tprotokollfenster& fenster);
// bytes gives the file's content for the name chosen.
void protokoll_ablegen(QWidget* eltern, const std::function<QByteArray(const QString&)>& bytes);
