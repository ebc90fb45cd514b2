// A static server for the page on 127.0.0.1, as a web server with
// precompressed files would serve it: the brotli or gzip copy when the
// browser accepts it (not with ohne_kompression). Counts the bytes it has
// sent (gesendet, per name in gesendet_von) and the requests for each name
// (abrufe). A test may hand out other contents for a name (ersatz), as if
// the file had changed on the server, without a length (ohne_laenge),
// answer with a status (status), or break the connection after some bytes
// of a file (abreissen). drossel: bytes a second for all connections
// together, as a class on one school line.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const arten = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.aufgabe': 'text/plain; charset=utf-8',
};

// Pieces of a body: small enough that a connection the browser closes
// stops the sending soon, and that connections share a throttled line.
const stueck = 16384;

function starten(ordner) {
  const stand = { gesendet: 0, gesendet_von: {}, ersatz: {}, ohne_laenge: {}, status: {},
    abreissen: {}, abrufe: {}, drossel: 0, ohne_kompression: false };
  // When the throttled line is free again.
  let frei_ab = 0;
  // Sends the body piece by piece, each once the one before has left, and
  // counts what has left; ends with the connection's end.
  function senden(name, antwort, inhalt, ende) {
    let ort = 0;
    const weiter = () => {
      if (antwort.destroyed) return;
      if (ort >= inhalt.length) {
        ende();
        return;
      }
      const teil = inhalt.subarray(ort, ort + stueck);
      ort += teil.length;
      let warten = 0;
      if (stand.drossel) {
        const jetzt = Date.now();
        frei_ab = Math.max(frei_ab, jetzt) + teil.length * 1000 / stand.drossel;
        warten = frei_ab - jetzt;
      }
      setTimeout(() => {
        if (antwort.destroyed) return;
        antwort.write(teil, (fehler) => {
          if (fehler) return;
          stand.gesendet += teil.length;
          stand.gesendet_von[name] = (stand.gesendet_von[name] || 0) + teil.length;
          weiter();
        });
      }, warten);
    };
    weiter();
  }
  const server = http.createServer((anfrage, antwort) => {
    let name = decodeURIComponent(new URL(anfrage.url, 'http://x').pathname);
    if (name === '/') name = '/index.html';
    stand.abrufe[name] = (stand.abrufe[name] || 0) + 1;
    if (stand.status[name] !== undefined) {
      antwort.writeHead(stand.status[name], { 'Cache-Control': 'no-store' });
      antwort.end();
      return;
    }
    if (stand.ersatz[name] !== undefined) {
      const inhalt = Buffer.from(stand.ersatz[name]);
      const kopf = { 'Content-Type': arten[path.extname(name)], 'Cache-Control': 'no-store' };
      if (!stand.ohne_laenge[name]) kopf['Content-Length'] = inhalt.length;
      antwort.writeHead(200, kopf);
      senden(name, antwort, inhalt, () => antwort.end());
      return;
    }
    const datei = path.join(ordner, path.normalize(name));
    if (!datei.startsWith(ordner) || !fs.existsSync(datei)) {
      antwort.writeHead(404);
      antwort.end();
      return;
    }
    const angenommen = stand.ohne_kompression ? '' : anfrage.headers['accept-encoding'] || '';
    const kopfzeilen = {
      'Content-Type': arten[path.extname(datei)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    };
    let gesendet = datei;
    for (const [kodierung, endung] of [['br', '.br'], ['gzip', '.gz']]) {
      if (angenommen.includes(kodierung) && fs.existsSync(datei + endung)) {
        gesendet = datei + endung;
        kopfzeilen['Content-Encoding'] = kodierung;
        break;
      }
    }
    const inhalt = fs.readFileSync(gesendet);
    kopfzeilen['Content-Length'] = inhalt.length;
    antwort.writeHead(200, kopfzeilen);
    if (stand.abreissen[name] !== undefined) {
      senden(name, antwort, inhalt.subarray(0, stand.abreissen[name]), () => antwort.socket.destroy());
      return;
    }
    senden(name, antwort, inhalt, () => antwort.end());
  });
  return new Promise((fertig) => {
    server.listen(0, '127.0.0.1', () => {
      stand.adresse = `http://127.0.0.1:${server.address().port}/kalkulon.html`;
      stand.schliessen = () => new Promise((zu) => {
        server.close(zu);
        server.closeAllConnections();
      });
      fertig(stand);
    });
  });
}

module.exports = { starten };
