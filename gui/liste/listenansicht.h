// The view of a list box. Its rows are all of one height, so a changed line
// needs a repaint of its row; QListView lays out every row again for each
// change, which with 100,000 rows cost a run a third of its time.
#pragma once

#include <QListView>

class tlistenansicht : public QListView {
    Q_OBJECT
  public:
    using QListView::QListView;

  protected:
    void dataChanged(const QModelIndex& oben, const QModelIndex& unten,
                     const QList<int>& rollen) override {
        if (uniformItemSizes() && !rollen.isEmpty() && !rollen.contains(Qt::SizeHintRole))
            QAbstractItemView::dataChanged(oben, unten, rollen);
        else
            QListView::dataChanged(oben, unten, rollen);
    }
    // QListView tells a screen reader that the focus moved to the current
    // row whoever moved it, as each step does: the reader then followed the
    // program list while the keys acted elsewhere, and read rows during a
    // run. Only the pupil's own keys and clicks move it here.
    void currentChanged(const QModelIndex& neu, const QModelIndex& alt) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    // On entry a screen reader hears the list and then its current row;
    // with none, the first row becomes current, so that Down goes to the
    // second only after the first was heard.
    void focusInEvent(QFocusEvent* ereignis) override;

  private:
    bool bedient_ = false;
};
