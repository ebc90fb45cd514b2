#include "ansage.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

// Kept on the window as well, so that a test reads what was said.
void ansagen(QWidget* fenster, const QString& text) {
    fenster->setProperty("ansage", text);
#if QT_CONFIG(accessibility)
    QAccessibleEvent ereignis(fenster, QAccessible::Alert);
    QAccessible::updateAccessibility(&ereignis);
#endif
}

void box_ansagen(const QString&) {}
