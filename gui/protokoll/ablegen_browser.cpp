#include "ablegen.h"

#include <QFileDialog>

// The browser's download has no choice of type: the table, which a
// spreadsheet and a learning platform both take.
void protokoll_ablegen(QWidget*, const std::function<QByteArray(const QString&)>& bytes) {
    const QString name = QStringLiteral("protokoll.csv");
    QFileDialog::saveFileContent(bytes(name), name);
}
