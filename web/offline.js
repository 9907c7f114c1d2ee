// The page kept for offline play where it is served: its manifest, so that
// it can be installed, and its service worker (sw.js), which keeps its
// files. Opened from a file it needs neither, and a browser may not read a
// manifest from a file. Where its files cannot be kept (a host that changed
// one, say), the player is told once, in `notice`, that it plays online.
// A new release, installed, asks whether the page has all of its files
// before it takes over (sw.js): told once `filesHad` is settled.

export function keepOffline(notice, filesHad) {
  if (location.protocol === 'file:') {
    return;
  }
  navigator.serviceWorker?.addEventListener('message', (event) => {
    if (event.data === 'loaded?') {
      filesHad.then(() => event.ports[0]?.postMessage('loaded'));
    }
  });
  navigator.serviceWorker?.startMessages();
  const notKept = (why) => {
    console.warn('life: the page is not kept for offline play:', why);
    notice.textContent ||=
        'This page could not be kept for playing offline; it still plays online.';
  };
  // A worker that is installing fails where it is made redundant before it
  // was ever installed.
  const watchInstall = (worker) => {
    let installed = false;
    worker?.addEventListener('statechange', () => {
      installed ||= worker.state !== 'installing' && worker.state !== 'redundant';
      if (worker.state === 'redundant' && !installed) {
        notKept('its files were not those it was built with, or could not be had');
      }
    });
  };
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'life.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('sw.js')
      .then((registration) => {
        watchInstall(registration.installing);
        registration.addEventListener('updatefound', () => watchInstall(registration.installing));
      })
      .catch(notKept);
}
