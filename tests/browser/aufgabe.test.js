// Exercises on the real page in headless Chromium: one named in the address
// (and the addresses refused), Ctrl+T with the browser's file picker, and
// the results copied from the results window.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { seite_oeffnen, warten, seitenordner } = require('./hilfe.js');

const summe = ['00 INM 10', '01 INM 11', '02 LDA 10', '03 ADD 11', '04 STA 12', '05 OUT 12',
  '06 END', '10 DEF 0', '11 DEF 0', '12 DEF 0'];
const beispiel = path.join(__dirname, '../../examples/summe.aufgabe');
const bestanden = ['Summe zweier Zahlen', '1. kleine Zahlen: ✔ bestanden, 7 Schritte',
  '2. negative Zahl: ✔ bestanden, 7 Schritte', '3. zweimal null: ✔ bestanden, 7 Schritte',
  '4. Überlauf (verdeckt): ✔ bestanden, 7 Schritte', 'Alle 4 Tests bestanden.'];

function zeilen(kopie) {
  return kopie.split('\n').filter((z) => z !== '' && !z.startsWith('---')).map((z) => z.trim());
}

test('Aufgaben im Browser', async (t) => {
  const s = await seite_oeffnen();
  // Beside the page, as a teacher would put it on the server.
  const neben = path.join(seitenordner, 'test-summe.aufgabe');
  fs.copyFileSync(beispiel, neben);
  t.after(async () => {
    await s.schliessen();
    fs.rmSync(neben, { force: true });
  });
  // A program typed in one step is not saved: leaving the page for the next
  // step asks, and the test leaves.
  s.seite.on('dialog', (frage) => frage.accept());
  const oeffnen = async (anfrage) => {
    s.fehler.length = 0;
    await s.seite.goto(s.adresse + anfrage);
    // Until the window stands on the page: a loaded machine takes its time.
    await s.bereit();
    await warten(500);
  };

  await t.test('eine Adresse, die nicht neben der Seite liegt, wird abgelehnt', async () => {
    await oeffnen('?aufgabe=' + encodeURIComponent('https://example.org/summe.aufgabe'));
    assert.deepStrictEqual(zeilen(await s.kopieren()), ['Kalkulon 2.0',
      'Die Aufgabe https://example.org/summe.aufgabe wird nicht geladen: nur eine Datei neben ' +
      'der Seite ist erlaubt, etwa kalkulon.html?aufgabe=summe.aufgabe.', 'OK']);
    await s.seite.keyboard.press('Enter');
    await warten(300);
    assert.deepStrictEqual(s.fehler, []);
  });

  await t.test('eine fehlende Aufgabe wird gemeldet', async () => {
    await oeffnen('?aufgabe=fehlt.aufgabe');
    assert.deepStrictEqual(zeilen(await s.kopieren()),
      ['Kalkulon 2.0', 'Die Aufgabe fehlt.aufgabe kann nicht geladen werden.', 'OK']);
    await s.seite.keyboard.press('Enter');
    await warten(300);
    // The browser's own note of the missing file is expected, nothing else.
    assert.deepStrictEqual(s.fehler.filter((f) => !/status of 404/.test(f)), []);
  });

  await t.test('die Aufgabe aus der Adresse, getestet mit Strg+T', async () => {
    await oeffnen('?aufgabe=test-summe.aufgabe');
    // Shown untested, no box.
    assert.deepStrictEqual(zeilen(await s.kopieren()).slice(0, 2),
      ['Summe zweier Zahlen', '1. kleine Zahlen: – nicht getestet']);
    await s.programm_eingeben(summe);
    await s.tasten('Control', 'KeyT');
    await warten(500);
    assert.deepStrictEqual(zeilen(await s.kopieren()), bestanden);
    assert.deepStrictEqual(s.fehler, []);
  });

  // The pupil sees a hidden test's verdict, not its reason.
  await t.test('ein verdeckter Test zeigt keinen Grund', async () => {
    await s.tasten('Control', 'KeyN');
    await s.programm_eingeben(['00 INM 10', '01 INM 11', '02 OUT 12', '03 END', '12 DEF 7']);
    await s.tasten('Control', 'KeyT');
    await warten(500);
    assert.deepStrictEqual(zeilen(await s.kopieren()), ['Summe zweier Zahlen',
      '1. kleine Zahlen: ✔ bestanden, 4 Schritte',
      '2. negative Zahl: ✘ nicht bestanden, 4 Schritte. Ausgabe 1: erwartet -3, erhalten 7',
      '3. zweimal null: ✘ nicht bestanden, 4 Schritte. Ausgabe 1: erwartet 0, erhalten 7',
      '4. Überlauf (verdeckt): ✘ nicht bestanden, 4 Schritte. (verdeckter Test: Grund nicht ' +
      'gezeigt)', '1 von 4 Tests bestanden.']);
    assert.deepStrictEqual(s.fehler, []);
  });

  await t.test('Strg+T ohne Aufgabe öffnet die Dateiauswahl', async () => {
    await oeffnen('');
    await s.programm_eingeben(summe);
    const [wahl] = await Promise.all([s.seite.waitForFileChooser(), s.tasten('Control', 'KeyT')]);
    await wahl.accept([beispiel]);
    await warten(1000);
    assert.deepStrictEqual(zeilen(await s.kopieren()), bestanden);
    assert.deepStrictEqual(s.fehler, []);
  });
});
