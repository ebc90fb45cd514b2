#include "qt_dialoge.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QString anwendungstitel() {
    return QStringLiteral(KALKULON_TITEL);
}

void fehlerbox(QWidget* eltern, const QString& text) {
    QMessageBox box(QMessageBox::Critical, anwendungstitel(), fehlerbox_text(text), QMessageBox::Ok,
                    eltern);
    box.exec();
}

teingabedialog::teingabedialog(QWidget* eltern, const QString& titel, const QString& aufforderung,
                               const QString& vorgabe)
    : QDialog(eltern), feld(new QLineEdit(vorgabe, this)) {
    setWindowTitle(titel);
    setModal(true);
    feld->setMaxLength(255);
    feld->selectAll();
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(aufforderung, this));
    layout->addWidget(feld);
    layout->addWidget(knoepfe);
    adjustSize();
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

QString teingabedialog::text() const {
    return feld->text();
}

void tqt_dialoge::vorher() {
    if (schliesst_())
        throw tabbruch{};
    anzeige_.aktualisieren();
}

void tqt_dialoge::nachher() {
    if (schliesst_())
        throw tabbruch{};
}

void tqt_dialoge::meldung(const QString& text) {
    vorher();
    {
        QMessageBox box(QMessageBox::NoIcon, anwendungstitel(), text, QMessageBox::Ok, eltern_);
        box.exec();
    }
    nachher();
}

QString tqt_dialoge::eingabe(const QString& titel, const QString& aufforderung,
                             const QString& vorgabe) {
    vorher();
    QString antwort = vorgabe;
    {
        teingabedialog dialog(eltern_, titel, aufforderung, vorgabe);
        if (dialog.exec() == QDialog::Accepted)
            antwort = dialog.text();
    }
    nachher();
    return antwort;
}
