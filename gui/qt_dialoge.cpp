/*
 * Shows the message boxes and the input dialog, each announced through box_ansagen() before exec()
 * blocks. The free functions only ask and return the answer. The methods of tqt_dialoge put
 * vorher() and nachher() around their dialog, which leave by tabbruch once the program is closing,
 * and during a run they offer a button that stops it. After that button meldung() returns
 * normally, while eingabe() leaves by tanhalten, having no answer to give.
 */
#include "qt_dialoge.h"

#include "ansage.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString anhalten_text = QStringLiteral("Lauf anhalten");
} // namespace

QString anwendungstitel() {
    return QStringLiteral(KALKULON_TITEL);
}

QString lauftitel() {
    return anwendungstitel() + QStringLiteral(" – Lauf (Esc hält an)");
}

// A file name or a program line appears exactly as it is: Qt would take a
// text with tags in it for rich text.
void fehlerbox(QWidget* eltern, const QString& text) {
    QMessageBox box(QMessageBox::Critical, anwendungstitel(), fehlerbox_text(text), QMessageBox::Ok,
                    eltern);
    box.setTextFormat(Qt::PlainText);
    box_ansagen(box.text());
    box.exec();
}

bool ja_nein_frage(QWidget* eltern, const QString& text) {
    QMessageBox box(QMessageBox::Question, anwendungstitel(), text, QMessageBox::NoButton, eltern);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    // Enter and Esc both mean no, and only a press on "Ja" returns true.
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    box_ansagen(text + QStringLiteral(" Ja oder Nein?"));
    box.exec();
    return box.clickedButton() == ja;
}

// When saving is impossible the Save button is left out, and Enter then falls on Cancel instead,
// so that it does not discard anything.
tsichern_antwort sichern_frage(QWidget* eltern, const QString& text, bool speichern_moeglich) {
    QMessageBox box(QMessageBox::Warning, anwendungstitel(), text,
                    (speichern_moeglich ? QMessageBox::Save : QMessageBox::NoButton) |
                        QMessageBox::Discard | QMessageBox::Cancel,
                    eltern);
    box.setTextFormat(Qt::PlainText);
    // Without the Save button, button() would return null here.
    if (speichern_moeglich)
        box.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(speichern_moeglich ? QMessageBox::Save : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box_ansagen(text + (speichern_moeglich ? QStringLiteral(" Speichern, Verwerfen oder Abbrechen?")
                                           : QStringLiteral(" Verwerfen oder Abbrechen?")));
    const int antwort = box.exec();
    if (antwort == QMessageBox::Save)
        return tsichern_antwort::speichern;
    // Whatever is neither Save nor Discard counts as Cancel, including Esc.
    return antwort == QMessageBox::Discard ? tsichern_antwort::verwerfen
                                           : tsichern_antwort::abbrechen;
}

teingabedialog::teingabedialog(QWidget* eltern, const QString& titel, const QString& aufforderung,
                               const QString& vorgabe, bool im_lauf)
    : QDialog(eltern), feld(new QLineEdit(vorgabe, this)), im_lauf_(im_lauf) {
    setWindowTitle(titel);
    setModal(true);
    // Qt cuts a longer default to this length. The selection comes afterwards, so typing replaces
    // the whole default.
    feld->setMaxLength(255);
    feld->selectAll();
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    if (im_lauf_) {
        // A button with ActionRole triggers neither accepted nor rejected, so it ends the dialog
        // itself, with a result of its own that eingabe() can tell from Cancel.
        connect(knoepfe->addButton(anhalten_text, QDialogButtonBox::ActionRole),
                &QPushButton::clicked, this, [this] { done(angehalten); });
    }
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* beschriftung = new QLabel(aufforderung, this);
    beschriftung->setTextFormat(Qt::PlainText);
    // Ties the prompt to the field, which lets a screen reader name the field by it.
    beschriftung->setBuddy(feld);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(beschriftung);
    layout->addWidget(feld);
    layout->addWidget(knoepfe);
    // The size must be settled before the move, since centring takes half of rect().
    adjustSize();
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

QString teingabedialog::text() const {
    return feld->text();
}

void teingabedialog::keyPressEvent(QKeyEvent* ereignis) {
    // During a run Esc stops the run, like the button; the "Abbrechen" button still only rejects.
    // Outside a run QDialog handles Esc as usual.
    if (im_lauf_ && ereignis->matches(QKeySequence::Cancel)) {
        done(angehalten);
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

// Opens no dialog once the program is closing. Otherwise the display is brought up to date first,
// so that it is current while the dialog waits.
void tqt_dialoge::vorher() {
    if (lage_.schliesst())
        throw tabbruch{};
    anzeige_.aktualisieren();
}

// exec() runs an event loop, so closing may have begun while the dialog was open; the state is
// asked again.
void tqt_dialoge::nachher() {
    if (lage_.schliesst())
        throw tabbruch{};
}

void tqt_dialoge::meldung(const QString& text) {
    vorher();
    // Kept outside the block because the box is gone before nachher() runs and the choice is acted
    // on.
    bool anhalten = false;
    {
        QMessageBox box(QMessageBox::NoIcon, anwendungstitel(), text, QMessageBox::Ok, eltern_);
        box.setTextFormat(Qt::PlainText);
        QPushButton* anhalten_knopf = nullptr;
        if (lage_.im_lauf()) {
            // Closes the box as OK would; Esc presses it, Enter still OK.
            anhalten_knopf = box.addButton(anhalten_text, QMessageBox::RejectRole);
            box.setEscapeButton(anhalten_knopf);
            box.setDefaultButton(QMessageBox::Ok);
        }
        box_ansagen(text);
        box.exec();
        // Outside a run the button is null and this stays false.
        anhalten = anhalten_knopf && box.clickedButton() == anhalten_knopf;
    }
    // Closing goes before stopping: if this throws, anhalten() is not called.
    nachher();
    if (anhalten)
        lage_.anhalten();
}

QString tqt_dialoge::eingabe(const QString& titel, const QString& aufforderung,
                             const QString& vorgabe) {
    vorher();
    // Cancel returns the default unchanged; only OK replaces it, even with an empty text.
    QString antwort = vorgabe;
    int ergebnis = QDialog::Rejected;
    {
        teingabedialog dialog(eltern_, titel, aufforderung, vorgabe, lage_.im_lauf());
        box_ansagen(vorgabe.isEmpty() ? aufforderung : aufforderung + u' ' + vorgabe);
        ergebnis = dialog.exec();
        if (ergebnis == QDialog::Accepted)
            antwort = dialog.text();
    }
    nachher();
    // Tells the run to stop first, then leaves the caller by exception, so neither the default nor
    // the typed text is taken as an answer.
    if (ergebnis == teingabedialog::angehalten) {
        lage_.anhalten();
        throw tanhalten{};
    }
    return antwort;
}
