// Keeps the page's files so that it opens and reloads without network.
// Every request goes to the server first, revalidating past the browser's
// cache; only when the server does not answer does the stored copy serve.
// So a page changed on the server is never served from the store.
'use strict';
const ablage = 'kalkulon';
// The program's own files pass through here on the first visit (the page
// waits for this worker); the page itself loaded before it.
const seite = ['./', 'kalkulon.html', 'index.html', 'qtloader.js', 'kalkulon.png',
  'kalkulon.webmanifest', 'kalkulon-256.png', 'kalkulon.svg'];

async function holen(anfrage) {
  const antwort = await fetch(anfrage, { cache: 'no-cache' });
  if (antwort.ok && antwort.type === 'basic') {
    const kopie = antwort.clone();
    caches.open(ablage).then((a) => a.put(anfrage, kopie)).catch(() => {});
  }
  return antwort;
}

self.addEventListener('install', (ereignis) => {
  ereignis.waitUntil(Promise.allSettled(seite.map((name) => holen(new Request(name))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (ereignis) => {
  const anfrage = ereignis.request;
  if (anfrage.method !== 'GET' || new URL(anfrage.url).origin !== self.location.origin) return;
  ereignis.respondWith(holen(anfrage).catch(async (fehler) => {
    const gespeichert = await caches.match(anfrage, { ignoreSearch: true });
    if (gespeichert) return gespeichert;
    throw fehler;
  }));
});
