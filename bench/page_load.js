// page_load: how soon the web page shows the game on a phone over a mobile
// network, as Lighthouse measures a phone: Debian's Chromium with its
// processor slowed 4 times, 150 ms round trips, 1.6 Mbps down and 750 kbps
// up, each visit the first (an empty cache). The page's folder is served
// on this machine two ways, plainly (as scripts/serve-web and python3 -m
// http.server serve it) and gzip-compressed (as most hosts do), and for each
// it prints the median, over the visits, of the time from the navigation's
// start to the welcome's first words on the screen and to the first
// question, and from a tap on Play again to the next run's welcome; then
// each file's size, raw and gzipped. Given more than one folder (a release
// before, and this one), it visits them in turn, so that what slows the
// machine for a while slows each alike, and prints each one's medians, and
// each first words as a share of the first folder's. The page is watched by a few lines of
// its own, which look only when the page changes and say what they saw on
// its console: a probe that ran the driver's script in the page, or read
// its text at every frame, would take the page's processor while it starts.
//   NODE_PATH=build-npm/web/node_modules node bench/page_load.js FOLDER [FOLDER] [VISITS]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium, newWindow} = require('../test/shared/browsers.js');
const {TYPES, serve} = require('../test/shared/web_server.js');
const {COUNT_PROMPT, WELCOME, median} = require('../test/shared/web_shared.js');

const given = process.argv.slice(2);
const visits = /^\d+$/.test(given.at(-1)) ? Number(given.pop()) : 3;
const folders = given;
const PHONE = {
  viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  cpu: 4,
  network: {
    offline: false,
    latency: 150,
    downloadThroughput: (1.6 * 1024 * 1024) / 8,
    uploadThroughput: (750 * 1024) / 8,
  },
};

// In the page, from before its own script: the moment each text is first
// on the screen, taken at the frame after the one that drew it, said on the
// console once the question is; then, once Play again was tapped
// (lifeAgainAt), the moment the next run's welcome is. The texts are the
// welcome's first line and the question's words, as the screen shows them.
function watchTheScreen(welcome, question) {
  const shown = {};
  const mark = (name) => {
    shown[name] = null;
    requestAnimationFrame(() => {
      shown[name] = performance.now();
      if (name !== 'welcome') {
        console.log(`life shown: ${JSON.stringify(shown)}`);
      }
    });
  };
  const look = () => {
    const text = document.getElementById('screen')?.textContent ?? '';
    if (!('welcome' in shown) && text.includes(welcome)) {
      mark('welcome');
    }
    if (!('question' in shown) && text.includes(question)) {
      mark('question');
    }
    if (window.lifeAgainAt && !('again' in shown) && text.includes(welcome)) {
      mark('again');
    }
  };
  new MutationObserver(look).observe(
      document, {childList: true, subtree: true, characterData: true});
}

// Waits for the page to say what it saw, with `name` among it.
function said(page, name) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${name} within a minute`)), 60000);
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('life shown: ') && name in JSON.parse(text.slice(12))) {
        clearTimeout(timer);
        resolve(JSON.parse(text.slice(12)));
      }
    });
  });
}

// A visit in a new window, which has a process of its own and, with the
// cache disabled, nothing of the visits before; then Play again, tapped.
async function visit(context, address) {
  const page = await newWindow(context);
  await page.setViewport(PHONE.viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.emulateNetworkConditions', PHONE.network);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: PHONE.cpu});
  // No service worker: each visit is a first one, and nothing but the page
  // is fetched while it loads.
  await page.evaluateOnNewDocument(() => delete Navigator.prototype.serviceWorker);
  await page.evaluateOnNewDocument(watchTheScreen, WELCOME.split('\n')[0], COUNT_PROMPT.trim());
  const question = said(page, 'question');
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  const first = await question;
  const again = said(page, 'again');
  await page.evaluate(() => {
    window.lifeAgainAt = performance.now();
  });
  await page.tap('#play-again');
  const shown = await again;
  shown.again -= await page.evaluate(() => window.lifeAgainAt);
  await page.close();
  return {...first, again: shown.again};
}

// Each folder's files, raw and gzipped.
function sizes(folder) {
  console.log(`\n${folder}\nfile                    raw   gzipped`);
  let raw = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(folder).sort()) {
    const file = path.join(folder, name);
    if (!fs.statSync(file).isFile() || !(path.extname(name) in TYPES)) {
      continue;
    }
    const data = fs.readFileSync(file);
    const packed = zlib.gzipSync(data, {level: 9}).length;
    raw += data.length;
    gzipped += packed;
    console.log(
        `${name.padEnd(18)} ${String(data.length).padStart(8)} ${String(packed).padStart(9)}`);
  }
  console.log(`${'all'.padEnd(18)} ${String(raw).padStart(8)} ${String(gzipped).padStart(9)}`);
}

async function main() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'life-page-load-'));
  process.env.HOME = home;
  const browser = await chromium();
  try {
    console.log(
        `A phone's first visit, the median of ${visits}${
            folders.length > 1 ? ', the folders in turn' : ''}: ` +
        `processor slowed ${PHONE.cpu} times, ${PHONE.network.latency} ms round trips, ` +
        '1.6 Mbps down');
    console.log('served       folder  first words   first question   Play again to the welcome');
    for (const compressed of [false, true]) {
      const servers = await Promise.all(folders.map((folder) => serve(folder, {compressed})));
      const context = await browser.createBrowserContext();
      const times = folders.map(() => []);
      for (let count = 0; count < visits; ++count) {
        for (const [at, server] of servers.entries()) {
          times[at].push(await visit(context, server.address));
        }
      }
      await context.close();
      servers.forEach((server) => server.close());
      const middle = (at, name) => median(times[at].map((shown) => shown[name]));
      for (const at of folders.keys()) {
        const seconds = (name) => (middle(at, name) / 1000).toFixed(2);
        const share = at > 0 ? `   (${
                                   Math.round(
                                       100 * middle(at, 'welcome') /
                                       middle(0, 'welcome'))} % of the first's first words)` :
                               '';
        console.log(
            `${compressed ? 'compressed' : 'plainly   '}   ${at + 1}       ${
                seconds('welcome')} s` +
            `        ${seconds('question')} s           ${seconds('again')} s${share}`);
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(home, {recursive: true, force: true});
  }
  folders.forEach(sizes);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
