// One lesson on the page under the real Orca (started by vorlesen.sh), in
// Firefox ESR and in Chromium: the keys and the click come from the X
// server as a pupil's do (xdotool), the program typed at a typist's pace
// without waiting for Orca, and what counts is what reaches the speech
// synthesizer. The page is opened with an exercise, as a teacher's link
// does; the page's buttons are reached by the screen reader's own keys.
// Each moment of the table must be spoken after its keys, in its order.
// KALKULON_VORLESEN_RUNDEN: lessons in a row in each browser
// (one in the test command; ten to measure it).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { execFileSync, spawn } = require('child_process');
const puppeteer = require('puppeteer-core');
const { starten } = require('./server.js');
const { seitenordner, warten } = require('./hilfe.js');

const gesprochen = process.env.KALKULON_GESPROCHEN;
const runden = Number(process.env.KALKULON_VORLESEN_RUNDEN || 1);
// About eight keys a second.
const tippabstand = 125;

// In small letters, which the machine takes as well: a Shift the X server
// sends between two letters can come after the letter in the browser.
const programm = ['00 inm 10', '01 lda 10', '02 add 11', '03 sta 12', '04 out 12', '05 end',
  '10 def 0', '11 def 7', '12 def 0'];

// The exercise the teacher's link names: the lesson tests the program with it.
const aufgabe = '?aufgabe=aufgaben/summe.aufgabe';

// A button of the page, as a blind pupil reaches it: Orca's browse mode,
// B to the first button („Schritt“), Tab on to the one named last; the
// first Tab takes Orca back to focus mode.
function zum_knopf(...knoepfe) {
  return [
    { was: 'Orca+A: Stöbern-Modus', tasten: ['Insert+a'], sagt: ['Stöbern-Modus'] },
    { was: 'B: der erste Knopf der Seite', tasten: ['b'], sagt: ['Schritt'] },
    ...knoepfe.map((knopf) => ({ was: `Tab: ${knopf}`, tasten: ['Tab'], sagt: [knopf] })),
  ];
}

// What the pupil does, and what Orca must say then. keys: xdotool's key
// names; text: typed, then the keys of danach; ungeordnet: the parts of
// sagt in any order.
const stunde = [
  { was: 'die Seite ist geladen', sagt: ['Kalkulon ist bereit.'] },
  { was: 'ein Klick ins Fenster', klick: true, sagt: ['Programm, leer'] },
  { was: 'Programm tippen und übernehmen', tasten: ['ctrl+e'], text: programm.join('\n') + '\n',
    danach: ['ctrl+Return'] },
  { was: 'F8 auf INM: die Eingabe fragt', tasten: ['F8'], sagt: ['Bitte Wert eingeben:'] },
  { was: 'ein falscher Wert: die Meldung', text: 'x', danach: ['Return'],
    sagt: ['Ungültiger Wert!'] },
  { was: 'die Meldung ist zu, F8 fragt neu', tasten: ['Return', 'F8'],
    sagt: ['Bitte Wert eingeben:'] },
  { was: 'Wert 5: der Schritt', text: '5', danach: ['Return'], sagt: ['00 INM 10.', 'Nr 10: 5.'] },
  { was: 'F8', tasten: ['F8'], sagt: ['01 LDA 10. Akkumulator 5.'] },
  { was: 'Pfeil auf: in die Programmliste', tasten: ['Up'], sagt: ['Programm, 01 LDA 10.'] },
  { was: 'Pfeil ab in der Programmliste', tasten: ['Down'], sagt: ['02 ADD 11.'] },
  { was: 'Pfeil auf in der Programmliste', tasten: ['Up'], sagt: ['01 LDA 10.'] },
  { was: 'F2: die Register', tasten: ['F2'],
    sagt: ['Befehlsregister 01 LDA 10.', 'Befehlszähler 2.', 'Akkumulator 5.'] },
  { was: 'F5 auf der markierten Zeile', tasten: ['F5'], sagt: ['Haltepunkt gesetzt in Zeile 01'] },
  { was: 'Umschalt+F8', tasten: ['shift+F8'], sagt: ['Zurück: 01 LDA 10. Akkumulator 0.'] },
  { was: 'Umschalt+F8 noch einmal', tasten: ['shift+F8'], sagt: ['Zurück: 00 INM 10.'] },
  { was: 'Run!: INM fragt im Lauf', tasten: ['F9'], sagt: ['Bitte Wert eingeben:'] },
  { was: 'Wert 5: Run! hält vor dem Haltepunkt', text: '5', danach: ['Return'],
    sagt: ['Angehalten vor Haltepunkt in Zeile 01'] },
  { was: 'Run! weiter: die OUT-Meldung', tasten: ['F9'], sagt: ['12'] },
  { was: 'OK: der Lauf endet an END', tasten: ['Return'],
    sagt: ['END erreicht in Zeile 05. Akkumulator 12.'] },
  { was: 'Run! nach END', tasten: ['F9'], sagt: ['Nichts ausgeführt: END ist erreicht.'] },
  ...zum_knopf('Run!', 'Aufgabe testen'),
  { was: 'Eingabe: die Aufgabe wird getestet', tasten: ['Return'],
    sagt: ['Summe zweier Zahlen', 'von 4 Tests bestanden.'] },
  { was: 'Umschalt+Tab in die Ergebnisse', tasten: ['shift+Tab'],
    sagt: ['kleine Zahlen', 'nicht bestanden'] },
  { was: 'Pfeil ab: die nächste Zeile mit ihrem Grund', tasten: ['Down'],
    sagt: ['negative Zahl', 'nicht bestanden', 'erwartet -3, erhalten 2'] },
  { was: 'Esc schließt die Ergebnisse', tasten: ['Escape'] },
  ...zum_knopf('Run!', 'Aufgabe testen', 'Andere Aufgabe', 'Protokoll'),
  { was: 'Eingabe: das Protokoll', tasten: ['Return'],
    sagt: ['Protokoll, Schritt 1, Adresse 0, Befehlsregister 00 INM 10', 'Hinweis Ungültiger Wert!'] },
  { was: 'Pfeil ab im Protokoll', tasten: ['Down'],
    sagt: ['Schritt 2, Adresse 0, Befehlsregister 00 INM 10', 'Ein-/Ausgabe Eingabe 5.'] },
  { was: 'Strg+Ende: der letzte Schritt', tasten: ['ctrl+End'],
    sagt: ['Adresse 5, Befehlsregister 05 END, Akkumulator 12'] },
  { was: 'Umschalt+F8 im Protokoll', tasten: ['shift+F8'], sagt: ['Zurück: 05 END.'] },
  { was: 'Tab zum Schreibtischtest', tasten: ['Tab'], sagt: ['Schreibtischtest'] },
  { was: 'Leertaste: der Schreibtischtest', tasten: ['space'],
    sagt: ['Schreibtischtest an: Akkumulator vorhersagen, dann F8.'] },
  { was: 'eine falsche Vorhersage, F8', text: '13', danach: ['F8'],
    sagt: ['Befehlsregister 05 END', '13 ✘ falsch, Maschine: 12', '0 von 1 Vorhersage richtig.'] },
  { was: 'Esc schließt das Protokoll', tasten: ['Escape'] },
  // From a button of the page back into the window by Tab.
  ...zum_knopf(),
  { was: 'Umschalt+Tab ins Fenster', tasten: ['shift+Tab'], sagt: ['Kalkulon-Fenster'] },
  { was: 'Alt+N: Neu', tasten: ['alt+n'],
    sagt: ['Neu: Programmliste und Datenspeicher leer, Register auf 0.'] },
  { was: 'Umschalt+Tab: Schließen', tasten: ['shift+Tab'], sagt: ['Schließen, Schaltfläche.'] },
  { was: 'Leertaste: die Frage vor dem Schließen', tasten: ['space'],
    sagt: ['Jetzt speichern? Speichern, Verwerfen oder Abbrechen?'] },
  // The link takes the focus as the sentence is said: either may come first.
  { was: 'Tab, Eingabe: Verwerfen', tasten: ['Tab', 'Return'], ungeordnet: true,
    sagt: ['Kalkulon wurde beendet.', 'Kalkulon neu starten'] },
];

// Everything said since byte ab of the file, as one line: the
// synthesizer gets a long text sentence by sentence.
function gesagt(ab) {
  const text = fs.readFileSync(gesprochen).subarray(ab).toString('utf8');
  return text.replace(/\s+/g, ' ').trim();
}

// Whether text holds the parts in their order.
function der_reihe_nach(text, teile) {
  let ab = 0;
  for (const teil of teile) {
    const stelle = text.indexOf(teil, ab);
    if (stelle < 0) return false;
    ab = stelle + teil.length;
  }
  return true;
}

function xdotool(...argumente) {
  execFileSync('xdotool', argumente, { stdio: 'ignore' });
}

// Orca, for one browser; ready once it has said so.
async function orca_starten(name) {
  const ab = fs.statSync(gesprochen).size;
  const orca = spawn('orca', [`--debug-file=${process.env.KALKULON_ORCA_LOG}.${name}`],
    { stdio: 'ignore' });
  for (let i = 0; i < 100 && !gesagt(ab).includes('Bildschirmleser an'); ++i) await warten(200);
  assert.ok(gesagt(ab).includes('Bildschirmleser an'), 'Orca startet');
  return orca;
}

async function browser_starten(firefox) {
  // Headful: a screen reader sees only a browser with a window.
  if (firefox) {
    return puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
      env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
    });
  }
  const schalter = ['--force-renderer-accessibility', '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader', '--disable-features=Translate', '--lang=de'];
  // Chromium's sandbox refuses to run as root, and as nobody in the
  // lesson's process namespace (vorlesen.sh) it finds no user namespace.
  schalter.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: false, args: schalter });
}

// The lesson in one browser, with an Orca of its own.
async function stunde_halten(firefox, versuch) {
  const anfang = Date.now();
  const server = await starten(seitenordner);
  const browser = await browser_starten(firefox);
  let orca = null;
  try {
    const seite = (await browser.pages())[0] || await browser.newPage();
    await seite.setViewport({ width: 1024, height: 700 });
    orca = await orca_starten(`${firefox ? 'firefox' : 'chromium'}-${versuch}`);
    // The browser's window gets the X server's keys; the pupil types the
    // address, and the browser gives the loaded page the focus.
    const titel = firefox ? 'Mozilla Firefox' : 'Chromium';
    const fenster = execFileSync('xdotool', ['search', '--name', titel], { encoding: 'utf8' })
      .trim().split('\n')[0];
    xdotool('windowactivate', '--sync', fenster);
    let ab = fs.statSync(gesprochen).size;
    xdotool('key', '--clearmodifiers', 'ctrl+l');
    await warten(500);
    const adresse = server.adresse + aufgabe;
    xdotool('type', '--delay', '80', adresse);
    await warten(300);
    xdotool('key', 'Return');
    await seite.waitForFunction(() => !document.getElementById('seite').hidden &&
      document.getElementById('leinwand').dataset.oben !== undefined, { timeout: 60000 });
    assert.strictEqual(seite.url(), adresse, 'die getippte Adresse');
    await warten(1000);
    const berichte = [`Browser, Orca und Seite stehen nach ${Math.round((Date.now() - anfang) / 1000)} s`];
    for (const schritt of stunde) {
      const beginn = Date.now();
      // The first moment began with the page's load.
      if (schritt !== stunde[0]) ab = fs.statSync(gesprochen).size;
      if (schritt.klick) {
        // On the program list, as the pupil finds the window.
        const [x, y] = await seite.evaluate(() => {
          const r = document.getElementById('leinwand').getBoundingClientRect();
          // Firefox knows where the view is on the screen; Chromium's view
          // is its window less the toolbars above it.
          const links = window.mozInnerScreenX ?? screenX + (outerWidth - innerWidth);
          const oben = window.mozInnerScreenY ?? screenY + (outerHeight - innerHeight);
          return [Math.round(links + r.left + 100), Math.round(oben + r.top + 200)];
        });
        // Away first: --sync waits for a move, and the last lesson's click
        // left the pointer there (15 s lost).
        xdotool('mousemove', '0', '0');
        xdotool('mousemove', '--sync', String(x), String(y));
        xdotool('click', '1');
      }
      for (const taste of schritt.tasten || []) {
        xdotool('key', '--clearmodifiers', taste);
        await warten(300);
      }
      if (schritt.text) {
        // The box is said as it opens: the pupil types a moment later.
        await warten(800);
        // Line by line: xdotool types a line break as Linefeed, which
        // Firefox drops; the pupil's key is Return.
        schritt.text.split('\n').forEach((zeile, i) => {
          if (i > 0) xdotool('key', '--delay', String(tippabstand), 'Return');
          if (zeile) xdotool('type', '--delay', String(tippabstand), zeile);
        });
        await warten(300);
      }
      for (const taste of schritt.danach || []) {
        xdotool('key', '--clearmodifiers', taste);
        await warten(300);
      }
      if (!schritt.sagt) {
        await warten(700);
        continue;
      }
      let text = '';
      const gehoert = () => schritt.ungeordnet ? schritt.sagt.every((teil) => text.includes(teil))
        : der_reihe_nach(text, schritt.sagt);
      for (let i = 0; i < 50 && !gehoert(); ++i) {
        await warten(200);
        text = gesagt(ab);
      }
      berichte.push(`${schritt.was} (${((Date.now() - beginn) / 1000).toFixed(1)} s): ${text}`);
      // A moment not spoken leaves a picture of the page beside the build.
      if (!gehoert()) {
        const bilder = path.join(seitenordner, '..', 'browser-test');
        fs.mkdirSync(bilder, { recursive: true });
        await seite.screenshot({ path: path.join(bilder, `vorlesen-${firefox ? 'firefox' : 'chromium'}.png`) });
      }
      assert.ok(gehoert(),
        `${schritt.was}: erwartet „${schritt.sagt.join(' … ')}“, gesprochen „${text}“`);
    }
    console.log(berichte.join('\n'));
  } finally {
    // Gone before the next lesson's Orca starts: an Orca refuses to start
    // beside another of its user (no --replace, which kills them all). An
    // Orca that hangs does not end on TERM.
    if (orca && orca.exitCode === null && orca.signalCode === null) {
      const weg = new Promise((fertig) => orca.once('exit', fertig));
      orca.kill();
      const zu_lange = setTimeout(() => orca.kill('SIGKILL'), 3000);
      await weg;
      clearTimeout(zu_lange);
    }
    await browser.close();
    await server.schliessen();
  }
}

// No second try: a lesson that fails now and then is a fault to find.
// KALKULON_VORLESEN_BROWSER=firefox or chromium holds it in one browser.
const nur = process.env.KALKULON_VORLESEN_BROWSER;
const browser = [true, false].filter((firefox) => !nur || nur === (firefox ? 'firefox' : 'chromium'));
for (const firefox of browser) {
  test(`Orca liest die Seite vor (${firefox ? 'Firefox ESR' : 'Chromium'})`, async () => {
    assert.ok(gesprochen, 'vorlesen.sh startet diesen Test');
    for (let runde = 1; runde <= runden; ++runde) {
      const beginn = Date.now();
      await stunde_halten(firefox, runde);
      console.log(`Runde ${runde} von ${runden} bestanden, ${Math.round((Date.now() - beginn) / 1000)} s`);
    }
  });
}
