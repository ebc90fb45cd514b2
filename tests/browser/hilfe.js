// Drives the page in Debian's headless Chromium. Qt draws the window on a
// canvas, so the test clicks at the controls' known places and reads texts
// through the clipboard (Ctrl+A, Ctrl+C), as a user could.
'use strict';
const puppeteer = require('puppeteer-core');
const path = require('path');
const { starten } = require('./server.js');

const seitenordner = path.resolve(process.env.KALKULON_SEITE || path.join(__dirname, '../../build/web'));

// The page's usual size. The canvas holds the window's frame; the page
// tells where the client area lies in it.
const breite = 1024;
const hoehe = 700;

// Left, top, width and height in the window, as the window lays them out.
const orte = {
  Laden: [16, 432, 82, 25],
  Speichern: [191, 431, 83, 25],
  Befehlsregister: [280, 32, 185, 24],
  Befehlszaehler: [280, 88, 185, 24],
  Akkumulator: [280, 144, 185, 24],
  Datenspeicher: [280, 208, 177, 249],
  Schritt: [504, 32, 129, 25],
  Run: [504, 72, 129, 25],
  Pause: [504, 144, 129, 24],
  Neu: [512, 400, 137, 25],
  Schliessen: [512, 432, 137, 25],
  Programm: [8, 8, 266, 417],
  Eingabe: [104, 432, 81, 25],
  // On the editor panel, which lies at 0, -2.
  Editor: [8, 6, 281, 420],
  Uebernehmen: [191, 432, 97, 23],
  Abbruch: [8, 431, 97, 23],
  // The OK of a box with a value of one digit, centred on the window.
  OK_der_Meldung: [342, 238, 80, 25],
};

const warten = (ms) => new Promise((fertig) => setTimeout(fertig, ms));

// Without WebGL: as a school computer without a usable GPU, where the
// browser refuses it.
function chromium_starten({ ohne_webgl = false } = {}) {
  const schalter = ohne_webgl ? ['--disable-3d-apis']
    : ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) schalter.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: schalter });
}

// Debian's Firefox ESR, through WebDriver BiDi; the page may use the
// clipboard without asking, as Chromium's permissions allow it there.
// einstellungen: more of Firefox's preferences.
function firefox_starten(einstellungen = {}) {
  return puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: { 'dom.events.testing.asyncClipboard': true, ...einstellungen },
  });
}

// ansicht: the viewport (width, height, deviceScaleFactor: a browser zoom);
// firefox: Firefox ESR instead of Chromium, with einstellungen; ohne_webgl,
// ohne_wasm: a browser without.
async function seite_oeffnen({ ansicht = { width: breite, height: hoehe }, ohne_webgl = false,
  ohne_wasm = false, firefox = false, einstellungen = {} } = {}) {
  const server = await starten(seitenordner);
  const browser = firefox ? await firefox_starten(einstellungen) : await chromium_starten({ ohne_webgl });
  if (!firefox) {
    await browser.defaultBrowserContext().overridePermissions(new URL(server.adresse).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  const seite = await browser.newPage();
  await seite.setViewport(ansicht);
  // As an old or locked-down browser without WebAssembly.
  if (ohne_wasm) await seite.evaluateOnNewDocument(() => delete window.WebAssembly);
  // Uncaught errors, and what the program or the page writes as an error,
  // a crash of the runtime included. Firefox names a rejected promise only
  // "uncaught exception: Object": the page's own listeners give its text.
  // Qt 6.4's clipboard in Firefox rejects one promise with a deleted value
  // after a box copied with Ctrl+C has closed; nothing else comes of it.
  const fehler = [];
  const bekannt = firefox ? /^Fehler: BindingError: Cannot use deleted val\. handle = undefined/ : null;
  if (!firefox) seite.on('pageerror', (f) => fehler.push(f.message));
  await seite.evaluateOnNewDocument(() => {
    addEventListener('error', (e) => console.error('Fehler: ' + (e.error?.stack || e.message)));
    addEventListener('unhandledrejection', (e) => console.error('Fehler: ' + String(e.reason)));
  });
  seite.on('console', (m) => {
    if (m.type() === 'error' && !(bekannt && bekannt.test(m.text()))) fehler.push(m.text());
  });
  // Catches file pickers from now on. Switched on only when the test waits
  // for the picker, it can come too late for the click that opens it.
  if (!firefox) await seite.waitForFileChooser({ timeout: 1 }).catch(() => {});

  // Where a point of the window's client area is on the viewport now; the
  // page scrolls it into view first when the viewport is too small.
  async function punkt(x, y) {
    return seite.evaluate((x, y) => {
      const leinwand = document.getElementById('leinwand');
      let rahmen = leinwand.getBoundingClientRect();
      const ort = () => ({ x: rahmen.left + Number(leinwand.dataset.links) + x,
        y: rahmen.top + Number(leinwand.dataset.oben) + y });
      const p = ort();
      if (p.x < 0 || p.y < 0 || p.x >= innerWidth || p.y >= innerHeight) {
        scrollBy(p.x - innerWidth / 2, p.y - innerHeight / 2);
        rahmen = leinwand.getBoundingClientRect();
      }
      return ort();
    }, x, y);
  }

  const s = {
    seite,
    fehler,
    server,
    browser,
    firefox,
    adresse: server.adresse,
    bilderordner: path.join(seitenordner, '..', 'browser-test'),
    async laden() {
      await seite.goto(server.adresse);
      await s.bereit();
    },
    async bereit() {
      await seite.waitForFunction(() => !document.getElementById('seite').hidden &&
        document.getElementById('leinwand').dataset.oben !== undefined, { timeout: 60000 });
      // The first frames of the window.
      await warten(1000);
    },
    async schliessen() {
      await browser.close();
      await server.schliessen();
    },
    // Clicks the middle of a control; dx, dy from its left, top instead.
    async klicken(name, dx, dy) {
      const [l, o, b, h] = orte[name];
      const p = await punkt(l + (dx ?? b / 2), o + (dy ?? h / 2));
      await seite.mouse.click(p.x, p.y);
      await warten(150);
    },
    // A button of the page below the window.
    async seitenknopf(id) {
      await seite.$eval(`#${id}`, (k) => k.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      await seite.click(`#${id}`);
      await warten(150);
    },
    // The results window's canvas (or the step log's: 'protokoll') and the
    // main window's, in the page's coordinates (not the viewport's), or
    // null while it is hidden.
    async aufgabenbereich(art = 'aufgaben') {
      return seite.evaluate((art) => {
        const bereich = document.getElementById(art + 'bereich');
        if (bereich.hidden) return null;
        const rechteck = (e) => {
          const r = e.getBoundingClientRect();
          return { links: r.left + scrollX, oben: r.top + scrollY, breite: r.width, hoehe: r.height };
        };
        return { bereich: rechteck(document.getElementById(art + 'leinwand')),
          fenster: rechteck(document.getElementById('leinwand')),
          seite: { breite: document.documentElement.scrollWidth,
            hoehe: document.documentElement.scrollHeight } };
      }, art);
    },
    // Clicks into the results window (or the step log), x, y from its
    // canvas' top left.
    async im_bereich_klicken(x, y, art = 'aufgaben') {
      await seite.$eval(`#${art}leinwand`, (l, x, y) => {
        const r = l.getBoundingClientRect();
        scrollBy(r.left + x - innerWidth / 2, r.top + y - innerHeight / 2);
      }, x, y);
      const r = await seite.$eval(`#${art}leinwand`, (l) => {
        const b = l.getBoundingClientRect();
        return { x: b.left, y: b.top };
      });
      await seite.mouse.click(r.x + x, r.y + y);
      await warten(150);
    },
    // Whether leaving the page would ask first.
    async ungesichert() {
      return seite.evaluate(() => ungesichert);
    },
    async tasten(...namen) {
      for (const name of namen) await seite.keyboard.down(name);
      for (const name of namen.reverse()) await seite.keyboard.up(name);
      await warten(100);
    },
    async tippen(text) {
      await seite.keyboard.type(text);
      await warten(150);
    },
    // What Ctrl+C puts on the clipboard (after Ctrl+A when ganz), or ''.
    async kopieren(ganz) {
      const leer = '(nichts kopiert)';
      await seite.evaluate((text) => navigator.clipboard.writeText(text), leer);
      await seite.keyboard.down('Control');
      if (ganz) await seite.keyboard.press('KeyA');
      await seite.keyboard.press('KeyC');
      await seite.keyboard.up('Control');
      for (let i = 0; i < 20; ++i) {
        await warten(50);
        const text = await seite.evaluate(() => navigator.clipboard.readText());
        if (text !== leer) return text;
      }
      return '';
    },
    // The whole text of a one-line field or of the editor.
    async lesen(name) {
      await s.klicken(name);
      return s.kopieren(true);
    },
    // The selected line of a list.
    async zeile(name, nummer, zeilenhoehe) {
      await s.klicken(name, 20, nummer * zeilenhoehe + zeilenhoehe / 2 + 2);
      return s.kopieren();
    },
    async feld_setzen(name, text) {
      await s.klicken(name);
      await s.tasten('Control', 'KeyA');
      await s.tippen(text);
    },
    // Types a program into the editor and takes it over.
    async programm_eingeben(zeilen) {
      await s.klicken('Eingabe');
      await s.klicken('Editor');
      await s.tasten('Control', 'KeyA');
      await seite.keyboard.press('Delete');
      await s.tippen(zeilen.join('\n'));
      await s.klicken('Uebernehmen');
    },
  };
  return s;
}

module.exports = { seite_oeffnen, chromium_starten, warten, seitenordner };
