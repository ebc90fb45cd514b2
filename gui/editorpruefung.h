// The program check in the editor: the columns in colours, each finding
// underlined with a red wave, its text as a tooltip; all of it as formats of
// the text blocks' layouts, which the text itself never sees. The whole program is
// followed once after typing stops; lines are told and marked only where
// the editor shows them, so a program of millions of lines stays quick.
#pragma once

#include "pruefung.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

class teditorpruefung : public QObject {
    Q_OBJECT
  public:
    // How long typing must pause before the program is checked again.
    static constexpr int pause_ms = 150;

    explicit teditorpruefung(QPlainTextEdit* editor);
    ~teditorpruefung() override;

    // A pending check at once, then the marks; for the tests and the
    // benchmark.
    void jetzt_pruefen();
    void markieren();
    // The texts of the findings under a point of the viewport, one a line.
    QString tipp_an(QPoint punkt) const;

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

    QPlainTextEdit* editor_;
    // Compared by address: it still sends events while the view is being
    // destroyed, when the view must not be asked for it.
    QWidget* flaeche_;
    QTimer verzoegerung_;
    std::unique_ptr<tpruefer> pruefer_;
    std::vector<int> block_adresse_; // first address of each block
    bool veraltet_ = true;
};
