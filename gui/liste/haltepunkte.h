// The mark of a breakpoint: a red dot in the window's margin left of the
// program list, beside its line. The list's text stays where it always
// stands, with or without breakpoints; the margin takes the clicks that set
// and remove them and shows a faint dot under the mouse, so that a pupil
// finds it.
#pragma once

#include <QWidget>
#include <functional>

class QListView;

class thaltepunktrand : public QWidget {
    Q_OBJECT
  public:
    // Sits in the list's parent, left of the list; umschalten gets a row.
    thaltepunktrand(QListView* liste, std::function<void(int)> umschalten);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void leaveEvent(QEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;

  private:
    void anpassen();
    // The row beside y, -1 for none.
    int zeile_bei(int y) const;
    QRect zeilenstreifen(int zeile) const;
    void zeilen_neu_malen(int erste, int letzte);
    void unter_maus(int zeile);

    QListView* liste_;
    std::function<void(int)> umschalten_;
    int unter_maus_ = -1;
};
