// The web page played in a real browser: Debian's Chromium, headless, driven
// by puppeteer-core, as players meet it: served on this machine, opened
// from its file, on a desktop, zoomed, and on a phone, with the keyboard
// layouts of other languages, through a screen reader's eyes (the
// accessibility tree, and axe-core's rules), online and then offline,
// through a new release and a deploy half done, and with a file missing or
// damaged. The page's worker messages, both ways, its animation frames and
// the keys it had are recorded in the page as they come (web_probe.js), and
// so is any breach of its Content Security Policy, of which there must be
// none. The Linux program, played in a terminal, gives the screen the
// page's terminal must show at the end of a run. The pace of the game in
// the page is timed apart, in a quiet moment (web_pace_test.js).
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM node --test test/web_test.js
// (with the npm packages of web/package.json on NODE_PATH)
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');
const {chromium, newWindow} = require('./browsers.js');
const {serve} = require('./web_server.js');
const {
  COUNT_PROMPT,
  ENDED,
  INVALID_SPEED,
  PATIENCE,
  PROBE,
  SPEED_PROMPT,
  WELCOME,
  built,
  ended,
  linuxScreen,
  rebuilt,
  sleep,
  trimmed,
} = require('./web_shared.js');

const folder = process.env.LIFE_WEB_DIR;
const linuxProgram = process.env.LIFE_PROGRAM;

const AGAIN = /Unpack the whole zip again/;
const BOARD_LENGTH = 20 * 66 + 1;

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
  releases: 'first',
  racing: 'first'
};
function servedRelease(test) {
  return (file, data) => {
    const served = releaseServed[test];
    const next = served === 'next' || (served === 'half' && file === 'sw.js');
    return next && NEXT[file] ? NEXT[file](data) : data;
  };
}

// The page's folder as served, or with one file missing or damaged: each
// under a folder of its own name, /page/ for the folder as it is.
const VARIANTS = {
  'page': (file, data) => data,
  // The page as it is, for a test that takes its server off line.
  'offline': (file, data) => data,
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
  'without-board_view.js': (file, data) => (file === 'board_view.js' ? null : data),
  'run.js-cut-short': (file, data) =>
      (file === 'run.js' ? data.subarray(0, data.length / 2) : data),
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
const HEADERS = {
  releases: {'Last-Modified': new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString()},
  racing: {'Last-Modified': new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString()},
};

let server;
let browser;
// The browser contexts of the tests whose caches must be their own, made
// before the tests and closed after them: Chromium may refuse a context
// made while the tests' pages come and go ("Session with given id not
// found").
const contexts = {};

before(async () => {
  server = await serve(folder, {variants: VARIANTS, headers: HEADERS});
  browser = await chromium();
  for (const name of ['releases', 'racing', 'unreadable-cache', 'offline']) {
    contexts[name] = await browser.createBrowserContext();
  }
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the folder, served (under the variant's name) or opened from
// its file, in a browser context of its own when one is given, with the
// viewport given, or a desktop's.
async function openPage(
    where = 'page',
    {context = browser.defaultBrowserContext(), viewport = null, before = null} = {}) {
  const page = await newWindow(context);
  if (viewport) {
    await page.setViewport(viewport);
  }
  const outside = [];
  const url = where === 'file' ? pathToFileURL(path.join(folder, 'index.html')).href :
                                 `${server.address}${where}/`;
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
  await page.evaluateOnNewDocument(fs.readFileSync(PROBE, 'utf8'));
  if (before) {
    await page.evaluateOnNewDocument(before);
  }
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

function waitIn(page, wanted, ...args) {
  return page.waitForFunction(wanted, {timeout: PATIENCE, polling: 10}, ...args);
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
  await waitIn(
      page,
      (wanted, count) => window.lifeMessages.filter((m) => 'output' in m.data)
                             .map((m) => m.data.output)
                             .join('')
                             .split(wanted)
                             .length > count,
      text, times);
}

// The boards the game sent, of every run or of the run given.
async function boards(page, run = null) {
  return (await messages(page))
      .filter((m) => 'board' in m.data && (run === null || m.run === run))
      .map((m) => m.data.board);
}

// Waits until the game has sent `count` boards.
async function waitForBoards(page, count) {
  await waitIn(
      page, (wanted) => window.lifeMessages.filter((m) => 'board' in m.data).length >= wanted,
      count);
}

// Waits for the end of the run.
async function waitForEnd(page, times = 1) {
  await waitIn(
      page, (count) => window.lifeMessages.filter((m) => m.data.ended).length >= count, times);
}

// Waits for the run numbered `run` to send a message: its output of the
// text, or its end.
async function waitInRun(page, run, {output: text, ended}) {
  await waitIn(
      page,
      (number, wanted, end) => window.lifeMessages.some(
          (m) => m.run === number && (end ? m.data.ended : m.data.output === wanted)),
      run, text, Boolean(ended));
}

async function status(page) {
  return page.$eval('#status', (element) => element.textContent);
}

async function field(page) {
  return page.$eval('#keyboard', (element) => element.value);
}

async function screen(page) {
  return trimmed(await page.evaluate(() => window.lifeScreen()));
}

// Waits for the screen to show `pattern`, as the keys before are taken.
async function expectScreen(page, pattern, what) {
  let shown = await screen(page);
  for (const started = Date.now(); !pattern.test(shown) && Date.now() - started < 5000;) {
    await sleep(20);
    shown = await screen(page);
  }
  assert.match(shown, pattern, what);
}

// A key pressed with a modifier held, as puppeteer names them: chord(page,
// 'Control', 'KeyU').
async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// The page's own DevTools session, which puppeteer keeps for as long as the
// page: a session attached anew each time may be refused while other tests'
// pages come and go ("Session with given id not found").
function devTools(page) {
  return page._client();
}

// A key as the keyboard of another layout sends it, by its place (code) and
// the layout's character for it (key), with Ctrl or alone.
async function layoutKey(page, key, code, {control = true} = {}) {
  const virtual = code.charCodeAt(3);
  for (const type of ['rawKeyDown', 'keyUp']) {
    await devTools(page).send('Input.dispatchKeyEvent', {
      type,
      modifiers: control ? 2 : 0,
      key,
      code,
      windowsVirtualKeyCode: virtual,
      nativeVirtualKeyCode: virtual
    });
  }
}

// A key, or a key with a modifier held (['Control', 'Home']).
async function press(page, key) {
  if (Array.isArray(key)) {
    await chord(page, ...key);
  } else {
    await page.keyboard.press(key);
  }
}

// Whether a cell of a board, as the game draws it, is alive.
function aliveOn(drawing, row, column) {
  return drawing.split('\n')[row - 1][4 + column] === '#';
}

// The cells alive on a board as the game draws it.
function population(drawing) {
  return drawing.split('#').length - 1;
}

// The name of a cell of a board as a screen reader is to say it.
function cellName(drawing, row, column) {
  return `row ${row}, column ${column}, ${aliveOn(drawing, row, column) ? 'alive' : 'empty'}`;
}

// What the regions a screen reader speaks said, as the probe saw them, in
// the region given.
async function said(page, region) {
  return (await page.evaluate(() => window.lifeSaid))
      .filter((text) => text.region === region)
      .map(({time, text}) => ({time, text}));
}

// The screen the Linux program leaves answered "3" and "1", as several tests
// answer the page.
function linuxScreenAfterThreeAndOne() {
  return linuxScreen(linuxProgram, '3', '1');
}

// The terminal's cell, in CSS pixels and in the screen's own pixels, and its font size.
async function cells(page) {
  return page.evaluate(() => {
    const width = document.getElementById('screen').getBoundingClientRect().width / 80;
    return {
      width,
      pixels: width * devicePixelRatio,
      font: parseFloat(getComputedStyle(document.getElementById('terminal')).fontSize),
    };
  });
}

const DESKTOP = {
  width: 1280,
  height: 800
};
const PHONE = {
  width: 412,
  height: 915,
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true
};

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
    (page, pick) => page.keyboard.sendCharacter(pick(['1', '5 ', 'x', '.', '界', '😀', '2 1']))
  ],
  [
    2, 'press',
    (page, pick) => pick([
      () => page.keyboard.press('Enter'),
      () => page.keyboard.press('Enter'),
      () => page.keyboard.press('Enter'),
      () => page.keyboard.press('Backspace'),
      () => chord(page, 'Control', 'KeyU'),
      () => chord(page, 'Control', 'KeyD'),
      () => chord(page, 'Control', 'KeyC'),
      () => page.keyboard.press('ArrowLeft'),
    ])()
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
  [5, 'wait', (page, pick) => sleep(pick([0, 10, 50, 100, 300, 1000, 2000]))],
  // The moments that matter most: a question asked, and an answer that
  // ends a short run while more keys still come.
  [3, 'answer at the question', async (page, pick) => {
    await page
        .waitForFunction(
            (prompt) => window.lifeMessages.some(
                (m) => m.run === window.lifeRuns && m.data.output === prompt),
            {timeout: 4000, polling: 10}, COUNT_PROMPT)
        .catch(() => {});
    await page.evaluate(
        (text) => window.lifePaste(text), pick([`1 1${'\n'.repeat(40)}`, '1 1\n', '1 ']));
  }],
];

// Plays the storm's actions on the page, chosen by the seed, for about
// `duration` ms, and returns their names, in order.
async function storm(page, seed, duration) {
  const random = generator(seed);
  const pick = (choices) => choices[Math.floor(random() * choices.length)];
  const total = STORM.reduce((sum, [weight]) => sum + weight, 0);
  const cdp = devTools(page);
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
  await chord(page, 'Control', 'KeyC');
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

// What the accessibility tree gives a screen reader to speak as it comes:
// the text of each live region, by its element's id.
async function liveRegions(page) {
  const cdp = devTools(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const texts = (node) =>
      (node.role?.value === 'StaticText' ?
           [node.name.value] :
           (node.childIds ?? []).flatMap((id) => texts(byId.get(id))));
  const live = (node) => (node.properties ?? []).some((property) => property.name === 'live');
  const regions = {};
  for (const node of nodes.filter(live)) {
    const {node: {attributes}} =
        await cdp.send('DOM.describeNode', {backendNodeId: node.backendDOMNodeId});
    regions[attributes[attributes.indexOf('id') + 1]] = texts(node);
  }
  return regions;
}

// What the accessibility tree says of the element in focus, or of the
// first of a role: its role, name and description, as puppeteer reads them.
async function accessible(page, {role = null} = {}) {
  const find = (node) =>
      ((role ? node.role === role : node.focused) ? node :
                                                    (node.children ?? []).map(find).find(Boolean));
  const node = find(await page.accessibility.snapshot({interestingOnly: false}));
  return node && {role: node.role, name: node.name, description: node.description ?? ''};
}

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

// Waits until the page's service worker is active and no install is under
// way, and, where `next` is true, the next release has been installed.
async function installed(page, {next = false} = {}) {
  await waitIn(
      page,
      (wanted) => navigator.serviceWorker.getRegistration().then(
          async (registration) => registration?.active && !registration.installing &&
              (!wanted || (await caches.keys()).some((name) => name.endsWith(' next')))),
      next);
}

// Pages at once: none of these times the game, and many wait for it.
describe('pages at once', {concurrency: 3, timeout: 30 * PATIENCE}, () => {
  test(
      'opened from its file, with nothing to serve, the page plays a whole run typed as a player types it, and leaves the screen the Linux program leaves',
      async (t) => {
        const linux = linuxScreenAfterThreeAndOne();
        const page = await openPage('file');
        await waitForOutput(page, COUNT_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(COUNT_PROMPT.trimEnd()), 'the count question shows');
        assert.strictEqual(await status(page), '', 'no word of loading once the game shows');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(SPEED_PROMPT.trimEnd()), 'the speed question shows');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        assert.strictEqual(await screen(page), await linux);
        assert.strictEqual(await status(page), ended(3, 40));

        // Each board in one message of its own, the whole board and nothing else.
        const all = await messages(page);
        const drawn = all.filter((m) => 'board' in m.data);
        assert.strictEqual(drawn.length, 4, 'the starting board and three generations');
        for (const board of drawn) {
          assert.strictEqual(
              board.data.board.length, BOARD_LENGTH, 'the whole board, nothing else');
        }
        // The page draws on through the welcome's three seconds of busy waiting.
        const frames = await page.evaluate(() => window.lifeFrames);
        const during = frames.filter((time) => time > all[0].time && time < drawn[0].time);
        t.diagnostic(`${during.length} animation frames in the welcome's 3 s`);
        assert.ok(
            during.length >= 30, `only ${during.length} animation frames in the welcome's 3 s`);
        await closePage(page);
      });

  test(
      'a screen reader is given the welcome, each question, the invalid-speed message and what the page says, once each, and no board; the answer keeps the focus, says what it is for, and, to a player who comes back to it, the question it answers',
      async () => {
        const page = await openPage();
        const answer = async () => accessible(page, {role: 'textbox'});
        // Away from the answer, and back, as a player who explored the board.
        const comeBack = async () => {
          await page.keyboard.press('Tab');
          await chord(page, 'Shift', 'Tab');
          return (await answer()).description;
        };
        await waitForOutput(page, COUNT_PROMPT);
        assert.strictEqual(await comeBack(), COUNT_PROMPT.trim(), 'at the count question');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        assert.strictEqual(
            (await answer()).description, COUNT_PROMPT.trim(),
            'at the speed question, with the focus in the answer all along: not told again');
        assert.strictEqual(await comeBack(), SPEED_PROMPT.trim(), 'at the speed question');
        await page.keyboard.type('x');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        const welcome = (await messages(page))[0].data.output;
        assert.strictEqual(welcome, WELCOME, 'the game\'s first words are its welcome');
        // The starting board was drawn before the questions, and the first
        // generation, unless the page was slow, less than two seconds after
        // it: the first is heard, and the run ends before the next may be.
        const announced = (await page.evaluate(() => window.lifeSaid))
                              .filter((said) => said.region === 'generation')
                              .map((said) => said.text);
        assert.match(
            announced.join(', '),
            /^Generation 0: 10 cells alive(, Generation 1: 24 cells alive)?$/);
        assert.deepStrictEqual(
            await liveRegions(page), {
              spoken: [
                WELCOME.replace(/\s+/g, ' ').trim(), COUNT_PROMPT.trim(), SPEED_PROMPT.trim(),
                INVALID_SPEED
              ],
              generation: [announced.at(-1)],
              status: [ended(3, 40)],
              'board-words': [],
              offline: [],
            },
            'the live regions, in the order their words came');
        const focused = await page.evaluate(() => document.activeElement.id);
        assert.strictEqual(focused, 'keyboard', 'the focus stays in the answer');
        assert.match((await answer()).name, /answer.*Enter/i, 'the answer says what it is for');
        assert.strictEqual(await comeBack(), ended(3, 40), 'after the run, how it ended');
        await closePage(page);
      });

  test(
      'each generation is heard with its number and the count of the board the program drew, at most once every two seconds however fast the boards come, and the end with the last board\'s count: at speed 1 and at speed 20',
      async (t) => {
        const page = await openPage();
        const runs = [[1, 500, 1], [2, 30, 20]];
        for (const [run, count, speed] of runs) {
          if (run > 1) {
            await page.keyboard.press('Enter');
          }
          await waitInRun(page, run, {output: COUNT_PROMPT});
          await page.keyboard.type(`${count} ${speed}`);
          await page.keyboard.press('Enter');
          await waitInRun(page, run, {ended: true});
        }
        await waitIn(page, () => document.getElementById('status').textContent.includes('after'));
        const all = await messages(page);
        const announced = await said(page, 'generation');
        const statuses = await said(page, 'status');
        for (const [run, count, speed] of runs) {
          const ofRun = all.filter((m) => m.run === run);
          const drawn = ofRun.filter((m) => 'board' in m.data);
          const [from, to] = [ofRun[0].time, ofRun.at(-1).time];
          const heard = announced.filter(({time}) => time >= from && time <= to + 100);
          t.diagnostic(`speed ${speed}, ${count} generations: ${
              heard.map(({time, text}) => `${Math.round(time - drawn[0].time)} ms "${text}"`)
                  .join(', ')}`);
          assert.ok(heard.length >= 2, `speed ${speed}: more than the starting board is heard`);
          for (const {text} of heard) {
            const [, generation, alive] =
                text.match(/^Generation (\d+): (\d+) cells? alive$/) ?? [];
            assert.ok(generation !== undefined, `"${text}" says the generation and its count`);
            assert.strictEqual(
                Number(alive), population(drawn[Number(generation)].data.board),
                `"${text}": the count of generation ${generation} as the program drew it`);
          }
          // No more than the run's length allows at one every two seconds:
          // the first at once, one more for each two seconds the run lasts,
          // and one for the moment the probe sees each, late by a little,
          // more where the machine is loaded. The pace itself, two seconds
          // to the millisecond, is held on a virtual clock (pace_test.js):
          // here the pages share the machine with the other lane.
          const lasted = ofRun.at(-1).time - drawn[0].time;
          const allowed = 2 + Math.floor(lasted / 2000);
          assert.ok(
              heard.length <= allowed,
              `speed ${speed}: ${heard.length} heard in a run of ${
                  Math.round(lasted)} ms, where at most ${allowed} may be`);
          const end = statuses.filter(({time}) => time >= to).at(0)?.text;
          assert.strictEqual(
              end, ended(count, population(drawn.at(-1).data.board)),
              `speed ${speed}: the end, with the last board's count`);
        }
        await closePage(page);
      });

  test(
      'Tab goes from the answer to the board, where the arrow keys, Home, End, Ctrl+Home and Ctrl+End move over the cells, each named by its row, its column and its state, the cell in focus outlined where it is drawn, and R, C and A read a row, a column and every cell alive, on any keyboard layout: on the starting board at the question, then on the last board after the run',
      async () => {
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        const start = (await boards(page))[0];
        const focused = async () => {
          const node = await accessible(page);
          return node && `${node.role}: ${node.name}`;
        };
        // Four empty lines at the question, which the game passes over,
        // scroll the screen, and the board on it, two lines up.
        for (let enter = 0; enter < 4; ++enter) {
          await page.keyboard.press('Enter');
        }
        await page.keyboard.press('Tab');
        assert.strictEqual(
            await focused(), 'gridcell: row 10, column 30, alive', 'Tab, to the board');
        // The outline, over the cell's character on the screen.
        const place = await page.evaluate(() => {
          const screen = document.getElementById('screen').getBoundingClientRect();
          const cell = document.activeElement.getBoundingClientRect();
          const style = getComputedStyle(document.activeElement);
          return {
            column: (cell.left - screen.left) / (screen.width / 80),
            line: (cell.top - screen.top) / (screen.height / 24),
            outline: `${style.outlineStyle} ${style.outlineWidth}`,
          };
        });
        assert.ok(
            Math.abs(place.column - (5 + 29)) < 0.1 && Math.abs(place.line - (9 - 2)) < 0.1,
            `row 10, column 30 over its character, the screen scrolled two lines: ${
                JSON.stringify(place)}`);
        assert.strictEqual(place.outline, 'solid 2px', 'the cell in focus outlined');
        // Each: the key, and the cell the focus is on after it.
        const MOVES = [
          ['ArrowRight', [10, 31]],
          ['ArrowUp', [9, 31]],
          ['ArrowDown', [10, 31]],
          ['ArrowLeft', [10, 30]],
          ['End', [10, 60]],
          ['ArrowRight', [10, 60]],
          ['Home', [10, 1]],
          ['ArrowLeft', [10, 1]],
          [['Control', 'End'], [20, 60]],
          ['ArrowDown', [20, 60]],
          [['Control', 'Home'], [1, 1]],
          ['ArrowUp', [1, 1]],
        ];
        for (const [key, [row, column]] of MOVES) {
          await press(page, key);
          assert.strictEqual(
              await focused(), `gridcell: ${cellName(start, row, column)}`, `after ${key}`);
        }
        for (let row = 1; row < 10; ++row) {
          await page.keyboard.press('ArrowDown');
        }
        // Each: the key pressed on the board, at row 10, column 1, and what is said.
        const WORDS = [
          [['r'], 'row 10: alive in columns 25 to 34'], [['c'], 'column 1: empty'],
          [['a'], '10 cells alive, in row 10 and columns 25 to 34'],
          [['к', 'KeyR'], 'row 10: alive in columns 25 to 34'],  // a Russian keyboard's R
          [['R'], 'row 10: alive in columns 25 to 34'],          // said again, if asked again
        ];
        for (const [[key, code]] of WORDS) {
          await (code ? layoutKey(page, key, code, {control: false}) : page.keyboard.press(key));
        }
        const words = await said(page, 'board-words');
        assert.deepStrictEqual(
            words.map(({text}) => text.trim()), WORDS.map(([, text]) => text), 'R, C and A');
        assert.strictEqual(await field(page), '', 'nothing typed into the answer');

        await chord(page, 'Shift', 'Tab');
        assert.strictEqual(
            await page.evaluate(() => document.activeElement.id), 'keyboard', 'Shift+Tab, back');
        await page.keyboard.type('3 1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        const last = (await boards(page)).at(-1);
        await page.keyboard.press('Tab');
        assert.strictEqual(
            await focused(), `gridcell: ${cellName(last, 10, 1)}`,
            'the last board, where the focus was left');
        await chord(page, 'Control', 'Home');
        for (let row = 1; row < 9; ++row) {
          await page.keyboard.press('ArrowDown');
        }
        for (let column = 1; column <= 36; ++column) {
          assert.strictEqual(
              await focused(), `gridcell: ${cellName(last, 9, column)}`,
              'along row 9 of the last board');
          await page.keyboard.press('ArrowRight');
        }
        await closePage(page);
      });

  test(
      'the cell in focus says its new state when the board changes under it, at a pace a listener can follow, and its state on the last board once the run has ended',
      async () => {
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        await page.keyboard.press('Tab');
        for (let column = 30; column > 25; --column) {
          await page.keyboard.press('ArrowLeft');
        }
        const focusedAt = await page.evaluate(() => performance.now());
        // Answered without leaving the board, as a paste into the answer.
        await page.evaluate(() => window.lifePaste('11 20\n'));
        await waitForEnd(page);
        const last = (await boards(page)).at(-1);
        const namesOfTheCell = () => page.evaluate(
            (after) => window.lifeCellNames.filter(
                ({time, row, column}) => time > after && row === 10 && column === 25),
            focusedAt);
        await waitIn(
            page,
            (after, wanted) =>
                window.lifeCellNames
                    .findLast(({time, row, column}) => time > after && row === 10 && column === 25)
                    ?.name === wanted,
            focusedAt, cellName(last, 10, 25))
            .catch(
                async () => assert.fail(`its state on the last board was never said: ${
                    JSON.stringify(await namesOfTheCell())}`));
        const names = await namesOfTheCell();
        assert.ok(names.length >= 2, `the cell said its new state: ${JSON.stringify(names)}`);
        // No more than one every two seconds allows, with one to spare for the
        // moment each is seen (the pace itself is held on a virtual clock).
        const lasted = names.at(-1).time - focusedAt;
        assert.ok(
            names.length <= 2 + Math.floor(lasted / 2000),
            `named ${names.length} times in ${Math.round(lasted)} ms: ${
                names.map(({time}) => Math.round(time - focusedAt)).join(', ')} ms`);
        await closePage(page);
      });

  test(
      'on a desktop too, the page says which keys it takes, and its Stop, End input and Play again buttons are there for every player',
      async () => {
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        const keys = await page.$eval(
            '#keys-said', (line) => ({shown: line.checkVisibility(), text: line.textContent}));
        assert.ok(keys.shown, 'the keys are said where every player sees them');
        for (const key of ['Enter', 'Ctrl+C', 'Ctrl+D', 'Tab']) {
          assert.ok(keys.text.includes(key), `the keys line names ${key}: ${keys.text}`);
        }
        const buttons = [];
        const find = (node) => {
          if (node.role === 'button') {
            buttons.push(node.name);
          }
          (node.children ?? []).forEach(find);
        };
        find(await page.accessibility.snapshot());
        assert.deepStrictEqual(
            buttons, ['Stop', 'End input', 'Play again'], 'in the accessibility tree');
        await closePage(page);
      });

  test('axe-core finds nothing to mend at the question and mid-run', async () => {
    const page = await openPage();
    const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    const audit = async (moment) => {
      await page.evaluate(axe);
      const {violations} = await page.evaluate(() => window.axe.run());
      assert.deepStrictEqual(
          violations.map(({id, nodes}) => `${id}: ${nodes.map((node) => node.target).join(' ')}`),
          [], `${moment}, axe-core's findings`);
    };
    await waitForOutput(page, COUNT_PROMPT);
    await audit('at the count question');
    await page.keyboard.type('100 20');
    await page.keyboard.press('Enter');
    await waitForBoards(page, 3);
    await audit('mid-run');
    await closePage(page);
  });

  test(
      'the keys the page does not use are the browser\'s, and put nothing into the answer: function keys, Escape, arrows, and other combinations with Ctrl or Alt',
      async () => {
        // Typed during the welcome: the game takes lines from its start.
        const page = await openPage();
        await page.keyboard.type('3');
        const alone = [
          'F1', 'F3', 'F5', 'F6', 'F7', 'F10', 'F11', 'F12', 'Escape', 'ArrowLeft', 'ArrowUp',
          'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete'
        ];
        const held = [
          ['Control', 'KeyF'],
          ['Control', 'KeyL'],
          ['Control', 'KeyT'],
          ['Control', 'KeyS'],
          ['Control', 'Digit1'],
          ['Alt', 'KeyF'],
          ['Alt', 'KeyD'],
          ['Meta', 'KeyC'],
          ['Shift', 'F10'],
        ];
        for (const key of alone) {
          await page.keyboard.press(key);
        }
        for (const [modifier, key] of held) {
          await chord(page, modifier, key);
        }
        await page.keyboard.down('Control');
        await chord(page, 'Shift', 'KeyC');
        await page.keyboard.up('Control');
        const cancelled = (await page.evaluate(() => window.lifeKeys))
                              .filter((key) => key.defaultPrevented)
                              .map((key) => key.key);
        assert.deepStrictEqual(cancelled, [], 'the keys the page cancelled');
        assert.strictEqual(await field(page), '3', 'the answer as typed');
        await page.keyboard.press('End');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        assert.deepStrictEqual(await sent(page), ['31\n'], 'the line sent');
        const taken =
            (await page.evaluate(() => window.lifeKeys)).filter((key) => key.key === 'Enter');
        assert.ok(taken.every((key) => key.defaultPrevented), 'Enter is the page\'s');
        await closePage(page);
      });

  test(
      'Backspace and Ctrl+U erase whole characters, on the screen and in the answer, which is edited as a text field is, and a typo corrected is sent corrected',
      async () => {
        const linux = linuxScreenAfterThreeAndOne();
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        await page.keyboard.type('2');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        await expectScreen(page, /^How many times\? 3$/m, 'the line as corrected');

        // A character outside the BMP and a wide one, each erased whole.
        await page.keyboard.sendCharacter('9界😀');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Backspace');
        await expectScreen(page, /20: {2}9$/, 'the line with its last two characters erased');
        assert.strictEqual(await field(page), '9', 'the answer with its last two erased');
        // The answer is a text field's: what is typed where its caret was
        // moved to shows there on the screen too.
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.type('1');
        await expectScreen(page, /20: {2}19$/, 'the line with a character put before the last');
        assert.strictEqual(await field(page), '19', 'the answer as edited');
        await chord(page, 'Control', 'KeyU');
        await expectScreen(page, /20:$/, 'the line erased');
        assert.strictEqual(await field(page), '', 'the answer erased');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        assert.deepStrictEqual(await sent(page), ['3\n', '1\n'], 'the lines sent');
        assert.strictEqual(await screen(page), await linux);
        await closePage(page);
      });

  // Each: the keyboard layout, the key's character there and its place,
  // pressed with Ctrl after "12" is typed, and what it must do.
  const LAYOUTS = [
    ['Russian', 'с', 'KeyC', 'ends the run'],
    ['Russian', 'в', 'KeyD', 'sends the line as it is'],
    ['Russian', 'г', 'KeyU', 'erases the line'],
    ['Greek', 'ψ', 'KeyC', 'ends the run'],
    ['Dvorak', 'c', 'KeyI', 'ends the run'],
    ['Dvorak', 'u', 'KeyF', 'erases the line'],
    ['Dvorak', 'j', 'KeyC', 'is the browser\'s'],
    ['AZERTY', 'a', 'KeyQ', 'is the browser\'s'],
  ];
  for (const [layout, key, code, does] of LAYOUTS) {
    test(`on a ${layout} keyboard, Ctrl+${key} (at ${code}) ${does}`, async () => {
      // During the welcome: the game takes lines from its start.
      const page = await openPage();
      await page.keyboard.type('12');
      await layoutKey(page, key, code);
      const [pressed] = (await page.evaluate(() => window.lifeKeys)).filter((k) => k.ctrlKey);
      assert.strictEqual(pressed.key, key, 'the key as the layout gives it');
      if (does === 'ends the run') {
        assert.match(await status(page), ENDED);
      } else if (does === 'sends the line as it is') {
        await waitIn(page, () => window.lifeSent.length > 0);
        assert.deepStrictEqual(await sent(page), ['12']);
      } else if (does === 'erases the line') {
        assert.strictEqual(await field(page), '');
        await page.keyboard.press('Enter');
        assert.deepStrictEqual(await sent(page), ['\n'], 'the line sent, erased');
      } else {
        assert.ok(!pressed.defaultPrevented, 'not cancelled');
        assert.strictEqual(await field(page), '12', 'the answer as typed');
        assert.deepStrictEqual(await sent(page), []);
        assert.doesNotMatch(await status(page), ENDED);
      }
      await closePage(page);
    });
  }

  test(
      'Ctrl+C during the generations ends the run at once; in another, Ctrl+D at the count question ends it as the end of input does',
      async () => {
        const page = await openPage();
        await page.keyboard.type('1000 20');
        await page.keyboard.press('Enter');
        await waitForBoards(page, 3);
        await chord(page, 'Control', 'KeyC');
        const stopped = (await messages(page)).length;
        await sleep(500);
        assert.strictEqual((await messages(page)).length, stopped, 'nothing more after Ctrl+C');
        assert.match(await status(page), ENDED);

        await page.keyboard.press('Enter');
        await waitForOutput(page, COUNT_PROMPT, 2);
        await chord(page, 'Control', 'KeyD');
        await waitForEnd(page);
        assert.ok((await output(page)).endsWith(COUNT_PROMPT + SPEED_PROMPT + INVALID_SPEED));
        await closePage(page);
      });

  test(
      'a paste is taken as typed, the paste itself left to the browser, and lines pasted are sent one by one',
      async () => {
        const page = await openPage();
        const context = page.browserContext();
        await context.overridePermissions(
            new URL(server.address).origin,
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        await waitForOutput(page, COUNT_PROMPT);
        await page.evaluate(() => navigator.clipboard.writeText('2\n1\n'));
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyV', {commands: ['Paste']});
        await page.keyboard.up('Control');
        await waitForEnd(page);
        assert.deepStrictEqual(await sent(page), ['2\n', '1\n'], 'the lines sent');
        assert.deepStrictEqual(
            await page.evaluate(() => window.lifePastes), [{defaultPrevented: false}],
            'the paste, not cancelled');
        await closePage(page);
      });

  test(
      'the text area that takes the typing follows the cursor, within a cell of it after each question',
      async () => {
        const page = await openPage();
        const expectAtTheCursor = async (prompt) => {
          await expectScreen(
              page, new RegExp(`${prompt.trim().replace('?', '\\?')}$`), 'the question');
          const place = await page.evaluate((question) => {
            const screen = document.getElementById('screen').getBoundingClientRect();
            const lines = document.getElementById('screen').textContent.split('\n');
            const row = lines.findIndex((line) => line.startsWith(question));
            const box = document.getElementById('keyboard').getBoundingClientRect();
            return {
              row,
              cell: {width: screen.width / 80, height: screen.height / 24},
              expected: {
                left: screen.left + question.length * screen.width / 80,
                top: screen.top + row * screen.height / 24
              },
              box: {left: box.left, top: box.top},
            };
          }, prompt);
          assert.ok(place.row >= 0, `the question on the screen: ${prompt}`);
          assert.ok(
              Math.abs(place.box.left - place.expected.left) < place.cell.width &&
                  Math.abs(place.box.top - place.expected.top) < place.cell.height,
              `at ${JSON.stringify(place.box)}, not within a cell of ${
                  JSON.stringify(place.expected)}, after "${prompt}"`);
        };
        await waitForOutput(page, COUNT_PROMPT);
        await expectAtTheCursor(COUNT_PROMPT);
        await page.keyboard.type('2');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        await expectAtTheCursor(SPEED_PROMPT);
        await closePage(page);
      });

  test(
      'on a desktop, the browser\'s zoom to 200 % makes the text twice as large, and a window narrower than the terminal scrolls',
      async () => {
        const measure = async (viewport) => {
          const page = await openPage('page', {viewport});
          const cell = await cells(page);
          const scrolls = await page.evaluate(
              () => document.scrollingElement.scrollWidth > document.documentElement.clientWidth);
          await closePage(page);
          return {...cell, scrolls};
        };
        const normal = await measure({...DESKTOP, deviceScaleFactor: 1});
        const zoomed = await measure({width: 640, height: 400, deviceScaleFactor: 2});
        assert.strictEqual(zoomed.font, normal.font, 'the same font size in CSS pixels');
        assert.ok(
            Math.abs(zoomed.pixels - 2 * normal.pixels) < 0.01,
            `a cell of ${zoomed.pixels} pixels at 200 %, ${normal.pixels} at 100 %`);
        assert.ok(!normal.scrolls, 'at 100 %, nothing to scroll');
        assert.ok(zoomed.scrolls, 'at 200 %, the window scrolls sideways');
      });

  test(
      'on a phone held upright the terminal fits the width, and sideways it keeps its size',
      async () => {
        const page = await openPage('page', {viewport: PHONE});
        const layout = await page.evaluate(
            () => ({
              scrolled:
                  document.scrollingElement.scrollWidth - document.documentElement.clientWidth,
              right: document.getElementById('screen').getBoundingClientRect().right,
              room: document.querySelector('main').clientWidth,
            }));
        assert.strictEqual(layout.scrolled, 0, 'nothing to scroll sideways');
        assert.ok(layout.right <= PHONE.width, `the terminal ends at ${layout.right} px`);
        const upright = await cells(page);
        assert.ok(
            upright.width * 80 > layout.room * 0.95,
            `the text as large as the width allows: ${upright.width} px cells in ${
                layout.room} px`);
        await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width});
        await waitIn(
            page, () => getComputedStyle(document.getElementById('terminal')).fontSize === '15px');
        assert.strictEqual((await cells(page)).font, 15, 'held sideways, the text keeps its size');
        await closePage(page);
      });

  test('on a phone, a tap on the terminal brings up the keyboard', async () => {
    const page = await openPage('page', {viewport: PHONE});
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#terminal');
    assert.strictEqual(
        await page.evaluate(() => document.activeElement.id), 'keyboard',
        'a tap focuses the terminal, which brings up the keyboard');
    await closePage(page);
  });

  test('on a phone, a word its keyboard composes is taken once, when committed', async () => {
    // During the welcome, on the line below it, or, on a machine slow enough
    // that the welcome's three seconds are over, after the count question:
    // the game takes lines from its start.
    const page = await openPage('page', {viewport: PHONE});
    await waitForOutput(page, WELCOME);
    const cdp = devTools(page);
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
    await expectScreen(page, /(^|\? )100 20$/m, 'the line as typed, once');
    assert.strictEqual(await field(page), '100 20', 'the answer as typed, once');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await sent(page), ['100 20\n']);
    await closePage(page);
  });

  test(
      'on a phone, buttons stand for Ctrl+C, Ctrl+D and Enter after a run, and leave its keyboard up',
      async () => {
        const page = await openPage('page', {viewport: PHONE});
        await page.keyboard.type('100 20');
        await page.keyboard.press('Enter');
        await page.tap('#stop');
        assert.match(await status(page), ENDED, 'Stop ends the run');
        await page.tap('#play-again');
        await page.tap('#end-input');
        assert.deepStrictEqual(
            await page.evaluate(() => window.lifeSent),
            [{run: 1, line: '100 20\n'}, {run: 2, line: null}],
            'Play again starts another run, whose input End input ends');
        assert.strictEqual(
            await page.evaluate(() => document.activeElement.id), 'keyboard',
            'the buttons leave the keyboard up');
        await closePage(page);
      });

  test(
      'the page compiles the WebAssembly once: each run\'s worker, Play again\'s among them, is handed the compiled module',
      async () => {
        const page = await openPage();
        const handed = (count) => waitIn(page, (runs) => window.lifeHanded.length === runs, count);
        await handed(1);
        await chord(page, 'Control', 'KeyC');
        await page.keyboard.press('Enter');
        await handed(2);
        await page.evaluate(() => document.getElementById('play-again').click());
        await handed(3);
        assert.strictEqual(await page.evaluate(() => window.lifeCompiled), 1, 'compiled once');
        assert.deepStrictEqual(
            await page.evaluate(() => window.lifeHanded),
            Array(3).fill('[object WebAssembly.Module]'), 'what each run\'s worker was handed');
        await closePage(page);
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

  test(
      'a file missing or damaged, or a game that fails once started, is said on the page, with what to do',
      async () => {
        const cases = [
          ['without-life.js', /life\.js, is missing or damaged/],
          ['life.js-cut-short', /life\.js, is missing or damaged/],
          ['without-life.wasm.js', /life\.wasm\.js, is missing or damaged/],
          ['life.wasm.js-cut-short', /life\.wasm\.js, is missing or damaged/],
          ['webassembly-damaged', /could not start/],
          ['without-screen.js', /screen\.js is missing or damaged/],
          ['without-board_view.js', /board_view\.js is missing or damaged/],
          ['run.js-cut-short', /run\.js is missing or damaged/],
          ['fails-mid-run', /^The game stopped with an error \(a fault\)\./],
        ];
        await Promise.all(cases.map(async ([variant, said]) => {
          const page = await openPage(variant);
          await waitIn(page, () => document.getElementById('status').textContent.includes('zip'));
          const text = await status(page);
          assert.match(text, said, `served ${variant}`);
          assert.match(text, AGAIN, `served ${variant}`);
          assert.deepStrictEqual(
              (await liveRegions(page)).status, [text], `served ${variant}, given a screen reader`);
          await closePage(page, {whole: false});
        }));
      });

  test(
      'served plainly, a deploy half done leaves a returning player on the release they had, whole; the next release, once it is all there, reaches them whole on the visit after it is installed; other apps on the origin keep their caches',
      async () => {
        const context = contexts.releases;
        const neighbour = await newWindow(context);
        await neighbour.goto(`${server.address}notes/`);
        await neighbour.evaluate(
            () => caches.open('notes').then((cache) => cache.put('/notes/', new Response('kept'))));
        // A visit: the page plays, and is read once the browser has looked
        // for a new release, as it does on a visit, and any install is over.
        const visit = async () => {
          const page = await openPage('releases', {context});
          await waitForOutput(page, WELCOME);
          await page.evaluate(
              () => navigator.serviceWorker.ready.then(
                  (registration) => registration.update().catch(() => {})));
          await installed(page);
          const seen = await releases(page);
          await closePage(page);
          return seen;
        };
        const first = built(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8')).contents;
        const whole = (release, kept, waiting = false) =>
            ({parts: Array(4).fill(release), kept, waiting});
        assert.deepStrictEqual(await visit(), whole('first', [first]), 'the first release');
        releaseServed.releases = 'half';
        const asked = server.requests.length;
        assert.deepStrictEqual(await visit(), whole('first', [first]), 'a deploy half done');
        // Its files are asked for by the install alone: the page itself is the kept one.
        assert.ok(
            server.requests.slice(asked).some(
                (request) => NEXT_FILES.some((file) => request === `releases/${file}`)),
            `the half-done release was tried: ${server.requests.slice(asked)}`);
        assert.deepStrictEqual(await visit(), whole('first', [first]), 'a deploy half done, again');
        releaseServed.releases = 'next';
        // The browser looks for it as the page is asked for: where the next
        // is installed before the page is served, the page is the next's;
        // else the first's, the next waiting until it is closed.
        const arriving = await visit();
        assert.deepStrictEqual(
            arriving,
            arriving.parts[0] === 'first' ? whole('first', [first, 'next'], true) :
                                            whole('next', ['next']),
            'the next arriving: one release, whole');
        assert.deepStrictEqual(await visit(), whole('next', ['next']), 'the next, whole');
        server.offline.add('releases');
        assert.deepStrictEqual(await visit(), whole('next', ['next']), 'offline too');
        const names = await neighbour.evaluate(() => caches.keys());
        assert.deepStrictEqual(
            names.filter((name) => !name.startsWith('life ')), ['notes'],
            'the other app\'s cache is kept');
        assert.strictEqual(names.length, 2, `one cache of the page's own: ${names}`);
        await neighbour.close();
      });

  test(
      'a new release whose install ends while a second page of the player\'s is half loaded leaves both pages whole on the release they had, and reaches the next page whole',
      async () => {
        const context = contexts.racing;
        const opened = await openPage('racing', {context});
        await waitIn(opened, () => navigator.serviceWorker.controller);
        // A slow host: the next release's files come only when let go.
        releaseServed.racing = 'next';
        const install = server.hold((url) => url.startsWith('/racing/'));
        const updating = opened.evaluate(
            () => navigator.serviceWorker.ready.then(
                (registration) => registration.update().catch(() => {})));
        await install.arrived;
        // The second page held as it starts, before any of its files is asked
        // for, by a request its probe makes and waits for.
        const held = server.hold((url) => url === '/index.html?held');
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
        await opened
            .waitForFunction(
                () => navigator.serviceWorker.getRegistration().then(
                    (registration) => !registration.waiting),
                {timeout: 2000, polling: 10})
            .catch(() => {});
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

  test(
      'served by a host that changed one of its files, the page says once that it could not be kept for playing offline, and plays online',
      async () => {
        // In the browser's own context, as another context made as one
        // closes may be refused: nothing of its own is kept to look for.
        const page = await openPage('host-changed');
        await waitForOutput(page, COUNT_PROMPT);
        await waitIn(page, () => document.getElementById('offline').textContent !== '')
            .catch(() => assert.fail('the page never said that it could not be kept offline'));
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
    const context = contexts['unreadable-cache'];
    const first = await openPage('unreadable-cache', {context});
    await waitIn(first, () => navigator.serviceWorker.controller);
    await closePage(first);
    const page = await openPage('unreadable-cache', {context});
    await waitForOutput(page, WELCOME);
    assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
    await closePage(page);
  });

  test(
      'served, the page can be installed, and after one visit it plays offline, pasted answers and all',
      async () => {
        const context = contexts.offline;
        const page = await openPage('offline', {context});
        const cdp = devTools(page);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepStrictEqual(manifest.errors, [], 'a manifest without errors');
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(
            installabilityErrors.map((error) => error.errorId)
                .filter((id) => id !== 'in-incognito'),
            [], 'installable, but for the private window it is tested in');
        await waitIn(page, () => navigator.serviceWorker.controller);
        const made = built(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'));
        const release = `${made.release} ${made.contents}`;
        assert.deepStrictEqual(
            await page.evaluate(() => caches.keys()),
            [`life ${server.address}offline/ ${release}`]);

        server.offline.add('offline');
        await page.reload();
        await waitForOutput(page, COUNT_PROMPT);
        await page.evaluate(() => window.lifePaste('1\n1\n'));
        await waitForEnd(page);
        assert.deepStrictEqual(await sent(page), ['1\n', '1\n']);
        assert.strictEqual((await boards(page)).length, 2, 'the starting board and one generation');
        await closePage(page);
      });
});
