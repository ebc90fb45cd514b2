#include "dateidialog.h"

#include "qt_zustand.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <memory>

namespace {

// Qt's own dialog opens small and squeezes its columns to "Ver…nis" and
// "22 Dec…": it opens large enough, and each folder's columns fit what it
// shows. A native dialog sizes itself.
void gross_genug(QFileDialog& dialog) {
    const QFontMetrics masse(dialog.font());
    QSize groesse(masse.averageCharWidth() * 120, masse.height() * 30);
    if (const QScreen* bildschirm = dialog.screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() * 9 / 10);
    dialog.resize(groesse);
    auto* ansicht = dialog.findChild<QTreeView*>();
    auto* modell = dialog.findChild<QFileSystemModel*>();
    if (!ansicht || !modell)
        return;
    QObject::connect(modell, &QFileSystemModel::directoryLoaded, ansicht, [ansicht] {
        for (int spalte = 0; spalte < ansicht->header()->count(); ++spalte)
            ansicht->resizeColumnToContents(spalte);
    });
}

// A name typed and taken with Return closes the dialog while the list of
// completions under the name field is still open. Qt hands the activation
// back to the window beneath only when no such list is open, and does not
// try again: the window would take keys but count as inactive, and a
// screen reader would follow neither its focus nor what it says. So the
// list closes before the dialog does.
class tdateidialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void done(int ergebnis) override {
        for (QCompleter* ergaenzung : findChildren<QCompleter*>()) {
            if (QAbstractItemView* liste = ergaenzung->popup(); liste->isVisible())
                liste->hide();
        }
        QFileDialog::done(ergebnis);
    }
};

} // namespace

QString datei_erfragen(QWidget* eltern, QFileDialog::AcceptMode art, const QStringList& filter,
                       const QString& ordner) {
    std::unique_ptr<tdateidialog> dialog;
    {
        const tqt_zustand_beiseite beiseite;
        dialog = std::make_unique<tdateidialog>(eltern);
    }
    dialog->setAcceptMode(art);
    if (art == QFileDialog::AcceptOpen)
        dialog->setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog->setNameFilters(filter);
    if (!ordner.isEmpty())
        dialog->setDirectory(ordner);
    gross_genug(*dialog);
    const bool gewaehlt = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString pfad = gewaehlt ? dialog->selectedFiles().constFirst() : QString();
    const tqt_zustand_beiseite beiseite;
    dialog.reset();
    return pfad;
}
