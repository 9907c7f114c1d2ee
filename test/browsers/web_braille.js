// The board in braille, in Chromium: off until B on the board or the
// Braille button turns it on, then one Tab after the board, a read-only text
// of five lines, each its number and its 30 braille cells, of the board
// drawn; Up, Down, Home, End, Page Up and Page Down moving a line, and the
// caret never leaving a line's start, so that a display's cursor never
// hides a board cell; the lines following a run as it is drawn, the caret
// where the player left it; and the choice kept for the next visit. What a
// braille display shows of it, through Orca, braille_test.sh reads. Loaded
// by web_test.js, on its harness (web_harness.js).
'use strict';

const assert = require('node:assert');
const {before, test} = require('node:test');
const {
  accessible,
  addOwnContexts,
  answerTyped,
  boards,
  chord,
  closePage,
  harness,
  openPage,
  press,
  said,
  waitForEnd,
  waitForOutput,
  waitIn,
} = require('../shared/web_harness.js');
const {COUNT_PROMPT, sleep} = require('../shared/web_shared.js');

// The page's reading of a board, and its braille, ES modules, imported
// before the tests.
let Board, brailleLines;
before(async () => {
  ({Board} = await import('../../web/board.js'));
  ({brailleLines} = await import('../../web/braille.js'));
});

// A player's storage of its own for each test: a choice kept there is no
// other test's.
addOwnContexts('braille keys', 'braille kept');

// A board's lines in braille, as the page is to show them: each its
// number, then its cells.
const inBraille = (drawing) =>
    brailleLines(new Board(drawing)).map((cells, at) => `${at + 1} ${cells}`);

// The braille board as the page has it: shown or not, its lines, and the
// caret's place, as the line it is on and how far into that line (0 at its
// start), and whether it is a caret (no text selected).
const brailleBoard = (page) => page.evaluate(() => {
  const box = document.getElementById('braille');
  const selection = document.getSelection();
  const caret = {line: null, into: null, collapsed: selection.isCollapsed};
  if (selection.rangeCount > 0 && box.contains(selection.anchorNode)) {
    const before = document.createRange();
    before.selectNodeContents(box);
    before.setEnd(selection.anchorNode, selection.anchorOffset);
    const lines = before.toString().split('\n');
    [caret.line, caret.into] = [lines.length, lines.at(-1).length];
  }
  return {shown: !box.hidden, lines: box.textContent.split('\n'), caret};
});
const pressed = (page) =>
    page.$eval('#braille-switch', (button) => button.getAttribute('aria-pressed'));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);
const focusedName = async (page) => {
  const node = await accessible(page);
  return node && `${node.role}: ${node.name}`;
};
const BOARD_CELL = 'gridcell: row 10, column 30, alive';

// Off at first; B on the board turns it on, which is said; one Tab on, the
// braille board, read only, of the starting board, the caret at the start
// of its first line; the keys move a line at a time and never take the
// caret into a line, nor does a click; typing changes nothing; Shift+Tab
// goes back to the board, and B in the braille board turns it off and
// takes the focus back to the board.
test('B turns the board in braille on, one Tab after the board, a line at a time', async () => {
  const page = await openPage('page', {context: harness.context('braille keys')});
  await waitForOutput(page, COUNT_PROMPT);
  const start = (await boards(page))[0];
  assert.strictEqual(await pressed(page), 'false', 'off at first');
  assert.strictEqual((await brailleBoard(page)).shown, false, 'not shown while off');
  await page.keyboard.press('Tab');
  assert.strictEqual(await focusedName(page), BOARD_CELL, 'Tab, to the board');
  await page.keyboard.press('b');
  assert.strictEqual(await pressed(page), 'true', 'B: the button pressed');
  assert.strictEqual(await focusedName(page), BOARD_CELL, 'B leaves the focus on the board');

  await page.keyboard.press('Tab');
  assert.strictEqual(await focusedId(page), 'braille', 'Tab, to the braille board');
  assert.deepStrictEqual(
      await accessible(page), {role: 'textbox', name: 'The board in braille', description: ''},
      'a text box, named');
  assert.strictEqual(
      await page.$eval('#braille', (box) => box.getAttribute('aria-readonly')), 'true',
      'read only');
  assert.deepStrictEqual(
      await brailleBoard(page),
      {shown: true, lines: inBraille(start), caret: {line: 1, into: 0, collapsed: true}},
      'the starting board, the caret at the start of the first line');
  // Each: the key, and the line the caret is then at the start of.
  const MOVES = [
    ['ArrowDown', 2],
    ['ArrowDown', 3],
    ['ArrowRight', 3],
    ['End', 5],
    ['ArrowDown', 5],
    ['ArrowUp', 4],
    ['ArrowLeft', 4],
    ['Home', 1],
    ['ArrowUp', 1],
    ['PageDown', 5],
    [['Control', 'Home'], 1],
    [['Shift', 'End'], 5],
    ['PageUp', 1],
    [['Control', 'End'], 5],
  ];
  for (const [key, line] of MOVES) {
    await press(page, key);
    assert.deepStrictEqual(
        (await brailleBoard(page)).caret, {line, into: 0, collapsed: true}, `after ${key}`);
  }
  // A click on a cell of the third line: the caret at that line's start.
  const cellAt = await page.$eval('#braille', (box) => {
    const range = document.createRange();
    const third = box.childNodes[5];  // the third line's cells
    range.setStart(third, 10);
    range.setEnd(third, 11);
    const {left, top, width, height} = range.getBoundingClientRect();
    return {x: left + width / 2, y: top + height / 2};
  });
  await page.mouse.click(cellAt.x, cellAt.y);
  await waitIn(page, () => document.getSelection().anchorOffset === 0);
  assert.deepStrictEqual(
      (await brailleBoard(page)).caret, {line: 3, into: 0, collapsed: true}, 'after a click');
  await page.focus('#braille');
  await page.keyboard.type('x1 ');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual(
      (await brailleBoard(page)).lines, inBraille(start), 'typing changes nothing');
  assert.strictEqual(await answerTyped(page), '', 'nothing typed into the answer');

  await chord(page, 'Shift', 'Tab');
  assert.strictEqual(await focusedName(page), BOARD_CELL, 'Shift+Tab, back to the board');
  await page.keyboard.press('Tab');
  await page.keyboard.press('b');
  assert.strictEqual(await pressed(page), 'false', 'B in the braille board: off');
  assert.strictEqual((await brailleBoard(page)).shown, false, 'not shown');
  assert.strictEqual(await focusedName(page), BOARD_CELL, 'the focus back on the board');
  await page.keyboard.press('Tab');
  assert.notStrictEqual(await focusedId(page), 'braille', 'Tab passes it by while off');
  const words = await said(page, 'board-words');
  assert.deepStrictEqual(
      words.map(({text}) => text.trim()), ['Braille on', 'Braille off'], 'each time, said');
  await closePage(page);
});

// Turned on by the Braille button, and kept for the next visit: there the
// braille board follows a run as it is drawn, the caret on the line the
// player left it on all along, and shows the last board once the run ends.
test('the board in braille follows a run, and stays on for the next visit', async () => {
  const context = harness.context('braille kept');
  const first = await openPage('page', {context});
  await waitForOutput(first, COUNT_PROMPT);
  assert.strictEqual(await pressed(first), 'false', 'off at first');
  await first.click('#braille-switch');
  assert.strictEqual(await pressed(first), 'true', 'the button pressed');
  await closePage(first);

  const page = await openPage('page', {context});
  await waitForOutput(page, COUNT_PROMPT);
  assert.strictEqual(await pressed(page), 'true', 'still on, the next visit');
  await page.focus('#braille');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  // Answered without leaving the braille board, as a paste into the answer:
  // 30 generations at speed 10, three seconds.
  await page.evaluate(() => window.lifePaste('30 10\n'));
  const seen = [];
  let ended = false;
  waitForEnd(page).then(() => (ended = true));
  while (!ended) {
    const {lines, caret} = await brailleBoard(page);
    if (seen.at(-1)?.join('\n') !== lines.join('\n')) {
      seen.push(lines);
    }
    assert.deepStrictEqual(caret, {line: 3, into: 0, collapsed: true}, 'the caret kept');
    await sleep(20);
  }
  const drawn = (await boards(page)).map((drawing) => inBraille(drawing).join('\n'));
  for (const lines of seen) {
    assert.ok(drawn.includes(lines.join('\n')), `a board drawn: ${lines.join('\n')}`);
  }
  assert.ok(seen.length >= 4, `the lines changed as the run was drawn: ${seen.length} boards`);
  await waitIn(
      page, (wanted) => document.getElementById('braille').textContent === wanted, drawn.at(-1));
  assert.deepStrictEqual(
      (await brailleBoard(page)).caret, {line: 3, into: 0, collapsed: true}, 'the caret kept');
  assert.strictEqual(await focusedId(page), 'braille', 'the focus kept');
  await page.click('#braille-switch');
  assert.strictEqual(await pressed(page), 'false', 'the button, off again');
  await closePage(page);
});
