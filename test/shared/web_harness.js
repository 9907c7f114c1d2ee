// The harness of the browser tests in Chromium (web_test.js): the page's
// folder served (web_server.js) and Debian's Chromium started, once for all
// the tests; each page opened, served or from its file, with the probe
// (web_probe.js) first in it, and closed, having kept within its security
// policy; the one wait, in the page; the game's messages and screen as the
// probe records them; keys, of any keyboard layout; and what a screen
// reader is given: the live regions and the accessibility tree.
//   const {harness, openPage, ...} = require('./web_harness.js');
//   harness.server, harness.context(NAME), addVariants(VARIANTS, HEADERS)
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before} = require('node:test');
const {chromium, newWindow} = require('./browsers.js');
const {serve} = require('./web_server.js');
// The page's reading of a board, an ES module, imported before the tests.
let Board;
const {PROBE, linuxScreen, trimmed, until} = require('./web_shared.js');

const folder = process.env.LIFE_WEB_DIR;
const linuxProgram = process.env.LIFE_PROGRAM;

// The page's folder as served: each variant under a folder of its own name,
// each file's bytes as served from its name and its bytes, or null where it
// is missing (web_server.js); /page/ for the folder as it is. A test file
// adds its own, with the headers they are served with, as it is loaded.
const variants = {
  'page': (file, data) => data
};
const headers = {};
function addVariants(added, addedHeaders = {}) {
  Object.assign(variants, added);
  Object.assign(headers, addedHeaders);
}

// The browser contexts of the tests whose caches must be their own, made
// before the tests and closed after them: Chromium may refuse a context
// made while the tests' pages come and go ("Session with given id not
// found"). A test file names its own as it is loaded.
const ownContexts = new Set();
function addOwnContexts(...names) {
  names.forEach((name) => ownContexts.add(name));
}
const harness = {
  server: null,
  browser: null,
  contexts: {},
  context: (name) => harness.contexts[name],
};

before(async () => {
  ({Board} = await import('../../web/board.js'));
  harness.server = await serve(folder, {variants, headers});
  harness.browser = await chromium();
  for (const name of ownContexts) {
    harness.contexts[name] = await harness.browser.createBrowserContext();
  }
});

after(async () => {
  await harness.browser?.close();
  harness.server?.close();
});

// A page of the folder, served (under the variant's name) or opened from
// its file, in a browser context of its own when one is given, with the
// viewport given, or a desktop's.
async function openPage(
    where = 'page',
    {context = harness.browser.defaultBrowserContext(), viewport = null, before = null} = {}) {
  const page = await newWindow(context);
  if (viewport) {
    await page.setViewport(viewport);
  }
  const outside = [];
  const url = where === 'file' ? pathToFileURL(path.join(folder, 'index.html')).href :
                                 `${harness.server.address}${where}/`;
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
  await closeWindow(page);
}

// Closes a page's window through the page's own session (Page.close, which
// runs its beforeunload handlers: it has none), and waits until it is gone:
// Target.closeTarget, sent to the browser as puppeteer's close sends it,
// may be refused while other tests' pages come and go ("Session with given
// id not found").
async function closeWindow(page) {
  await page.close({runBeforeUnload: true});
  await until('the page to close', () => page.isClosed());
}

// Waits until the function, run in the page with the arguments given, gives
// something true (the one wait, web_shared.js's until).
function waitIn(page, wanted, ...args) {
  return until(`${wanted}`, () => page.evaluate(wanted, ...args));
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

// What the player has typed into the answer, as its field holds it.
async function answerTyped(page) {
  return page.$eval('#answer', (element) => element.value);
}

async function screen(page) {
  return trimmed(await page.evaluate(() => window.lifeScreen()));
}

// Waits for the screen to show `pattern`, as the keys before are taken.
async function expectScreen(page, pattern, what) {
  await until(`${what}: ${pattern} on the screen`, async () => pattern.test(await screen(page)))
      .catch(async () => assert.match(await screen(page), pattern, what));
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

// Whether a cell of a board, as the game draws it, is alive, read as the
// page reads it.
function aliveOn(drawing, row, column) {
  return new Board(drawing).alive(row, column);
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

module.exports = {
  accessible,
  addOwnContexts,
  addVariants,
  aliveOn,
  boards,
  cellName,
  chord,
  closePage,
  closeWindow,
  devTools,
  expectScreen,
  answerTyped,
  folder,
  harness,
  layoutKey,
  linuxScreenAfterThreeAndOne,
  liveRegions,
  messages,
  openPage,
  output,
  population,
  press,
  said,
  screen,
  sent,
  status,
  waitForBoards,
  waitForEnd,
  waitForOutput,
  waitIn,
  waitInRun,
};
