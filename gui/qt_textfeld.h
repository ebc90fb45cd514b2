// A one-line field for the machine; the text reaches the widget when the
// display is pushed, and only when it differs.
#pragma once

#include "anzeige.h"
#include "werkzeug.h"

#include <QLineEdit>

class tqt_textfeld : public ttextfeld, public tverzoegert {
  public:
    explicit tqt_textfeld(QLineEdit* feld) : feld_(feld) {}

    void setze_text(const QString& text) override {
        // The same line again costs no reference counting.
        if (text_.constData() != text.constData() || text_.size() != text.size())
            text_ = text;
        ist_zahl_ = false;
        offen_ = true;
    }
    void setze_zahl(qint32 zahl) override {
        zahl_ = zahl;
        ist_zahl_ = true;
        offen_ = true;
    }
    QString text() const override {
        if (!offen_)
            return feld_->text();
        return ist_zahl_ ? QString::number(zahl_) : text_;
    }

    void uebertragen() override {
        if (!offen_)
            return;
        const QString neu = text();
        offen_ = false;
        if (feld_->text() == neu)
            return;
        feld_->setText(neu);
        // From the first character: a long line shows its instruction, not
        // the end of its comment.
        feld_->setCursorPosition(0);
    }

  private:
    QLineEdit* feld_;
    QString text_;
    qint32 zahl_ = 0;
    bool ist_zahl_ = false;
    bool offen_ = false;
};
