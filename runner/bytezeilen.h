// An exercise file's bytes as they are, changed by whole lines: a line goes
// in between two others or a run of lines goes, and every other byte
// (comments, blanks, line ends, the byte-order mark) stays. Code units of
// one byte, or two for UTF-16 in either order.
#pragma once

#include "programmdatei.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class tbytezeilen {
  public:
    tbytezeilen(const QByteArray& bytes, tkodierung kodierung);

    // After line nummer (from 1), each of texte as a line of its own.
    QByteArray mit(const std::map<qsizetype, QStringList>& einschuebe) const;
    // Without the lines von to bis (from 1, both included) of each pair.
    QByteArray ohne(const std::vector<std::pair<qsizetype, qsizetype>>& bereiche) const;

  private:
    char16_t einheit(qsizetype i) const;
    bool ist_ende(qsizetype i) const;
    bool endet_mit_zeilenende() const;
    QByteArray kodieren(const QString& text) const;
    // Where line nummer (from 1) begins.
    qsizetype anfang(qsizetype nummer) const;

    QByteArray bytes_;
    qsizetype breite_;
    bool gross_;
    qsizetype marke_;
    // Where each line ends, its line end included.
    std::vector<qsizetype> enden_;
    QString ende_;
};
