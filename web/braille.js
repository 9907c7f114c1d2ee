// A board in braille, as a braille display shows it: each braille cell 2
// columns by 4 rows of the board, as Unicode's braille patterns number their
// dots (U+2800 with a bit for each dot raised), 1, 2, 3 and 7 down the left
// column and 4, 5, 6 and 8 down the right. The 20 by 60 board is 5 lines of
// 30 cells, which a 40-cell display shows whole.

const BRAILLE_BLANK = 0x2800;  // the pattern with no dot raised
// The dot of each place in a braille cell, by row, then column.
const BRAILLE_DOTS = [[0x01, 0x08], [0x02, 0x10], [0x04, 0x20], [0x40, 0x80]];

// The board's lines in braille, top to bottom, each a string of patterns.
export function brailleLines(board) {
  const height = BRAILLE_DOTS.length;
  const width = BRAILLE_DOTS[0].length;
  const lines = [];
  for (let top = 1; top <= board.rows; top += height) {
    let line = '';
    for (let left = 1; left <= board.columns; left += width) {
      let pattern = BRAILLE_BLANK;
      BRAILLE_DOTS.forEach((row, down) => row.forEach((dot, across) => {
        if (board.alive(top + down, left + across)) {
          pattern |= dot;
        }
      }));
      line += String.fromCodePoint(pattern);
    }
    lines.push(line);
  }
  return lines;
}
