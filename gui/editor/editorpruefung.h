// The program check in the editor: the columns in colours, each finding
// underlined with a red wave (a blank line tinted), its text as a tooltip;
// all of it as formats of the text blocks' layouts, which the text itself
// never sees. The findings of the cursor's line stand in a line below the
// editor and are its accessible description, and a key jumps to the next
// one, so that they are read without a mouse. The whole program is
// followed once after typing stops; lines are told and marked only where
// the editor shows them, so a program of millions of lines stays quick.
#pragma once

#include "pruefung.h"

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

class teditorpruefung : public QObject {
    Q_OBJECT
  public:
    // How long typing must pause before the program is checked again.
    static constexpr int pause_ms = 150;

    explicit teditorpruefung(QPlainTextEdit* editor, QLabel* befundzeile = nullptr);
    ~teditorpruefung() override;

    // A pending check at once, then the marks; for the tests and the
    // benchmark.
    void jetzt_pruefen();
    void markieren();
    // The texts of the findings under a point of the viewport, one a line.
    QString tipp_an(QPoint punkt) const;
    // The texts of the findings of the cursor's line, one a line.
    QString befunde_am_cursor() const;
    // Puts the cursor on the next finding after it, after the last on the
    // first; false when the program has none.
    bool naechster_befund();

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void geaendert();
    void pruefen();
    // The lines of a block, as start and length within its text.
    struct tspanne {
        int anfang;
        int laenge;
    };
    static std::vector<tspanne> zeilen_im_block(const QString& text);
    int erste_adresse(const QTextBlock& block) const;
    std::vector<tbefund> befunde_bei(const QTextCursor& cursor) const;
    void cursorzeile_zeigen();
    void tipp_erneuern();

    QPlainTextEdit* editor_;
    // Compared by address: it still sends events while the view is being
    // destroyed, when the view must not be asked for it.
    QWidget* flaeche_;
    QTimer verzoegerung_;
    std::unique_ptr<tpruefer> pruefer_;
    std::vector<int> block_adresse_; // first address of each block
    bool veraltet_ = true;
    QLabel* befundzeile_;
    // Where the tooltip shown last was asked for, so that it follows the
    // check.
    QPoint tipp_punkt_;
    bool tipp_offen_ = false;
    // The cursor's line when last looked at, and whether F1 moves it.
    int cursorzeile_ = -1;
    bool springt_ = false;
};
