// The page on a school's slow line, in Chromium and Firefox ESR: the time
// of a first visit until the window stands, through the service worker, at
// 0.5 and 2 Mbit/s (the test server throttles all its connections
// together, as one line a class shares), from a server that hands out the
// compressed copies and from one without them. Each load in a fresh
// browser and a fresh server. Prints one line per load.
//
//   node bench/seite_leitung.js [build/web] [mbit,mbit]
'use strict';
const path = require('path');
const { starten } = require('../tests/browser/server.js');
const { chromium_starten } = require('../tests/browser/hilfe.js');
const puppeteer = require('puppeteer-core');

const ordner = path.resolve(process.argv[2] || 'build/web');
const raten = (process.argv[3] || '0.5,2').split(',').map(Number);

function firefox() {
  return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
}

async function laden(name, mbit, ohne_kompression) {
  const server = await starten(ordner);
  server.drossel = mbit * 1e6 / 8;
  server.ohne_kompression = ohne_kompression;
  const browser = name === 'Firefox ESR' ? await firefox() : await chromium_starten();
  const beginn = Date.now();
  let ergebnis;
  try {
    const seite = await browser.newPage();
    await seite.goto(server.adresse);
    // Asked from here: one wait in the browser longer than puppeteer's
    // three minutes for a call would fail.
    const ende = () => seite.evaluate(() => !document.getElementById('seite').hidden ||
      /^Kalkulon (hat|konnte|kann|ist)/.test(document.getElementById('ladestand').textContent));
    while (!(await ende())) {
      if (Date.now() - beginn > 600000) throw new Error('nach 10 Minuten nicht geladen');
      await new Promise((weiter) => setTimeout(weiter, 200));
    }
    const sekunden = (Date.now() - beginn) / 1000;
    const stand = await seite.evaluate(() => ({
      fertig: !document.getElementById('seite').hidden,
      text: document.getElementById('ladestand').textContent,
      helfer: navigator.serviceWorker?.controller !== null,
    }));
    ergebnis = `${stand.fertig ? sekunden.toFixed(1) + ' s' : 'abgebrochen nach ' +
      sekunden.toFixed(1) + ' s: ' + stand.text}, ${(server.gesendet / 1e6).toFixed(1)} MB ` +
      `übertragen, Service Worker ${stand.helfer ? 'aktiv' : 'nicht aktiv'}`;
  } catch (fehler) {
    ergebnis = `Fehler: ${fehler.message}`;
  } finally {
    await browser.close();
    await server.schliessen();
  }
  const art = ohne_kompression ? 'ohne .br/.gz' : 'mit .br/.gz';
  console.log(`${name.padEnd(11)} ${String(mbit).padStart(4)} Mbit/s ${art}: ${ergebnis}`);
}

(async () => {
  // The two browsers side by side, each on a line of its own.
  await Promise.all(['Chromium', 'Firefox ESR'].map(async (name) => {
    for (const mbit of raten) {
      for (const ohne of [false, true]) await laden(name, mbit, ohne);
    }
  }));
})();
