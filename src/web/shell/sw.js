// Keeps the game's files so that it loads and plays with the network off. Each build has
// its own cache, named after the build; a new build's worker takes over at its first visit
// and drops the caches of older builds.
'use strict';
const BUILD = '@BV_BUILD@';
const CACHE = 'brightvault-' + BUILD;
const FILES = [@BV_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('brightvault-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is asked for with its query (?test): the cached page serves any of them.
  event.respondWith(caches.open(CACHE).then((c) => c.match(request, { ignoreSearch: true })
    .then((hit) => hit || fetch(request))));
});
