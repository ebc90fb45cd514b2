/*
 * Runs the sample solution on each test and adds the expectations the exercise leaves open, as new
 * lines behind the test's last line. Each test is run twice: once with its expectations removed,
 * to obtain the results, and once as written, to compare them with what is already there. The new
 * lines are collected by line number in a map, and tbytezeilen splices them into the bytes that
 * were read at the start. The file is touched only after all tests have passed both runs, so an
 * early return leaves it unchanged.
 */
#include "fuellen.h"

#include "aufgabe.h"
#include "aufgabenlauf.h"
#include "ausgabe.h"
#include "bewerten.h"
#include "lauf.h"
#include "programmdatei.h"
#include "umwandlung.h"
#include "werkzeug.h"

#include <QFile>
#include <QSaveFile>
#include <map>

namespace {

// The file's bytes as they are: a line goes in between two others, and every
// other byte (comments, blanks, line ends, the byte-order mark) stays. Code
// units of one byte, or two for UTF-16 in either order.
class tbytezeilen {
  public:
    // Notes the offset behind each line and the kind of line end the first line uses, which the
    // inserted lines then take over. For the one-byte text "a\r\nb" enden_ becomes 3, 4 and ende_
    // "\r\n".
    tbytezeilen(const QByteArray& bytes, tkodierung kodierung)
        : bytes_(bytes),
          breite_(kodierung == tkodierung::utf16le || kodierung == tkodierung::utf16be ? 2 : 1),
          gross_(kodierung == tkodierung::utf16be) {
        qsizetype i = marke_laenge(kodierung);
        for (;;) {
            // Where line ends[k] ends, its line end included.
            while (i < bytes_.size() && !ist_ende(i))
                i += breite_;
            if (i >= bytes_.size()) {
                enden_.push_back(bytes_.size());
                break;
            }
            const bool cr = einheit(i) == u'\r';
            if (ende_.isEmpty())
                ende_ = cr && i + breite_ < bytes_.size() && einheit(i + breite_) == u'\n'
                            ? QStringLiteral("\r\n")
                            : QString(QChar(einheit(i)));
            i += breite_;
            // CR and LF together count as one line end, a CR alone as one too. Counting them twice
            // would shift the line numbers that mit() looks up.
            if (cr && i < bytes_.size() && einheit(i) == u'\n')
                i += breite_;
            enden_.push_back(i);
            // A line end at the very end of the file opens no further line: "a\n" has one entry,
            // 2.
            if (i >= bytes_.size())
                break;
        }
        if (ende_.isEmpty())
            ende_ = QStringLiteral("\n");
    }

    // After line nummer (from 1), each of texte as a line of its own.
    QByteArray mit(const std::map<qsizetype, QStringList>& einschuebe) const {
        QByteArray neu;
        qsizetype von = 0;
        for (const auto& [nummer, texte] : einschuebe) {
            const qsizetype bis = enden_[static_cast<std::size_t>(nummer - 1)];
            neu += bytes_.mid(von, bis - von);
            const bool ohne_ende = bis == bytes_.size() && !endet_mit_zeilenende();
            for (const QString& text : texte)
                neu += ohne_ende ? kodieren(ende_ + text) : kodieren(text + ende_);
            von = bis;
        }
        neu += bytes_.mid(von);
        return neu;
    }

  private:
    static qsizetype marke_laenge(tkodierung k) {
        switch (k) {
        case tkodierung::utf8:
            return 3;
        case tkodierung::utf16le:
        case tkodierung::utf16be:
            return 2;
        default:
            return 0;
        }
    }
    char16_t einheit(qsizetype i) const {
        const auto b = [this](qsizetype j) { return static_cast<unsigned char>(bytes_[j]); };
        if (breite_ == 1)
            return b(i);
        // A single byte left over in UTF-16 counts as 0, which is no line end, so the search runs
        // past it to the end of the file.
        if (i + 1 >= bytes_.size())
            return 0;
        return gross_ ? char16_t(b(i) << 8 | b(i + 1)) : char16_t(b(i + 1) << 8 | b(i));
    }
    bool ist_ende(qsizetype i) const { return einheit(i) == u'\n' || einheit(i) == u'\r'; }
    bool endet_mit_zeilenende() const {
        return bytes_.size() >= breite_ && ist_ende(bytes_.size() - breite_);
    }
    // What is inserted is ASCII: the same bytes in UTF-8 and any ANSI page.
    QByteArray kodieren(const QString& text) const {
        if (breite_ == 1)
            return text.toLatin1();
        QByteArray b;
        for (const QChar c : text) {
            const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
            b += gross_ ? QByteArray{&hoch, 1} + QByteArray{&tief, 1}
                        : QByteArray{&tief, 1} + QByteArray{&hoch, 1};
        }
        return b;
    }

    QByteArray bytes_;
    qsizetype breite_;
    bool gross_;
    std::vector<qsizetype> enden_;
    QString ende_;
};

QString test_name(std::size_t i, const taufgabentest& test) {
    return QStringLiteral("Test %1 „%2“").arg(QString::number(i + 1), test.name);
}

QString zahlen_text(const std::vector<qint32>& zahlen) {
    QStringList t;
    for (const qint32 z : zahlen)
        t.append(zahl_als_text(z));
    return t.join(u' ');
}

// The blanks in front of the test's key lines, so that a new line lines up.
QString einzug(const QStringList& zeilen, qsizetype nummer) {
    // value() gives an empty string for a number outside the list, and so no indentation.
    const QString& zeile = zeilen.value(nummer - 1);
    qsizetype n = 0;
    while (n < zeile.size() && (zeile[n] == u' ' || zeile[n] == u'\t'))
        ++n;
    return zeile.left(n);
}

} // namespace

int aufgabe_fuellen(const QString& aufgabe_pfad, const QString& muster_pfad, tausgabe& aus) {
    const QString name = systempfad(aufgabe_pfad);
    QByteArray bytes;
    taufgabe aufgabe;
    tprogrammtext muster;
    const bool gelesen = aufgabe_einlesen(aus, [&] {
        QFile datei(aufgabe_pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw tfehler(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                              .arg(name, datei.errorString()));
        // The bytes are read once and used for parsing, for the line texts and for the insertion,
        // so that the line numbers refer to the same content throughout.
        bytes = datei.readAll();
        aufgabe = aufgabe_zerlegen(bytes, name);
        muster = programm_lesen(muster_pfad);
    });
    if (!gelesen)
        return status_aufruf;
    const tprogrammtext text = programm_dekodieren(bytes);

    std::map<qsizetype, QStringList> einschuebe;
    bool abweichung = false;
    int ergaenzt = 0;
    for (std::size_t i = 0; i < aufgabe.tests.size(); ++i) {
        const taufgabentest& test = aufgabe.tests[i];
        // The sample solution's run, nothing expected, every output kept.
        taufgabentest frei = test;
        // With no expected values and no step limit of the test's own, this run shows what the
        // sample solution really produces.
        frei.ausgaben.reset();
        frei.akku.reset();
        frei.zellen.clear();
        frei.hoechstens_schritte.reset();
        const ttestergebnis lauf = test_ausfuehren(muster.zeilen, frei, true);
        if (!lauf.end) {
            aus.meldung(QStringLiteral("%1: die Musterlösung %2 besteht ihn nicht: %3. Nichts "
                                       "geschrieben.")
                            .arg(test_name(i, test), systempfad(muster_pfad), lauf.grund));
            return status_programmfehler;
        }
        // Now against the test as the exercise states it. A difference does not end the loop, so
        // that one call reports the differences of all tests.
        const ttestergebnis geprueft = test_ausfuehren(muster.zeilen, test);
        if (!geprueft.bestanden) {
            aus.zeile(QStringLiteral("%1: weicht von der Musterlösung ab: %2")
                          .arg(test_name(i, test), geprueft.grund));
            abweichung = true;
        }
        // The index operator creates an empty entry, which is erased again below if this test
        // needs nothing. A leftover entry would make the file be rewritten without a change. The
        // reference neu must not be used after the erase.
        QStringList& neu = einschuebe[test.letzte_zeile];
        const QString vorne = einzug(
            text.zeilen, test.letzte_zeile == test.kopfzeile ? test.kopfzeile : test.letzte_zeile);
        // Outputs 3 and 7 give "Ausgabe: 3 7"; a run without output gives "Ausgabe:" alone. A test
        // that lacks both this and the accumulator counts as two additions.
        if (!test.ausgaben) {
            const QString werte = zahlen_text(lauf.ausgaben);
            neu.append(vorne + QStringLiteral("Ausgabe:") +
                       (werte.isEmpty() ? QString() : u' ' + werte));
            ++ergaenzt;
        }
        if (!test.akku) {
            neu.append(vorne + QStringLiteral("Akku: ") + zahl_als_text(lauf.akku));
            ++ergaenzt;
        }
        if (neu.isEmpty())
            einschuebe.erase(test.letzte_zeile);
    }
    if (abweichung) {
        aus.meldung(QStringLiteral("%1: nichts geschrieben, erst die abweichenden Erwartungen "
                                   "oder die Musterlösung berichtigen.")
                        .arg(name));
        return status_durchgefallen;
    }
    if (!einschuebe.empty()) {
        const QByteArray neu = tbytezeilen(bytes, text.kodierung).mit(einschuebe);
        QSaveFile datei(aufgabe_pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(neu) != neu.size() ||
            !datei.commit()) {
            aus.meldung(fehlerbox_text(QStringLiteral("Datei %1 kann nicht erstellt werden. %2")
                                           .arg(name, datei.errorString())));
            return status_aufruf;
        }
    }
    aus.zeile(QStringLiteral("%1: %2 Erwartungen ergänzt, %3 Tests geprüft")
                  .arg(name)
                  .arg(ergaenzt)
                  .arg(aufgabe.tests.size()));
    return status_end;
}
