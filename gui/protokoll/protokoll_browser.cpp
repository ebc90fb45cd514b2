#include "protokollplatz.h"

#include "browser/leinwandbereich.h"
#include "protokollfenster.h"

#include <QFileDialog>
#include <emscripten.h>

namespace {

// The canvases move with it, and Qt's screens follow once this has
// returned.
EM_JS(void, protokollbereich_melden, (int breite, int hoehe), {
    if (typeof kalkulonProtokollfenster != "function")
        return;
    const leinwaende = kalkulonProtokollfenster(breite, hoehe);
    setTimeout(function() {
        for (const leinwand of leinwaende)
            Module.qtResizeContainerElement(leinwand);
    });
});

} // namespace

void protokollfenster_einrichten(tprotokollfenster& fenster) {
    auf_eigene_leinwand(fenster, QStringLiteral("protokollleinwand"), protokollbereich_melden);
}

// The browser's download has no choice of type: the table, which a
// spreadsheet and a learning platform both take.
void protokoll_ablegen(QWidget*, const std::function<QByteArray(const QString&)>& bytes) {
    const QString name = QStringLiteral("protokoll.csv");
    QFileDialog::saveFileContent(bytes(name), name);
}
