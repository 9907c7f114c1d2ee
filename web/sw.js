// The page's service worker: once the page has been visited, it keeps the
// page's files, so that the game plays offline and installed on a phone's
// home screen.
//
// Its cache is named by the page's place and by the release and contents of
// its files, so that any change to any file, a new release or the same one
// rebuilt, makes a new worker, which the browser finds on the next visit. The
// new worker fills a cache of its own from the network, never from the
// browser's HTTP cache, which may hold an older file as fresh, and takes
// each file only if it is the one this worker's release was built with: a
// server caught between two releases (a deploy half done, a cache that
// holds one file longer) fails the install, the player keeps the release
// they had, whole, and the browser tries again on a later visit. Only once
// every file is there, and a page that has loaded all of its own asks it to,
// does the new worker take over and remove its older caches: a page still
// loading its scripts when another release took over would be given some of
// each. Other apps on the same origin keep theirs.
'use strict';

// What the build made, which it writes in place of this empty object
// (service_worker.cmake): the release, a digest of all the files' contents,
// and each file kept, with the SHA-256 of its contents.
const BUILT = {};

const OWN = `life ${self.registration.scope} `;
const CACHE = `${OWN}${BUILT.release} ${BUILT.contents}`;
// Before 1.3.1, a cache was named by the release alone.
const OLD_NAME = /^life-\d+\.\d+\.\d+$/;

// A SHA-256 as a request's integrity takes it, in base64.
function integrity(hex) {
  const bytes = hex.match(/../g).map((byte) => parseInt(byte, 16));
  return `sha256-${btoa(String.fromCharCode(...bytes))}`;
}

// An install that fails leaves no cache behind.
self.addEventListener('install', (event) => {
  const requests =
      Object.entries(BUILT.files)
          .map(([file, hash]) => new Request(file, {cache: 'reload', integrity: integrity(hash)}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).catch((error) => {
    return caches.delete(CACHE).then(() => Promise.reject(error));
  }));
});

// A page that has loaded all its files: this worker, installed, takes over.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', (event) => {
  const older = (name) => (name.startsWith(OWN) && name !== CACHE) || OLD_NAME.test(name);
  event.waitUntil(
      caches.keys()
          .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
          .then(() => self.clients.claim()));
});

// The kept copy first: the page is the same until its files change. Where
// the cache cannot be read, the network.
self.addEventListener('fetch', (event) => {
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .catch(() => undefined)
                        .then((kept) => kept || fetch(event.request)));
});
