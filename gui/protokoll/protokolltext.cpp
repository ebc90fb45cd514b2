/*
 * Writes the log out as tab-separated text, CSV or HTML. Each form takes its headings from kopf(),
 * its fields from felder() and its closing lines from notizen(), so a column added in the model
 * reaches all three. They differ in how a field is kept from breaking the format: the
 * tab-separated text replaces tabs and line ends, HTML escapes its markup characters, and CSV
 * leaves it to tcsvtabelle. The model is only read.
 */
#include "protokolltext.h"

#include "csvtabelle.h"
#include "protokollmodell.h"

namespace {

// What stands below the table.
QStringList notizen(const tprotokollmodell& m) {
    // Stays empty when nothing was dropped and the desk check is off; then nothing follows the
    // rows.
    QStringList n;
    if (m.weggelassen() > 0)
        n.append(weggelassen_text(m.weggelassen()));
    if (m.schreibtischtest())
        n.append(m.bilanz_text());
    return n;
}

// A tab or line end inside a field would split the table's cells; a
// spreadsheet takes a pasted field as it would a file's.
QString tsv_feld(QString text, bool zahlspalte) {
    // Only a whole number in a number column goes through unchanged, so that it pastes as a
    // number. Other text in such a column is guarded like any field.
    if (!(zahlspalte && ganze_zahl(text)))
        text = formelsicher(text);
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QString tsv_zeile(const QStringList& felder) {
    // Built once, on the first call. value(i) gives false past the end of the list, so a field
    // there is treated as text.
    static const QList<bool> zahlspalten = protokoll_zahlspalten();
    QStringList f;
    for (qsizetype i = 0; i < felder.size(); ++i)
        f.append(tsv_feld(felder[i], zahlspalten.value(i)));
    return f.join(u'\t') + u'\n';
}

} // namespace

QString protokoll_tsv(const tprotokollmodell& modell, std::vector<std::size_t> zeilen) {
    // An empty selection means the whole log. Given rows are written in the order of the list, and
    // each index must be below anzahl().
    if (zeilen.empty()) {
        zeilen.resize(modell.anzahl());
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            zeilen[i] = i;
    }
    QString text = tsv_zeile(modell.kopf());
    for (std::size_t i : zeilen)
        text += tsv_zeile(modell.felder(i));
    for (const QString& notiz : notizen(modell))
        text += tsv_zeile({notiz});
    return text;
}

QByteArray protokoll_csv(const tprotokollmodell& modell) {
    tcsvtabelle tabelle;
    tabelle.zeile(modell.kopf());
    // Only the rows come with the number columns; headings and notes are passed without them.
    for (std::size_t i = 0; i < modell.anzahl(); ++i)
        tabelle.zeile(modell.felder(i), protokoll_zahlspalten());
    for (const QString& notiz : notizen(modell))
        tabelle.zeile({notiz});
    return tabelle.bytes();
}

QString protokoll_html(const tprotokollmodell& modell, const QStringList& programm) {
    const QString titel = modell.schreibtischtest() ? QStringLiteral("Schreibtischtest")
                                                    : QStringLiteral("Protokoll");
    // arg() fills both places of the title before any program text is added, so a "%1" in a
    // program line stays as it is.
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\nbody { font-family: sans-serif; }\n"
                       "table { border-collapse: collapse; }\n"
                       "th, td { border: 1px solid #000; padding: 2px 6px; text-align: left; }\n"
                       "pre { border: 1px solid #000; padding: 4px; display: inline-block; }\n"
                       "</style>\n</head>\n<body>\n<h1>%1</h1>\n<h2>Programm</h2>\n<pre>")
            .arg(titel);
    // The line ends matter: inside <pre> they part the program's lines.
    for (const QString& zeile : programm)
        html += zeile.toHtmlEscaped() + u'\n';
    html += QStringLiteral("</pre>\n<h2>Schritte</h2>\n<table>\n<thead><tr>");
    for (const QString& k : modell.kopf())
        html += QStringLiteral("<th scope=\"col\">") + k.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < modell.anzahl(); ++i) {
        html += QStringLiteral("<tr>");
        for (const QString& f : modell.felder(i))
            html += QStringLiteral("<td>") + f.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");
    for (const QString& notiz : notizen(modell))
        html += QStringLiteral("<p>") + notiz.toHtmlEscaped() + QStringLiteral("</p>\n");
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}
