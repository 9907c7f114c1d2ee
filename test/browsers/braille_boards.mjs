// Each board a program draws, in braille, as the page shows it (the page's
// own web/braille.js): the program's output on standard input, each board
// drawn after the clearing, and for each board a line of its five lines of
// braille cells, separated by tabs.
//   LIFE_PROGRAM < ANSWERS | node braille_boards.mjs
import fs from 'node:fs';

import {Board} from '../../web/board.js';
import {brailleLines} from '../../web/braille.js';

const {clearScreen} =
    JSON.parse(fs.readFileSync(new URL('../../src/program_text.json', import.meta.url), 'utf8'));

const drawings = fs.readFileSync(0, 'utf8').split(clearScreen).slice(1);
for (const drawing of drawings) {
  // The board, up to the empty line below it: the questions may follow.
  const board = new Board(drawing.slice(0, drawing.indexOf('\n\n') + 1));
  console.log(brailleLines(board).join('\t'));
}
