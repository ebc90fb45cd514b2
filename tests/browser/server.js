// A static server for the page on 127.0.0.1, as a web server with
// precompressed files would serve it: the brotli or gzip copy when the
// browser accepts it. Counts the bytes it sends and the requests for each
// name (abrufe). A test may hand out other contents for a name (ersatz), as
// if the file had changed on the server, answer with a status (status), or
// break the connection after some bytes of a file (abreissen).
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

function starten(ordner) {
  const stand = { gesendet: 0, ersatz: {}, status: {}, abreissen: {}, abrufe: {} };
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
      antwort.writeHead(200, { 'Content-Type': arten[path.extname(name)], 'Cache-Control': 'no-store' });
      antwort.end(stand.ersatz[name]);
      return;
    }
    const datei = path.join(ordner, path.normalize(name));
    if (!datei.startsWith(ordner) || !fs.existsSync(datei)) {
      antwort.writeHead(404);
      antwort.end();
      return;
    }
    const angenommen = anfrage.headers['accept-encoding'] || '';
    const kopfzeilen = {
      'Content-Type': arten[path.extname(datei)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    };
    let senden = datei;
    for (const [kodierung, endung] of [['br', '.br'], ['gzip', '.gz']]) {
      if (angenommen.includes(kodierung) && fs.existsSync(datei + endung)) {
        senden = datei + endung;
        kopfzeilen['Content-Encoding'] = kodierung;
        break;
      }
    }
    const inhalt = fs.readFileSync(senden);
    kopfzeilen['Content-Length'] = inhalt.length;
    if (stand.abreissen[name] !== undefined) {
      antwort.writeHead(200, kopfzeilen);
      antwort.write(inhalt.subarray(0, stand.abreissen[name]), () => antwort.socket.destroy());
      return;
    }
    stand.gesendet += inhalt.length;
    antwort.writeHead(200, kopfzeilen);
    antwort.end(inhalt);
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
