#include "fenster.h"
#include "hilfe.h"
#include "sprache.h"
#include "sprachumgebung.h"
#include "start.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    utf8_sprachumgebung_setzen();
    {
        // No window, no platform plugin: a console without a display works.
        QStringList argumente;
        for (int i = 0; i < argc; ++i)
            argumente.append(QString::fromLocal8Bit(argv[i]));
        if (const std::optional<int> status = hilfe_oder_version(argumente))
            return *status;
    }
    QApplication anwendung(argc, argv);
    sprache_einrichten(anwendung);
    // A relative file name means the start folder, before that may change.
    const tstart start = befehlszeile_lesen(QApplication::arguments());
    arbeitsordner_waehlen();
    TForm1 Form1;
    Form1.show();
    // Once the window is up, so that an error box stands in front of it.
    QTimer::singleShot(0, &Form1, [&] { Form1.befehlszeile_ausfuehren(start); });
    return anwendung.exec();
}
