#include "fenster.h"
#include "sprache.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    sprache_einrichten(anwendung);
    TForm1 Form1;
    Form1.show();
    return anwendung.exec();
}
