// The program check: what the machine will make of each line, said before it
// runs. It reads the positions the machine reads, by the machine's rules,
// and changes nothing about how a program runs.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class tbefundart {
    unbekannter_befehl,
    unbekannter_sprung,
    ungueltiger_operand,
    ueberfluessiger_operand,
    sprungziel_ausserhalb,
    undefinierte_stelle,
    ungueltige_stellennummer,
    def_wert,
    doppelte_stelle,
    kein_end,
    sprung_an_nummer,
    tabulator,
    leere_zeile,
    operand_daneben,
    kleinschreibung,
};

// The lower-case finding's last sentence, which speaks of the findings
// after it: a reason that shows it alone leaves it out.
inline const QString kleinschreibung_nachsatz =
    QStringLiteral(" Die übrigen Befunde gelten für das Programm in Großbuchstaben.");

// Where a missing END's finding goes on to the lines that stop a run before
// it: a reason that shows that finding alone ends before.
inline const QString end_fehlt_vorbehalt = QStringLiteral(" So weit kommt ein Lauf erst, ");

// How the finding begins that a missing END after a line gets, as opposed
// to a program that never stops: the machine ran past that line.
inline const QString end_fehlt_danach = QStringLiteral("Nach dieser Zeile ");

struct tbefund {
    int adresse; // 0-based, as the machine counts
    int von;     // first and last position concerned, 1-based; they may lie
    int bis;     // past the end of a short line
    tbefundart art;
    QString text;
};

// The file's lines exactly as read, or as "Speichern" on the editor panel
// will take them, a to z in upper case.
enum class tschreibung { wie_gelesen, editor };

// The first address that carries each number; numbers below 100, which
// nearly all programs use, without hashing.
class terste_adressen {
  public:
    terste_adressen() { klein_.fill(-1); }
    void merken(qint32 nummer, int adresse) {
        if (nummer >= 0 && nummer < 100) {
            if (klein_[nummer] < 0)
                klein_[nummer] = adresse;
        } else if (!gross_.contains(nummer)) {
            gross_.insert(nummer, adresse);
        }
    }
    // -1 when no address carries the number.
    int finden(qint32 nummer) const {
        if (nummer >= 0 && nummer < 100)
            return klein_[nummer];
        return gross_.value(nummer, -1);
    }

  private:
    std::array<int, 100> klein_;
    QHash<qint32, int> gross_;
};

class tkopf;

// Two passes, so that a long program's lines can be told one at a time:
// first every line in address order, then the findings of any line.
class tpruefer {
  public:
    explicit tpruefer(tschreibung schreibung = tschreibung::wie_gelesen);
    ~tpruefer();
    tpruefer(const tpruefer&) = delete;
    tpruefer& operator=(const tpruefer&) = delete;

    void hinzufuegen(QStringView zeile);
    // Follows the paths from address 0; needed before befunde.
    void abschliessen();

    int anzahl() const { return static_cast<int>(zeilen_.size()); }
    // zeile must be the text given to hinzufuegen for that address.
    std::vector<tbefund> befunde(int adresse, QStringView zeile) const;

  private:
    enum class tfluss : std::uint8_t { weiter, sprung, bedingt, ende, steht };
    struct tzeile {
        tfluss fluss;
        bool erreichbar;
        bool hat_nummer;
        bool leer;    // nothing but blanks
        bool bekannt; // a mnemonic of the machine
        qint32 operand;
        qint32 nummer;  // positions 1-2 of a line that is no DEF line
        qint32 annahme; // reached only once the line at this address is
                        // fixed, the last on the way on which the machine
                        // stays; its own annahme names the one before; -1 if not
    };
    using tbefunde = std::vector<tbefund>;

    // The walk from address 0 (pruefung.cpp).
    void besuchen(qint64 adresse, qint32 annahme, std::vector<int>& offen);
    void weiter(int adresse, qint32 annahme, std::vector<int>& offen);
    void laufen(std::vector<int>& offen, std::vector<int>& stehende);
    int letzte_ausgefuehrte() const;

    // One rule each (pruefregeln.cpp).
    void def_zeile(int adresse, const tkopf& kopf, QStringView zeile, tbefunde& b) const;
    void tabulatoren(int adresse, const tkopf& kopf, tbefunde& b) const;
    bool leere_zeile(int adresse, tbefunde& b) const;
    void befehl(int adresse, const tkopf& kopf, bool operand_ok, tbefunde& b) const;
    bool operand_daneben(int adresse, const tkopf& kopf, QStringView zeile, tbefunde& b) const;
    void operand(int adresse, const tkopf& kopf, bool operand_ok, tbefunde& b) const;
    void sprung(int adresse, const tkopf& kopf, tbefunde& b) const;
    void stelle(int adresse, const tkopf& kopf, tbefunde& b) const;
    void kein_end(int adresse, tbefunde& b) const;
    void kleinschreibung(int adresse, tbefunde& b) const;
    QString was_mit_operand(QStringView m, qint32 gelesen, std::optional<qint32> gemeint) const;
    // "wenn die Zeile an Adresse 1 berichtigt ist.": all lines on the way
    // on which the machine stays.
    QString berichtigt(qint32 annahme) const;

    tschreibung schreibung_;
    std::vector<tzeile> zeilen_;
    terste_adressen erste_def_;    // cell number -> its first DEF line
    terste_adressen erste_nummer_; // number in positions 1-2 -> first line
    terste_adressen beinahe_def_;  // cell number -> first line meant as its DEF
    bool end_erreichbar_ = false;
    // The path runs past the last line; annahme as for a line.
    bool laeuft_hinaus_ = false;
    qint32 hinaus_annahme_ = -1;
    int kein_end_an_ = -1; // the line that tells it
    // A jump leads outside: that line's own finding tells why the run does
    // not reach END.
    bool anders_beendet_ = false;

    // A file in which no mnemonic stands in capitals is told once, and
    // checked as if it did, in this second check beside it.
    std::unique_ptr<tpruefer> gross_;
    int erste_kleine_ = -1;
    bool alles_klein_ = false;
};

// All findings, ordered by address and position.
std::vector<tbefund> programm_pruefen(const QStringList& zeilen,
                                      tschreibung schreibung = tschreibung::wie_gelesen);
