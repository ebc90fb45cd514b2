// The program list tells a line's findings as its tooltip and as the row's
// accessible description. The check runs on the first question after the
// program has changed, not at every load.
#pragma once

#include "pruefung.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QListView;
class tlistenfeld;

class tlistenpruefung : public QObject {
    Q_OBJECT
  public:
    tlistenpruefung(QListView* ansicht, const tlistenfeld* programm);
    ~tlistenpruefung() override;

    // The texts of a line's findings, one a line; empty without any.
    QString tipp(int zeile);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    QListView* ansicht_;
    // Compared by address: it still sends events while the view is being
    // destroyed, when the view must not be asked for it.
    QWidget* flaeche_;
    const tlistenfeld* programm_;
    QStringList zeilen_;
    std::unique_ptr<tpruefer> pruefer_;
    // The row whose tooltip shows, so that it goes with its finding.
    int tipp_zeile_ = -1;
};
