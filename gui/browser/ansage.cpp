#include "ansage.h"

#include <QString>
#include <QWidget>
#include <emscripten.h>

// The page's live region speaks it; the page's Qt has no accessibility.
EM_JS(void, seite_ansagen, (const char* text), {
    if (globalThis.kalkulonAnsage)
        globalThis.kalkulonAnsage(UTF8ToString(text));
});

void ansagen(QWidget* fenster, const QString& text) {
    fenster->setProperty("ansage", text);
    seite_ansagen(text.toUtf8().constData());
}

void box_ansagen(const QString& text) {
    seite_ansagen(text.toUtf8().constData());
}
