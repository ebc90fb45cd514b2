#include "ansage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QVariant>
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

void sagen(QWidget* fenster, const QString& text) {
    QWidget* zeile = ansagezeile(fenster);
    zeile->setAccessibleName(text);
#if QT_CONFIG(accessibility)
    QAccessibleEvent gezeigt(zeile, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&gezeigt);
#endif
}

// Right after a box or dialog closed, the screen reader first tells the
// window the focus returns to, and cuts off what was said before: the
// sentence waits until the window is active again, a second at most.
class tnach_aktivierung : public QObject {
  public:
    tnach_aktivierung(QWidget* fenster, const QString& text)
        : QObject(fenster), fenster_(fenster), text_(text) {
        fenster->installEventFilter(this);
        // Named, so that a test finds it waiting and lets it run out.
        auto* spaetestens = new QTimer(this);
        spaetestens->setObjectName(QStringLiteral("kalkulon_ansage_spaetestens"));
        spaetestens->setSingleShot(true);
        connect(spaetestens, &QTimer::timeout, this, [this] { jetzt(); });
        spaetestens->start(1000);
    }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == fenster_ && ereignis->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { jetzt(); });
        return false;
    }

  private:
    void jetzt() {
        if (gesagt_)
            return;
        gesagt_ = true;
        sagen(fenster_, text_);
        deleteLater();
    }
    QWidget* fenster_;
    QString text_;
    bool gesagt_ = false;
};

} // namespace

// The window keeps the sentence and a count as properties: a test reads
// what was said and whether it was said again.
void ansagen(QWidget* fenster, const QString& text) {
    fenster->setProperty("ansage", text);
    fenster->setProperty("ansagen", fenster->property("ansagen").toInt() + 1);
    if (fenster->isActiveWindow() || !fenster->isVisible())
        sagen(fenster, text);
    else
        new tnach_aktivierung(fenster, text);
}

void box_ansagen(const QString&) {}
