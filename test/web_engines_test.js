// The web page in the other engines players use, each through its own
// driver: Gecko (Debian's firefox-esr, through WebDriver BiDi by
// puppeteer-core) and WebKit (WebKitGTK's MiniBrowser, through
// WebKitWebDriver's plain W3C WebDriver, on the X display xvfb-run gives).
// In each, served and opened from its file, a whole run is typed as a player
// types it, a typo corrected with Backspace: the lines sent, the pace of the
// boards at speed 5 as the game sends them, the screen the Linux program
// leaves, and no error and no breach of the page's security policy, in the
// page or in its worker.
// web_probe.js, put first in the page, records what the page does; Firefox's
// own log is read too, where WebKitWebDriver gives none.
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM xvfb-run -a node --test test/web_engines_test.js
// (with puppeteer-core on NODE_PATH)
'use strict';

const assert = require('node:assert');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');
const puppeteer = require('puppeteer-core');
const {CLEAR, COUNT_PROMPT, SPEED_PROMPT, PATIENCE, TYPES, linuxScreen, median} =
    require('./web_shared.js');

const folder = process.env.LIFE_WEB_DIR;
const linuxProgram = process.env.LIFE_PROGRAM;
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The page's folder with the probe put first in its page, in a scratch
// folder, opened from there and served from there.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'life-engines-'));
const probed = path.join(scratch, 'page');
fs.cpSync(folder, probed, {recursive: true});
fs.copyFileSync(path.join(__dirname, 'web_probe.js'), path.join(probed, 'web_probe.js'));
const index = path.join(probed, 'index.html');
fs.writeFileSync(
    index,
    fs.readFileSync(index, 'utf8')
        .replace('<head>', '<head>\n<script src="web_probe.js"></script>'));

let server;
let address;

before(async () => {
  server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    const file = path.join(probed, name);
    if (!/^[\w.-]+$/.test(name) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(name)] || 'text/plain'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// Firefox, through puppeteer-core: its page, and what its log says is wrong.
async function firefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(scratch, 'firefox-')),
  });
  const page = await browser.newPage();
  const logged = [];
  page.on('console', (message) => {
    if (['error', 'warn'].includes(message.type())) {
      logged.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => logged.push(`uncaught: ${error.message}`));
  return {
    open: (url) => page.goto(url),
    run: (script, ...args) => page.evaluate(script, ...args),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    logged: () => logged,
    close: () => browser.close(),
  };
}

// WebKit, through WebKitWebDriver: W3C WebDriver over HTTP, with fetch.
async function webkit() {
  const port = await new Promise((resolve) => {
    const probe = http.createServer().listen(0, '127.0.0.1', () => {
      const {port: free} = probe.address();
      probe.close(() => resolve(free));
    });
  });
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const response = await fetch(`${base}${where}`, {
      method,
      headers: {'Content-Type': 'application/json'},
      body: body && JSON.stringify(body),
    });
    const {value} = await response.json();
    if (!response.ok) {
      throw new Error(`WebKitWebDriver ${where}: ${value.error}: ${value.message}`);
    }
    return value;
  };
  let session;
  for (const started = Date.now(); !session;) {
    try {
      session = await call('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
          },
        },
      });
    } catch (error) {
      if (Date.now() - started > PATIENCE) {
        throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const at = `/session/${session.sessionId}`;
  // The keyboard's element, by its reference, the one value WebDriver gives.
  const keyboard = async () => Object.values(await call('POST', `${at}/element`, {
    using: 'css selector',
    value: '#keyboard',
  }))[0];
  const send = async (text) => call('POST', `${at}/element/${await keyboard()}/value`, {text});
  const KEYS = {Enter: '\ue007', Backspace: '\ue003'};
  return {
    open: (url) => call('POST', `${at}/url`, {url}),
    run: (script, ...args) => call('POST', `${at}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${script})(...Array.from(arguments).slice(0, -1))).then(done);`,
      args,
    }),
    type: send,
    press: (key) => send(KEYS[key]),
    logged: () => [],  // WebKitWebDriver gives no log of the browser's
    close: async () => {
      await call('DELETE', at).catch(() => {});
      driver.kill();
    },
  };
}

// Waits until `wanted(...args)`, run in the page, is true.
async function waitFor(browser, what, wanted, ...args) {
  for (const started = Date.now();;) {
    if (await browser.run(wanted, ...args)) {
      return;
    }
    assert.ok(Date.now() - started < PATIENCE, `waited in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A whole run, typed as a player types it: "3", a typo, erased, then "15"
// for the count, and "5" for the speed.
async function playAWholeRun(browser, url) {
  const linux = linuxScreen(linuxProgram, '15', '5');
  await browser.open(url);
  const asked = (question) => window.lifeMessages.some((m) => m.data.output === question);
  await waitFor(browser, 'the count question', asked, COUNT_PROMPT);
  await browser.type('3');
  await browser.press('Backspace');
  await browser.type('15');
  await browser.press('Enter');
  await waitFor(browser, 'the speed question', asked, SPEED_PROMPT);
  await browser.type('5');
  await browser.press('Enter');
  await waitFor(browser, 'the end of the run', () => window.lifeMessages.some((m) => m.data.ended));
  const page = await browser.run(
      async (clear) => ({
        sent: window.lifeSent.map((message) => message.line),
        boards: window.lifeMessages.filter((m) => m.data.output?.includes(clear))
                    .map((m) => m.data.sentAt),
        screen: await window.lifeScreen(),
        breaches: window.lifeBreaches,
        errors: window.lifeErrors,
      }),
      CLEAR);
  assert.deepStrictEqual(page.sent, ['15\n', '5\n'], 'the lines sent, the typo erased');
  assert.strictEqual(page.boards.length, 16, 'the starting board and fifteen generations');
  // Each gap is the pause and the game's own work between two boards, which
  // WebKit's first tiers of WebAssembly run slower, on a machine the other
  // lane loads: a board may be late by a few milliseconds, never early.
  const gaps = page.boards.slice(2).map((time, at) => time - page.boards[at + 1]);
  const middle = Math.round(median(gaps));
  assert.ok(
      middle >= 51 - 1 && middle <= 51 + 3,
      `boards a median of ${middle} ms apart, not 51: ${gaps.join(' ')}`);
  assert.strictEqual(page.screen, await linux, 'the screen the Linux program leaves');
  assert.deepStrictEqual(page.breaches, [], 'no breach of the security policy');
  assert.deepStrictEqual(page.errors, [], 'no error in the page');
  assert.deepStrictEqual(browser.logged(), [], 'nothing wrong in the browser\'s log');
}

// One engine after the other, each served and from its file: the runs time
// the game, which two browsers at once on two cores would make late.
for (const [engine, start] of [['Firefox', firefox], ['WebKit', webkit]]) {
  describe(engine, {timeout: 6 * PATIENCE}, () => {
    let browser;
    before(async () => {
      browser = await start();
    });
    after(() => browser?.close());

    test(`in ${engine}, served, a whole run typed with a typo corrected`, async () => {
      await playAWholeRun(browser, address);
    });
    test(
        `in ${engine}, opened from its file, a whole run typed with a typo corrected`, async () => {
          await playAWholeRun(browser, pathToFileURL(index).href);
        });
  });
}
