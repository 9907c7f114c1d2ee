// What a screen reader is given, in Chromium: the game's words and the
// page's once each, never a board; each generation at a pace a listener can
// follow; the board explored cell by cell with the keys; the cell in focus
// as a run changes it; and axe-core's rules. Read from the live regions as
// the probe sees them change, and from the accessibility tree. Loaded by
// web_test.js, on its harness (web_harness.js).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const {test} = require('node:test');
const {
  accessible,
  boards,
  cellName,
  chord,
  closePage,
  answerTyped,
  layoutKey,
  liveRegions,
  messages,
  openPage,
  population,
  press,
  said,
  waitForBoards,
  waitForEnd,
  waitForOutput,
  waitIn,
  waitInRun,
} = require('../shared/web_harness.js');
const {
  COUNT_PROMPT,
  INVALID_SPEED,
  SPEED_PROMPT,
  WELCOME,
  ended,
} = require('../shared/web_shared.js');


// A screen reader is given the welcome, each question, the invalid-speed
// message and what the page says, once each, and no board; the answer keeps
// the focus, says what it is for, and is described at every moment by the
// question being asked.
test('a screen reader is given the game\'s words once each, and never a board', async () => {
  const page = await openPage();
  const answer = async () => accessible(page, {role: 'textbox'});
  const focused = () => page.evaluate(() => document.activeElement.id);
  await waitForOutput(page, COUNT_PROMPT);
  assert.strictEqual((await answer()).description, COUNT_PROMPT.trim(), 'at the count question');
  // Away from the answer, and back, as a player who explored the board.
  await page.keyboard.press('Tab');
  await chord(page, 'Shift', 'Tab');
  assert.strictEqual(await focused(), 'answer', 'Tab, then Shift+Tab: back in the answer');
  assert.strictEqual((await answer()).description, COUNT_PROMPT.trim(), 'back in the answer');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await waitForOutput(page, SPEED_PROMPT);
  assert.strictEqual(
      (await answer()).description, SPEED_PROMPT.trim(),
      'at the speed question, with the focus in the answer all along');
  await page.keyboard.type('x');
  await page.keyboard.press('Enter');
  await waitForEnd(page);
  const welcome = (await messages(page))[0].data.output;
  assert.strictEqual(welcome, WELCOME, 'the game\'s first words are its welcome');
  // The starting board was drawn before the questions, and is heard at
  // once. The three generations come 1101, 101 and 101 ms after the
  // answer: one of them may be heard, two seconds after the first, if
  // the run has not ended by then, whichever was drawn last; no more.
  const announced = (await said(page, 'generation')).map(({text}) => text);
  const drawn = await boards(page);
  const heard = (generation) =>
      `Generation ${generation}: ${population(drawn[generation])} cells alive`;
  assert.strictEqual(announced[0], heard(0), 'the starting board, at once');
  assert.ok(
      announced.length === 1 ||
          (announced.length === 2 && [1, 2, 3].some((at) => announced[1] === heard(at))),
      `then at most one generation of the run, with its count: ${announced.join(', ')}`);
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
  assert.deepStrictEqual(
      (await said(page, 'question')).map(({text}) => text),
      [COUNT_PROMPT.trim(), SPEED_PROMPT.trim(), INVALID_SPEED, ''],
      'the answer\'s description as it changed: each question as it was asked, none ' +
          'once the boards came');
  assert.strictEqual(await focused(), 'answer', 'the focus stays in the answer');
  assert.match((await answer()).name, /answer.*Enter/i, 'the answer says what it is for');
  await closePage(page);
});

// Each generation is heard with its number and the count of the board the
// program drew, at most once every two seconds however fast the boards come,
// and the end with the last board's count: at speed 1 and at speed 20.
test('each generation is heard with its board\'s count, at most every two seconds', async (t) => {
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
      const [, generation, alive] = text.match(/^Generation (\d+): (\d+) cells? alive$/) ?? [];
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
    // here the pages share the machine with other tests.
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

// Tab goes from the answer to the board, where the arrow keys, Home, End,
// Ctrl+Home and Ctrl+End move over the cells, each named by its row, its
// column and its state, the cell in focus outlined where it is drawn, and R, C
// and A read a row, a column and every cell alive, on any keyboard layout: on
// the starting board at the question, then on the last board after the run.
test('the board is explored with the keys, at the question and after the run', async () => {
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
  assert.strictEqual(await focused(), 'gridcell: row 10, column 30, alive', 'Tab, to the board');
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
  assert.strictEqual(await answerTyped(page), '', 'nothing typed into the answer');

  await chord(page, 'Shift', 'Tab');
  assert.strictEqual(
      await page.evaluate(() => document.activeElement.id), 'answer', 'Shift+Tab, back');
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
        await focused(), `gridcell: ${cellName(last, 9, column)}`, 'along row 9 of the last board');
    await page.keyboard.press('ArrowRight');
  }
  await closePage(page);
});

// The cell in focus says its new state when the board changes under it, at a
// pace a listener can follow, and its state on the last board once the run has
// ended.
test('the cell in focus says its new state as the board changes under it', async () => {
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

test('axe-core finds nothing to mend at the question and mid-run', async () => {
  const page = await openPage();
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const audit = async (moment) => {
    await page.evaluate(axe);
    const {violations} = await page.evaluate(() => window.axe.run());
    assert.deepStrictEqual(
        violations.map(({id, nodes}) => `${id}: ${nodes.map((node) => node.target).join(' ')}`), [],
        `${moment}, axe-core's findings`);
  };
  await waitForOutput(page, COUNT_PROMPT);
  await audit('at the count question');
  await page.keyboard.type('100 20');
  await page.keyboard.press('Enter');
  await waitForBoards(page, 3);
  await audit('mid-run');
  await closePage(page);
});
