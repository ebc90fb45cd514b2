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
};
