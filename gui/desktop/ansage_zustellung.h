// How a sentence reaches the screen reader is the system's own: AT-SPI on
// Linux, UI Automation on Windows, one file each, chosen by CMake. When it
// is said (after a box has closed) is decided for both in ansage.cpp.
#pragma once

class QString;
class QWidget;

void ansage_zustellen(QWidget* fenster, const QString& text);
