// A list box for the machine: the lines live in the list, the view shows
// them when the display is pushed.
#pragma once

#include "anzeige.h"
#include "werkzeug.h"
#include "zeilenmodell.h"

#include <QListView>
#include <vector>

class tqt_listenfeld : public tlistenfeld, public tverzoegert {
  public:
    explicit tqt_listenfeld(QListView* ansicht);

    void uebertragen() override;

    QListView* ansicht() const { return ansicht_; }
    tzeilenmodell* modell() const { return modell_; }

  protected:
    void neu_gefuellt() override;
    void ersetzt(int index) override;

  private:
    void vormerkungen_loeschen();

    QListView* ansicht_;
    tzeilenmodell* modell_;
    bool neu_ = false;
    std::vector<int> ersetzt_;
    std::vector<bool> vorgemerkt_; // whether a line is in ersetzt_
};
