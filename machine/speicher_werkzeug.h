// The toolkit services held in memory, for the runner and the tests.
#pragma once

#include "werkzeug.h"

#include <QStringList>
#include <functional>

class tspeicher_liste : public tlistenfeld {
  public:
    using tlistenfeld::tlistenfeld;
};

class tspeicher_textfeld : public ttextfeld {
  public:
    void setze_text(const QString& text) override { inhalt = text; }
    void setze_zahl(qint32 zahl) override { inhalt = QString::number(zahl); }
    QString text() const override { return inhalt; }

    QString inhalt;
};

// Dialogs answered by functions of the caller's choice; without one, a
// message is recorded and a prompt is cancelled.
class tspeicher_dialoge : public tdialoge {
  public:
    void meldung(const QString& text) override {
        meldungen.append(text);
        if (bei_meldung)
            bei_meldung(text);
    }
    QString eingabe(const QString& titel, const QString& aufforderung,
                    const QString& vorgabe) override {
        eingaben.append(titel + u'|' + aufforderung + u'|' + vorgabe);
        return bei_eingabe ? bei_eingabe() : vorgabe;
    }

    std::function<void(const QString&)> bei_meldung;
    std::function<QString()> bei_eingabe;
    QStringList meldungen;
    QStringList eingaben;
};
