// The page's service worker: once the page has been visited, it keeps the
// page's files, so that the game plays offline and installed on a phone.
//
// Its cache is named by the page's place and by the release and contents of
// its files: any change makes a new worker, found on the next visit. The
// new worker fills a cache of its own from the network, taking each file
// only if it is the one its release was built with, so that a host caught
// between two releases fails the install and the player keeps the release
// they had. Once installed, it waits: a page still loading as another
// release took over would be given files of each. It takes over as the
// player comes back, in the same tab or another, where every page of the
// game that they have open says it has all of its files: none of them asks
// for anything more, so nothing can be mixed. That visit is answered with
// a blank page, loaded again once the new release has taken over, which
// answers it then: the older one may not hand over while it still answers.
// Where a page is still loading, or does not say, it waits, as the browser
// has it, until no page of the older release is open. Taking over, it
// removes the older caches; other apps' on the same origin are kept.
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

// How long a page, or the next release, has to answer: a page that has all
// of its files says so at once, and one still loading once it has.
const PATIENCE = 2000;  // ms

// What a page or a worker answers to a message, or none once PATIENCE is out.
function answer(to, message) {
  return Promise.race([
    new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = ({data}) => resolve(data);
      to.postMessage(message, [channel.port2]);
    }),
    new Promise((resolve) => setTimeout(resolve, PATIENCE, null)),
  ]);
}

// Whether every page of the game that is open has all of its files.
function allLoaded() {
  return self.clients.matchAll({type: 'window'})
      .then((pages) => Promise.all(pages.map((page) => answer(page, 'loaded?'))))
      .then((answers) => answers.every((said) => said === 'loaded'));
}

// An install that fails leaves no cache behind.
self.addEventListener('install', (event) => {
  const requests =
      Object.entries(BUILT.files)
          .map(([file, hash]) => new Request(file, {cache: 'reload', integrity: integrity(hash)}));
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(requests))
                      .catch((error) => caches.delete(CACHE).then(() => Promise.reject(error))));
});

// Asked by the release before it, as the player comes back.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    event.waitUntil(self.skipWaiting());
    event.ports[0]?.postMessage('taking over');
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
function kept(request) {
  return caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .catch(() => undefined)
      .then((copy) => copy || fetch(request));
}

// The page between two releases, as dark as the game's, for as long as the
// new one takes to take over: then it is loaded again, to be the new one's.
// It has no files to wait for, and says so, as a page of the game does; its
// icon is none, which the browser would otherwise ask of the site's root.
const BETWEEN = `<!doctype html><meta name="color-scheme" content="dark"><title>life</title>
<link rel="icon" href="data:,">
<script>
navigator.serviceWorker.onmessage = (event) => event.ports[0]?.postMessage('loaded');
const since = Date.now();
const reloadOnceTaken = () => navigator.serviceWorker.getRegistration().then((registration) => {
  const taken = !registration?.waiting && registration?.active?.state === 'activated';
  if (taken || Date.now() - since > ${5 * PATIENCE}) {
    location.reload();
  } else {
    setTimeout(reloadOnceTaken, 50);
  }
});
reloadOnceTaken();
</script>
`;

// A visit while a new release waits: where every page open has all of its
// files, the new release takes over, and the visit is its, once it has.
function visit(request, waiting) {
  return allLoaded()
      .then((loaded) => loaded && answer(waiting, 'take over'))
      .then(
          (said) =>
              (said === 'taking over' ?
                   new Response(BETWEEN, {headers: {'Content-Type': 'text/html'}}) :
                   kept(request)));
}

self.addEventListener('fetch', (event) => {
  const {request} = event;
  const {waiting} = self.registration;
  event.respondWith(
      request.mode === 'navigate' && waiting ? visit(request, waiting) : kept(request));
});
