/*
 * Turns the text of an exercise, lines of a key and a value, into a taufgabe with its tests. Both
 * entry points get the decoded lines and hand them to a tleser, which goes through them once in
 * order: what stands before the first "Test:" describes the exercise, what follows belongs to the
 * latest test. Limits from the head are filled into the tests at the end. A line that breaks the
 * rules stops the reading with a taufgabenfehler naming the place. A tleser carries state from
 * line to line and gives its result away, so each reading needs a new one.
 */
#include "aufgabe.h"

#include "programmdatei.h"
#include "umwandlung.h"
#include "werkzeug.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Where each key may stand.
enum class tort { kopf, test, beide };

struct tschluessel {
    const char16_t* name;
    tort ort;
};

// Keys are found here regardless of case, but eintrag() then compares with these exact spellings,
// so a key renamed here must be renamed there as well.
constexpr tschluessel schluessel_liste[] = {
    {u"Titel", tort::kopf},
    {u"Beschreibung", tort::kopf},
    {u"Schritte", tort::beide},
    {u"Test", tort::beide},
    {u"Eingabe", tort::test},
    {u"Ausgabe", tort::test},
    {u"Akku", tort::test},
    {u"Zelle", tort::test},
    {u"Höchstens Schritte", tort::beide},
    {u"Schreibtischtest", tort::kopf},
};

const QString verdeckt_zusatz = QStringLiteral("(verdeckt)");

class tleser {
  public:
    explicit tleser(const QString& name) : name_(name) {}

    // Names the line being read, as "name:12: text". It does not return, so the code after a
    // failed check can rely on what was checked.
    [[noreturn]] void fehler(const QString& text) const {
        throw taufgabenfehler(QStringLiteral("%1:%2: %3").arg(name_).arg(zeile_).arg(text));
    }

    taufgabe lesen(const QStringList& zeilen) {
        for (const QString& zeile : zeilen) {
            // Counted before blank and comment lines are skipped, so the numbers match those of
            // the file.
            ++zeile_;
            const QString rest = zeile.trimmed();
            if (rest.isEmpty() || rest.startsWith(u'#'))
                continue;
            eintrag(rest);
        }
        if (aufgabe_.titel.isEmpty()) {
            // A missing title belongs to no line, so the message points to the first.
            zeile_ = 1;
            fehler(QStringLiteral("Die Aufgabe hat keinen „Titel:“"));
        }
        if (aufgabe_.tests.empty()) {
            zeile_ = std::max<qsizetype>(zeilen.size(), 1);
            fehler(QStringLiteral("Die Aufgabe hat keinen „Test:“"));
        }
        for (taufgabentest& test : aufgabe_.tests) {
            // 0 can stand for "not given", as schrittzahl() lets nothing below 1 through. The
            // head's number, or else the default, takes its place.
            if (test.schritte == 0)
                test.schritte = schritte_;
            if (!test.hoechstens_schritte)
                test.hoechstens_schritte = hoechstens_;
        }
        return std::move(aufgabe_);
    }

  private:
    void eintrag(const QString& rest) {
        // The first colon divides the line, so a value may hold more of them: "Beschreibung: Ziel:
        // 5" has the value "Ziel: 5".
        const qsizetype doppelpunkt = rest.indexOf(u':');
        if (doppelpunkt < 0)
            fehler(QStringLiteral("„%1“ ist keine Zeile der Form „Schlüssel: Wert“").arg(rest));
        const QString schluessel = rest.left(doppelpunkt).simplified();
        const QString wert = rest.mid(doppelpunkt + 1).trimmed();
        // "Zelle 12" carries its number in the key, "Test (verdeckt)" its
        // kind; "Höchstens Schritte" is a key of two words.
        const tschluessel* gefunden = finden(schluessel);
        QString zusatz;
        // The whole key was tried first; cut at its blank, "Höchstens Schritte" would be the
        // unknown key "Höchstens".
        if (!gefunden) {
            if (const qsizetype blank = schluessel.indexOf(u' '); blank >= 0) {
                gefunden = finden(schluessel.left(blank));
                zusatz = schluessel.mid(blank + 1);
            }
        }
        const bool mit_nummer = gefunden && QStringView(gefunden->name) == u"Zelle";
        const bool verdeckt = gefunden && QStringView(gefunden->name) == u"Test" &&
                              zusatz.compare(verdeckt_zusatz, Qt::CaseInsensitive) == 0;
        // "Zelle" must have an addition and other keys must not: the two sides are equal for
        // "Zelle" alone (true, true) and for "Titel 3" (false, false), and both fail. "Test
        // (verdeckt)" is the one exception.
        if (!gefunden || (mit_nummer == zusatz.isEmpty() && !verdeckt))
            fehler(mit_nummer ? QStringLiteral("„Zelle“ braucht eine Nummer, etwa „Zelle 12:“")
                              : QStringLiteral("Unbekannter Schlüssel „%1“").arg(schluessel));
        const QString name = QString::fromUtf16(gefunden->name);
        if (gefunden->ort == tort::test && !test_)
            fehler(QStringLiteral("„%1:“ gehört in einen Test, nach „Test: NAME“")
                       .arg(mit_nummer ? QStringLiteral("Zelle ") + zusatz : name));
        if (gefunden->ort == tort::kopf && test_)
            fehler(QStringLiteral("„%1:“ gehört vor den ersten „Test:“").arg(name));

        if (name == u"Test") {
            if (wert.isEmpty())
                fehler(QStringLiteral("Der Test hat keinen Namen"));
            // Growing the vector may move the earlier tests in memory, so test_ is set anew after
            // it.
            aufgabe_.tests.push_back({});
            aufgabe_.tests.back().name = wert;
            aufgabe_.tests.back().verdeckt = verdeckt;
            aufgabe_.tests.back().kopfzeile = zeile_;
            aufgabe_.tests.back().letzte_zeile = zeile_;
            // Only the last test is ever written to.
            test_ = &aufgabe_.tests.back();
            gesehen_.clear();
            return;
        }
        if (test_)
            test_->letzte_zeile = zeile_;
        // "Beschreibung" may be repeated, each line adding to the text. A cell's number is read
        // and written out again, so two spellings of one number count as the same cell.
        if (name != u"Beschreibung")
            einmal(mit_nummer ? QStringLiteral("Zelle ") + zahl_als_text(zahl(zusatz)) : name);
        if (name == u"Titel") {
            // An empty title must fail here, since lesen() takes an empty one as missing.
            if (wert.isEmpty())
                fehler(QStringLiteral("Der Titel ist leer"));
            aufgabe_.titel = wert;
        } else if (name == u"Beschreibung") {
            aufgabe_.beschreibung.append(wert);
        } else if (name == u"Schreibtischtest") {
            if (wert.compare(u"ja", Qt::CaseInsensitive) != 0 &&
                wert.compare(u"nein", Qt::CaseInsensitive) != 0)
                fehler(QStringLiteral("„Schreibtischtest:“ ist „ja“ oder „nein“, nicht „%1“")
                           .arg(wert));
            aufgabe_.schreibtischtest = wert.compare(u"ja", Qt::CaseInsensitive) == 0;
        } else if (name == u"Schritte") {
            (test_ ? test_->schritte : schritte_) = schrittzahl(wert);
        } else if (name == u"Höchstens Schritte") {
            (test_ ? test_->hoechstens_schritte : hoechstens_) = schrittzahl(wert);
        } else if (name == u"Eingabe") {
            test_->eingaben = zahlen(wert);
        } else if (name == u"Ausgabe") {
            test_->ausgaben = zahlen(wert);
        } else if (name == u"Akku") {
            if (wert.compare(QStringLiteral("beliebig"), Qt::CaseInsensitive) == 0)
                test_->akku_beliebig = true;
            else
                test_->akku = zahl(wert);
        } else {
            // "Zelle" is the only key left at this point; a new key needs its own branch above, or
            // it would be stored as a cell.
            test_->zellen.emplace_back(zahl(zusatz), zahl(wert));
        }
    }

    static const tschluessel* finden(const QString& art) {
        for (const tschluessel& s : schluessel_liste) {
            if (art.compare(QStringView(s.name), Qt::CaseInsensitive) == 0)
                return &s;
        }
        return nullptr;
    }

    qint64 schrittzahl(const QString& wert) const {
        bool ok = false;
        const qint64 n = wert.toLongLong(&ok);
        if (!ok || n < 1)
            fehler(QStringLiteral("„%1“ ist keine Schrittzahl ab 1").arg(wert));
        return n;
    }

    // A key stands once in the head and once in each test.
    void einmal(const QString& name) {
        if (const auto stelle = gesehen_.constFind(name); stelle != gesehen_.cend())
            fehler(QStringLiteral("„%1:“ steht schon in Zeile %2").arg(name).arg(*stelle));
        gesehen_.insert(name, zeile_);
    }

    qint32 zahl(const QString& text) const {
        if (text.isEmpty())
            fehler(QStringLiteral("Hier fehlt eine Zahl"));
        // Text that is no number ends in fehler(), so callers need no check of their own.
        const std::optional<qint32> z = zahl_aus_text_allgemein(text);
        if (!z)
            fehler(QStringLiteral("„%1“ ist keine Zahl der Maschine").arg(text));
        return *z;
    }

    std::vector<qint32> zahlen(const QString& text) const {
        std::vector<qint32> z;
        // Several blanks in a row count as one, and an empty value gives an empty list without an
        // error.
        for (const QString& teil :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            z.push_back(zahl(teil));
        return z;
    }

    QString name_;
    qsizetype zeile_ = 0;
    taufgabe aufgabe_;
    // Null while the head is read; this decides which keys are allowed and where the step limits
    // go.
    taufgabentest* test_ = nullptr;
    qint64 schritte_ = taufgabe::vorgabe_schritte;
    std::optional<qint64> hoechstens_;
    // Each key seen in the current section, with its line for the message about a repeat.
    QHash<QString, qsizetype> gesehen_;
};

} // namespace

taufgabe aufgabe_zerlegen(QByteArrayView bytes, const QString& name) {
    // Read like a program file: a teacher's editor on Windows may write the
    // ANSI code page.
    return tleser(name).lesen(programm_dekodieren(bytes).zeilen);
}

taufgabe aufgabe_lesen(const QString& pfad) {
    // The messages show the path as systempfad() gives it.
    return tleser(systempfad(pfad)).lesen(programm_lesen(pfad).zeilen);
}
