// The machine's message box and input prompt, and the standard error box.
#pragma once

#include "anzeige.h"
#include "werkzeug.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QWidget;

// Thrown when the window closes while a command is under way, so that the
// command and every run beneath it unwind at once.
struct tabbruch {};

// Thrown by the input prompt's "Lauf anhalten": the step ends there, with
// the counter unchanged and without the "Ungültiger Wert!" box.
struct tanhalten {};

QString anwendungstitel();
// The window's caption while a run is in progress.
QString lauftitel();

// Modal, error icon, OK, titled with the application's title, full-stop rule.
void fehlerbox(QWidget* eltern, const QString& text);
// Modal, question icon, "Ja" and "Nein", titled with the application's
// title; Esc is "Nein". True for "Ja".
bool ja_nein_frage(QWidget* eltern, const QString& text);

enum class tsichern_antwort { speichern, verwerfen, abbrechen };
// Modal, warning icon, "Speichern", "Verwerfen" and "Abbrechen" as the
// platform orders them; Esc and closing the box are "Abbrechen". Without
// anything to save, no "Speichern", and "Abbrechen" is the default.
tsichern_antwort sichern_frage(QWidget* eltern, const QString& text, bool speichern_moeglich);

// A small prompt centred on the screen: the prompt text, one field of at
// most 255 characters with the default preselected, "OK" and "Abbrechen".
// During a run also "Lauf anhalten", which Esc presses too.
class teingabedialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int angehalten = 2;

    teingabedialog(QWidget* eltern, const QString& titel, const QString& aufforderung,
                   const QString& vorgabe, bool im_lauf = false);
    QString text() const;

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    QLineEdit* feld;
    bool im_lauf_;
};

// What the dialogs need to know of the window.
struct tfensterlage {
    // The window is closing: no dialog opens.
    std::function<bool()> schliesst;
    // A run is in progress: the boxes offer "Lauf anhalten".
    std::function<bool()> im_lauf;
    // Halts every run level.
    std::function<void()> anhalten;
};

class tqt_dialoge : public tdialoge {
  public:
    tqt_dialoge(QWidget* eltern, tanzeige& anzeige, tfensterlage lage)
        : eltern_(eltern), anzeige_(anzeige), lage_(std::move(lage)) {}

    void meldung(const QString& text) override;
    QString eingabe(const QString& titel, const QString& aufforderung,
                    const QString& vorgabe) override;

  private:
    void vorher();
    void nachher();

    QWidget* eltern_;
    tanzeige& anzeige_;
    tfensterlage lage_;
};
