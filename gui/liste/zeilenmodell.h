// The lines of a list box as a model, so that the view paints only what is
// visible and a change costs what changed.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <functional>
#include <vector>

class tzeilenmodell : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit tzeilenmodell(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // A line is shown up to here, far past the list's right edge: painting
    // lays out all it is given, and a line of 10 MB took seconds a repaint.
    static constexpr qsizetype gezeigte_zeichen = 1024;
    // The whole line, for those who read the model rather than look at it.
    static constexpr int ganze_zeile = Qt::UserRole;
    // Whether the line carries a mark (a breakpoint), for the delegate.
    static constexpr int markiert = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(gezeigt.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    void zeilenhoehe_setzen(int hoehe) { zeilenhoehe = hoehe; }
    // What a screen reader reads after a row's text, asked when it reads.
    void beschreibung_setzen(std::function<QString(int)> beschreibung) {
        beschreibung_ = std::move(beschreibung);
    }
    // The marks by row, owned by the caller; a screen reader hears each
    // with the name given here.
    void markierungen_setzen(const std::vector<char>* marken, const QString& name) {
        markierungen = marken;
        markenname = name;
    }
    void markierung_geaendert(int erste, int letzte);

    // The view is told in one go: a rebuild, changed rows, appended rows.
    void angleichen(const QStringList& zeilen, bool neu, const std::vector<int>& ersetzt);

  private:
    bool ist_markiert(int zeile) const {
        return markierungen && static_cast<std::size_t>(zeile) < markierungen->size() &&
               (*markierungen)[static_cast<std::size_t>(zeile)];
    }

    QStringList gezeigt;
    int zeilenhoehe = 0;
    std::function<QString(int)> beschreibung_;
    const std::vector<char>* markierungen = nullptr;
    QString markenname;
};
