// Exercises on the real page in Chromium and Firefox ESR: one named in the
// address (and the addresses refused, each with its reason), the results
// window in a part of the page of its own, reached after the main window
// was clicked, tested from the page's buttons; Ctrl+T and the page's
// "Andere Aufgabe …" with the browser's file picker in Chromium.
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
  '4. Überlauf (verdeckt): ✔ bestanden', 'Alle 4 Tests bestanden.'];
const etwa = 'etwa kalkulon.html?aufgabe=aufgaben/summe.aufgabe.';

function zeilen(kopie) {
  return kopie.split('\n').filter((z) => z !== '' && !z.startsWith('---')).map((z) => z.trim());
}

for (const firefox of [false, true]) {
  test(`Aufgaben im Browser (${firefox ? 'Firefox ESR' : 'Chromium'})`, async (t) => {
    const s = await seite_oeffnen({ firefox });
    t.after(() => s.schliessen());
    // A program typed in one step is not saved: leaving the page for the
    // next step asks, and the test leaves; the steps that must not be asked
    // count the questions.
    let fragen = 0;
    s.seite.on('dialog', (frage) => {
      fragen += 1;
      frage.accept();
    });
    const oeffnen = async (anfrage) => {
      s.fehler.length = 0;
      await s.seite.goto(s.adresse + anfrage);
      // Until the window stands on the page: a loaded machine takes its time.
      await s.bereit();
      await warten(500);
    };
    const meldung = async () => zeilen(await s.kopieren());

    // Refused before anything is fetched: the program itself not a second
    // time, and no box wider than the page.
    for (const [anfrage, text] of [
      ['?aufgabe=' + encodeURIComponent('https://example.org/summe.aufgabe'),
        'Die Aufgabe https://example.org/summe.aufgabe wird nicht geladen: nur eine Datei neben ' +
        'der Seite ist erlaubt, ' + etwa],
      ['?aufgabe=kalkulon.wasm', 'Die Datei kalkulon.wasm wird nicht geladen: Eine Aufgabe ist ' +
        'eine Datei mit der Endung .aufgabe, ' + etwa],
      ['?aufgabe=', 'Die Adresse der Seite nennt keine Aufgabe: Nach ?aufgabe= fehlt der Name ' +
        'der Datei, ' + etwa],
    ]) {
      await t.test(`abgelehnt: ${anfrage}`, async () => {
        s.server.abrufe = {};
        await oeffnen(anfrage);
        assert.deepStrictEqual(await meldung(), ['Kalkulon 2.0', text, 'OK']);
        assert.strictEqual(s.server.abrufe['/kalkulon.wasm'], 1);
        // A box open and nothing typed: leaving asks nothing.
        fragen = 0;
        await s.seite.reload();
        await s.bereit();
        assert.strictEqual(fragen, 0);
        await s.seite.keyboard.press('Enter');
        assert.deepStrictEqual(s.fehler, []);
      });
    }

    await t.test('nicht geladen, mit dem Grund', async () => {
      // More than 1 MB is not read whole.
      s.server.ersatz['/aufgaben/gross.aufgabe'] = Buffer.alloc(3e6, 'Titel: x\n');
      s.server.abreissen['/aufgaben/abgerissen.aufgabe'] = 0;
      fs.writeFileSync(path.join(seitenordner, 'aufgaben', 'abgerissen.aufgabe'), 'Titel: x\n');
      t.after(() => fs.rmSync(path.join(seitenordner, 'aufgaben', 'abgerissen.aufgabe')));
      for (const [name, grund] of [
        ['fehlt.aufgabe', 'kann nicht geladen werden: Der Server hat keine Datei dieses Namens ' +
          '(Fehler 404). Sie gehört in den Ordner der Seite oder einen darunter, mit genau ' +
          'diesem Namen.'],
        ['aufgaben/gross.aufgabe', 'wird nicht geladen: Sie ist größer als 1 MB, eine Aufgabe ' +
          'ist aber eine kurze Textdatei.'],
        // As offline, with the exercise never fetched before.
        ['aufgaben/abgerissen.aufgabe', 'kann nicht geladen werden: Der Server antwortet nicht, ' +
          'und ohne Netz kennt die Seite nur Aufgaben, die sie schon einmal geladen hat.'],
      ]) {
        await oeffnen('?aufgabe=' + name);
        assert.deepStrictEqual(await meldung(), ['Kalkulon 2.0', `Die Aufgabe ${name} ${grund}`,
          'OK'], name);
        await s.seite.keyboard.press('Enter');
        await warten(300);
        // The browser's own notes of the missing file and the broken
        // connection are expected, nothing else.
        assert.deepStrictEqual(s.fehler.filter((f) => !/status of 404|Failed to fetch|network|NetworkError|ERR_FAILED/i.test(f)), [], name);
      }
    });

    // Larger than the limit, with its length told first and without: the
    // server stops sending soon after the limit (the page reads no further,
    // nor does the service worker), and the offline store keeps nothing of
    // it; it keeps one copy of the page, whatever the page's query.
    const zu_gross_laden = async (name, ohne_laenge, hoechstens) => {
      s.server.ersatz[`/${name}`] = Buffer.alloc(20e6, 'Titel: x\n');
      s.server.ohne_laenge[`/${name}`] = ohne_laenge;
      await oeffnen(`?aufgabe=${name}`);
      assert.deepStrictEqual(await meldung(), ['Kalkulon 2.0', `Die Aufgabe ${name} wird nicht ` +
        'geladen: Sie ist größer als 1 MB, eine Aufgabe ist aber eine kurze Textdatei.', 'OK'], name);
      await s.seite.keyboard.press('Enter');
      // Time enough for the rest of the file at the server's rate.
      await warten(2500);
      const gesendet = s.server.gesendet_von[`/${name}`] || 0;
      assert.ok(gesendet < hoechstens, `${name}: ${gesendet} Bytes gesendet`);
    };
    await t.test('eine zu große Aufgabe wird nicht weiter geladen und nicht aufgehoben', async () => {
      s.server.drossel = 4e6;
      try {
        await zu_gross_laden('riesig.aufgabe', false, 1e6);
        await zu_gross_laden('ohne_laenge.aufgabe', true, 2e6);
      } finally {
        s.server.drossel = 0;
      }
      const abgelegt = await s.seite.evaluate(async () => {
        const ablage = await caches.open('kalkulon');
        return (await ablage.keys()).map((a) => new URL(a.url).pathname + new URL(a.url).search);
      });
      assert.deepStrictEqual(abgelegt.filter((a) => /aufgabe$|\?/.test(a)), [], abgelegt.join(' '));
      assert.deepStrictEqual(abgelegt.filter((a) => a.endsWith('/kalkulon.html')), ['/kalkulon.html']);
    });

    // Where the page has room: beside the main window, at its top, the page
    // not scrolled, the window and the page's buttons in view; closed and
    // opened again, the same size.
    const daneben_und_alles_in_sicht = async (teile) => {
      const { bereich, fenster } = teile;
      assert.ok(bereich.links >= fenster.links + fenster.breite && bereich.oben === fenster.oben,
        JSON.stringify(teile));
      const sicht = await s.seite.evaluate(() => {
        const ausserhalb = [...document.querySelectorAll('canvas, .knoepfe button')].filter((e) => {
          const r = e.getBoundingClientRect();
          return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
        }).map((e) => e.id);
        return { x: scrollX, y: scrollY, ausserhalb };
      });
      assert.deepStrictEqual(sicht, { x: 0, y: 0, ausserhalb: [] });
      await s.im_bereich_klicken(100, 150);
      await s.tasten('Escape');
      await warten(300);
      assert.strictEqual(await s.aufgabenbereich(), null);
      await s.klicken('Programm', 20, 20);
      await s.seitenknopf('testen');
      await warten(500);
      const wieder = await s.aufgabenbereich();
      assert.deepStrictEqual([wieder.bereich.breite, wieder.bereich.hoehe],
        [bereich.breite, bereich.hoehe]);
    };

    // The results beside or below the window, never behind it: after clicks
    // on the main window, tested from the page's button.
    for (const ansicht of [{ width: 1366, height: 768 }, { width: 1024, height: 768 },
      { width: 390, height: 844, hasTouch: true }]) {
      await t.test(`die Aufgabe aus der Adresse bei ${ansicht.width} × ${ansicht.height}`, async () => {
        // Firefox loads the page anew for a viewport with touch.
        await s.seite.goto('about:blank');
        await s.seite.setViewport(ansicht);
        await oeffnen('?aufgabe=aufgaben/summe.aufgabe');
        // Shown untested, no box.
        assert.deepStrictEqual((await meldung()).slice(0, 2),
          ['Summe zweier Zahlen', '1. kleine Zahlen: – nicht getestet']);
        await s.programm_eingeben(summe);
        await s.klicken('Programm', 20, 20);
        const teile = await s.aufgabenbereich();
        assert.ok(teile, 'Aufgabenbereich verborgen');
        const { bereich, fenster } = teile;
        const getrennt = bereich.links >= fenster.links + fenster.breite ||
          bereich.oben >= fenster.oben + fenster.hoehe;
        assert.ok(getrennt, JSON.stringify(teile));
        // Wholly on the page, which scrolls to it.
        assert.ok(bereich.links >= 0 && bereich.links + bereich.breite <= teile.seite.breite &&
          bereich.oben + bereich.hoehe <= teile.seite.hoehe, JSON.stringify(teile));
        assert.ok(bereich.breite > 300 && bereich.hoehe > 200, JSON.stringify(teile));
        if (ansicht.width === 1366) await daneben_und_alles_in_sicht(teile);
        await s.seitenknopf('testen');
        await warten(500);
        // Ctrl+C in the results window copies the results.
        await s.im_bereich_klicken(100, 150);
        assert.deepStrictEqual(await meldung(), bestanden);
        // The keys are back in the main window with a click on it.
        await s.klicken('Schritt');
        await s.tippen('7\n');
        assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
        assert.deepStrictEqual(s.fehler, []);
      });
    }

    // The page scrolled down to the results, below the window: a box the
    // window opens comes into view, and takes the value typed.
    await t.test('eine Meldung geht in der Ansicht auf', async () => {
      await s.seite.goto('about:blank');
      await s.seite.setViewport({ width: 1024, height: 500 });
      await oeffnen('?aufgabe=aufgaben/summe.aufgabe');
      await s.programm_eingeben(summe);
      await s.klicken('Programm', 20, 12);
      const mitte_in_sicht = () => s.seite.$eval('#leinwand', (l) => {
        const r = l.getBoundingClientRect();
        return r.top + r.height / 2 >= 0 && r.top + r.height / 2 <= innerHeight;
      });
      await s.seite.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
      assert.strictEqual(await mitte_in_sicht(), false);
      await s.tasten('F8');
      await warten(300);
      assert.strictEqual(await mitte_in_sicht(), true);
      await s.tippen('4\n');
      await warten(200);
      assert.strictEqual(await s.lesen('Befehlszaehler'), '1');
      assert.deepStrictEqual(s.fehler, []);
    });

    // The pupil sees a hidden test's verdict, not its reason.
    await t.test('ein verdeckter Test zeigt keinen Grund', async () => {
      await s.klicken('Programm', 20, 20);
      await s.tasten('Control', 'KeyN');
      await s.programm_eingeben(['00 INM 10', '01 INM 11', '02 OUT 12', '03 END', '12 DEF 7']);
      await s.seitenknopf('testen');
      await warten(500);
      await s.im_bereich_klicken(100, 150);
      assert.deepStrictEqual(await meldung(), ['Summe zweier Zahlen',
        '1. kleine Zahlen: ✔ bestanden, 4 Schritte',
        '2. negative Zahl: ✘ nicht bestanden, 4 Schritte. Ausgabe 1: erwartet -3, erhalten 7',
        '3. zweimal null: ✘ nicht bestanden, 4 Schritte. Ausgabe 1: erwartet 0, erhalten 7',
        '4. Überlauf (verdeckt): ✘ nicht bestanden. (verdeckter Test: Grund nicht gezeigt)',
        '1 von 4 Tests bestanden.']);
      assert.deepStrictEqual(s.fehler, []);
    });

    // Qt reports nothing of the canvas: the page says the row an arrow
    // key reaches, each once, through the live region.
    await t.test('die Pfeiltasten sagen jede Zeile der Ergebnisse einmal', async () => {
      const gesagt = () => s.seite.$$eval('#ansage p',
        (saetze) => saetze.map((p) => p.textContent.replace(/\u200b/g, '')));
      await s.im_bereich_klicken(100, 150);
      await s.tasten('End');
      await s.tasten('Home');
      await s.tasten('ArrowDown');
      await warten(200);
      assert.deepStrictEqual((await gesagt()).slice(-3), [
        '4. Überlauf (verdeckt): ✘ nicht bestanden. (verdeckter Test: Grund nicht gezeigt)',
        '1. kleine Zahlen: ✔ bestanden, 4 Schritte',
        '2. negative Zahl: ✘ nicht bestanden, 4 Schritte. Ausgabe 1: erwartet -3, erhalten 7']);
      assert.deepStrictEqual(s.fehler, []);
    });

    // Browsers keep Ctrl+T for a new tab: a changed program points to the
    // page's button, in the results and in what is said.
    await t.test('veraltet nennt den Knopf der Seite', async () => {
      const veraltet = 'Veraltet: das Programm hat sich seit dem Test geändert. ' +
        '„Aufgabe testen“ testet es neu.';
      // Said with the first key typed in the editor.
      await s.klicken('Eingabe');
      await s.klicken('Editor');
      await s.tippen('x');
      await warten(300);
      const gesagt = await s.seite.$$eval('#ansage p',
        (saetze) => saetze.map((p) => p.textContent.replace(/\u200b/g, '')));
      assert.strictEqual(gesagt.at(-1), veraltet, gesagt.join(' | '));
      await s.programm_eingeben(['00 INM 10', '01 OUT 10', '02 END', '10 DEF 0']);
      await s.im_bereich_klicken(100, 150);
      assert.deepStrictEqual((await meldung()).slice(-2), ['1 von 4 Tests bestanden.', veraltet]);
      assert.deepStrictEqual(s.fehler, []);
    });

    await t.test('Strg+T und „Andere Aufgabe …“ öffnen die Dateiauswahl',
      { skip: firefox && 'Dateiauswahl nur in Chromium' }, async () => {
        await s.seite.goto('about:blank');
        await s.seite.setViewport({ width: 1024, height: 700 });
        await oeffnen('');
        await s.programm_eingeben(summe);
        const [wahl] = await Promise.all([s.seite.waitForFileChooser(), s.tasten('Control', 'KeyT')]);
        await wahl.accept([beispiel]);
        await warten(1000);
        assert.deepStrictEqual(await meldung(), bestanden);
        await s.klicken('Programm', 20, 20);
        const [andere] = await Promise.all([s.seite.waitForFileChooser(), s.seitenknopf('andere')]);
        await andere.accept([path.join(__dirname, '../../examples/countdown.aufgabe')]);
        await warten(1000);
        await s.im_bereich_klicken(100, 150);
        const ergebnis = await meldung();
        assert.strictEqual(ergebnis[0], 'Countdown');
        assert.match(ergebnis.at(-1), /^0 von 4 Tests bestanden\.$/);
        assert.deepStrictEqual(s.fehler, []);
      });
  });
}
