// Exercises on the page: the browser's file picker for Ctrl+T, and an
// exercise named in the page's address, fetched from beside the page.
#include "aufgabe_waehlen.h"
#include "aufgabenfenster.h"
#include "seitenadresse.h"
#include "fenster.h"
#include "qt_dialoge.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <emscripten.h>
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

namespace {

struct tabruf {
    QPointer<TForm1> fenster;
    QString adresse;
};

void geladen(void* arg, void* daten, int groesse) {
    auto* abruf = static_cast<tabruf*>(arg);
    const QByteArray bytes(static_cast<const char*>(daten), groesse);
    QTimer::singleShot(0, [fenster = abruf->fenster, name = abruf->adresse, bytes] {
        if (fenster && fenster->aufgabenfenster_holen().aufgabe_aus_bytes(name, bytes))
            fenster->aufgabenfenster_holen().anzeigen();
    });
    delete abruf;
}

void nicht_geladen(void* arg) {
    auto* abruf = static_cast<tabruf*>(arg);
    QTimer::singleShot(0, [fenster = abruf->fenster, name = abruf->adresse] {
        if (fenster)
            fehlerbox(fenster,
                      QStringLiteral("Die Aufgabe %1 kann nicht geladen werden").arg(name));
    });
    delete abruf;
}

} // namespace

namespace {

void aus_der_adresse(TForm1& fenster) {
    const QString suche =
        QString::fromStdString(emscripten::val::global("location")["search"].as<std::string>());
    const QUrlQuery anfrage(suche.mid(1));
    const QString schluessel = QStringLiteral("aufgabe");
    if (!anfrage.hasQueryItem(schluessel))
        return;
    const QString adresse = anfrage.queryItemValue(schluessel, QUrl::FullyDecoded);
    if (!adresse_neben_der_seite(adresse)) {
        fehlerbox(&fenster, QStringLiteral("Die Aufgabe %1 wird nicht geladen: nur eine Datei "
                                           "neben der Seite ist erlaubt, etwa "
                                           "kalkulon.html?aufgabe=summe.aufgabe")
                                .arg(adresse));
        return;
    }
    emscripten_async_wget_data(QUrl(adresse, QUrl::TolerantMode).toEncoded().constData(),
                               new tabruf{&fenster, adresse}, geladen, nicht_geladen);
}

} // namespace

// From the event loop: a box opened before it runs breaks the page.
void seitenaufgabe_laden(TForm1& fenster) {
    QTimer::singleShot(0, &fenster, [&fenster] { aus_der_adresse(fenster); });
}
