// One board as the game draws it, and the words that say what is on it, as
// a screen reader speaks them: a cell, a row or a column as runs of live
// cells, and the cells alive, with the rows and columns they span. Rows and
// columns are numbered from 1 at the top left of the board as drawn. A
// drawing is the game's own text: a line for each row, each a margin of
// spaces then a character for each cell ('#' alive), then an empty line.
// Nothing is read from it until a word is asked for.

export const BOARD_MARGIN = 5;  // the spaces before each row's cells, as the game draws them

export class Board {
  constructor(drawing) {
    this.lines = drawing.split('\n').filter((line) => line.length > 0);
    this.rows = this.lines.length;
    this.columns = Math.max(0, ...this.lines.map((line) => line.length - BOARD_MARGIN));
  }

  alive(row, column) {
    return this.lines[row - 1]?.[BOARD_MARGIN + column - 1] === '#';
  }

  // The live cells of a row, or of a column, as numbers.
  aliveInRow(row) {
    return numbers(this.columns).filter((column) => this.alive(row, column));
  }
  aliveInColumn(column) {
    return numbers(this.rows).filter((row) => this.alive(row, column));
  }

  population() {
    return numbers(this.rows).reduce((sum, row) => sum + this.aliveInRow(row).length, 0);
  }

  // "row 10, column 25, alive"
  cellWords(row, column) {
    return `row ${row}, column ${column}, ${this.alive(row, column) ? 'alive' : 'empty'}`;
  }

  // "row 10: alive in columns 25 to 34", or "row 3: empty"
  rowWords(row) {
    return lineWords(`row ${row}`, 'column', this.aliveInRow(row));
  }

  // "column 30: alive in rows 9 to 11", or "column 3: empty"
  columnWords(column) {
    return lineWords(`column ${column}`, 'row', this.aliveInColumn(column));
  }

  // "24 cells alive, in rows 9 to 11 and columns 26 to 33", or "no cell alive"
  populationWords() {
    const rows = numbers(this.rows).filter((row) => this.aliveInRow(row).length > 0);
    const columns = numbers(this.columns).filter((column) => this.aliveInColumn(column).length > 0);
    if (rows.length === 0) {
      return 'no cell alive';
    }
    const span = (kind, all) =>
        (all.length === 1 ? `${kind} ${all[0]}` : `${kind}s ${all[0]} to ${all[all.length - 1]}`);
    return `${counted(this.population(), 'cell')} alive, in ${span('row', rows)} and ${
        span('column', columns)}`;
  }
}

// 1 to `last`.
function numbers(last) {
  return Array.from({length: last}, (_, at) => at + 1);
}

// "1 cell", "24 cells"
export function counted(count, kind) {
  return `${count} ${kind}${count === 1 ? '' : 's'}`;
}

// The numbers, in order, as runs of consecutive ones: "25 to 34", "3, 5
// and 7 to 9".
function runsWords(sorted) {
  const runs = [];
  for (const number of sorted) {
    const last = runs[runs.length - 1];
    if (last && last[1] === number - 1) {
      last[1] = number;
    } else {
      runs.push([number, number]);
    }
  }
  const words = runs.map(([first, last]) => (first === last ? `${first}` : `${first} to ${last}`));
  return words.length === 1 ? words[0] : `${words.slice(0, -1).join(', ')} and ${words.at(-1)}`;
}

// "row 10: alive in columns 25 to 34", "row 9: alive in column 30", "row 3: empty"
function lineWords(line, kind, alive) {
  if (alive.length === 0) {
    return `${line}: empty`;
  }
  const single = alive.length === 1;
  return `${line}: alive in ${kind}${single ? '' : 's'} ${runsWords(alive)}`;
}
