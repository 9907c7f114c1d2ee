// The page's service worker: once the page has been visited, it keeps the
// page's files, so that the game plays offline and installed on a phone.
//
// Its cache is named by the page's place and by the release and contents of
// its files: any change makes a new worker, found on the next visit. The
// new worker fills a cache of its own from the network, taking each file
// only if it is the one its release was built with, so that a host caught
// between two releases fails the install and the player keeps the release
// they had. Once installed, it waits, as the browser has it, until no page
// of the older release is open: a page still loading when another release
// took over would be given files of each. Then it takes over and removes
// the older caches; other apps' on the same origin are kept.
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
