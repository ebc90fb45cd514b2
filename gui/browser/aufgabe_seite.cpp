// Exercises on the page: the browser's file picker for Ctrl+T, and an
// exercise named in the page's address, fetched from beside the page.
#include "aufgabe_waehlen.h"
#include "aufgabenfenster.h"
#include "fenster.h"
#include "qt_dialoge.h"
#include "seitenadresse.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

void aufgabe_datei_waehlen(QWidget*, const QString&,
                           std::function<void(const tgewaehlte_aufgabe&)> gewaehlt) {
    QFileDialog::getOpenFileContent(
        QStringLiteral("Aufgaben (*.aufgabe)"),
        [gewaehlt = std::move(gewaehlt)](const QString& name, const QByteArray& inhalt) {
            if (name.isEmpty())
                return;
            // Read at the top level, not inside the picker's callback.
            QTimer::singleShot(0, [gewaehlt, name, inhalt] { gewaehlt({name, inhalt}); });
        });
}

QString aufgabe_testen_befehl() {
    return QStringLiteral("„Aufgabe testen“");
}

namespace {

QPointer<TForm1> holendes_fenster;

// The page's answer to kalkulonAufgabeHolen: the bytes, or why not.
void geholt(const std::string& adresse_utf8, const std::string& bytes, const std::string& grund) {
    const QString adresse = QString::fromStdString(adresse_utf8);
    const QByteArray inhalt = QByteArray::fromStdString(bytes);
    const QString fehler =
        grund.empty() ? QString() : seitenaufgabe_fehler(adresse, QString::fromStdString(grund));
    // Read at the top level, not inside the page's callback.
    QTimer::singleShot(0, [fenster = holendes_fenster, adresse, inhalt, fehler] {
        if (!fenster)
            return;
        if (!fehler.isEmpty())
            fehlerbox(fenster, fehler);
        else if (fenster->aufgabenfenster_holen().aufgabe_aus_bytes(adresse, inhalt))
            fenster->aufgabenfenster_holen().anzeigen();
    });
}

// The page fetches, so that it can stop a file too large before it has
// read it whole (kalkulon.html.in).
EM_JS(void, seite_aufgabe_holen, (const char* adresse, int hoechstens),
      { kalkulonAufgabeHolen(UTF8ToString(adresse), hoechstens); });

void aus_der_adresse(TForm1& fenster) {
    const QString suche =
        QString::fromStdString(emscripten::val::global("location")["search"].as<std::string>());
    const QUrlQuery anfrage(suche.mid(1));
    const QString schluessel = QStringLiteral("aufgabe");
    if (!anfrage.hasQueryItem(schluessel))
        return;
    const QString adresse = anfrage.queryItemValue(schluessel, QUrl::FullyDecoded);
    const QString abgelehnt = seitenaufgabe_abgelehnt(adresse);
    if (!abgelehnt.isEmpty()) {
        fehlerbox(&fenster, abgelehnt);
        return;
    }
    holendes_fenster = &fenster;
    seite_aufgabe_holen(QUrl(adresse, QUrl::TolerantMode).toEncoded().constData(),
                        static_cast<int>(seitenaufgabe_hoechstens));
}

} // namespace

EMSCRIPTEN_BINDINGS(kalkulon_aufgabe) {
    emscripten::function("kalkulonAufgabeGeholt", &geholt);
}

// From the event loop: a box opened before it runs breaks the page.
void seitenaufgabe_laden(TForm1& fenster) {
    QTimer::singleShot(0, &fenster, [&fenster] { aus_der_adresse(fenster); });
}
