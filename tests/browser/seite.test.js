// The real page in headless Chromium: the worked example, a run with a
// pause halted by Esc, the keys after a box, the page's own buttons,
// loading through the file picker, saving through the download, the
// question before leaving, and "Schließen"; then the page at small sizes,
// without WebGL, opened as a file, offline, and its files.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { seite_oeffnen, warten, seitenordner } = require('./hilfe.js');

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

// The commands, keys, boxes and Schließen in both browsers; the file
// picker and downloads through Chromium's DevTools protocol in Chromium.
for (const firefox of [false, true]) {
  test(`Kalkulon im Browser (${firefox ? 'Firefox ESR' : 'Chromium'})`, async (t) => {
    const s = await seite_oeffnen({ firefox });
    const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'kalkulon-seite-'));
    t.after(async () => {
      await s.schliessen();
      fs.rmSync(ordner, { recursive: true, force: true });
    });
    // A failed step leaves a picture of the page beside the build.
    const pruefen = (name, tun, nur_chromium) => t.test(name,
      { skip: firefox && nur_chromium && 'Dateiauswahl und Downloads nur in Chromium' }, async () => {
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
      // The keys are back in the window without a click: F8 executes END.
      await s.tasten('F8');
      assert.strictEqual(await s.lesen('Befehlsregister'), '04 END');
      assert.deepStrictEqual(s.fehler, []);
    });

    await pruefen('Verlassen der Seite fragt, solange das Programm nicht gesichert ist', async () => {
      assert.strictEqual(await s.ungesichert(), true);
      const frage = new Promise((weiter) => s.seite.once('dialog', weiter));
      s.seite.reload().catch(() => {});
      const dialog = await frage;
      assert.strictEqual(dialog.type(), 'beforeunload');
      await dialog.dismiss();
      await warten(300);
      // Still the same program.
      assert.strictEqual(await s.lesen('Befehlsregister'), '04 END');
      // The download counts as saved; it is named programm.txt while no file
      // was loaded.
      const downloads = path.join(ordner, 'erster');
      fs.mkdirSync(downloads);
      const cdp = await s.seite.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await s.klicken('Speichern');
      const gespeichert = path.join(downloads, 'programm.txt');
      for (let i = 0; i < 50 && !fs.existsSync(gespeichert); ++i) await warten(100);
      assert.ok(fs.existsSync(gespeichert));
      assert.strictEqual(await s.ungesichert(), false);
      // A prediction typed in the desk check and not yet taken by F8 would
      // be lost too; taken back out, nothing is.
      await s.seitenknopf('protokoll');
      await warten(500);
      const { bereich } = await s.aufgabenbereich('protokoll');
      await s.im_bereich_klicken(30, bereich.hoehe - 22, 'protokoll');
      await s.tippen('6');
      await warten(200);
      assert.strictEqual(await s.ungesichert(), true);
      await s.tasten('Backspace');
      await warten(200);
      assert.strictEqual(await s.ungesichert(), false);
      await s.im_bereich_klicken(30, bereich.hoehe - 22, 'protokoll');
      await s.tasten('Escape');
      await warten(300);
      // Text typed in the editor and not taken over is unsaved too.
      await s.klicken('Eingabe');
      await s.klicken('Editor');
      await s.tippen('\n');
      await s.klicken('Abbruch');
      assert.strictEqual(await s.ungesichert(), true);
    }, true);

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

    await pruefen('Esc nach einer Meldung in der Pause eines Laufs', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 OUT 10', '01 JMP 00', '10 DEF 7']);
      await s.feld_setzen('Pause', '1000');
      await s.klicken('Run');
      assert.deepStrictEqual(box_text(await s.kopieren()),
        ['Kalkulon 2.0', '7', 'OK   Lauf anhalten']);
      await s.seite.keyboard.press('Enter');
      await warten(200);
      await s.tasten('Escape');
      // The run would have shown the box again after its pause: a box open
      // would take the click, and the copy would be its text.
      await warten(2000);
      assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
    });

    await pruefen('Die Knöpfe der Seite: Schritt, Run!, Lauf anhalten', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 INC', '01 JMP 00']);
      await s.feld_setzen('Pause', '100');
      const anhalten_aus = () => s.seite.$eval('#anhalten', (k) => k.disabled);
      assert.strictEqual(await anhalten_aus(), true);
      await s.seitenknopf('lauf');
      assert.strictEqual(await anhalten_aus(), false);
      await warten(1000);
      await s.seitenknopf('anhalten');
      assert.strictEqual(await anhalten_aus(), true);
      const angehalten = await zahl(s, 'Akkumulator');
      assert.ok(angehalten >= 3 && angehalten <= 15, `${angehalten}`);
      await warten(500);
      assert.strictEqual(await zahl(s, 'Akkumulator'), angehalten);
      await s.seitenknopf('schritt');
      await s.seitenknopf('schritt');
      assert.strictEqual(await zahl(s, 'Akkumulator'), angehalten + 1);
      // Without a pause, where only "Neu" stopped a run on a tablet.
      await s.feld_setzen('Pause', '0');
      await s.seitenknopf('lauf');
      await warten(500);
      await s.seitenknopf('anhalten');
      assert.strictEqual(await anhalten_aus(), true);
      const ohne_pause = await zahl(s, 'Akkumulator');
      assert.ok(ohne_pause > angehalten + 1000, `${ohne_pause}`);
      await warten(300);
      assert.strictEqual(await zahl(s, 'Akkumulator'), ohne_pause);
      // A box during a run: the page's "Lauf anhalten" is its Esc.
      await s.klicken('Neu');
      await s.programm_eingeben(['00 OUT 10', '01 JMP 00', '10 DEF 7']);
      await s.feld_setzen('Pause', '0');
      await s.seitenknopf('lauf');
      await warten(300);
      await s.seitenknopf('anhalten');
      await warten(500);
      assert.strictEqual(await anhalten_aus(), true);
      assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
    });

    // Browsers keep Ctrl+L: the page's button shows the log, in a part of
    // the page of its own, and Ctrl+C in it copies the table.
    await pruefen('Das Protokoll in einem eigenen Bereich der Seite', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 LDA 10', '01 INC', '02 END', '10 DEF 5']);
      await s.seitenknopf('protokoll');
      await warten(500);
      const teile = await s.aufgabenbereich('protokoll');
      assert.ok(teile, 'Protokollbereich verborgen');
      const { bereich, fenster } = teile;
      assert.ok(bereich.links >= fenster.links + fenster.breite ||
        bereich.oben >= fenster.oben + fenster.hoehe, JSON.stringify(teile));
      assert.ok(bereich.breite > 300 && bereich.hoehe > 150, JSON.stringify(teile));
      await s.seitenknopf('schritt');
      await s.seitenknopf('schritt');
      // Below the rows: no row selected, so all are copied.
      await s.im_bereich_klicken(100, bereich.hoehe - 90, 'protokoll');
      assert.strictEqual(await s.kopieren(),
        'Schritt\tAdresse\tBefehlsregister\tAkkumulator\tBefehlszähler\tDatenspeicher\t' +
        'Ein-/Ausgabe\tHinweis\n' +
        '1\t0\t00 LDA 10\t5\t1\tNr 10: 5\t\t\n' +
        '2\t1\t01 INC\t6\t2\t\t\t\n');
      // Read back by arrow keys, which Qt reports nothing of on the page:
      // a row with its columns' names, a cell with its column's.
      const gesagt = () => s.seite.$$eval('#ansage p',
        (saetze) => saetze.map((p) => p.textContent.replace(/\u200b/g, '')));
      for (const taste of ['ArrowDown', 'ArrowDown', 'ArrowUp']) await s.tasten(taste);
      await warten(200);
      assert.deepStrictEqual((await gesagt()).slice(-2), [
        'Schritt 2, Adresse 1, Befehlsregister 01 INC, Akkumulator 6, Befehlszähler 2.',
        'Schritt 1, Adresse 0, Befehlsregister 00 LDA 10, Akkumulator 5, Befehlszähler 1, ' +
        'Datenspeicher Nr 10: 5.']);
      await s.tasten('End');
      await s.tasten('Home');
      await warten(200);
      assert.deepStrictEqual((await gesagt()).slice(-2), ['Hinweis leer.', 'Schritt 1.']);
      // The desk check by its switch (browsers keep Ctrl+D): the
      // prediction typed, then F8 in the log makes the step and marks it.
      await s.im_bereich_klicken(30, bereich.hoehe - 22, 'protokoll');
      await s.tippen('6');
      await s.tasten('F8');
      await warten(300);
      await s.im_bereich_klicken(100, Math.min(190, bereich.hoehe - 160), 'protokoll');
      const zeilen = (await s.kopieren()).split('\n');
      // Switched off again first: in the desk check Run! does not run.
      await s.im_bereich_klicken(30, bereich.hoehe - 22, 'protokoll');
      assert.strictEqual(zeilen[3], '3\t2\t02 END\t6\t0\t\t\t\t6 ✔ richtig\t\t');
      assert.strictEqual(zeilen[4], '1 von 1 Vorhersage richtig');
      await s.tasten('Escape');
      await warten(300);
      assert.strictEqual(await s.aufgabenbereich('protokoll'), null);
      assert.deepStrictEqual(s.fehler, []);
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
      // Named after the file loaded.
      const gespeichert = path.join(downloads, 'utf8.txt');
      for (let i = 0; i < 50 && !fs.existsSync(gespeichert); ++i) await warten(100);
      // In the encoding of the file loaded, with its mark, CR LF after every line.
      assert.deepStrictEqual(fs.readFileSync(gespeichert),
        Buffer.from('\ufeff00 LDA 10\r\n01 OUT 10\r\n02 END\r\n10 DEF42 Grüße\r\n', 'utf8'));
    }, true);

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
      const gespeichert = path.join(downloads, 'utf8.txt');
      for (let i = 0; i < 50 && !fs.existsSync(gespeichert); ++i) await warten(100);
      // "Neu" keeps the encoding of the file loaded before: UTF-8 with its mark.
      assert.deepStrictEqual(fs.readFileSync(gespeichert),
        Buffer.from('\ufeff00 INC\r\n01 END\r\n', 'utf8'));
    }, true);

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

    await pruefen('Ein Klick ins Fenster lässt die Meldung vorn: ihr OK mit der Maus, dann F8', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 OUT 10', '01 INC', '02 END', '10 DEF 7']);
      await s.klicken('Schritt');
      // Beside the box, on the window behind it.
      await s.klicken('Akkumulator');
      await s.klicken('OK_der_Meldung');
      await warten(200);
      await s.tasten('F8');
      assert.strictEqual(await s.lesen('Akkumulator'), '1');
      assert.strictEqual(await s.lesen('Befehlszaehler'), '2');
    });

    await pruefen('Ein Klick ins Fenster verliert keine Eingabe für INM', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 INM 10', '01 OUT 10', '02 END', '10 DEF 0']);
      await s.klicken('Schritt');
      await s.klicken('Akkumulator');
      await s.tippen('5');
      await s.seite.keyboard.press('Enter');
      await warten(200);
      await s.tasten('F8');
      assert.deepStrictEqual(box_text(await s.kopieren()), ['Kalkulon 2.0', '5', 'OK']);
      await s.seite.keyboard.press('Enter');
      await warten(200);
      assert.strictEqual(await s.lesen('Befehlszaehler'), '2');
    });

    await pruefen('Mit offener Meldung fragt die Seite vor dem Verlassen nur, wenn etwas verloren ginge', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 OUT 10', '01 END', '10 DEF 7']);
      await s.klicken('Schritt');
      // Typed and not saved: the question comes although the box is open.
      assert.strictEqual(await s.ungesichert(), true);
      const frage = new Promise((weiter) => s.seite.once('dialog', weiter));
      s.seite.reload().catch(() => {});
      const dialog = await frage;
      await dialog.dismiss();
      await warten(300);
      await s.seite.keyboard.press('Enter');
      await warten(200);
      assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
    });

    // The page's background, the greyed "Lauf anhalten": neither takes
    // keys, and Qt's canvas takes no focus from a click on it; the keys
    // stay with the window, and a click back into it finds them there.
    await pruefen('Ein Klick neben das Fenster: Tippen und F8 gehen danach weiter', async () => {
      await s.klicken('Neu');
      await s.klicken('Eingabe');
      await s.klicken('Editor');
      await s.tasten('Control', 'KeyA');
      await s.tippen('00 INC');
      const [x, y] = await s.seite.evaluate(() => {
        for (let y = 2; y < innerHeight; y += 10) {
          for (let x = 2; x < innerWidth; x += 10) {
            const e = document.elementFromPoint(x, y);
            if (e === document.body || e === document.documentElement) return [x, y];
          }
        }
        return [-1, -1];
      });
      assert.ok(x >= 0, 'kein Hintergrund zu sehen');
      const grau = await s.seite.$eval('#anhalten', (k) => {
        const r = k.getBoundingClientRect();
        return k.disabled ? [r.left + r.width / 2, r.top + r.height / 2] : null;
      });
      assert.ok(grau, '„Lauf anhalten“ ist grau');
      for (const [px, py] of [[x, y], grau]) {
        await s.seite.mouse.click(px, py);
        await warten(200);
        assert.match(await s.seite.evaluate(() => document.activeElement.id), /^leinwand$/);
      }
      // Back in the editor, at the end of its text.
      await s.klicken('Editor', 200, 300);
      await s.tasten('Control', 'End');
      await s.tippen('\n01 END');
      await s.seite.mouse.click(x, y);
      await s.klicken('Uebernehmen');
      assert.strictEqual(await s.zeile('Programm', 1, zeile_des_programms), '01 END');
      await s.seite.mouse.click(...grau);
      await s.klicken('Akkumulator');
      await s.seite.mouse.click(x, y);
      await warten(200);
      await s.tasten('F8');
      assert.strictEqual(await s.lesen('Akkumulator'), '1');
      // Shift+Tab from the page's first button: into the window, where F8
      // steps (END: the counter 0).
      await s.seite.focus('#schritt');
      await s.tasten('Shift', 'Tab');
      assert.strictEqual(await s.seite.evaluate(() => document.activeElement.id), 'leinwand');
      await s.tasten('F8');
      assert.strictEqual(await s.lesen('Befehlszaehler'), '0');
    });

    await pruefen('Die Titelleiste gezogen: das Fenster bleibt an seinem Platz', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 INC', '01 END']);
      await s.klicken('Schritt');
      const ort = await s.seite.$eval('#leinwand', (l) => {
        const r = l.getBoundingClientRect();
        return { x: r.left + 200, y: r.top + Number(l.dataset.oben) / 2 };
      });
      // Down and right, then up to the page's top edge.
      for (const [dx, dy] of [[150, 100], [-100, 2 - ort.y]]) {
        await s.seite.mouse.move(ort.x, ort.y);
        await s.seite.mouse.down();
        for (let i = 1; i <= 5; ++i) await s.seite.mouse.move(ort.x + dx * i / 5, ort.y + dy * i / 5);
        await s.seite.mouse.up();
        await warten(300);
        // Its fields and buttons where they were: the counter reads 1.
        assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
      }
      await s.klicken('Schritt');
      assert.strictEqual(await s.lesen('Befehlszaehler'), '0');
    });

    await pruefen('Schließen fragt nach, solange ein getipptes Programm verloren ginge', async () => {
      await s.klicken('Neu');
      await s.programm_eingeben(['00 INC', '01 END']);
      await s.klicken('Schliessen');
      assert.deepStrictEqual(box_text(await s.kopieren()), ['Kalkulon 2.0',
        'Das Programm wurde nicht gespeichert: der Text im Editor oder die Programmliste ' +
        'gingen beim Schließen verloren. Jetzt speichern?', 'Speichern   Abbrechen   Verwerfen']);
      // Abbrechen: Kalkulon goes on with the program.
      await s.tasten('Escape');
      await warten(300);
      assert.strictEqual(await s.seite.$eval('#beendet', (e) => e.hidden), true);
      await s.klicken('Schritt');
      assert.strictEqual(await s.lesen('Akkumulator'), '1');
      // Verwerfen, the button after Speichern.
      await s.klicken('Schliessen');
      await warten(300);
      await s.tasten('Tab');
      await s.tasten('Enter');
    });

    await pruefen('Schließen beendet das Programm, der Link startet es neu', async () => {
      await s.seite.waitForFunction(() => !document.getElementById('beendet').hidden,
        { timeout: 5000 });
      assert.strictEqual(await s.seite.$eval('#beendet span', (e) => e.textContent),
        'Kalkulon wurde beendet.');
      // Said too, and the keys on the link.
      // Every second sentence ends in a zero-width space, which no one hears.
      assert.strictEqual(await s.seite.$eval('#ansage',
        (e) => e.lastElementChild.textContent.replace(/\u200b/g, '')), 'Kalkulon wurde beendet.');
      assert.strictEqual(await s.seite.evaluate(() => document.activeElement.textContent),
        'Kalkulon neu starten');
      assert.strictEqual(await s.seite.$eval('#seite', (e) => e.hidden), true);
      // No crash over it, also a while later.
      await warten(1500);
      assert.strictEqual(await s.seite.$eval('#laden', (e) => e.hidden), true);
      assert.doesNotMatch(await s.seite.$eval('body', (e) => e.innerText), /abgestürzt/);
      assert.deepStrictEqual(s.fehler, []);
      // Ended, the page no longer asks before it is left.
      await Promise.all([s.seite.waitForNavigation(), s.seite.click('#beendet a')]);
      await s.bereit();
      assert.strictEqual(await s.lesen('Akkumulator'), '');
      assert.deepStrictEqual(s.fehler, []);
    });
  });
}

// Zoom 150 % on 1366 × 768 and 1024 × 768, a tablet upright, a phone: every
// control of the window and of the page is reached by scrolling.
for (const [name, ansicht] of [
  ['1366 × 768 bei 150 %', { width: 911, height: 512, deviceScaleFactor: 1.5 }],
  ['1024 × 768 bei 150 %', { width: 683, height: 512, deviceScaleFactor: 1.5 }],
  ['Tablet 768 × 1024', { width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true }],
  ['Telefon 390 × 844', { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true }],
]) {
  test(`Kleine Seite: ${name}`, async (t) => {
    const s = await seite_oeffnen({ ansicht });
    t.after(() => s.schliessen());
    await s.laden();
    assert.doesNotMatch(await s.seite.$eval('meta[name=viewport]', (e) => e.content),
      /user-scalable|maximum-scale/);
    await s.programm_eingeben(['00 INC', '01 INC', '02 END']);
    await s.klicken('Schritt');
    await s.seitenknopf('schritt');
    assert.strictEqual(await s.lesen('Akkumulator'), '2');
    const [wahl] = await Promise.all([s.seite.waitForFileChooser(), s.klicken('Laden')]);
    await wahl.cancel();
    // The typed program discarded: Verwerfen, after Speichern.
    await s.klicken('Schliessen');
    await warten(300);
    await s.tasten('Tab');
    await s.tasten('Enter');
    await s.seite.waitForFunction(() => !document.getElementById('beendet').hidden,
      { timeout: 5000 });
    assert.deepStrictEqual(s.fehler, []);
  });
}

test('Ohne WebGL zeichnet die Seite über eine 2D-Leinwand', async (t) => {
  const s = await seite_oeffnen({ ohne_webgl: true });
  t.after(() => s.schliessen());
  await s.seite.goto(s.adresse);
  assert.strictEqual(await s.seite.evaluate(() =>
    document.createElement('canvas').getContext('webgl')), null);
  await s.bereit();
  await s.programm_eingeben(['00 LDA 10', '01 OUT 10', '10 DEF 5']);
  await s.klicken('Schritt');
  assert.strictEqual(await s.lesen('Akkumulator'), '5');
  await s.klicken('Schritt');
  assert.deepStrictEqual(box_text(await s.kopieren()), ['Kalkulon 2.0', '5', 'OK']);
  await s.seite.keyboard.press('Enter');
  await warten(200);
  assert.strictEqual(await s.lesen('Befehlszaehler'), '2');
  // The title bar shows the run while it lasts and the end at once, with
  // nothing else to draw meanwhile.
  const titelleiste = async () => s.seite.screenshot({ clip: await s.seite.$eval('#leinwand',
    (l) => { const r = l.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: Number(l.dataset.oben) }; }) });
  // Halted in a pause, and ended by END after a pause: the old title
  // would stay until something else is drawn.
  for (const [programm, pause, anhalten] of [[['00 INC', '01 JMP 00'], '700', true],
    [['00 INC', '01 END'], '700', false]]) {
    await s.klicken('Neu');
    await s.programm_eingeben(programm);
    await s.feld_setzen('Pause', pause);
    await s.klicken('Programm', 20, 200);
    const vorher = await titelleiste();
    await s.klicken('Run');
    await warten(200);
    assert.ok(!(await titelleiste()).equals(vorher), `Der Lauf fehlt in der Titelleiste (${pause} ms)`);
    if (anhalten) await s.tasten('Escape');
    let zurueck = false;
    for (let i = 0; i < 100 && !zurueck; ++i) {
      await warten(100);
      zurueck = (await titelleiste()).equals(vorher);
    }
    assert.ok(zurueck, `Die Titelleiste zeigt noch den Lauf (${pause} ms)`);
    // END sets the counter to 0.
    if (!anhalten) assert.strictEqual(await s.lesen('Befehlszaehler'), '0');
  }
  assert.deepStrictEqual(s.fehler, []);
});

test('Als Datei geöffnet sagt die Seite, dass sie einen Webserver braucht', async (t) => {
  const s = await seite_oeffnen();
  t.after(() => s.schliessen());
  await s.seite.goto('file://' + path.join(seitenordner, 'kalkulon.html'));
  const text = await s.seite.$eval('#datei', (e) => e.hidden ? '' : e.innerText);
  assert.match(text, /muss von einem Webserver kommen/);
  assert.match(text, /python3 -m http\.server 8000/);
  assert.strictEqual(await s.seite.$eval('#laden', (e) => e.hidden), true);
});

test('Ohne WebAssembly sagt die Seite auf Deutsch, was fehlt und was hilft', async (t) => {
  const s = await seite_oeffnen({ ohne_wasm: true });
  t.after(() => s.schliessen());
  await s.seite.goto(s.adresse);
  await s.seite.waitForFunction(() => /WebAssembly/.test(ladestand.textContent), { timeout: 10000 });
  assert.match(await s.seite.$eval('#ladestand', (e) => e.textContent),
    /^Kalkulon kann in diesem Browser nicht starten: Er führt kein WebAssembly aus\. Abhilfe: /);
});

test('Ohne Netz: der Service Worker lädt die Seite, aber nie eine alte', async (t) => {
  const s = await seite_oeffnen();
  t.after(() => s.schliessen());
  // The folder's own address is the page too.
  await s.seite.goto(s.adresse.replace(/kalkulon\.html$/, ''));
  await s.bereit();
  assert.ok(await s.seite.evaluate(() => navigator.serviceWorker.controller !== null));
  // A page changed on the server is what the next visit shows.
  const html = fs.readFileSync(path.join(seitenordner, 'index.html'), 'utf8');
  s.server.ersatz['/index.html'] = html.replace('<main', '<p id="neu">neu</p><main');
  await s.seite.reload();
  await s.bereit();
  assert.strictEqual(await s.seite.$eval('#neu', (e) => e.textContent), 'neu');
  // Without the server: from the store, the changed page as last seen.
  await s.server.schliessen();
  await s.seite.reload();
  await s.bereit();
  assert.strictEqual(await s.seite.$eval('#neu', (e) => e.textContent), 'neu');
  await s.programm_eingeben(['00 INC', '01 END']);
  await s.klicken('Schritt');
  assert.strictEqual(await s.lesen('Akkumulator'), '1');
});

test('Die Dateien der Seite: für alle lesbar, index.html, Manifest', () => {
  const namen = fs.readdirSync(seitenordner);
  for (const name of namen) {
    const modus = fs.statSync(path.join(seitenordner, name)).mode & 0o777;
    assert.strictEqual(modus & 0o444, 0o444, `${name}: ${modus.toString(8)}`);
  }
  for (const name of ['kalkulon.wasm', 'kalkulon.js', 'kalkulon.html']) {
    assert.ok(namen.includes(`${name}.gz`), name);
  }
  assert.deepStrictEqual(fs.readFileSync(path.join(seitenordner, 'index.html')),
    fs.readFileSync(path.join(seitenordner, 'kalkulon.html')));
  const manifest = JSON.parse(fs.readFileSync(path.join(seitenordner, 'kalkulon.webmanifest')));
  assert.strictEqual(manifest.lang, 'de');
  assert.strictEqual(manifest.name, 'Kalkulon 2.0');
  for (const symbol of manifest.icons) assert.ok(namen.includes(symbol.src), symbol.src);
});

// While the program loads, the bar and its German sizes; when loading
// stops, why and what helps: the connection broken, nothing come at all
// (offline, never stored), the server's error.
test('Laden: Fortschritt in MB, und wenn es abbricht, warum', async (t) => {
  const s = await seite_oeffnen();
  t.after(() => s.schliessen());
  const cdp = await s.seite.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8 });
  // Without the service worker, whose fetches the page's throttling misses.
  await s.seite.setBypassServiceWorker(true);
  await s.seite.goto(s.adresse);
  await s.seite.waitForFunction(() => /^[1-9]\d*,\d von \d+,\d MB$/.test(ladestand.textContent) &&
    !ladebalken.hidden && ladebalken.value > 0 && ladebalken.value < ladebalken.max,
  { timeout: 30000, polling: 50 });
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const stand = () => s.seite.waitForFunction(() => !/^Wird|MB$/.test(ladestand.textContent),
    { timeout: 30000 }).then(() => s.seite.$eval('#ladestand', (e) => e.textContent));
  for (const [wie, text] of [
    [() => { s.server.abreissen['/kalkulon.wasm'] = 400000; },
      /^Kalkulon hat nur 0,\d von \d,\d MB geladen: Die Verbindung zum Server brach ab\. Abhilfe: die Seite neu laden, sobald das Netz wieder geht\.$/],
    [() => { s.server.abreissen['/kalkulon.wasm'] = 0; },
      /^Kalkulon konnte seine Dateien nicht laden: Der Server antwortet nicht, und auf diesem Gerät sind sie noch nicht gespeichert\. Abhilfe: /],
    [() => { delete s.server.abreissen['/kalkulon.wasm']; s.server.status['/kalkulon.wasm'] = 404; },
      /^Kalkulon konnte seine Datei kalkulon\.wasm nicht vom Server laden: Der Server meldet Fehler 404\. Abhilfe: /],
  ]) {
    wie();
    await s.seite.goto(s.adresse);
    assert.match(await stand(), text);
    assert.strictEqual(await s.seite.$eval('#ladebalken', (e) => e.hidden), true);
  }
});

// A class on one slow line, with the service worker active: the server
// throttled for all connections together. Firefox ends a worker some 30 s
// after a request reached it, and a load passing through it with it; here
// after a second, so that a load of a few seconds shows it. A server
// stopped mid-load gives the German reason in both browsers. F5 is left to
// the browser (a reload) while the page loads and on its error screen; the
// window keeps it for breakpoints. The reload itself is the browser's, and
// a key sent by the test does not reach its shortcuts: the test asks
// whether the page lets the key pass.
// The two browsers side by side: they mostly wait for the line.
test('Laden über eine langsame Leitung mit dem Service Worker', { concurrency: 2 }, async (t) => {
  await Promise.all([false, true].map((firefox) => t.test(firefox ? 'Firefox ESR' : 'Chromium', async (t) => {
    const s = await seite_oeffnen({ firefox, einstellungen: {
      'dom.serviceWorkers.idle_timeout': 1000, 'dom.serviceWorkers.idle_extended_timeout': 1000 } });
    t.after(() => s.schliessen());
    s.server.drossel = 8e6 / 8;
    const f5_geht_zum_browser = () => s.seite.evaluate(() => window.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'F5', code: 'F5', bubbles: true, cancelable: true })));
    await s.seite.goto(s.adresse);
    await s.seite.waitForFunction(() => /MB$/.test(ladestand.textContent), { timeout: 30000, polling: 50 });
    assert.strictEqual(await f5_geht_zum_browser(), true, 'F5 beim Laden');
    assert.ok(await s.seite.evaluate(() => navigator.serviceWorker.controller !== null));
    await s.bereit();
    assert.strictEqual(await f5_geht_zum_browser(), false, 'F5 im Fenster');
    await s.feld_setzen('Akkumulator', '7');
    assert.strictEqual(await s.lesen('Akkumulator'), '7');
    // Loaded again, through the worker that now controls the page.
    await s.seite.reload();
    await s.bereit();
    assert.ok(await s.seite.evaluate(() => navigator.serviceWorker.controller !== null));
    // Qt's loader notes a load cut off in the console on its own.
    assert.deepStrictEqual(s.fehler, []);

    s.server.abreissen['/kalkulon.wasm'] = 400000;
    await s.seite.goto(s.adresse);
    await s.seite.waitForFunction(() => !/^Wird|MB$/.test(ladestand.textContent), { timeout: 30000 });
    assert.match(await s.seite.$eval('#ladestand', (e) => e.textContent),
      /^Kalkulon hat nur 0,\d von \d+,\d MB geladen: Die Verbindung zum Server brach ab\. Abhilfe: die Seite neu laden, sobald das Netz wieder geht\.$/);
    assert.strictEqual(await f5_geht_zum_browser(), true, 'F5 nach dem Abbruch');
  })));
});
