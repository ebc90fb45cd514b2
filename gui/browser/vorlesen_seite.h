// The page's canvas is read by no screen reader: the window itself says,
// through the live region, the control the focus goes to and the line an
// arrow key moves to in the lists and the editor.
#pragma once

class TForm1;

void seite_vorlesen_einrichten(TForm1& f);
