// The accessibility events the window raises, as the bridge to a screen
// reader receives them, while one of these lives.
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>
#ifdef KALKULON_PLATTFORM_PRIVAT
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

struct tereignisse {
    struct tereignis {
        QObject* objekt;
        QAccessible::Event art;
        int kind;
        QString text;
        // The object's name and role as the event leaves: what a screen
        // reader that asks back at once would hear.
        QString name;
        QAccessible::Role rolle;
    };
    static inline std::vector<tereignis> gesehen;
    static void merken(QAccessibleEvent* e) {
        QString text;
        if (e->type() == QAccessible::TextUpdated)
            text = static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted();
        if (e->type() == QAccessible::TextInserted)
            text = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
        QAccessibleInterface* zugang =
            e->type() == QAccessible::ObjectDestroyed ? nullptr : e->accessibleInterface();
        const bool gueltig = zugang && zugang->isValid();
        gesehen.push_back({e->object(), e->type(), e->child(), text,
                           gueltig ? zugang->text(QAccessible::Name) : QString(),
                           gueltig ? zugang->role() : QAccessible::NoRole});
    }
    // As when a screen reader starts listening.
    static bool einschalten(bool an) {
#ifdef KALKULON_PLATTFORM_PRIVAT
        if (QPlatformAccessibility* plattform =
                QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            plattform->setActive(an);
            return QAccessible::isActive() == an;
        }
#endif
        Q_UNUSED(an);
        return false;
    }
    tereignisse() {
        gesehen.clear();
        vorher = QAccessible::installUpdateHandler(&tereignisse::merken);
        aktiv = einschalten(true);
    }
    ~tereignisse() {
        einschalten(false);
        QAccessible::installUpdateHandler(vorher);
    }
    tereignisse(const tereignisse&) = delete;
    tereignisse& operator=(const tereignisse&) = delete;
    QAccessible::UpdateHandler vorher = nullptr;
    bool aktiv = false;
};
