// page_load: how soon the web page shows the game on a phone over a mobile
// network, as Lighthouse measures a phone: Debian's Chromium with its
// processor slowed 4 times, 150 ms round trips, 1.6 Mbps down and 750 kbps
// up, each visit the first (an empty cache). The page's folder is served
// on this machine two ways, plainly (as scripts/serve-web and python3 -m
// http.server serve it) and gzip-compressed (as most hosts do), and for each
// it prints the median, over the visits, of the time from the navigation's
// start to the welcome's first words on the screen and to the first
// question, then each file's size, raw and gzipped. The page is watched by
// a few lines of its own, which look only when the page changes and say
// what they saw on its console: a probe that ran Playwright's script in the
// page, or read its text at every frame, would take the page's processor
// while it starts.
//   NODE_PATH=build-web/npm/node_modules node bench/page_load.js FOLDER [VISITS]
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require('playwright-core');
const {TYPES} = require('../test/web_shared.js');

const folder = process.argv[2];
const visits = Number(process.argv[3] || 3);
const PHONE = {
  cpu: 4,
  network: {
    offline: false,
    latency: 150,
    downloadThroughput: (1.6 * 1024 * 1024) / 8,
    uploadThroughput: (750 * 1024) / 8,
  },
};

function serve(compressed) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    const file = path.join(folder, name);
    if (!/^[\w.-]+$/.test(name) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    let data = fs.readFileSync(file);
    const headers = {'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream'};
    if (compressed) {
      data = zlib.gzipSync(data);
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers).end(data);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// In the page, from before its own script: the moment each text is first
// on the screen, taken at the frame after the one that drew it, said on the
// console once both are.
function watchTheScreen() {
  const shown = {};
  const look = () => {
    const text = document.getElementById('screen')?.textContent ?? '';
    for (const [name, words] of [['welcome', 'Welcome to'], ['question', 'How many times?']]) {
      if (!(name in shown) && text.includes(words)) {
        shown[name] = null;
        requestAnimationFrame(() => {
          shown[name] = performance.now();
          if (name === 'question') {
            console.log(`life shown: ${JSON.stringify(shown)}`);
          }
        });
      }
    }
  };
  new MutationObserver(look).observe(
      document, {childList: true, subtree: true, characterData: true});
}

// A visit in a new tab, which has a process of its own and, with the cache
// disabled, nothing of the visits before. The tabs share one browser
// context: each new context opens a window whose address bar starts a
// page of the browser's own, which took a processor as the game loaded.
async function visit(context, address) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.emulateNetworkConditions', PHONE.network);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: PHONE.cpu});
  await page.addInitScript(watchTheScreen);
  const said = page.waitForEvent(
      'console',
      {predicate: (message) => message.text().startsWith('life shown: '), timeout: 60000});
  await page.goto(address, {waitUntil: 'commit'});
  const shown = JSON.parse((await said).text().slice('life shown: '.length));
  await page.close();
  return shown;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'life-page-load-'));
  process.env.HOME = home;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'
    ],
  });
  try {
    console.log(
        `A phone's first visit, the median of ${visits}: ` +
        `processor slowed ${PHONE.cpu} times, ${PHONE.network.latency} ms round trips, ` +
        '1.6 Mbps down');
    console.log('served       first words   first question');
    for (const compressed of [false, true]) {
      const server = await serve(compressed);
      const context = await browser.newContext({
        viewport: {width: 412, height: 915},
        isMobile: true,
        hasTouch: true,
        serviceWorkers: 'block',
      });
      const times = [];
      for (let count = 0; count < visits; ++count) {
        times.push(await visit(context, `http://127.0.0.1:${server.address().port}/`));
      }
      await context.close();
      server.close();
      const seconds = (name) => (median(times.map((shown) => shown[name])) / 1000).toFixed(2);
      console.log(
          `${compressed ? 'compressed' : 'plainly   '}   ${seconds('welcome')} s` +
          `        ${seconds('question')} s`);
    }
  } finally {
    await browser.close();
    fs.rmSync(home, {recursive: true, force: true});
  }
  console.log('\nfile                    raw   gzipped');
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

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
