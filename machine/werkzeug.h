// The few toolkit services the machine relies on. The window puts Qt widgets
// behind them; the runner and the tests use the in-memory versions.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <utility>

// An error that ends the current command and is shown in the standard error
// box; the text is shown as it stands, apart from the full-stop rule.
class tfehler : public std::exception {
  public:
    explicit tfehler(QString text) : text_(std::move(text)), utf8_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString text_;
    QByteArray utf8_;
};

// The error raised by a list when an index lies outside it.
tfehler listenfehler(int index);

// A path as the system writes it, for every text a user reads: "C:\\Users\\…"
// on Windows, unchanged elsewhere.
QString systempfad(const QString& pfad);

// The text of the standard error box: a full stop is added when the last
// character's code lies above that of ".".
QString fehlerbox_text(const QString& text);

// Copies a text into a line, in the line's own buffer where nobody else
// holds it: a run rewrites the same few cells at almost every step.
inline void ueberschreiben(QString& zeile, QStringView text) {
    if (zeile.isDetached() && zeile.capacity() >= text.size()) {
        zeile.resize(text.size());
        std::copy(text.begin(), text.end(), zeile.data());
    } else {
        // Room for any cell's line, "Nr -2147483648: -2147483648".
        QString neu;
        neu.reserve(std::max<qsizetype>(text.size(), 32));
        neu.append(text);
        zeile = std::move(neu);
    }
}

// A list box: lines that can be counted, read, replaced and selected. The
// lines live here, so that a step reads its line without a virtual call; a
// widget behind the list hears of each change through the hooks.
class tlistenfeld {
  public:
    tlistenfeld() = default;
    explicit tlistenfeld(const QStringList& zeilen) : zeilen_(zeilen) {}
    virtual ~tlistenfeld() = default;
    tlistenfeld(const tlistenfeld&) = delete;
    tlistenfeld& operator=(const tlistenfeld&) = delete;

    int anzahl() const { return static_cast<int>(zeilen_.size()); }
    const QStringList& zeilen() const { return zeilen_; }
    // The line at an index; raises the list error outside the list.
    const QString& zeile(int index) const {
        if (index < 0 || index >= anzahl())
            throw listenfehler(index);
        return zeilen_[index];
    }

    void leeren() {
        vor_aenderung();
        zeilen_.clear();
        ++revision_;
        neu_gefuellt();
    }
    void hinzufuegen(const QString& zeile) {
        vor_aenderung();
        zeilen_.append(zeile);
        ++revision_;
    }
    void ersetzen(int index, QStringView zeile) {
        vor_aenderung();
        ueberschreiben(zeilen_[index], zeile);
        ++revision_;
        ersetzt(index);
    }
    void alle_setzen(const QStringList& zeilen) {
        vor_aenderung();
        zeilen_ = zeilen;
        ++revision_;
        neu_gefuellt();
    }

    // An index outside the list removes the selection.
    void auswaehlen(int index) {
        auswahl_ = index >= 0 && index < anzahl() ? index : -1;
        auswahl_offen_ = true;
    }
    int auswahl() const { return auswahl_; }
    // A selection as it was, even one that a shorter list no longer holds.
    void auswahl_zuruecksetzen(int index) {
        auswahl_ = index;
        auswahl_offen_ = true;
    }

    // Advanced by every change of the lines, not by a selection: whoever keeps
    // something worked out from the lines can tell from it that it is stale.
    quint64 revision() const { return revision_; }

    // Called before every change of the lines, with ziel: whoever still
    // refers to a line without a copy of it takes one then. One at a time.
    using thaken = void (*)(void* ziel);
    void haken_setzen(thaken haken, void* ziel) {
        haken_ = haken;
        haken_ziel_ = ziel;
    }

  protected:
    // The lines were emptied or replaced as a whole.
    virtual void neu_gefuellt() {}
    virtual void ersetzt(int index) { static_cast<void>(index); }
    // Whether auswaehlen was called since the last abholen.
    bool auswahl_abholen() { return std::exchange(auswahl_offen_, false); }

  private:
    void vor_aenderung() {
        if (haken_)
            haken_(haken_ziel_);
    }

    QStringList zeilen_;
    thaken haken_ = nullptr;
    void* haken_ziel_ = nullptr;
    quint64 revision_ = 1;
    int auswahl_ = -1;
    bool auswahl_offen_ = false;
};

// A one-line text field.
class ttextfeld {
  public:
    virtual ~ttextfeld() = default;
    virtual void setze_text(const QString& text) = 0;
    // Same as setze_text with the number's decimal text; a field may delay
    // the formatting until it is shown.
    virtual void setze_zahl(qint32 zahl) = 0;
    virtual QString text() const = 0;
};

// The modal dialogs that the machine opens itself.
class tdialoge {
  public:
    virtual ~tdialoge() = default;
    // A message box with one OK button.
    virtual void meldung(const QString& text) = 0;
    // An input prompt; the typed text on OK, the default on cancel.
    virtual QString eingabe(const QString& titel, const QString& aufforderung,
                            const QString& vorgabe) = 0;
};
