// The web page's screen (web/screen.js) with no browser: for each case, the
// writes, and the text and the cursor they leave.
//   node --test test/page/screen_test.mjs
import assert from 'node:assert';
import {test} from 'node:test';

import {TerminalScreen} from '../../web/screen.js';

const full = 'a'.repeat(80);

// Each case: what it shows, the writes in order, the screen's first lines
// expected (trailing spaces dropped; the lines below are blank), and the
// cursor's row and column.
const CASES = [
  ['text, from the top-left corner', ['ab'], ['ab'], [0, 2]],
  ['a line end starts the next line', ['ab\ncd'], ['ab', 'cd'], [1, 2]],
  ['a carriage return goes back to the line\'s start', ['abc\rX'], ['Xbc'], [0, 1]],
  ['a full line keeps the cursor past its end', [full], [full], [0, 80]],
  ['a line end after a full line starts the next line once', [`${full}\nb`], [full, 'b'], [1, 1]],
  ['a character past a full line wraps to the next', [`${full}b`], [full, 'b'], [1, 1]],
  ['a wide character takes two cells', ['界x'], ['界x'], [0, 3]],
  [
    'a wide character that fits the last two columns stays', [`${'a'.repeat(78)}界`],
    [`${'a'.repeat(78)}界`], [0, 80]
  ],
  [
    'a wide character at the last column wraps whole', [`${'a'.repeat(79)}界`],
    ['a'.repeat(79), '界'], [1, 2]
  ],
  [
    'an emoji, outside the BMP, at the last column wraps whole', [`${'a'.repeat(79)}😀`],
    ['a'.repeat(79), '😀'], [1, 2]
  ],
  ['a combining mark joins the character before', ['e\u0301x'], ['e\u0301x'], [0, 2]],
  [
    'a combining mark after a full line joins its last character', [`${full}\u0301`],
    [`${'a'.repeat(79)}a\u0301`], [0, 80]
  ],
  ['Backspace moves back a cell, and erases nothing', ['abc\b\b'], ['abc'], [0, 1]],
  [
    'Backspace at a line\'s start goes back over a line the text wrapped', [`${full}bc\b\b\b`],
    [full, 'bc'], [0, 79]
  ],
  ['Backspace at a line\'s start stays where the line was ended', ['ab\n\b'], ['ab'], [1, 0]],
  ['Backspace from past a full line goes to its last cell', [`${full}\b`], [full], [0, 79]],
  ['ESC [H ESC [2J clears the screen and goes home', ['ab\ncd\x1b[H\x1b[2Jx'], ['x'], [0, 1]],
  ['ESC [row;columnH moves the cursor', ['\x1b[3;5Hx'], ['', '', '    x'], [2, 5]],
  ['an escape sequence cut between two writes', ['ab\x1b[H\x1b', '[2', 'Jx'], ['x'], [0, 1]],
  ['an unknown escape sequence is passed over', ['a\x1b[1;31mb\x1b7c\x1b[?25ld'], ['abcd'], [0, 4]],
  ['other control characters are passed over', ['a\x07\x00\x7fb'], ['ab'], [0, 2]],
  [
    'at the bottom line, a line end scrolls the screen up',
    [Array.from({length: 25}, (_, line) => `line ${line}`).join('\n')],
    Array.from({length: 24}, (_, line) => `line ${line + 1}`), [23, 7]
  ],
];

for (const [shows, writes, lines, [row, column]] of CASES) {
  test(shows, () => {
    const screen = new TerminalScreen();
    for (const text of writes) {
      screen.write(text);
    }
    const expected = [...lines, ...Array(24 - lines.length).fill('')];
    assert.deepStrictEqual(
        screen.text().map((line) => line.trimEnd()), expected,
        `the screen after ${JSON.stringify(writes)}`);
    assert.deepStrictEqual(
        [screen.row, screen.column], [row, column], `the cursor after ${JSON.stringify(writes)}`);
  });
}

test('the cursor counts cells from the first line written, through scrolling', () => {
  const screen = new TerminalScreen();
  screen.write('\n'.repeat(30));
  screen.write('界');
  assert.strictEqual(screen.cursor, 30 * 80 + 2, 'thirty lines and a wide character');
  screen.reset();
  assert.strictEqual(screen.cursor, 0, 'nothing after a reset');
});
