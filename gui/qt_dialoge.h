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

QString anwendungstitel();

// Modal, error icon, OK, titled with the application's title, full-stop rule.
void fehlerbox(QWidget* eltern, const QString& text);

// A small prompt centred on the screen: the prompt text, one field of at
// most 255 characters with the default preselected, "OK" and "Abbrechen".
class teingabedialog : public QDialog {
    Q_OBJECT
  public:
    teingabedialog(QWidget* eltern, const QString& titel, const QString& aufforderung,
                   const QString& vorgabe);
    QString text() const;

  private:
    QLineEdit* feld;
};

class tqt_dialoge : public tdialoge {
  public:
    // schliesst tells whether the window is closing; then no dialog opens.
    tqt_dialoge(QWidget* eltern, tanzeige& anzeige, std::function<bool()> schliesst)
        : eltern_(eltern), anzeige_(anzeige), schliesst_(std::move(schliesst)) {}

    void meldung(const QString& text) override;
    QString eingabe(const QString& titel, const QString& aufforderung,
                    const QString& vorgabe) override;

  private:
    void vorher();
    void nachher();

    QWidget* eltern_;
    tanzeige& anzeige_;
    std::function<bool()> schliesst_;
};
