#include "protokollplatz.h"

#include "browser/leinwandbereich.h"
#include "protokollfenster.h"

#include <QFileDialog>

void protokollfenster_einrichten(tprotokollfenster& fenster) {
    auf_eigene_leinwand(fenster, QStringLiteral("protokollleinwand"), "kalkulonProtokollfenster");
}

// The browser's download has no choice of type: the table, which a
// spreadsheet and a learning platform both take.
void protokoll_ablegen(QWidget*, const std::function<QByteArray(const QString&)>& bytes) {
    const QString name = QStringLiteral("protokoll.csv");
    QFileDialog::saveFileContent(bytes(name), name);
}
