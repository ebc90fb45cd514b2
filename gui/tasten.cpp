// The window's keys: they work wherever the focus is in the window and do
// nothing while a modal box is open, which handles its own keys. Each
// button's tooltip names its key. While the editor panel is open, the keys
// of the buttons it covers act on what the panel shows.
#include "tasten.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

QString tastenname(const QKeySequence& taste) {
    return taste.toString(QKeySequence::NativeText);
}

// A line edit claims Ctrl+E as "end of line" and the editor some other
// keys before any shortcut sees them: the window's own keys go first.
class tfeldtasten : public QObject {
  public:
    explicit tfeldtasten(QObject* eltern) : QObject(eltern) {}
    QList<QKeySequence> tasten;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(objekt, ereignis);
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QKeySequence gedrueckt(taste->keyCombination());
        if (!tasten.contains(gedrueckt))
            return false;
        ereignis->ignore();
        return true;
    }
};

} // namespace

void tasten_anlegen(QWidget& fenster, const ttastenziele& ziele) {
    auto* felder = new tfeldtasten(&fenster);
    const auto taste = [&fenster, felder](QList<QKeySequence> tasten, std::function<void()> tun,
                                          QWidget* ziel = nullptr, const QString& tipp = {}) {
        felder->tasten.append(tasten);
        auto* kurz = new QShortcut(&fenster);
        kurz->setKeys(tasten);
        kurz->setContext(Qt::WindowShortcut);
        QObject::connect(kurz, &QShortcut::activated, &fenster, std::move(tun));
        if (ziel)
            ziel->setToolTip(tipp.arg(tastenname(tasten.constFirst())));
    };
    const auto drueckt = [](QPushButton* knopf) { return [knopf] { knopf->click(); }; };
    taste({QKeySequence(Qt::CTRL | Qt::Key_O)}, ziele.laden_taste, ziele.laden,
          QStringLiteral("Lädt ein Programm aus einer Datei (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_S)}, ziele.speichern_taste, ziele.speichern,
          QStringLiteral("Speichert das Programm in eine Datei (%1); bei offenem Editor "
                         "übernimmt %1 zuerst dessen Text."));
    taste({QKeySequence(Qt::Key_F8)}, drueckt(ziele.schritt), ziele.schritt,
          QStringLiteral("Führt den nächsten Befehl aus (%1)."));
    taste({QKeySequence(Qt::Key_F9)}, drueckt(ziele.run), ziele.run,
          QStringLiteral("Führt das Programm bis END aus (%1). Esc hält den Lauf an."));
    // The browser keeps Ctrl+N for a new window: Alt+N works on the page too.
    taste({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_N)},
          drueckt(ziele.neu), ziele.neu,
          QStringLiteral("Setzt die Maschine zurück und leert Programm und Datenspeicher (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_E)}, ziele.eingabe_taste, ziele.eingabe,
          QStringLiteral("Öffnet den Programmeditor (%1)."));
    taste({QKeySequence(Qt::CTRL | Qt::Key_P)}, ziele.pause_taste, ziele.pause,
          QStringLiteral("Pause zwischen zwei Schritten eines Laufs in Millisekunden (%1)."));
    taste(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        [ziele] {
            if (ziele.editor_offen())
                ziele.uebernehmen->click();
        },
        ziele.uebernehmen, QStringLiteral("Übernimmt den Text als Programm (%1)."));

    // Keys without a button of their own; the program list's context menu
    // has the step back and the breakpoints.
    taste({QKeySequence(Qt::Key_F1)}, ziele.naechster_befund);
    taste({QKeySequence(Qt::Key_Escape)}, ziele.esc);
    taste({QKeySequence(Qt::SHIFT | Qt::Key_F8)}, ziele.schritt_zurueck);
    taste({QKeySequence(Qt::Key_F5)}, ziele.haltepunkt);
    taste({QKeySequence(Qt::CTRL | Qt::Key_T)}, ziele.aufgabe_testen);
    taste({QKeySequence(Qt::CTRL | Qt::Key_L)}, ziele.protokoll);
    taste({QKeySequence(Qt::CTRL | Qt::Key_D)}, ziele.schreibtischtest);
    taste({QKeySequence(Qt::Key_F2)}, ziele.stand_sagen);
    taste({QKeySequence(Qt::SHIFT | Qt::Key_F2)}, ziele.daten_sagen);
    for (QWidget* feld : fenster.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(feld) || qobject_cast<QPlainTextEdit*>(feld))
            feld->installEventFilter(felder);
    }
    ziele.abbruch->setToolTip(
        QStringLiteral("Schließt den Editor, ohne den Text zu übernehmen (%1).")
            .arg(tastenname(QKeySequence(Qt::Key_Escape))));
}
