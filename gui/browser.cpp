// Kalkulon as a web page: what the browser does differently from the desktop.
#include "fenster.h"
#include "sprache.h"

#include <QApplication>
#include <QScreen>
#include <emscripten.h>

namespace {

// The page shows "Kalkulon wurde beendet." with a link that starts it again.
EM_JS(void, seite_beendet, (), {
    if (typeof kalkulonBeendet == "function")
        kalkulonBeendet();
});

// Qt's screen is the whole page; the window stands in its middle, and stays
// there when the browser window changes its size.
void mittig_stellen(QWidget& fenster) {
    const QRect flaeche = fenster.screen()->availableGeometry();
    QRect rahmen = fenster.frameGeometry();
    rahmen.moveCenter(flaeche.center());
    // The title bar stays on the page even when the page is too small.
    fenster.move(std::max(rahmen.left(), flaeche.left()), std::max(rahmen.top(), flaeche.top()));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    sprache_einrichten(anwendung);
    // A page cannot close its tab: the program ends and the page says so.
    QObject::connect(&anwendung, &QGuiApplication::lastWindowClosed, [] {
        seite_beendet();
        emscripten_force_exit(0);
    });
    auto* Form1 = new TForm1;
    // Qt would fill the page with it.
    Form1->showNormal();
    mittig_stellen(*Form1);
    QObject::connect(Form1->screen(), &QScreen::availableGeometryChanged, Form1,
                     [Form1] { mittig_stellen(*Form1); });
    return anwendung.exec();
}
