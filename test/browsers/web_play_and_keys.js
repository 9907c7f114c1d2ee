// The page played as players play it, in Chromium: a whole run typed,
// opened from its file, leaving the screen the Linux program leaves; the
// keys it takes, on any keyboard layout, and those it leaves to the
// browser; a paste; the text area that follows the cursor; the WebAssembly
// compiled once; and any input at any moment, from a seeded storm. Loaded
// by web_test.js, on its harness (web_harness.js).
'use strict';

const assert = require('node:assert');
const {test} = require('node:test');
const {
  chord,
  closePage,
  devTools,
  expectScreen,
  answerTyped,
  harness,
  layoutKey,
  linuxScreenAfterThreeAndOne,
  messages,
  openPage,
  output,
  screen,
  sent,
  status,
  waitForBoards,
  waitForEnd,
  waitForOutput,
  waitIn,
  waitInRun,
} = require('../shared/web_harness.js');
const {
  COUNT_PROMPT,
  ENDED,
  GRID,
  INVALID_SPEED,
  SPEED_PROMPT,
  ended,
  sleep,
  until,
} = require('../shared/web_shared.js');

// A board's text: each row, its margin, its cells and its line end, then
// an empty line.
const BOARD_LENGTH = GRID.rows * (GRID.margin + GRID.columns + 1) + 1;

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
    await until(
        'the count question',
        () => page.evaluate(
            (prompt) => window.lifeMessages.some(
                (m) => m.run === window.lifeRuns && m.data.output === prompt),
            COUNT_PROMPT),
        {patience: 4000})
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

// Opened from its file, with nothing to serve, the page plays a whole run
// typed as a player types it, and leaves the screen the Linux program leaves.
test('opened from its file, the page plays a whole run as the Linux program', async (t) => {
  const linux = linuxScreenAfterThreeAndOne();
  const page = await openPage('file', {before: () => window.lifeCountFrames()});
  await waitForOutput(page, COUNT_PROMPT);
  assert.ok((await screen(page)).endsWith(COUNT_PROMPT.trimEnd()), 'the count question shows');
  assert.strictEqual(await status(page), '', 'no word of loading once the game shows');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await waitForOutput(page, SPEED_PROMPT);
  assert.ok((await screen(page)).endsWith(SPEED_PROMPT.trimEnd()), 'the speed question shows');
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
    assert.strictEqual(board.data.board.length, BOARD_LENGTH, 'the whole board, nothing else');
  }
  // The page draws on through the welcome's three seconds of busy waiting.
  const frames = await page.evaluate(() => window.lifeFrames);
  const during = frames.filter((time) => time > all[0].time && time < drawn[0].time);
  t.diagnostic(`${during.length} animation frames in the welcome's 3 s`);
  assert.ok(during.length >= 30, `only ${during.length} animation frames in the welcome's 3 s`);
  await closePage(page);
});

// On a desktop too, the page says which keys it takes, and its Stop, End
// input, Play again, Sound and Braille buttons are there for every player.
test('on a desktop too, the page names its keys and shows its buttons', async () => {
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
      buttons, ['Stop', 'End input', 'Play again', 'Sound', 'Braille'],
      'in the accessibility tree');
  await closePage(page);
});

// The keys the page does not use are the browser's, and put nothing into the
// answer: function keys, Escape, arrows, and other combinations with Ctrl or
// Alt.
test('the keys the page does not use are the browser\'s', async () => {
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
  assert.strictEqual(await answerTyped(page), '3', 'the answer as typed');
  await page.keyboard.press('End');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual(await sent(page), ['31\n'], 'the line sent');
  const taken = (await page.evaluate(() => window.lifeKeys)).filter((key) => key.key === 'Enter');
  assert.ok(taken.every((key) => key.defaultPrevented), 'Enter is the page\'s');
  await closePage(page);
});

// Backspace and Ctrl+U erase whole characters, on the screen and in the
// answer, which is edited as a text field is, and a typo corrected is sent
// corrected.
test('Backspace and Ctrl+U erase whole characters, and a typo is sent corrected', async () => {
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
  assert.strictEqual(await answerTyped(page), '9', 'the answer with its last two erased');
  // The answer is a text field's: what is typed where its caret was
  // moved to shows there on the screen too.
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('1');
  await expectScreen(page, /20: {2}19$/, 'the line with a character put before the last');
  assert.strictEqual(await answerTyped(page), '19', 'the answer as edited');
  await chord(page, 'Control', 'KeyU');
  await expectScreen(page, /20:$/, 'the line erased');
  assert.strictEqual(await answerTyped(page), '', 'the answer erased');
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
      assert.strictEqual(await answerTyped(page), '');
      await page.keyboard.press('Enter');
      assert.deepStrictEqual(await sent(page), ['\n'], 'the line sent, erased');
    } else {
      assert.ok(!pressed.defaultPrevented, 'not cancelled');
      assert.strictEqual(await answerTyped(page), '12', 'the answer as typed');
      assert.deepStrictEqual(await sent(page), []);
      assert.doesNotMatch(await status(page), ENDED);
    }
    await closePage(page);
  });
}

// Ctrl+C during the generations ends the run at once; in another, Ctrl+D at
// the count question ends it as the end of input does.
test('Ctrl+C ends a run at once, and Ctrl+D at a question as input\'s end', async () => {
  const page = await openPage();
  await page.keyboard.type('1000 20');
  await page.keyboard.press('Enter');
  await waitForBoards(page, 3);
  await chord(page, 'Control', 'KeyC');
  const stopped = (await messages(page)).length;
  // Nothing more: not a wait for something to come, which until() is for,
  // but a window in which ten more boards at speed 20 would have come.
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

// A paste is taken as typed, the paste itself left to the browser, and lines
// pasted are sent one by one.
test('a paste is taken as typed, its lines sent one by one', async () => {
  const page = await openPage();
  const context = page.browserContext();
  await context.overridePermissions(
      new URL(harness.server.address).origin,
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

// The text area that takes the typing follows the cursor, within a cell of it
// after each question.
test('the text area that takes the typing follows the cursor', async () => {
  const page = await openPage();
  const expectAtTheCursor = async (prompt) => {
    await expectScreen(page, new RegExp(`${prompt.trim().replace('?', '\\?')}$`), 'the question');
    const place = await page.evaluate((question) => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const lines = document.getElementById('screen').textContent.split('\n');
      const row = lines.findIndex((line) => line.startsWith(question));
      const box = document.getElementById('answer').getBoundingClientRect();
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

// The page compiles the WebAssembly once: each run's worker, Play again's
// among them, is handed the compiled module.
test('the page compiles the WebAssembly once, for every run', async () => {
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
      await page.evaluate(() => window.lifeHanded), Array(3).fill('[object WebAssembly.Module]'),
      'what each run\'s worker was handed');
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
