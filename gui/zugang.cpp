// What a screen reader reads: each field and list named by the label above
// it, the lists and the editor by their role.
#include "fenster.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

// The page's Qt is built without accessibility: its browser platform has
// no bridge to a screen reader yet.
void TForm1::namen_setzen() {
    const std::pair<QLabel*, QWidget*> paare[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, ListBox2}, {Label5, Edit4}};
    for (const auto& [beschriftung, feld] : paare)
        beschriftung->setBuddy(feld);
#if QT_CONFIG(accessibility)
    for (const auto& [beschriftung, feld] : paare)
        feld->setAccessibleName(beschriftung->text());
    Edit4->setAccessibleDescription(
        QStringLiteral("In Millisekunden; ein leeres Feld bedeutet 1000 Millisekunden."));
    ListBox1->setAccessibleName(QStringLiteral("Programm"));
    Memo2->setAccessibleName(QStringLiteral("Programmeditor"));
    Panel1->setAccessibleName(QStringLiteral("Programmeditor"));
#endif
}

// Back from a file dialog closed with Return, Qt 6.4 lets Orca lose the
// active window: it then reads nothing and follows no key. Told once more
// that the window is active and where the focus is, it finds them again.
void TForm1::fokus_wieder_melden() {
#if QT_CONFIG(accessibility)
    QTimer::singleShot(0, this, [this] {
        if (!QAccessible::isActive() || !isActiveWindow())
            return;
        QAccessible::State aktiv;
        aktiv.active = true;
        QAccessibleStateChangeEvent fenster(this, aktiv);
        QAccessible::updateAccessibility(&fenster);
        if (QPointer<QWidget> fokus = focusWidget()) {
            QAccessibleEvent ereignis(fokus.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&ereignis);
        }
    });
#endif
}
