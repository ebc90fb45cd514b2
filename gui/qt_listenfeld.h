// A list box for the machine: the lines live here, the view shows them
// when the display is pushed.
#pragma once

#include "anzeige.h"
#include "werkzeug.h"
#include "zeilenmodell.h"

#include <QListView>
#include <vector>

class tqt_listenfeld : public tlistenfeld, public tverzoegert {
  public:
    explicit tqt_listenfeld(QListView* ansicht);

    int anzahl() const override { return static_cast<int>(zeilen_.size()); }
    void leeren() override;
    void hinzufuegen(const QString& zeile) override { zeilen_.append(zeile); }
    void ersetzen(int index, QStringView zeile) override;
    void alle_setzen(const QStringList& zeilen) override;
    QStringList zeilen() const override { return zeilen_; }
    void auswaehlen(int index) override;

    void uebertragen() override;

    QListView* ansicht() const { return ansicht_; }
    tzeilenmodell* modell() const { return modell_; }

  protected:
    const QString& zeile_an(int index) const override { return zeilen_[index]; }

  private:
    void vormerkungen_loeschen();

    QListView* ansicht_;
    tzeilenmodell* modell_;
    QStringList zeilen_;
    bool neu_ = false;
    std::vector<int> ersetzt_;
    std::vector<bool> vorgemerkt_; // whether a line is in ersetzt_
    bool auswahl_offen_ = false;
    int auswahl_ = -1;
};
