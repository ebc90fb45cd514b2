/*
 * Builds a table in memory row by row and writes it out in one go. Each field passes through
 * csv_feld, which first disarms formulas and then quotes, unless it is a whole number in a number
 * column.
 */
#include "csvtabelle.h"

#include "werkzeug.h"

#include <QSaveFile>
#include <algorithm>

bool ganze_zahl(const QString& f) {
    const qsizetype ab = f.startsWith(u'-') ? 1 : 0;
    // Needs at least one digit: an empty field and a lone "-" fail, and so does "+3".
    return f.size() > ab &&
           std::all_of(f.begin() + ab, f.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString formelsicher(const QString& text) {
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        return u'\'' + text;
    return text;
}

QString csv_feld(const QString& text) {
    QString f = formelsicher(text);
    if (std::any_of(f.cbegin(), f.cend(),
                    [](QChar c) { return QStringView(u";,\"\t\n\r").contains(c); }))
        f = u'"' + f.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return f;
}

void tcsvtabelle::zeile(const QStringList& felder, const QList<bool>& zahlspalten) {
    QStringList f;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const QString& text = felder[i];
        // value(i) gives false past the list's end, so unmarked columns count as text.
        f.append(zahlspalten.value(i) && ganze_zahl(text) ? text : csv_feld(text));
    }
    text_ += f.join(u';') + QStringLiteral("\r\n");
}

QByteArray tcsvtabelle::bytes() const {
    return "\xEF\xBB\xBF" + text_.toUtf8();
}

void datei_schreiben(const QString& pfad, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file, and commit puts it in place; on an earlier failure an
    // existing file stays as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
        throw tfehler(QStringLiteral("Datei %1 kann nicht erstellt werden. %2")
                          .arg(systempfad(pfad), datei.errorString()));
}
