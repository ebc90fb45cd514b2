// A table for spreadsheets, as German ones open it without asking:
// semicolons, UTF-8 with a byte-order mark, CR LF, and no field taken for a
// formula. The class table and the step log share it.
#pragma once

#include <QString>
#include <QStringList>

// One field: a field with any separator a spreadsheet's import may take
// (semicolon, comma, tab), a quote or a line end is quoted, so the row keeps
// its columns whichever it ticks; a field that a
// spreadsheet would take for a formula (a pupil's file name
// "=HYPERLINK(…)") gets a leading apostrophe and stays text.
QString csv_feld(const QString& text);
// The same apostrophe alone, for tables that are not CSV.
QString formelsicher(const QString& text);
// "-3" is a number to a spreadsheet, never a formula.
bool ganze_zahl(const QString& text);

// Whole or not at all: raises tfehler when the file cannot be written.
void datei_schreiben(const QString& pfad, const QByteArray& bytes);

class tcsvtabelle {
  public:
    // In the columns marked in zahlspalten a whole number, "-3" included,
    // is written as it stands: a spreadsheet takes it for a number, which
    // a teacher may compute with, never for a formula.
    void zeile(const QStringList& felder, const QList<bool>& zahlspalten = {});
    // The file's bytes, byte-order mark first.
    QByteArray bytes() const;
    void schreiben(const QString& pfad) const { datei_schreiben(pfad, bytes()); }

  private:
    QString text_;
};
