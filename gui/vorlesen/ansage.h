// One short German sentence for a screen reader: what a step did, why a run
// stopped. Sighted pupils read the same from the window; the desktop hands
// it to the accessibility bridge, the page to a live region beside the canvas.
#pragma once

class QString;
class QWidget;

void ansagen(QWidget* fenster, const QString& text);

// What a box says as it opens. The desktop's boxes are real dialogs that the
// screen reader reads itself; the page draws them on its canvas, which no
// screen reader sees, so there the text goes to the live region.
void box_ansagen(const QString& text);
