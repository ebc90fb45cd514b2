// Takes docs/browser.png: the page in Chromium with the worked example
// after three steps. Run by hand after scripts/browser.sh:
//   NODE_PATH=~/.cache/kalkulon/puppeteer-24.43.1/node_modules node tests/browser/foto.js
'use strict';
const path = require('path');
const { seite_oeffnen } = require('./hilfe.js');

(async () => {
  const s = await seite_oeffnen();
  try {
    await s.laden();
    await s.programm_eingeben(['00 LDA 10', '01 ADD 11', '02 STA 12', '03 OUT 12', '04 END',
      '10 DEF 5', '11 DEF 7', '12 DEF 0']);
    for (let i = 0; i < 3; ++i) await s.klicken('Schritt');
    await s.feld_setzen('Pause', '500');
    // Away from the fields, so that no cursor blinks in the picture.
    await s.klicken('Datenspeicher', 100, 200);
    await s.seite.screenshot({ path: path.join(__dirname, '../../docs/browser.png') });
  } finally {
    await s.schliessen();
  }
})();
