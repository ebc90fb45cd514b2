// The few toolkit services the machine relies on. The window puts Qt widgets
// behind them; the runner and the tests use the in-memory versions.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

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

// A list box: lines that can be counted, read, replaced and selected.
class tlistenfeld {
  public:
    virtual ~tlistenfeld() = default;
    virtual int anzahl() const = 0;
    virtual void leeren() = 0;
    virtual void hinzufuegen(const QString& zeile) = 0;
    virtual void ersetzen(int index, QStringView zeile) = 0;
    virtual void alle_setzen(const QStringList& zeilen) = 0;
    virtual QStringList zeilen() const = 0;
    // An index outside the list removes the selection.
    virtual void auswaehlen(int index) = 0;

    // The line at an index; raises the list error outside the list.
    const QString& zeile(int index) const {
        if (index < 0 || index >= anzahl())
            throw listenfehler(index);
        return zeile_an(index);
    }

  protected:
    // Called only with an index inside the list.
    virtual const QString& zeile_an(int index) const = 0;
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
