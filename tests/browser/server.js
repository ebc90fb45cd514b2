// A static server for the page on 127.0.0.1, as a web server with
// precompressed files would serve it: the brotli or gzip copy when the
// browser accepts it. Counts the bytes it sends.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const arten = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

function starten(ordner) {
  const stand = { gesendet: 0 };
  const server = http.createServer((anfrage, antwort) => {
    let name = decodeURIComponent(new URL(anfrage.url, 'http://x').pathname);
    if (name === '/') name = '/kalkulon.html';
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
    stand.gesendet += inhalt.length;
    antwort.writeHead(200, kopfzeilen);
    antwort.end(inhalt);
  });
  return new Promise((fertig) => {
    server.listen(0, '127.0.0.1', () => {
      stand.adresse = `http://127.0.0.1:${server.address().port}/kalkulon.html`;
      stand.schliessen = () => new Promise((zu) => server.close(zu));
      fertig(stand);
    });
  });
}

module.exports = { starten };
