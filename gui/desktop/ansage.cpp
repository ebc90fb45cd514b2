#include "ansage.h"
#include "ansage_zustellung.h"

#include <QEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

void sagen(QWidget* fenster, const QString& text) {
    ansage_zustellen(fenster, text);
}

// Right after a box or dialog closed, the screen reader first tells the
// window the focus returns to, and cuts off what was said before: the
// sentence waits until the window is active again, a second at most.
const QString name_wartend = QStringLiteral("kalkulon_ansage_wartet");

class tnach_aktivierung : public QObject {
  public:
    tnach_aktivierung(QWidget* fenster, const QString& text)
        : QObject(fenster), fenster_(fenster), texte_{text} {
        setObjectName(name_wartend);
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

  public:
    // A sentence that comes while one waits (a key pressed before the
    // window is active again) is said after it, not before.
    void anfuegen(const QString& text) { texte_ << text; }

  private:
    void jetzt() {
        if (gesagt_)
            return;
        gesagt_ = true;
        setObjectName(QString());
        for (const QString& text : texte_)
            sagen(fenster_, text);
        deleteLater();
    }
    QWidget* fenster_;
    QStringList texte_;
    bool gesagt_ = false;
};

} // namespace

// The window keeps the sentence and a count as properties: a test reads
// what was said and whether it was said again.
void ansagen(QWidget* fenster, const QString& text) {
    fenster->setProperty("ansage", text);
    fenster->setProperty("ansagen", fenster->property("ansagen").toInt() + 1);
    if (auto* wartend = fenster->findChild<QObject*>(name_wartend, Qt::FindDirectChildrenOnly))
        static_cast<tnach_aktivierung*>(wartend)->anfuegen(text);
    else if (fenster->isActiveWindow() || !fenster->isVisible())
        sagen(fenster, text);
    else
        new tnach_aktivierung(fenster, text);
}

void box_ansagen(const QString&) {}
