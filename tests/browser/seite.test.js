// The real page in headless Chromium: the worked example, a run with a
// pause halted by Esc, loading through the file picker, saving through the
// download, and "Schließen".
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { seite_oeffnen, warten } = require('./hilfe.js');

const beispiel = ['00 LDA 10', '01 ADD 11', '02 STA 12', '03 OUT 12', '04 END',
  '10 DEF 5', '11 DEF 7', '12 DEF 0'];
const zeile_des_programms = 25;

function box_text(kopie) {
  // Caption, text and buttons, between lines of dashes.
  return kopie.split('\n').filter((z) => z !== '' && !z.startsWith('---')).map((z) => z.trim());
}

async function zahl(s, feld) {
  return Number(await s.lesen(feld));
}

test('Kalkulon im Browser', async (t) => {
  const s = await seite_oeffnen();
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'kalkulon-seite-'));
  t.after(async () => {
    await s.schliessen();
    fs.rmSync(ordner, { recursive: true, force: true });
  });
  // A failed step leaves a picture of the page beside the build.
  const pruefen = (name, tun) => t.test(name, async () => {
    try {
      await tun();
    } catch (fehler) {
      fs.mkdirSync(s.bilderordner, { recursive: true });
      await s.seite.screenshot({ path: path.join(s.bilderordner, `${name.replace(/\W+/g, '_')}.png`) });
      throw fehler;
    }
  });
  await s.laden();
  assert.strictEqual(await s.seite.title(), 'Kalkulon 2.0');
  assert.strictEqual(await s.seite.$eval('html', (e) => e.lang), 'de');

  await pruefen('das Beispiel bis zur Ausgabe 12', async () => {
    await s.programm_eingeben(beispiel.map((z) => z.toLowerCase()));
    // Taken over in capitals.
    assert.strictEqual(await s.zeile('Programm', 0, zeile_des_programms), '00 LDA 10');
    for (let i = 0; i < 3; ++i) await s.klicken('Schritt');
    assert.strictEqual(await s.lesen('Akkumulator'), '12');
    assert.strictEqual(await s.lesen('Befehlsregister'), '02 STA 12');
    assert.strictEqual(await s.lesen('Befehlszaehler'), '3');
    await s.klicken('Schritt');
    assert.deepStrictEqual(box_text(await s.kopieren()), ['Kalkulon 2.0', '12', 'OK']);
    await s.seite.keyboard.press('Enter');
    await warten(200);
    assert.strictEqual(await s.lesen('Befehlszaehler'), '4');
    assert.deepStrictEqual(s.fehler, []);
  });

  await pruefen('Division durch Null im Fehlerfenster', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 LDA 10', '01 DIV 11', '10 DEF 5', '11 DEF 0']);
    await s.klicken('Schritt');
    await s.klicken('Schritt');
    assert.deepStrictEqual(box_text(await s.kopieren()),
      ['Kalkulon 2.0', 'Division durch Null.', 'OK']);
    await s.seite.keyboard.press('Enter');
    await warten(200);
    // The counter stays on the DIV line.
    assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
  });

  await pruefen('Run! mit Pause, Esc hält an', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 INC', '01 JMP 00']);
    await s.feld_setzen('Pause', '100');
    await s.klicken('Run');
    await warten(1500);
    await s.tasten('Escape');
    // About five INC a second: neither without pause nor with 1000 ms.
    const angehalten = await zahl(s, 'Akkumulator');
    assert.ok(angehalten >= 3 && angehalten <= 15, `${angehalten}`);
    await warten(800);
    assert.strictEqual(await zahl(s, 'Akkumulator'), angehalten);
    // "Schritt" goes on from there.
    await s.klicken('Schritt');
    await s.klicken('Schritt');
    assert.strictEqual(await zahl(s, 'Akkumulator'), angehalten + 1);
  });

  await pruefen('Meldung im Lauf: Esc drückt „Lauf anhalten“', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 OUT 10', '01 JMP 00', '10 DEF 7']);
    await s.feld_setzen('Pause', '0');
    await s.klicken('Run');
    assert.deepStrictEqual(box_text(await s.kopieren()),
      ['Kalkulon 2.0', '7', 'OK   Lauf anhalten']);
    await s.tasten('Escape');
    await warten(500);
    // No further box: the step ended, and the run with it.
    assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
  });

  await pruefen('Run! im Lauf liest die Pause neu', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 INC', '01 JMP 00']);
    await s.feld_setzen('Pause', '5000');
    await s.klicken('Run');
    await s.feld_setzen('Pause', '0');
    await s.klicken('Run');
    await warten(500);
    await s.tasten('Escape');
    // The first run's pause of 5 s would have allowed one INC.
    const akku = await zahl(s, 'Akkumulator');
    assert.ok(akku > 1000, `${akku}`);
  });

  await pruefen('Laden über die Dateiauswahl, Speichern als Download', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(beispiel);
    await s.klicken('Schritt');
    await s.klicken('Schritt');
    // Text typed but not taken over; "Laden" cancelled brings back the
    // program list, as the browser does not tell about the cancel.
    await s.klicken('Eingabe');
    await s.klicken('Editor');
    await s.tippen('\n99 XXX');
    await s.klicken('Abbruch');
    const [abgebrochen] = await Promise.all([s.seite.waitForFileChooser(), s.klicken('Laden')]);
    await abgebrochen.cancel();
    await s.klicken('Eingabe');
    assert.strictEqual((await s.lesen('Editor')).replace(/\r?\n$/, ''), beispiel.join('\n'));
    await s.klicken('Abbruch');

    const datei = path.join(ordner, 'utf8.txt');
    fs.writeFileSync(datei, Buffer.from('\ufeff00 LDA 10\r\n01 OUT 10\n02 END\r\n10 DEF42 Grüße', 'utf8'));
    const [wahl] = await Promise.all([s.seite.waitForFileChooser(), s.klicken('Laden')]);
    await wahl.accept([datei]);
    await warten(500);
    assert.strictEqual(await s.zeile('Programm', 3, zeile_des_programms), '10 DEF42 Grüße');
    await s.klicken('Eingabe');
    assert.strictEqual((await s.lesen('Editor')).replace(/\r?\n$/, ''),
      '00 LDA 10\n01 OUT 10\n02 END\n10 DEF42 Grüße');
    await s.klicken('Abbruch');
    // The counter stood at 2: loading does not reset the machine.
    await s.klicken('Schritt');
    assert.strictEqual(await s.lesen('Befehlsregister'), '02 END');

    const downloads = path.join(ordner, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await s.seite.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await s.klicken('Speichern');
    const gespeichert = path.join(downloads, 'programm.txt');
    for (let i = 0; i < 50 && !fs.existsSync(gespeichert); ++i) await warten(100);
    // In the encoding of the file loaded, with its mark, CR LF after every line.
    assert.deepStrictEqual(fs.readFileSync(gespeichert),
      Buffer.from('\ufeff00 LDA 10\r\n01 OUT 10\r\n02 END\r\n10 DEF42 Grüße\r\n', 'utf8'));
  });

  await pruefen('Tasten: F8, Strg+O und Strg+S statt der Befehle des Browsers', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 INC', '01 END']);
    await s.klicken('Akkumulator');
    await s.tasten('F8');
    assert.strictEqual(await s.lesen('Akkumulator'), '1');
    const [wahl] = await Promise.all([s.seite.waitForFileChooser(), s.tasten('Control', 'KeyO')]);
    await wahl.cancel();
    const downloads = path.join(ordner, 'tasten');
    fs.mkdirSync(downloads);
    const cdp = await s.seite.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await s.tasten('Control', 'KeyS');
    const gespeichert = path.join(downloads, 'programm.txt');
    for (let i = 0; i < 50 && !fs.existsSync(gespeichert); ++i) await warten(100);
    // "Neu" keeps the encoding of the file loaded before: UTF-8 with its mark.
    assert.deepStrictEqual(fs.readFileSync(gespeichert),
      Buffer.from('\ufeff00 INC\r\n01 END\r\n', 'utf8'));
  });

  await pruefen('Tasten: Umschalt+F8 und F5 erreichen das Fenster, F5 lädt nicht neu', async () => {
    await s.klicken('Neu');
    await s.programm_eingeben(['00 INC', '01 INC', '02 INC', '03 END']);
    await s.klicken('Akkumulator');
    await s.tasten('F8');
    await s.tasten('F8');
    assert.strictEqual(await s.lesen('Akkumulator'), '2');
    await s.tasten('Shift', 'F8');
    assert.strictEqual(await s.lesen('Akkumulator'), '1');
    assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
    await s.seite.evaluate(() => { window.kalkulonMarke = 1; });
    // The third line selected, its breakpoint set: Run! stops before it.
    await s.klicken('Programm', 20, 2 * 25 + 14);
    await s.tasten('F5');
    assert.strictEqual(await s.seite.evaluate(() => window.kalkulonMarke), 1);
    await s.feld_setzen('Pause', '0');
    await s.klicken('Run');
    await warten(300);
    assert.strictEqual(await s.lesen('Befehlszaehler'), '2');
    assert.strictEqual(await s.lesen('Akkumulator'), '2');
  });

  await pruefen('Schließen beendet das Programm, der Link startet es neu', async () => {
    await s.klicken('Schliessen');
    await s.seite.waitForFunction(() => !document.getElementById('beendet').hidden,
      { timeout: 5000 });
    assert.strictEqual(await s.seite.$eval('#beendet span', (e) => e.textContent),
      'Kalkulon wurde beendet.');
    assert.strictEqual(await s.seite.$eval('#leinwand', (e) => e.hidden), true);
    await Promise.all([s.seite.waitForNavigation(), s.seite.click('#beendet a')]);
    await s.seite.waitForFunction(() => !document.getElementById('leinwand').hidden,
      { timeout: 60000 });
    await warten(1000);
    assert.strictEqual(await s.lesen('Akkumulator'), '');
    assert.deepStrictEqual(s.fehler, []);
  });
});
