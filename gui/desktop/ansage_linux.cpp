#include "ansage_zustellung.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

// Qt 6.4's bridge to AT-SPI passes no announcement and drops an alert
// event. What Orca does speak, unasked and without moving its focus, is a
// notification that shows up; inside a status bar it speaks only its text,
// not the word "notification". So the window holds an empty status bar
// with one notification in it, named with each new sentence and shown anew.
namespace {

const QString name_leiste = QStringLiteral("kalkulon_ansageleiste");
const QString name_zeile = QStringLiteral("kalkulon_ansagezeile");

#if QT_CONFIG(accessibility)
QAccessibleInterface* ansage_zugang(const QString& klasse, QObject* objekt) {
    if (klasse != QLatin1StringView("QWidget") || !objekt->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(objekt);
    if (w->objectName() == name_leiste)
        return new QAccessibleWidget(w, QAccessible::StatusBar);
    if (w->objectName() == name_zeile)
        return new QAccessibleWidget(w, QAccessible::Notification);
    return nullptr;
}
#endif

QWidget* ansagezeile(QWidget* fenster) {
    if (auto* da = fenster->findChild<QWidget*>(name_zeile))
        return da;
#if QT_CONFIG(accessibility)
    static const bool eingerichtet = [] {
        QAccessible::installFactory(ansage_zugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
#endif
    // No size, drawn by no one, never in the tab order.
    auto* leiste = new QWidget(fenster);
    leiste->setObjectName(name_leiste);
    leiste->setGeometry(0, 0, 0, 0);
    auto* zeile = new QWidget(leiste);
    zeile->setObjectName(name_zeile);
    zeile->setGeometry(0, 0, 0, 0);
    leiste->show();
    leiste->lower();
    return zeile;
}

} // namespace

void ansage_zustellen(QWidget* fenster, const QString& text) {
    QWidget* zeile = ansagezeile(fenster);
    zeile->setAccessibleName(text);
#if QT_CONFIG(accessibility)
    QAccessibleEvent gezeigt(zeile, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&gezeigt);
#endif
}
