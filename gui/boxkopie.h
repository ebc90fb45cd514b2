// Ctrl+C in a message box copies its caption, text and buttons, as a box on
// Windows does, on every platform: the value of an OUT box can be pasted.
#pragma once

#include <QObject>

class tboxen_kopieren : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};
