// Keeps the page's files so that it opens and reloads without network.
// Every request goes to the server first, revalidating past the browser's
// cache; only when the server does not answer does the stored copy serve.
// So a page changed on the server is never served from the store.
'use strict';
// The page keeps the program's file in the same store (kalkulon.html.in).
const ablage = 'kalkulon';
// The program's own files pass through here on the first visit (the page
// waits for this worker); the page itself loaded before it.
const seite = ['./', 'kalkulon.html', 'index.html', 'qtloader.js', 'kalkulon.png',
  'kalkulon.webmanifest', 'kalkulon-256.png', 'kalkulon.svg'];

// One copy of each file, whatever the query: kalkulon.html?aufgabe=… is
// the page.
function schluessel(anfrage) {
  const adresse = new URL(anfrage.url);
  adresse.search = '';
  return new Request(adresse.href);
}

// The body passes through to the page and is kept once the page has read
// it whole. A read the page stops (an exercise larger than it takes)
// keeps nothing and stops the server's sending too, where a copy read
// beside the page's would fetch the whole file.
async function holen(anfrage) {
  const antwort = await fetch(anfrage, { cache: 'no-cache' });
  if (!antwort.ok || antwort.type !== 'basic' || !antwort.body) return antwort;
  // The body comes decoded: its coding and coded length no longer hold.
  // A cut connection may end a body early instead of failing it (Firefox):
  // what falls short of its length is not kept.
  const kopfzeilen = new Headers(antwort.headers);
  let laenge = Number(kopfzeilen.get('Content-Length')) || 0;
  if (kopfzeilen.has('Content-Encoding')) {
    kopfzeilen.delete('Content-Encoding');
    kopfzeilen.delete('Content-Length');
    laenge = 0;
  }
  const leser = antwort.body.getReader();
  const teile = [];
  let gekommen = 0;
  const strom = new ReadableStream({
    async pull(steuerung) {
      const stueck = await leser.read();
      if (stueck.done) {
        steuerung.close();
        if (gekommen < laenge) return;
        const kopie = new Response(new Blob(teile), { headers: kopfzeilen });
        caches.open(ablage).then((a) => a.put(schluessel(anfrage), kopie)).catch(() => {});
        return;
      }
      teile.push(stueck.value);
      gekommen += stueck.value.length;
      steuerung.enqueue(stueck.value);
    },
    cancel(grund) {
      return leser.cancel(grund);
    },
  });
  return new Response(strom, { status: antwort.status, statusText: antwort.statusText,
    headers: kopfzeilen });
}

self.addEventListener('install', (ereignis) => {
  // Read whole here, as the page would.
  const lesen = (name) => holen(new Request(name)).then((antwort) => antwort.arrayBuffer());
  ereignis.waitUntil(Promise.allSettled(seite.map(lesen)).then(() => self.skipWaiting()));
});

// Copies kept by an older worker under their query go.
async function aufraeumen() {
  const a = await caches.open(ablage);
  for (const anfrage of await a.keys()) {
    if (new URL(anfrage.url).search) await a.delete(anfrage);
  }
}

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil(aufraeumen().catch(() => {}).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (ereignis) => {
  const anfrage = ereignis.request;
  const adresse = new URL(anfrage.url);
  if (anfrage.method !== 'GET' || adresse.origin !== self.location.origin) return;
  // The program's file goes to the server past this worker. Firefox ends a
  // worker some 30 s after the page's request reached it, and a fetch
  // passing through with it; on a school's slow line the program takes
  // minutes. The page keeps its copy itself.
  if (/\/kalkulon\.wasm$/.test(adresse.pathname)) return;
  ereignis.respondWith(holen(anfrage).catch(async (fehler) => {
    const gespeichert = await caches.match(schluessel(anfrage));
    if (gespeichert) return gespeichert;
    throw fehler;
  }));
});
