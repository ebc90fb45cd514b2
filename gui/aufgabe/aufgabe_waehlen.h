// Choosing an exercise file: Qt's open dialog on the desktop, the browser's
// file picker on the page (aufgabe_seite.cpp).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct tgewaehlte_aufgabe {
    // A path on the desktop; the file's name alone on the page.
    QString name;
    // The bytes, where the platform hands over no path.
    std::optional<QByteArray> inhalt;
};

// gewaehlt is called once a file has been chosen, never on cancelling; on the
// page later, from the event loop.
void aufgabe_datei_waehlen(QWidget* eltern, const QString& ordner,
                           std::function<void(const tgewaehlte_aufgabe&)> gewaehlt);

// How the pupil tests again from the main window: browsers keep Strg+T for
// a new tab, the page has a button instead.
QString aufgabe_testen_befehl();
