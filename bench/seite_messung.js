// The web page: how many bytes a browser fetches from a server that hands
// out the precompressed copies, and how long until the window is drawn,
// with WebGL and without (through the 2D canvas), and on a school's line of
// 10 and of 2 Mbit/s (Chromium's own throttling, the service worker's
// fetches included). Each load in a fresh Chromium from 127.0.0.1, with the
// files uncached; the service worker's copies of the page's small files
// count too.
//
//   node bench/seite_messung.js [build/web] [loads]
'use strict';
const fs = require('fs');
const path = require('path');
const { starten } = require('../tests/browser/server.js');
const { chromium_starten } = require('../tests/browser/hilfe.js');

const ordner = path.resolve(process.argv[2] || 'build/web');
const durchgaenge = Number(process.argv[3] || 3);

// The first WebGL draw call, or without WebGL the first picture put on
// the 2D canvas, is Qt's first frame of the window.
function zeichnen_beobachten() {
  for (const [art, namen] of [[window.WebGLRenderingContext, ['drawArrays', 'drawElements']],
    [window.WebGL2RenderingContext, ['drawArrays', 'drawElements']],
    [window.CanvasRenderingContext2D, ['putImageData']]]) {
    if (!art) continue;
    for (const name of namen) {
      const original = art.prototype[name];
      art.prototype[name] = function (...argumente) {
        if (window.erstesBild === undefined) window.erstesBild = performance.now();
        return original.apply(this, argumente);
      };
    }
  }
}

function mb(bytes) {
  return (bytes / 1e6).toFixed(2) + ' MB';
}

function median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

// Chromium's throttling of a target: the page's, and the service
// worker's, whose fetches are the program's on a first visit.
async function drosseln(ziel, mbit) {
  const cdp = await ziel.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
    downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8 });
}

async function messen(server, ohne_webgl, mbit, mal = durchgaenge) {
  const bilder = [];
  const texte = [];
  let uebertragen = 0;
  for (let i = 0; i < mal; ++i) {
    const browser = await chromium_starten({ ohne_webgl });
    if (mbit) {
      browser.on('targetcreated', (ziel) => {
        if (ziel.type() === 'service_worker') drosseln(ziel, mbit).catch(() => {});
      });
    }
    const seite = await browser.newPage();
    if (mbit) await drosseln(seite.target(), mbit);
    await seite.setViewport({ width: 1024, height: 700 });
    await seite.evaluateOnNewDocument(zeichnen_beobachten);
    server.gesendet = 0;
    await seite.goto(server.adresse);
    await seite.waitForFunction(() => window.erstesBild !== undefined, { timeout: 120000 });
    bilder.push(await seite.evaluate(() => window.erstesBild));
    texte.push(await seite.evaluate(() =>
      performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN));
    uebertragen = server.gesendet;
    await browser.close();
  }
  const art = (ohne_webgl ? 'ohne WebGL' : 'mit WebGL') + (mbit ? ` bei ${mbit} Mbit/s` : '');
  console.log(`${art}: ${mb(uebertragen)} übertragen (Brotli, wo vorhanden); ` +
    `erster Text der Seite nach ${median(texte).toFixed(0)} ms, ` +
    `Fenster gezeichnet nach ${median(bilder).toFixed(0)} ms ` +
    `(Median aus ${mal} Ladevorgängen: ${bilder.map((b) => b.toFixed(0)).join(', ')} ms)`);
}

(async () => {
  const dateien = fs.readdirSync(ordner).filter((n) => !/\.(gz|br)$/.test(n));
  const roh = dateien.reduce((summe, n) => summe + fs.statSync(path.join(ordner, n)).size, 0);
  const server = await starten(ordner);
  console.log(`Seite: ${dateien.length} Dateien, ${mb(roh)} unkomprimiert`);
  await messen(server, false);
  await messen(server, true);
  // One load each: at 2 Mbit/s it takes a while.
  for (const mbit of [10, 2]) await messen(server, false, mbit, 1);
  await server.schliessen();
})().catch((fehler) => {
  console.error(fehler);
  process.exit(1);
});
