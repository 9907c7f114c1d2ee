// The page's reading of a board (web/board.js), with no browser: for each
// case, the cells alive on a board drawn as the program draws it, what is
// asked of the board, and the words a screen reader is to speak.
//   node --test test/page/board_test.mjs
import assert from 'node:assert';
import {test} from 'node:test';

import {Board} from '../../web/board.js';
import {drawn, line} from '../shared/web_shared.js';

// The starting line, the block of 24 it grows into, and cells in the corners.
const START = line(10, 25, 34);
const BLOCK = [...line(9, 26, 33), ...line(10, 26, 33), ...line(11, 26, 33)];
const CORNERS = [[1, 1], [1, 60], [20, 1], [20, 60]];

// Each case: what it shows, the cells alive, the question, and the words.
const CASES = [
  [
    'a cell of the starting line', START, (board) => board.cellWords(10, 25),
    'row 10, column 25, alive'
  ],
  ['the cell before it', START, (board) => board.cellWords(10, 24), 'row 10, column 24, empty'],
  ['the top left corner', CORNERS, (board) => board.cellWords(1, 1), 'row 1, column 1, alive'],
  [
    'the bottom right corner', CORNERS, (board) => board.cellWords(20, 60),
    'row 20, column 60, alive'
  ],
  ['a row of one run', START, (board) => board.rowWords(10), 'row 10: alive in columns 25 to 34'],
  ['an empty row', START, (board) => board.rowWords(3), 'row 3: empty'],
  ['a row of one cell', [[5, 7]], (board) => board.rowWords(5), 'row 5: alive in column 7'],
  [
    'a row of two cells apart', [[5, 7], [5, 9]], (board) => board.rowWords(5),
    'row 5: alive in columns 7 and 9'
  ],
  [
    'a row of cells and runs, from edge to edge',
    [[5, 1], [5, 3], [5, 4], [5, 5], [5, 8], [5, 59], [5, 60]], (board) => board.rowWords(5),
    'row 5: alive in columns 1, 3 to 5, 8 and 59 to 60'
  ],
  [
    'a column of a run', BLOCK, (board) => board.columnWords(30), 'column 30: alive in rows 9 to 11'
  ],
  ['a column of one cell', START, (board) => board.columnWords(25), 'column 25: alive in row 10'],
  ['an empty column', START, (board) => board.columnWords(1), 'column 1: empty'],
  [
    'the corners\' column', CORNERS, (board) => board.columnWords(60),
    'column 60: alive in rows 1 and 20'
  ],
  [
    'the starting line, all of it', START, (board) => board.populationWords(),
    '10 cells alive, in row 10 and columns 25 to 34'
  ],
  [
    'the block', BLOCK, (board) => board.populationWords(),
    '24 cells alive, in rows 9 to 11 and columns 26 to 33'
  ],
  [
    'one cell', [[20, 60]], (board) => board.populationWords(),
    '1 cell alive, in row 20 and column 60'
  ],
  [
    'the corners, far apart', CORNERS, (board) => board.populationWords(),
    '4 cells alive, in rows 1 to 20 and columns 1 to 60'
  ],
  ['an empty board', [], (board) => board.populationWords(), 'no cell alive'],
  ['the count of the block', BLOCK, (board) => board.population(), 24],
  ['the board\'s size', [], (board) => [board.rows, board.columns], [20, 60]],
];

for (const [shows, alive, ask, words] of CASES) {
  test(shows, () => {
    assert.deepStrictEqual(
        ask(new Board(drawn(alive))), words, `for the cells ${JSON.stringify(alive)}`);
  });
}
