// The page on a phone and zoomed, in Chromium: the terminal fitted to a
// phone held upright, its keyboard brought up by a tap, a word its keyboard
// composes taken once, the buttons for the keys it lacks; and, on a
// desktop, the browser's zoom. Loaded by web_test.js, on its harness
// (web_harness.js).
'use strict';

const assert = require('node:assert');
const {test} = require('node:test');
const {
  closePage,
  devTools,
  expectScreen,
  answerTyped,
  openPage,
  sent,
  status,
  waitForOutput,
  waitIn,
} = require('../shared/web_harness.js');
const {
  ENDED,
  WELCOME,
} = require('../shared/web_shared.js');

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

// On a desktop, the browser's zoom to 200 % makes the text twice as large, and
// a window narrower than the terminal scrolls.
test('on a desktop, the browser\'s zoom to 200 % makes the text twice as large', async () => {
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

// On a phone held upright the terminal fits the width, and sideways it keeps
// its size.
test('on a phone upright the terminal fits the width, sideways it keeps its size', async () => {
  const page = await openPage('page', {viewport: PHONE});
  const layout = await page.evaluate(
      () => ({
        scrolled: document.scrollingElement.scrollWidth - document.documentElement.clientWidth,
        right: document.getElementById('screen').getBoundingClientRect().right,
        room: document.querySelector('main').clientWidth,
      }));
  assert.strictEqual(layout.scrolled, 0, 'nothing to scroll sideways');
  assert.ok(layout.right <= PHONE.width, `the terminal ends at ${layout.right} px`);
  const upright = await cells(page);
  assert.ok(
      upright.width * 80 > layout.room * 0.95,
      `the text as large as the width allows: ${upright.width} px cells in ${layout.room} px`);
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
      await page.evaluate(() => document.activeElement.id), 'answer',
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
        'Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
  }
  // The word committed, and more typed straight after.
  await Promise.all([
    cdp.send('Input.insertText', {text: '100'}),
    cdp.send('Input.insertText', {text: ' '}),
    cdp.send('Input.insertText', {text: '20'}),
  ]);
  await expectScreen(page, /(^|\? )100 20$/m, 'the line as typed, once');
  assert.strictEqual(await answerTyped(page), '100 20', 'the answer as typed, once');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual(await sent(page), ['100 20\n']);
  await closePage(page);
});

// On a phone, buttons stand for Ctrl+C, Ctrl+D and Enter after a run, and
// leave its keyboard up.
test('on a phone, buttons stand for Ctrl+C, Ctrl+D and Enter', async () => {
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
      await page.evaluate(() => document.activeElement.id), 'answer',
      'the buttons leave the keyboard up');
  await closePage(page);
});
