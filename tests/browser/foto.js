// Takes the pictures of the README: docs/browser.png, the page in Chromium
// with the worked example after three steps, the page at small sizes
// (docs/browser-*.png), and an exercise tested on the page, the whole page
// (docs/browser-aufgabe-*.png). Run by hand after scripts/browser.sh:
//   NODE_PATH=~/.cache/kalkulon/puppeteer-24.43.1/node_modules node tests/browser/foto.js [aufgabe]
// With "aufgabe", only the pictures of the exercise.
'use strict';
const path = require('path');
const { seite_oeffnen } = require('./hilfe.js');

const bilder = [
  ['browser.png', undefined],
  // 150 % zoom: the page sees two thirds of the screen's pixels.
  ['browser-1366x768-150.png', { width: 911, height: 512, deviceScaleFactor: 1.5 }],
  ['browser-1024x768.png', { width: 1024, height: 768 }],
  ['browser-768x1024.png', { width: 768, height: 1024, hasTouch: true }],
  ['browser-390x844.png', { width: 390, height: 844, hasTouch: true }],
];

const aufgabenbilder = [
  ['browser-aufgabe-1366x768.png', { width: 1366, height: 768 }],
  ['browser-aufgabe-390x844.png', { width: 390, height: 844, hasTouch: true }],
];

(async () => {
  for (const [name, ansicht] of aufgabenbilder) {
    const s = await seite_oeffnen({ ansicht });
    try {
      await s.seite.goto(s.adresse + '?aufgabe=aufgaben/summe.aufgabe');
      await s.bereit();
      await s.programm_eingeben(['00 INM 10', '01 INM 11', '02 LDA 10', '03 ADD 11', '04 STA 12',
        '05 OUT 12', '06 END', '10 DEF 0', '11 DEF 0', '12 DEF 0']);
      await s.seitenknopf('testen');
      await s.klicken('Datenspeicher', 100, 200);
      await s.seite.evaluate(() => scrollTo(0, 0));
      await s.seite.screenshot({ path: path.join(__dirname, '../../docs', name), fullPage: true });
    } finally {
      await s.schliessen();
    }
  }
  for (const [name, ansicht] of process.argv[2] === 'aufgabe' ? [] : bilder) {
    const s = await seite_oeffnen({ ansicht });
    try {
      await s.laden();
      await s.programm_eingeben(['00 LDA 10', '01 ADD 11', '02 STA 12', '03 OUT 12', '04 END',
        '10 DEF 5', '11 DEF 7', '12 DEF 0']);
      for (let i = 0; i < 3; ++i) await s.klicken('Schritt');
      await s.feld_setzen('Pause', '500');
      // Away from the fields, so that no cursor blinks in the picture.
      await s.klicken('Datenspeicher', 100, 200);
      await s.seite.evaluate(() => scrollTo(0, 0));
      await s.seite.screenshot({ path: path.join(__dirname, '../../docs', name) });
    } finally {
      await s.schliessen();
    }
  }
})();
