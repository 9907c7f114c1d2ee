// The page's files, in Chromium: a file missing or damaged said to the
// player; offline once visited, and installable; a new release reaching a
// returning player whole, never mixed with the one they had, through a
// deploy half done and an install that ends while a second page loads; a
// host that changed a file; a cache that cannot be read; and other apps'
// caches kept. Loaded by web_test.js, on its harness (web_harness.js).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const {isDeepStrictEqual} = require('node:util');
const {newWindow} = require('../shared/browsers.js');
const {
  addOwnContexts,
  addVariants,
  boards,
  closePage,
  closeWindow,
  devTools,
  folder,
  harness,
  liveRegions,
  openPage,
  said,
  sent,
  status,
  waitForEnd,
  waitForOutput,
  waitIn,
} = require('../shared/web_harness.js');
const {
  COUNT_PROMPT,
  WELCOME,
  built,
  rebuilt,
  sleep,
  until,
} = require('../shared/web_shared.js');

// The next release: its page, its script and its program's two files each
// say so, and its service worker is its own, as a rebuild with any change
// makes it, checking each file by the next release's contents.
const NEXT = {
  'index.html': (data) =>
      Buffer.from(data.toString().replace('<head>', '<head><meta name="release" content="next">')),
  'page.js': (data) => Buffer.concat([data, Buffer.from('\nwindow.lifePageOf = "next";')]),
  'life.js': (data) => Buffer.concat([data, Buffer.from('\nself.lifeProgramOf = "next";')]),
  'life.wasm.js': (data) =>
      Buffer.concat([data, Buffer.from('\nself.lifeWebAssemblyOf = "next";')]),
  // A custom section, "release", which the probe reads as it is compiled.
  'life.wasm': (data) => Buffer.concat([data, Buffer.from([0, 12, 7]), Buffer.from('releasenext')]),
};
const NEXT_FILES = Object.keys(NEXT);
NEXT['sw.js'] = (data) => {
  const files = Object.fromEntries(
      NEXT_FILES.map((file) => [file, NEXT[file](fs.readFileSync(path.join(folder, file)))]));
  return Buffer.from(rebuilt(data.toString(), files, 'next'));
};
// The release served to each test of releases: the first, then, where a
// test says so, the next one's service worker alone (a deploy half done),
// or the next one whole.
const releaseServed = {
  'releases': 'first',
  'racing': 'first',
  'reloaded': 'first',
  'readdressed': 'first',
  'kept-open': 'first',
};
function servedRelease(test) {
  return (file, data) => {
    const served = releaseServed[test];
    const next = served === 'next' || (served === 'half' && file === 'sw.js');
    return next && NEXT[file] ? NEXT[file](data) : data;
  };
}

// The page's folder as served with one file missing or damaged, caught
// between two releases, or changed by its host; another app beside it.
const VARIANTS = {
  // The page as it is, for a test that takes its server off line.
  'offline': (file, data) => data,
  'without-life.js': (file, data) => (file === 'life.js' ? null : data),
  'life.js-cut-short': (file, data) =>
      (file === 'life.js' ? data.subarray(0, data.length / 2) : data),
  // Its WebAssembly, as itself and as base64 (life.wasm.js): the page
  // loads the second where it cannot have the first.
  'served-as-itself': (file, data) => data,
  'without-life.wasm': (file, data) => (file === 'life.wasm' ? null : data),
  'without-webassembly': (file, data) => (file.startsWith('life.wasm') ? null : data),
  'life.wasm.js-cut-short': (file, data) =>
      (file === 'life.wasm'        ? null :
           file === 'life.wasm.js' ? data.subarray(0, data.length / 2) :
                                     data),
  // Its first bytes, "\0asm", written in base64 too, both damaged.
  'webassembly-damaged': (file, data) =>
      (file === 'life.wasm'        ? Buffer.concat([Buffer.alloc(4), data.subarray(4)]) :
           file === 'life.wasm.js' ? Buffer.from(data.toString().replace('AGFzbQ', 'AAAAAA')) :
                                     data),
  'without-page.js': (file, data) => (file === 'page.js' ? null : data),
  'page.js-cut-short': (file, data) =>
      (file === 'page.js' ? data.subarray(0, data.length / 2) : data),
  // A game that fails once it has spoken: after its starting board.
  'fails-mid-run': (file, data) =>
      (file === 'life.js' ?
           Buffer.from(data.toString().replace(
               'self.lifeProgram = "',
               'self.lifeProgram = "const lifeProgramPost = self.postMessage.bind(self); ' +
                   'self.postMessage = (message) => { lifeProgramPost(message); ' +
                   'if (\'board\' in message) { lifeProgramPost({failed: \'a fault\'}); } };')) :
           data),
  // A host that changed a file as it served it, as one that minifies them does.
  'host-changed': (file, data) =>
      (file === 'style.css' ? Buffer.from(data.toString().replace(/\n/g, ' ')) : data),
  // Another app on the same origin.
  'notes': (file) =>
      (file === 'index.html' ? Buffer.from('<!doctype html><title>Notes</title>') : null),
  'releases': servedRelease('releases'),
  'racing': servedRelease('racing'),
  'reloaded': servedRelease('reloaded'),
  'readdressed': servedRelease('readdressed'),
  'kept-open': servedRelease('kept-open'),
  // A browser whose cache, once filled, cannot be read.
  'unreadable-cache': (file, data) =>
      (file === 'sw.js' ? Buffer.concat([
        Buffer.from('Cache.prototype.match = () => Promise.reject(new Error(\'unreadable\'));\n'),
        data,
      ]) :
                          data),
};
// As a plain static server serves its files, http.server among them: with
// the time each was last changed, here a month ago, and no Cache-Control, so
// that the browser's HTTP cache holds them as fresh for days.
const PLAINLY = {
  'Last-Modified': new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString()
};
const HEADERS = Object.fromEntries(Object.keys(releaseServed).map((name) => [name, PLAINLY]));
addVariants(VARIANTS, HEADERS);
// The tests whose caches must be their own.
addOwnContexts(...Object.keys(releaseServed), 'unreadable-cache', 'offline');

const UNPACK_AGAIN = /Unpack the whole zip again/;

// The release of each part of a page served as releases are (NEXT), and of
// its kept copies; and whether a new release is installed and waiting.
function releases(page) {
  return page.evaluate(
      () => navigator.serviceWorker.getRegistration().then(
          async (registration) => ({
            parts: [
              document.querySelector('meta[name=release]')?.content ?? 'first',
              window.lifePageOf ?? 'first',
              self.lifeProgramOf ?? 'first',
              self.lifeWebAssemblyOf ?? 'first',
            ],
            kept: (await caches.keys())
                      .filter((name) => name.startsWith('life '))
                      .map((name) => name.split(' ').at(-1))
                      .sort(),
            waiting: Boolean(registration?.waiting),
          })));
}

// The first release's cache, by its contents; and what releases() reads of a
// page that is one release, whole, its kept copies those given and no
// release waiting.
const first = built(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8')).contents;
const whole = (release, kept) => ({parts: Array(4).fill(release), kept, waiting: false});

// Waits until the page's service worker is active, done with taking over,
// and no install is under way, and, where `next` is true, the next release
// has been installed.
async function installed(page, {next = false} = {}) {
  await waitIn(
      page,
      (wanted) => navigator.serviceWorker.getRegistration().then(
          async (registration) => registration?.active?.state === 'activated' &&
              !registration.installing &&
              (!wanted || (await caches.keys()).some((name) => name.endsWith(' next')))),
      next);
}
// What releases() reads of a page once it reads as `wanted`, or, where it
// never does, what it read last, for the test to hold to `wanted`. A moment
// after a visit the browser looks for a new release once more, on its own,
// and an install holds a cache of its own for as long as it runs: one that
// fails, as a deploy half done fails it, leaves none once it is over.
async function releasesOnceSettled(page, wanted) {
  let seen = null;
  await until(
      'the caches to settle', async () => isDeepStrictEqual(seen = await releases(page), wanted))
      .catch(() => {});
  return seen;
}
// Waits, for as long as given, until no release waits to take over; the
// test then reads what the page has, whether it has or not.
function takenOver(page, patience) {
  return until(
             'the next release to take over',
             () => page.evaluate(
                 () => navigator.serviceWorker.getRegistration().then(
                     (registration) => !registration.waiting)),
             {patience})
      .catch(() => {});
}

// A file missing or damaged, or a game that fails once started, is said on the
// page, with what to do.
test('a file missing or damaged, or a game that fails, is said, with what to do', async () => {
  const cases = [
    ['without-life.js', /life\.js, is missing or damaged/],
    ['life.js-cut-short', /life\.js, is missing or damaged/],
    ['without-webassembly', /life\.wasm\.js, is missing or damaged/],
    ['life.wasm.js-cut-short', /life\.wasm\.js, is missing or damaged/],
    ['webassembly-damaged', /could not start/],
    ['fails-mid-run', /^The game stopped with an error \(a fault\)\./],
  ];
  await Promise.all(cases.map(async ([variant, said]) => {
    const page = await openPage(variant);
    await waitIn(page, () => document.getElementById('status').textContent.includes('zip'));
    const text = await status(page);
    assert.match(text, said, `served ${variant}`);
    assert.match(text, UNPACK_AGAIN, `served ${variant}`);
    assert.deepStrictEqual(
        (await liveRegions(page)).status, [text], `served ${variant}, given a screen reader`);
    await closePage(page, {whole: false});
  }));
});

// Served, the WebAssembly travels as itself, and its base64 is never asked
// for; where the host has not the first, the page plays from the second.
test('served, the WebAssembly travels as itself, its base64 the fallback', async () => {
  // Asked for by the page itself, as it timed each (its service worker
  // asks for every file it keeps).
  const asked = (page) => page.evaluate(
      () => performance.getEntriesByType('resource')
                .map((entry) => entry.name.split('/').at(-1))
                .filter((file) => file.startsWith('life.wasm'))
                .sort());
  const cases = [
    ['served-as-itself', ['life.wasm']],
    ['without-life.wasm', ['life.wasm', 'life.wasm.js']],
  ];
  for (const [variant, wanted] of cases) {
    const page = await openPage(variant);
    await waitForOutput(page, WELCOME);
    assert.deepStrictEqual(await asked(page), wanted, `served ${variant}`);
    assert.strictEqual(await page.evaluate(() => window.lifeCompiled), 1, 'compiled once');
    await closePage(page, {whole: variant === 'served-as-itself'});
  }
});

// The page's script missing or damaged, which stops the page itself: its hint
// says what to do, where it still says it is loading.
test('the page\'s script missing or damaged: its hint says what to do', async () => {
  await Promise.all(['without-page.js', 'page.js-cut-short'].map(async (variant) => {
    const page = await openPage(variant);
    await waitIn(
        page, () => getComputedStyle(document.getElementById('stalled')).visibility === 'visible');
    const hint = await page.$eval('#stalled', (hint) => hint.textContent);
    assert.match(hint, /a file of this page may be missing/, `served ${variant}`);
    assert.match(hint, UNPACK_AGAIN, `served ${variant}`);
    assert.match(await status(page), /^Loading the game/, `served ${variant}`);
    await closePage(page, {whole: false});
  }));
});

// Served plainly, a deploy half done leaves a returning player on the release
// they had, whole; the next release, once it is all there, reaches them whole
// on the visit after it is installed; other apps on the origin keep their
// caches, and the copy a release before 1.3.1 kept, named by its version
// alone, is removed.
test('served plainly, a half-done deploy keeps the release a player had, whole', async () => {
  const context = harness.context('releases');
  const neighbour = await newWindow(context);
  await neighbour.goto(`${harness.server.address}notes/`);
  // Another app's cache, and the copy 1.3.0 kept of the page.
  await neighbour.evaluate(
      (names) => Promise.all(names.map(
          (name) => caches.open(name).then((cache) => cache.put('/', new Response('kept'))))),
      ['notes', 'life-1.3.0']);
  // A visit: the page plays, and is read once the browser has looked
  // for a new release, as it does on a visit, and any install is over;
  // where the test knows what it must read, once its caches have settled.
  const visit = async (wanted = null) => {
    const page = await openPage('releases', {context});
    await waitForOutput(page, WELCOME);
    await page.evaluate(
        () => navigator.serviceWorker.ready.then(
            (registration) => registration.update().catch(() => {})));
    await installed(page);
    const seen = wanted ? await releasesOnceSettled(page, wanted) : await releases(page);
    await closePage(page);
    return seen;
  };
  const readsAs = async (wanted, message) =>
      assert.deepStrictEqual(await visit(wanted), wanted, message);
  await readsAs(whole('first', [first]), 'the first release');
  releaseServed.releases = 'half';
  const asked = harness.server.requests.length;
  await readsAs(whole('first', [first]), 'a deploy half done');
  // Its files are asked for by the install alone: the page itself is the kept one.
  assert.ok(
      harness.server.requests.slice(asked).some(
          (request) => NEXT_FILES.some((file) => request === `releases/${file}`)),
      `the half-done release was tried: ${harness.server.requests.slice(asked)}`);
  await readsAs(whole('first', [first]), 'a deploy half done, again');
  releaseServed.releases = 'next';
  // The browser looks for it as the page is asked for: where the next
  // is installed before the page is served, the page is the next's;
  // else the first's, which the next takes over once it has loaded.
  const arriving = await visit();
  assert.deepStrictEqual(
      arriving.parts, Array(4).fill(arriving.parts[0]), 'the next arriving: one release, whole');
  await readsAs(whole('next', ['next']), 'the next, whole');
  harness.server.offline.add('releases');
  await readsAs(whole('next', ['next']), 'offline too');
  const names = await neighbour.evaluate(() => caches.keys());
  assert.deepStrictEqual(
      names.filter((name) => !name.startsWith('life ')), ['notes'],
      'the other app\'s cache is kept, and 1.3.0\'s copy removed');
  assert.strictEqual(names.length, 2, `one cache of the page's own: ${names}`);
  await closeWindow(neighbour);
});

// Each way a player comes back to the page, from a tab of theirs open on
// it: the page of each visit after the first.
const RETURNS = {
  'reloaded': async (tab) => {
    await tab.reload();
    return tab;
  },
  'readdressed': async (tab) => {
    await tab.goto(`${harness.server.address}readdressed/`);
    return tab;
  },
  // A new tab each visit, the first kept open all along.
  'kept-open': async (tab, context, visiting) => {
    if (visiting !== tab) {
      await closePage(visiting);
    }
    return openPage('kept-open', {context});
  },
};

// Served plainly, a new release reaches a player who comes back in the tab
// they kept, reloaded or given the address again, or in a new tab beside it,
// whole by their second visit once it is all there, and offline then; the tab
// kept open stays whole.
test('served plainly, a new release reaches a player who kept their tab', async () => {
  const ways = await Promise.allSettled(Object.entries(RETURNS).map(async ([way, comeBack]) => {
    const context = harness.context(way);
    const tab = await openPage(way, {context});
    let visiting = tab;
    // A visit, read once the browser has looked for a new release, as
    // it does on a visit, and any install is over; where the visit is
    // to be the next release's, once it has taken over, a moment later.
    const visit = async ({taken = false, wanted = null} = {}) => {
      visiting = await comeBack(tab, context, visiting);
      await waitForOutput(visiting, WELCOME);
      await visiting.evaluate(
          () => navigator.serviceWorker.ready.then(
              (registration) => registration.update().catch(() => {})));
      await installed(visiting);
      if (taken) {
        await takenOver(visiting, 10000);
      }
      return wanted ? releasesOnceSettled(visiting, wanted) : releases(visiting);
    };
    await waitForOutput(tab, WELCOME);
    await installed(tab);
    releaseServed[way] = 'half';
    const halfDone = whole('first', [first]);
    assert.deepStrictEqual(await visit({wanted: halfDone}), halfDone, `${way}: a deploy half done`);
    releaseServed[way] = 'next';
    const arriving = await visit();
    assert.deepStrictEqual(
        arriving.parts, Array(4).fill(arriving.parts[0]),
        `${way}: the first visit once the next is all there: one release, whole`);
    assert.deepStrictEqual(
        await visit({taken: true}), whole('next', ['next']),
        `${way}: the second visit, the next, whole`);
    harness.server.offline.add(way);
    assert.deepStrictEqual(
        await visit({taken: true}), whole('next', ['next']), `${way}: offline too`);
    if (visiting !== tab) {
      assert.deepStrictEqual(
          (await releases(tab)).parts, Array(4).fill('first'),
          `${way}: the tab kept open, whole on the first`);
      await closePage(visiting);
    }
    await closePage(tab);
  }));
  const failed = ways.filter(({status}) => status === 'rejected');
  assert.ok(failed.length === 0, failed.map(({reason}) => reason.message).join('\n\n'));
});

// A release installed while a second page is half loaded, even as the first is
// reloaded then, leaves both whole on the release they had; the next page is
// the next, whole.
test('a release installed while a page loads leaves every page whole', async () => {
  const context = harness.context('racing');
  const opened = await openPage('racing', {context});
  await waitIn(opened, () => navigator.serviceWorker.controller);
  // A slow host: the next release's files come only when let go.
  releaseServed.racing = 'next';
  const install = harness.server.hold((url) => url.startsWith('/racing/'));
  const updating = opened.evaluate(
      () => navigator.serviceWorker.ready.then(
          (registration) => registration.update().catch(() => {})));
  await install.arrived;
  // The second page held as it starts, before any of its files is asked
  // for, by a request its probe makes and waits for.
  const held = harness.server.hold((url) => url === '/index.html?held');
  const loading = openPage('racing', {
    context,
    before: () => {
      const request = new XMLHttpRequest();
      request.open('GET', '/index.html?held', false);
      request.send();
    }
  });
  await held.arrived;
  install.letGo();
  await updating;
  await installed(opened, {next: true});
  // A worker that took over as soon as it was installed would do so in
  // a moment: the second page is let go once it has, or would have.
  await takenOver(opened, 2000);
  // The first page reloaded while the second is still loading: the
  // next release must not take over at that visit either.
  await opened.reload();
  await waitForOutput(opened, WELCOME);
  held.letGo();
  const second = await loading;
  second.outside = second.outside.filter((url) => !url.endsWith('/index.html?held'));
  await waitForOutput(second, WELCOME);
  for (const [page, which] of [[opened, 'the page open'], [second, 'the page loading']]) {
    assert.deepStrictEqual(
        (await releases(page)).parts, Array(4).fill('first'), `${which}: the first, whole`);
    await closePage(page);
  }
  const next = await openPage('racing', {context});
  await waitForOutput(next, WELCOME);
  assert.deepStrictEqual(
      (await releases(next)).parts, Array(4).fill('next'), 'the next page: the next, whole');
  await closePage(next);
});

// Served by a host that changed one of its files, the page says once that it
// could not be kept for playing offline, and plays online.
test('served with a file changed, the page says once it cannot be kept offline', async () => {
  // In the browser's own context, as another context made as one
  // closes may be refused: nothing of its own is kept to look for.
  const page = await openPage('host-changed');
  await waitForOutput(page, COUNT_PROMPT);
  await waitIn(page, () => document.getElementById('offline').textContent !== '')
      .catch(() => assert.fail('the page never said that it could not be kept offline'));
  // Said once: not a wait for something to come, which until() is for, but
  // a window in which a second saying would have come.
  await sleep(500);
  assert.deepStrictEqual(
      (await said(page, 'offline')).map(({text}) => text),
      ['This page could not be kept for playing offline; it still plays online.']);
  assert.deepStrictEqual(
      await page.evaluate(
          () => caches.keys().then(
              (names) => names.filter((name) => name.includes('/host-changed/')))),
      [], 'nothing kept');
  await page.keyboard.type('1 1');
  await page.keyboard.press('Enter');
  await waitForEnd(page);
  await closePage(page);
});

test('where its kept copy cannot be read, the page comes from the network', async () => {
  const context = harness.context('unreadable-cache');
  const first = await openPage('unreadable-cache', {context});
  await waitIn(first, () => navigator.serviceWorker.controller);
  await closePage(first);
  const page = await openPage('unreadable-cache', {context});
  await waitForOutput(page, WELCOME);
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
  await closePage(page);
});

// Served, the page can be installed, and after one visit it plays offline,
// pasted answers and all.
test('served, the page can be installed, and plays offline after one visit', async () => {
  const context = harness.context('offline');
  const page = await openPage('offline', {context});
  const cdp = devTools(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(manifest.errors, [], 'a manifest without errors');
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(
      installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), [],
      'installable, but for the private window it is tested in');
  await waitIn(page, () => navigator.serviceWorker.controller);
  const made = built(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'));
  const release = `${made.release} ${made.contents}`;
  assert.deepStrictEqual(
      await page.evaluate(() => caches.keys()),
      [`life ${harness.server.address}offline/ ${release}`]);

  harness.server.offline.add('offline');
  await page.reload();
  await waitForOutput(page, COUNT_PROMPT);
  await page.evaluate(() => window.lifePaste('1\n1\n'));
  await waitForEnd(page);
  assert.deepStrictEqual(await sent(page), ['1\n', '1\n']);
  assert.strictEqual((await boards(page)).length, 2, 'the starting board and one generation');
  await closePage(page);
});
