// The web page played in a real browser: Debian's Chromium, headless, driven
// by playwright-core, as players meet it: served on this machine, opened
// from its file, on a desktop and on a phone, online and then offline, and
// with a file missing or damaged. The page's worker messages, both ways, and
// its animation frames are recorded in the page as they come, and so is any
// breach of its Content Security Policy, of which there must be none. The
// Linux program, played in a terminal, gives the screen the page's terminal
// must show at the end of a run.
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM node --test test/web_test.js
// (with playwright-core on NODE_PATH)
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');
const {chromium} = require('playwright-core');
const {CLEAR, COUNT_PROMPT, SPEED_PROMPT, INVALID_SPEED, PATIENCE, TYPES, linuxScreen, median} =
    require('./web_shared.js');

const PROBE = path.join(__dirname, 'web_probe.js');

const folder = process.env.LIFE_WEB_DIR;
const linuxProgram = process.env.LIFE_PROGRAM;

const ENDED = /The run has ended/;
const AGAIN = /Unpack the whole zip again/;
const BOARD_LENGTH = 20 * 66 + 1;

// The page's folder as served, or with one file missing or damaged: each
// under a folder of its own name, /page/ for the folder as it is.
const SERVED = {
  'page': (file, data) => data,
  'without-life.js': (file, data) => (file === 'life.js' ? null : data),
  'life.js-cut-short': (file, data) =>
      (file === 'life.js' ? data.subarray(0, data.length / 2) : data),
  'without-life.wasm.js': (file, data) => (file === 'life.wasm.js' ? null : data),
  'life.wasm.js-cut-short': (file, data) =>
      (file === 'life.wasm.js' ? data.subarray(0, data.length / 2) : data),
  // Its WebAssembly, whose first bytes are "\0asm", written in base64.
  'webassembly-damaged': (file, data) =>
      (file === 'life.wasm.js' ? Buffer.from(data.toString().replace('AGFzbQ', 'AAAAAA')) : data),
  'without-screen.js': (file, data) => (file === 'screen.js' ? null : data),
  // Another app on the same origin.
  'notes': (file) =>
      (file === 'index.html' ? Buffer.from('<!doctype html><title>Notes</title>') : null),
  // The release served now, first the page as it is, then the next one.
  'releases': (file, data) => (served === 'next' && NEXT[file] ? NEXT[file](data) : data),
};

// The next release: its page, its script and its program's two files each
// say so, and its service worker is its own, as a rebuild with any change
// makes it.
const NEXT = {
  'index.html': (data) =>
      Buffer.from(data.toString().replace('<head>', '<head><meta name="release" content="next">')),
  'terminal.js': (data) => Buffer.concat([data, Buffer.from('\nwindow.lifeTerminalOf = "next";')]),
  'life.js': (data) => Buffer.concat([data, Buffer.from('\nself.lifeProgramOf = "next";')]),
  'life.wasm.js': (data) =>
      Buffer.concat([data, Buffer.from('\nself.lifeWebAssemblyOf = "next";')]),
  'sw.js': (data) => Buffer.from(data.toString().replace(/ [0-9a-f]{16}`/, ' next`')),
};
let served = 'first';
// As a plain static server serves its files, http.server among them: with
// the time each was last changed, here a month ago, and no Cache-Control, so
// that the browser's HTTP cache holds them as fresh for days.
const LAST_MODIFIED = new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString();

let server;
let browser;
let address;

before(async () => {
  server = http.createServer((request, response) => {
    const [, variant, name] = new URL(request.url, 'http://localhost').pathname.split('/');
    const file = name || 'index.html';
    const change = SERVED[variant];
    const data = change && /^[\w.-]+$/.test(file) && fs.existsSync(path.join(folder, file)) ?
        change(file, fs.readFileSync(path.join(folder, file))) :
        null;
    if (!data) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': TYPES[path.extname(file)] || 'text/plain'};
    if (variant === 'releases') {
      headers['Last-Modified'] = LAST_MODIFIED;
    }
    response.writeHead(200, headers);
    response.end(data);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the folder, served (under the variant's name) or opened from
// its file, in a context of its own when one is given.
async function openPage(where = 'page', context = browser) {
  const page = await context.newPage();
  const outside = [];
  const url = where === 'file' ? pathToFileURL(path.join(folder, 'index.html')).href :
                                 `${address}${where}/`;
  // The worker's script is a Blob the page makes of its own file.
  page.on('request', (request) => {
    if (!request.url().startsWith(url.replace(/index\.html$/, '')) &&
        !request.url().startsWith('blob:')) {
      outside.push(request.url());
    }
  });
  // Errors the page did not catch, and errors it logged, the worker's among them.
  const errors = [];
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(`logged: ${message.text()}`);
    }
  });
  await page.addInitScript({path: PROBE});
  await page.goto(url);
  page.outside = outside;
  page.errors = errors;
  return page;
}

// Closes the page, which must have kept within its security policy, fetched
// nothing from outside its folder, and, where all its files are whole, met
// no error.
async function closePage(page, {whole = true} = {}) {
  assert.deepStrictEqual(
      await page.evaluate(() => window.lifeBreaches), [], 'no breach of the security policy');
  assert.deepStrictEqual(page.outside, [], 'nothing is fetched from outside the folder');
  if (whole) {
    assert.deepStrictEqual(page.errors, [], 'no error');
    assert.deepStrictEqual(await page.evaluate(() => window.lifeErrors), [], 'no error');
  }
  await page.close();
}

async function messages(page) {
  return page.evaluate(() => window.lifeMessages);
}

// The lines the page sent to the game, of every run or of the run given.
async function sent(page, run = null) {
  return (await page.evaluate(() => window.lifeSent))
      .filter((message) => run === null || message.run === run)
      .map((message) => message.line);
}

async function output(page) {
  return (await messages(page))
      .filter((m) => 'output' in m.data)
      .map((m) => m.data.output)
      .join('');
}

// Waits until the game's output holds `text` `times` times.
async function waitForOutput(page, text, times = 1) {
  await page.waitForFunction(
      ([wanted, count]) => window.lifeMessages.filter((m) => 'output' in m.data)
                               .map((m) => m.data.output)
                               .join('')
                               .split(wanted)
                               .length > count,
      [text, times], {timeout: PATIENCE, polling: 10});
}

// Waits for the end of the run, and for the terminal to have drawn all
// that came before it.
async function waitForEnd(page, times = 1) {
  await page.waitForFunction(
      (count) => window.lifeMessages.filter((m) => m.data.ended).length >= count, times,
      {timeout: PATIENCE, polling: 10});
}

// Waits for the run numbered `run` to send a message: its output of the
// text, or its end.
async function waitInRun(page, run, {output, ended}) {
  await page.waitForFunction(
      ([number, text, end]) => window.lifeMessages.some(
          (m) => m.run === number && (end ? m.data.ended : m.data.output === text)),
      [run, output, ended], {timeout: PATIENCE, polling: 10});
}

async function status(page) {
  return page.locator('#status').textContent();
}

// The terminal's screen, its lines without trailing spaces, and no empty
// lines at its end, as a terminal's screen is read.
async function screen(page) {
  return page.evaluate(() => window.lifeScreen());
}

// Waits for the screen to show `pattern`, as the keys before are taken.
async function expectScreen(page, pattern, what) {
  let shown = await screen(page);
  for (const started = Date.now(); !pattern.test(shown) && Date.now() - started < 5000;) {
    await page.waitForTimeout(20);
    shown = await screen(page);
  }
  assert.match(shown, pattern, what);
}

// The screen the Linux program leaves answered "3" and "1", as several tests
// answer the page.
function linuxScreenAfterThreeAndOne() {
  return linuxScreen(linuxProgram, '3', '1');
}

// The terminal's cell width, in CSS pixels, and its font size.
async function cells(page) {
  return page.evaluate(
      () => ({
        width: document.getElementById('screen').getBoundingClientRect().width / 80,
        font: parseFloat(getComputedStyle(document.getElementById('terminal')).fontSize),
      }));
}

// A small seeded generator of numbers in [0, 1) (mulberry32), so that a
// storm that fails can be played again from its seed.
function generator(seed) {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  };
}

// What a player may do at any moment, each with its weight: type, press a
// key, hold Enter, paste answers with empty lines after them (which end a
// short run while Enter still comes), compose a word, press a button, or
// wait a while.
const STORM = [
  [
    4, 'type',
    (page, pick) => page.keyboard.insertText(pick(['1', '5 ', 'x', '.', '界', '😀', '2 1']))
  ],
  [
    2, 'press',
    (page, pick) => page.keyboard.press(
        pick(['Enter', 'Enter', 'Enter', 'Backspace', 'Control+u', 'Control+d', 'Control+c', 'ArrowLeft']))
  ],
  [1, 'hold Enter', (page) => page.evaluate(() => window.lifeHoldEnter(30))],
  [
    3, 'paste',
    (page, pick) => page.evaluate(
        (text) => window.lifePaste(text),
        pick([`1 1${'\n'.repeat(40)}`, '1 1\n', '2 1\n\n', '\n\n', '1']))
  ],
  [
    1, 'compose',
    async (page, pick, cdp) => {
      const word = pick(['1', '12', '1 1']);
      await cdp.send(
          'Input.imeSetComposition',
          {text: word, selectionStart: word.length, selectionEnd: word.length});
      await cdp.send('Input.insertText', {text: word});
    }
  ],
  [
    1, 'button',
    (page, pick) => page.evaluate(
        (id) => document.getElementById(id).click(), pick(['stop', 'end-input', 'play-again']))
  ],
  [5, 'wait', (page, pick) => page.waitForTimeout(pick([0, 10, 50, 100, 300, 1000, 2000]))],
  // The moments that matter most: a question asked, and an answer that
  // ends a short run while more keys still come.
  [3, 'answer at the question', async (page, pick) => {
    await page
        .waitForFunction(
            (prompt) => window.lifeMessages.some(
                (m) => m.run === window.lifeRuns && m.data.output === prompt),
            COUNT_PROMPT, {timeout: 4000, polling: 10})
        .catch(() => {});
    await page.evaluate((text) => window.lifePaste(text), pick([`1 1${'\n'.repeat(40)}`, '1 1\n', '1 ']));
  }],
];

// Plays the storm's actions on the page, chosen by the seed, for about
// `duration` ms, and returns their names, in order.
async function storm(page, seed, duration) {
  const random = generator(seed);
  const pick = (choices) => choices[Math.floor(random() * choices.length)];
  const total = STORM.reduce((sum, [weight]) => sum + weight, 0);
  const cdp = await page.context().newCDPSession(page);
  const played = [];
  for (const started = Date.now(); Date.now() - started < duration;) {
    let chosen = random() * total;
    const [, name, play] = STORM.find(([weight]) => (chosen -= weight) < 0);
    played.push(name);
    await play(page, pick, cdp);
  }
  return played;
}

// After anything at all, Ctrl+C then Enter gives a run exactly like a fresh
// page's: the count question, "3" and "1" answered and sent alone, and at
// its end the screen the Linux program leaves.
async function expectAFreshRun(page, after) {
  const linux = linuxScreenAfterThreeAndOne();
  const runs = await page.evaluate(() => window.lifeRuns);
  await page.keyboard.press('Control+c');
  await page.keyboard.press('Enter');
  const run = runs + 1;
  await waitInRun(page, run, {
    output: COUNT_PROMPT
  }).catch(() => assert.fail(`after ${after}, Ctrl+C then Enter started no run: ${page.errors}`));
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await waitInRun(page, run, {output: SPEED_PROMPT});
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await waitInRun(page, run, {ended: true});
  assert.deepStrictEqual(await sent(page, run), ['3\n', '1\n'], `after ${after}, the lines sent`);
  assert.strictEqual(await screen(page), await linux, `after ${after}, the screen at the end`);
  assert.deepStrictEqual(page.errors, [], `after ${after}, no error`);
}

// Two pages at once, one for each core: none of these times the game.
describe('pages at once', {concurrency: 2, timeout: 5 * PATIENCE}, () => {
  test(
      'opened from its file, with nothing to serve, the page plays a whole run typed as a player types it, and leaves the screen the Linux program leaves',
      async () => {
        const linux = linuxScreenAfterThreeAndOne();
        const page = await openPage('file');
        await waitForOutput(page, COUNT_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(COUNT_PROMPT.trimEnd()), 'the count question shows');
        assert.strictEqual(await status(page), '', 'no word of loading once the game shows');
        assert.ok(!(await page.locator('#keys').isVisible()), 'no touch buttons on a desktop');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(SPEED_PROMPT.trimEnd()), 'the speed question shows');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        assert.strictEqual(await screen(page), await linux);
        assert.match(await status(page), ENDED);

        // Each board in one message: the clearing and the whole board, nothing else.
        const all = await messages(page);
        const boards = all.filter((m) => m.data.output?.includes(CLEAR));
        assert.strictEqual(boards.length, 4, 'the starting board and three generations');
        for (const board of boards) {
          assert.strictEqual(
              board.data.output.length, CLEAR.length + BOARD_LENGTH,
              'each board in one message: the clearing and the whole board, nothing else');
          assert.ok(board.data.output.startsWith(CLEAR));
        }
        // The page draws on through the welcome's three seconds of busy waiting.
        const frames = await page.evaluate(() => window.lifeFrames);
        const during = frames.filter((time) => time > all[0].time && time < boards[0].time);
        assert.ok(
            during.length >= 30, `only ${during.length} animation frames in the welcome's 3 s`);
        await closePage(page);
      });

  test(
      'keys that type nothing are ignored, and Backspace and Ctrl+U erase whole characters',
      async () => {
        const linux = linuxScreenAfterThreeAndOne();
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        await page.keyboard.type('3');
        for (const key
                 of ['ArrowLeft', 'Home', 'Delete', 'End', 'ArrowUp', 'Insert', 'PageUp', 'F1',
                     'F5', 'Alt+x', 'Escape']) {
          await page.keyboard.press(key);
        }
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        await page.waitForTimeout(300);
        assert.ok(
            !(await output(page)).includes(INVALID_SPEED),
            'the speed question waits for its answer');
        await expectScreen(page, /^How many times\? 3$/m, 'the line as typed, alone');

        // A character outside the BMP and a wide one, each erased whole.
        await page.keyboard.insertText('9界😀');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Backspace');
        await expectScreen(page, /20: {2}9$/, 'the line with its last two characters erased');
        await page.keyboard.press('Control+u');
        await expectScreen(page, /20:$/, 'the line erased');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        assert.deepStrictEqual(await sent(page), ['3\n', '1\n'], 'the lines sent');
        assert.strictEqual(await screen(page), await linux);
        await closePage(page);
      });

  test(
      'Ctrl+C during the generations ends the run at once; in another, Ctrl+D at the count question ends it as the end of input does',
      async () => {
        const page = await openPage();
        await page.keyboard.type('1000 20');
        await page.keyboard.press('Enter');
        await waitForOutput(page, CLEAR, 3);
        await page.keyboard.press('Control+c');
        const stopped = (await messages(page)).length;
        await page.waitForTimeout(500);
        assert.strictEqual((await messages(page)).length, stopped, 'nothing more after Ctrl+C');
        assert.match(await status(page), ENDED);

        await page.keyboard.press('Enter');
        await waitForOutput(page, COUNT_PROMPT, 2);
        await page.keyboard.press('Control+d');
        await waitForEnd(page);
        assert.ok((await output(page)).endsWith(COUNT_PROMPT + SPEED_PROMPT + INVALID_SPEED));
        await closePage(page);
      });

  test(
      'on a phone held upright the terminal fits the screen, a tap brings up the keyboard, input-method typing is taken once, and buttons stand for the missing keys',
      async () => {
        const phone = await browser.newContext(
            {viewport: {width: 412, height: 915}, isMobile: true, hasTouch: true});
        const page = await openPage('page', phone);
        await waitForOutput(page, COUNT_PROMPT);
        const layout = await page.evaluate(
            () => ({
              scrolled:
                  document.scrollingElement.scrollWidth - document.documentElement.clientWidth,
              right: document.getElementById('screen').getBoundingClientRect().right,
              room: document.querySelector('main').clientWidth,
            }));
        assert.strictEqual(layout.scrolled, 0, 'nothing to scroll sideways');
        assert.ok(layout.right <= 412, `the terminal ends at ${layout.right} px`);
        const upright = await cells(page);
        assert.ok(
            upright.width * 80 > layout.room * 0.95,
            `the text as large as the width allows: ${upright.width} px cells in ${
                layout.room} px`);

        await page.evaluate(() => document.activeElement.blur());
        await page.tap('#terminal');
        assert.strictEqual(
            await page.evaluate(() => document.activeElement.id), 'keyboard',
            'a tap focuses the terminal, which brings up the keyboard');

        // A phone's keyboard composes its words, then commits them.
        const cdp = await phone.newCDPSession(page);
        for (const text of ['1', '10', '100']) {
          await cdp.send(
              'Input.imeSetComposition',
              {text, selectionStart: text.length, selectionEnd: text.length});
        }
        // The word committed, and more typed straight after.
        await Promise.all([
          cdp.send('Input.insertText', {text: '100'}),
          cdp.send('Input.insertText', {text: ' '}),
          cdp.send('Input.insertText', {text: '20'}),
        ]);
        await page.keyboard.press('Enter');
        await waitForOutput(page, CLEAR, 3);
        assert.deepStrictEqual(await sent(page), ['100 20\n']);

        await page.tap('#stop');
        await page.waitForFunction(
            () => /ended/.test(document.getElementById('status').textContent), null,
            {timeout: 5000});
        const stopped = (await messages(page)).length;
        assert.ok(stopped < 50, 'the run stopped long before its hundred generations');
        await page.tap('#play-again');
        await waitForOutput(page, COUNT_PROMPT, 2);
        assert.ok(stopped < (await messages(page)).length, 'another run');
        await page.tap('#end-input');
        await waitForEnd(page);
        assert.ok((await output(page)).endsWith(COUNT_PROMPT + SPEED_PROMPT + INVALID_SPEED));
        assert.strictEqual(
            await page.evaluate(() => document.activeElement.id), 'keyboard',
            'the buttons leave the keyboard up');

        await page.setViewportSize({width: 915, height: 412});
        await page.waitForFunction(
            () => getComputedStyle(document.getElementById('terminal')).fontSize === '15px');
        assert.strictEqual((await cells(page)).font, 15, 'held sideways, the text keeps its size');
        await closePage(page);
        await phone.close();
      });

  test('Enter held down as a run ends leaves the page taking keys', async () => {
    const page = await openPage();
    await waitForOutput(page, COUNT_PROMPT);
    // One generation at speed 1: the run ends 10 ms after the first Enter,
    // while the key's repeats still come.
    await page.keyboard.type('1 1');
    await page.evaluate(() => window.lifeHoldEnter(100));
    await expectAFreshRun(page, 'Enter held as a run ends');
    await closePage(page);
  });

  for (const seed of (process.env.LIFE_STORM_SEEDS || '1').split(',').map(Number)) {
    test(`any input at any moment (storm ${seed}) leaves the page taking keys`, async () => {
      const page = await openPage();
      const played = await storm(page, seed, 10000);
      await expectAFreshRun(page, `storm ${seed}: ${played.join(', ')}`);
      await closePage(page);
    });
  }

  test('a file missing or damaged is said on the page, with what to do', async () => {
    const cases = [
      ['without-life.js', /life\.js, is missing or damaged/],
      ['life.js-cut-short', /life\.js, is missing or damaged/],
      ['without-life.wasm.js', /life\.wasm\.js, is missing or damaged/],
      ['life.wasm.js-cut-short', /life\.wasm\.js, is missing or damaged/],
      ['webassembly-damaged', /could not start/],
      ['without-screen.js', /screen\.js, is missing or damaged/],
    ];
    await Promise.all(cases.map(async ([variant, said]) => {
      const page = await openPage(variant);
      await page.waitForFunction(
          () => document.getElementById('status').textContent.includes('zip'), null,
          {timeout: PATIENCE});
      const text = await status(page);
      assert.match(text, said, `served ${variant}`);
      assert.match(text, AGAIN, `served ${variant}`);
      await closePage(page, {whole: false});
    }));
  });

  test(
      'served plainly, a new release reaches a returning player whole by the second visit, and other apps on the origin keep their caches',
      async () => {
        const context = await browser.newContext();
        const neighbour = await context.newPage();
        await neighbour.goto(`${address}notes/`);
        await neighbour.evaluate(
            () => caches.open('notes').then((cache) => cache.put('/notes/', new Response('kept'))));
        // A visit: the page plays, and the release of each of its parts is read.
        const visit = async () => {
          const page = await openPage('releases', context);
          await waitForOutput(page, 'Welcome');
          const parts = await page.evaluate(
              () =>
                  [document.querySelector('meta[name=release]')?.content ?? 'first',
                   window.lifeTerminalOf ?? 'first',
                   self.lifeProgramOf ?? 'first',
                   self.lifeWebAssemblyOf ?? 'first',
          ]);
          // The worker of the release served has taken over: it is active,
          // and its cache is the page's one.
          const takenOver = (release) =>
              navigator.serviceWorker.ready.then(() => caches.keys())
                  .then((names) => names.filter((name) => name.startsWith('life ')))
                  .then((own) => own.length === 1 && own[0].endsWith(release));
          for (const started = Date.now();
               !(await page.evaluate(takenOver, served === 'next' ? ' next' : ''));) {
            assert.ok(Date.now() - started < PATIENCE, 'the release served never took over');
            await page.waitForTimeout(50);
          }
          await closePage(page);
          return parts;
        };
        assert.deepStrictEqual(await visit(), Array(4).fill('first'));
        served = 'next';
        const second = await visit();
        assert.ok(
            second.every((part) => part === second[0]),
            `the page, its script and its program's files of one release: ${second}`);
        assert.deepStrictEqual(await visit(), Array(4).fill('next'), 'the next release, whole');
        await context.setOffline(true);
        assert.deepStrictEqual(await visit(), Array(4).fill('next'), 'offline too');
        const names = await neighbour.evaluate(() => caches.keys());
        assert.deepStrictEqual(
            names.filter((name) => !name.startsWith('life ')), ['notes'],
            'the other app\'s cache is kept');
        assert.strictEqual(names.length, 2, `one cache of the page's own: ${names}`);
        await context.close();
      });

  test(
      'served, the page can be installed, and after one visit it plays offline, pasted answers and all',
      async () => {
        const context = await browser.newContext();
        const page = await openPage('page', context);
        const cdp = await context.newCDPSession(page);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepStrictEqual(manifest.errors, [], 'a manifest without errors');
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(
            installabilityErrors.map((error) => error.errorId)
                .filter((id) => id !== 'in-incognito'),
            [], 'installable, but for the private window it is tested in');
        await page.waitForFunction(
            () => navigator.serviceWorker.controller, null, {timeout: PATIENCE});
        const release = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/OWN}(.*)`/)[1];
        assert.deepStrictEqual(
            await page.evaluate(() => caches.keys()), [`life ${address}page/ ${release}`]);

        await context.setOffline(true);
        await page.reload();
        await waitForOutput(page, COUNT_PROMPT);
        await page.evaluate(() => window.lifePaste('1\n1\n'));
        await waitForEnd(page);
        assert.deepStrictEqual(await sent(page), ['1\n', '1\n']);
        assert.strictEqual((await output(page)).split(CLEAR).length - 1, 2, 'one generation');
        await closePage(page);
        await context.close();
      });
});

// Those that time the game, one page at a time: two pages pausing at once
// on two cores leave the pages' own threads too little time to be on time.
describe('the pace, one page at a time', {timeout: 5 * PATIENCE}, () => {
  test(
      'a typo corrected with Backspace is read corrected, and an invalid speed shows its message for 1000 ms',
      async () => {
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        await page.keyboard.type('2');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('1 99');
        await page.keyboard.press('Enter');
        await waitForOutput(page, INVALID_SPEED);
        assert.match(await screen(page), /^How many times\? 1 99$/m, 'the line as corrected');
        await waitForEnd(page);
        const all = (await messages(page)).filter((m) => 'output' in m.data);
        const text = all.map((m) => m.data.output).join('');
        assert.strictEqual(text.split(CLEAR).length - 1, 2, 'one generation: the count read is 1');
        const message = all.findIndex((m) => m.data.output === INVALID_SPEED);
        // The message's 1000 ticks, then the generation's 101 at the default speed.
        const shown = all[message + 1].time - all[message].time;
        // The page may be late for the message by what it was drawing then (14 ms
        // was seen); a loaded machine makes the worker late, never early.
        assert.ok(shown >= 1101 - 50 && shown <= 1101 + 100, `the message showed for ${shown} ms`);
        await closePage(page);
      });

  test(
      'at speed 5 the boards come 51 ms apart, with a long answer typed during the welcome',
      async () => {
        const page = await openPage();
        // Speed 5, written in more digits than the program reads at once.
        await page.keyboard.insertText(`15 5${'0'.repeat(5000)}e-5000`);
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        const boards = (await messages(page)).filter((m) => m.data.output?.includes(CLEAR));
        assert.strictEqual(boards.length, 16);
        const gaps = boards.slice(2).map((board, at) => board.time - boards[at + 1].time);
        const middle = median(gaps);
        assert.ok(
            Math.abs(middle - 51) <= 1, `a median of ${middle} ms; the gaps: ${gaps.join(' ')}`);
        await closePage(page);
      });
});
