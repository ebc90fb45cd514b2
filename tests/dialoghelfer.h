// Answers the real modal dialogs of the window from a timer, one queued
// action per dialog, and records what each dialog showed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

struct tgesehener_dialog {
    QString art; // "meldung", "fehler", "eingabe", "datei" or the class name
    QString titel;
    QString text; // message text, prompt text, or file dialog's accept mode
};

// A message box as a person sees it.
struct tmeldungsbox {
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
};

class tdialoghelfer {
  public:
    using taktion = std::function<void(QWidget*)>;

    tdialoghelfer() {
        uhr.setInterval(2);
        QObject::connect(&uhr, &QTimer::timeout, [this] { nachsehen(); });
        uhr.start();
    }
    ~tdialoghelfer() { uhr.stop(); }

    // Actions for the next dialogs, in order. A dialog with no action left is
    // cancelled and counted in unerwartet.
    void dann(taktion aktion) { aktionen.push_back(std::move(aktion)); }
    void ok() { dann(ok_druecken); }
    void abbrechen() {
        dann([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    }
    void eingeben(const QString& text) {
        dann([text](QWidget* w) {
            w->findChild<QLineEdit*>()->setText(text);
            knopf(w, QStringLiteral("OK"))->click();
        });
    }
    // One answer per box of a run: "ok", "anhalten" (the run's button) or
    // a number typed into the prompt.
    void beantworten(const QStringList& antworten) {
        for (const QString& antwort : antworten) {
            if (antwort == QLatin1StringView("ok"))
                ok();
            else if (antwort == QLatin1StringView("anhalten"))
                dann([](QWidget* w) { knopf(w, QStringLiteral("Lauf anhalten"))->click(); });
            else
                eingeben(antwort);
        }
    }
    void datei_waehlen(const QString& pfad) {
        dann([pfad](QWidget* w) { datei_annehmen(w, pfad); });
    }
    // Notes the message box's title, text, icon and buttons, then presses OK.
    void ok_merken(std::vector<tmeldungsbox>& boxen) {
        dann([&boxen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                boxen.push_back(
                    {w->windowTitle(), w->metaObject()->className(), QMessageBox::NoIcon, {}});
                static_cast<QDialog*>(w)->reject();
                return;
            }
            boxen.push_back({box->windowTitle(), box->text(), box->icon(), knopftexte(w)});
            ok_druecken(w);
        });
    }
    bool alle_beantwortet() const { return aktionen.empty(); }

    std::vector<tgesehener_dialog> gesehen;
    int unerwartet = 0;

    static QPushButton* knopf(QWidget* w, const QString& text) {
        for (QPushButton* k : w->findChildren<QPushButton*>()) {
            if (k->text().remove(u'&') == text)
                return k;
        }
        return nullptr;
    }
    // The texts of a dialog's buttons, without their shortcut marks.
    static QStringList knopftexte(QWidget* w) {
        QStringList texte;
        for (const QPushButton* k : w->findChildren<QPushButton*>())
            texte.append(k->text().remove(u'&'));
        return texte;
    }
    // Accepted as typed, so that a path the dialog itself would refuse
    // reaches the command too.
    static void datei_annehmen(QWidget* w, const QString& pfad) {
        auto* d = static_cast<QFileDialog*>(w);
        // selectFile leaves the name field alone while it has the focus.
        if (QWidget* fokus = d->focusWidget())
            fokus->clearFocus();
        d->selectFile(pfad);
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    }
    static void ok_druecken(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // A dialog without OK is the wrong dialog: refused, so that the
        // test fails on what it saw instead of crashing.
        if (QPushButton* k = knopf(w, QStringLiteral("OK")))
            k->click();
        else
            static_cast<QDialog*>(w)->reject();
    }

  private:
    void nachsehen() {
        QWidget* w = QApplication::activeModalWidget();
        // A dialog under another one is active again once that closes: it
        // was seen and answered already.
        if (!w || !w->isVisible() || std::find(bekannt.begin(), bekannt.end(), w) != bekannt.end())
            return;
        bekannt.erase(std::remove(bekannt.begin(), bekannt.end(), nullptr), bekannt.end());
        bekannt.emplace_back(w);
        gesehen.push_back(beschreiben(w));
        if (aktionen.empty()) {
            ++unerwartet;
            QPointer<QDialog> ziel = static_cast<QDialog*>(w);
            QTimer::singleShot(0, [ziel] {
                if (ziel)
                    ziel->reject();
            });
            return;
        }
        taktion aktion = std::move(aktionen.front());
        aktionen.pop_front();
        // Outside this timer's slot: an action that opens a further dialog
        // would otherwise block the timer that has to answer it.
        QPointer<QWidget> ziel = w;
        QTimer::singleShot(0, [ziel, aktion = std::move(aktion)] {
            if (ziel)
                aktion(ziel);
        });
    }

    static tgesehener_dialog beschreiben(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            const bool fehler = box->icon() == QMessageBox::Critical;
            return {fehler ? "fehler" : "meldung", box->windowTitle(), box->text()};
        }
        if (auto* datei = qobject_cast<QFileDialog*>(w))
            return {"datei", datei->windowTitle(),
                    datei->acceptMode() == QFileDialog::AcceptSave ? "speichern" : "oeffnen"};
        if (QLabel* label = w->findChild<QLabel*>())
            return {"eingabe", w->windowTitle(), label->text()};
        return {w->metaObject()->className(), w->windowTitle(), {}};
    }

    QTimer uhr;
    std::deque<taktion> aktionen;
    std::vector<QPointer<QWidget>> bekannt;
};
