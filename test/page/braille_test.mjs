// The board in braille (web/braille.js), with no browser: for each case, the
// cells alive on a board drawn as the program draws it, and the braille
// cells a display is to show at a line and a cell of it, each given by the
// numbers of its dots raised, as braille readers name them.
//   node --test test/page/braille_test.mjs
import assert from 'node:assert';
import {test} from 'node:test';

import {Board} from '../../web/board.js';
import {brailleLines} from '../../web/braille.js';
import {drawn, GRID, line} from '../shared/web_shared.js';

// A braille cell from the numbers of its dots: "1237" is dots 1, 2, 3 and 7.
const cell = (dots) =>
    String.fromCodePoint([...dots].reduce((pattern, dot) => pattern | (1 << (dot - 1)), 0x2800));
const BLANK = cell('');

// Each case: what it shows, the cells alive, and the braille cells wanted,
// each at a line and a cell (from 1); every other cell is blank.
const CASES = [
  ['dot 1: the top left of a cell', [[1, 1]], [[1, 1, '1']]],
  ['dot 2: the left, second row', [[2, 1]], [[1, 1, '2']]],
  ['dot 3: the left, third row', [[3, 1]], [[1, 1, '3']]],
  ['dot 7: the left, fourth row', [[4, 1]], [[1, 1, '7']]],
  ['dot 4: the top right of a cell', [[1, 2]], [[1, 1, '4']]],
  ['dot 5: the right, second row', [[2, 2]], [[1, 1, '5']]],
  ['dot 6: the right, third row', [[3, 2]], [[1, 1, '6']]],
  ['dot 8: the right, fourth row', [[4, 2]], [[1, 1, '8']]],
  [
    'a full cell: eight cells alive',
    [...line(1, 1, 2), ...line(2, 1, 2), ...line(3, 1, 2), ...line(4, 1, 2)], [[1, 1, '12345678']]
  ],
  ['an empty board: every cell blank', [], []],
  [
    'the four corners of the board', [[1, 1], [1, 60], [20, 1], [20, 60]],
    [[1, 1, '1'], [1, 30, '4'], [5, 1, '7'], [5, 30, '8']]
  ],
  [
    'the starting line, row 10 from column 25 to 34: the third line, its second row of dots',
    line(10, 25, 34), [[3, 13, '25'], [3, 14, '25'], [3, 15, '25'], [3, 16, '25'], [3, 17, '25']]
  ],
];

for (const [shows, alive, wanted] of CASES) {
  test(shows, () => {
    const expected = Array.from({length: GRID.rows / 4}, () => Array(GRID.columns / 2).fill(BLANK));
    for (const [at, across, dots] of wanted) {
      expected[at - 1][across - 1] = cell(dots);
    }
    assert.deepStrictEqual(
        brailleLines(new Board(drawn(alive))), expected.map((cells) => cells.join('')),
        'each line of 30 braille cells, top to bottom');
  });
}
