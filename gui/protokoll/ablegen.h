// Where a saved log goes: a file the user names on the desktop
// (ablegen_desktop.cpp), a download on the page (ablegen_browser.cpp).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

// bytes gives the file's content for the name chosen.
void protokoll_ablegen(QWidget* eltern, const std::function<QByteArray(const QString&)>& bytes);
