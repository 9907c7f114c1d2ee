// The web page in the other engines players use: Gecko (Debian's
// firefox-esr) and WebKit (WebKitGTK's MiniBrowser), each through its
// driver (browsers.js). In each, served and opened from its file, a whole
// run is typed as a player types it, a typo corrected with Backspace, and
// answered with an invalid speed, served with sound on: the lines sent,
// what a screen reader is given to speak and the answer's description, the
// screen the Linux program leaves, a tone for each board once sound is on,
// and no error and no breach of the page's security policy, in the page or
// in its worker.
// web_probe.js, put first in a copy of the page, records what the page
// does; Firefox's own log is read too, where WebKitWebDriver gives none.
// The pace of the game in these engines is measured apart
// (bench/page_pace.js).
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM xvfb-run -a node --test
//   test/browsers/web_engines_test.js
// (with the npm packages of web/package.json on NODE_PATH)
'use strict';

const assert = require('node:assert');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');
const {engine} = require('../shared/browsers.js');
// The page's scale, an ES module, imported before the tests.
let pitchOf;
before(async () => ({pitchOf} = await import('../../web/sound.js')));
const {serve} = require('../shared/web_server.js');
const {
  COUNT_PROMPT,
  INVALID_SPEED,
  PATIENCE,
  SPEED_PROMPT,
  WELCOME,
  ended,
  linuxScreen,
  until,
  trimmed,
} = require('../shared/web_shared.js');

const linuxProgram = process.env.LIFE_PROGRAM;

let server;
before(async () => {
  server = await serve(process.env.LIFE_WEB_DIR, {probed: true});
});
after(() => server?.close());

// Waits until `wanted(...args)`, run in the page, is true (the one wait).
function waitFor(browser, what, wanted, ...args) {
  return until(what, () => browser.run(wanted, ...args));
}

// A whole run, typed as a player types it: "2", a typo, erased, then "3"
// for the count, and "x", an invalid speed; with sound turned on at the
// count question, where asked.
async function playAWholeRun(browser, url, {sound = false} = {}) {
  const linux = linuxScreen(linuxProgram, '3', 'x');
  await browser.open(url);
  const asked = (question) => window.lifeMessages.some((m) => m.data.output === question);
  await waitFor(browser, 'the count question', asked, COUNT_PROMPT);
  if (sound) {
    await browser.click('#sound');
  }
  await browser.type('2');
  await browser.press('Backspace');
  await browser.type('3');
  await browser.press('Enter');
  await waitFor(browser, 'the speed question', asked, SPEED_PROMPT);
  await browser.type('x');
  await browser.press('Enter');
  await waitFor(browser, 'the end of the run', () => window.lifeMessages.some((m) => m.data.ended));
  const page = await browser.run(
      async () => ({
        sent: window.lifeSent.map((message) => message.line),
        spoken: window.lifeSpoken(),
        asked:
            window.lifeSaid.filter((said) => said.region === 'question').map((said) => said.text),
        status: document.getElementById('status').textContent,
        screen: await window.lifeScreen(),
        breaches: window.lifeBreaches,
        audio: window.lifeAudio,
        boards: window.lifeMessages.filter((m) => 'board' in m.data).map((m) => m.data.board),
        errors: window.lifeErrors,
      }));
  assert.deepStrictEqual(page.sent, ['3\n', 'x\n'], 'the lines sent, the typo erased');
  assert.deepStrictEqual(
      page.spoken.slice(1), [COUNT_PROMPT.trim(), SPEED_PROMPT.trim(), INVALID_SPEED],
      'given a screen reader after the welcome');
  assert.strictEqual(page.spoken[0], WELCOME.trim(), 'the welcome, first');
  assert.deepStrictEqual(
      page.asked, [COUNT_PROMPT.trim(), SPEED_PROMPT.trim(), INVALID_SPEED, ''],
      'the answer\'s description: each question while it was asked, none once the boards came');
  assert.strictEqual(page.status, ended(3, 40), 'the end, with the last board\'s count');
  assert.strictEqual(trimmed(page.screen), await linux, 'the screen the Linux program leaves');
  // The boards drawn once sound was on: the run's three generations.
  const heard = page.audio.changes.filter((change) => change.param === 'pitch');
  assert.deepStrictEqual(
      [page.audio.contexts, heard.map((change) => change.value)],
      sound ? [1, page.boards.slice(1).map((board) => pitchOf(board.split('#').length - 1))] :
              [0, []],
      'sound: an audio context and a tone for each board drawn once on, where it was turned on');
  assert.deepStrictEqual(page.breaches, [], 'no breach of the security policy');
  assert.deepStrictEqual(page.errors, [], 'no error in the page');
  assert.deepStrictEqual(browser.logged(), [], 'nothing wrong in the browser\'s log');
}

// The engines at once: none of these times the game.
describe('the other engines', {concurrency: 2}, () => {
  for (const name of ['Firefox', 'WebKit']) {
    describe(name, {timeout: 6 * PATIENCE, concurrency: false}, () => {
      let browser;
      before(async () => {
        browser = await engine(name);
      });
      after(() => browser?.close());

      test(
          `in ${name}, served, a whole run typed with a typo corrected, with sound on`,
          async () => {
            await playAWholeRun(browser, server.address, {sound: true});
          });
      test(
          `in ${name}, opened from its file, a whole run typed with a typo corrected`, async () => {
            await playAWholeRun(
                browser, pathToFileURL(path.join(server.folder, 'index.html')).href);
          });
    });
  }
});
