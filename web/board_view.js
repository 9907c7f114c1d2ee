// The board explored cell by cell, by a player who cannot see it and by any
// player at the keyboard: a WAI-ARIA grid with one tab stop, each cell
// named as it takes the focus and the one in focus anew as each board
// comes, R, C and A reading a row, a column and every
// cell alive, S turning the sound on or off and B the board in braille
// (accessibility.md says why it is built so).

import {Board, BOARD_MARGIN} from './board.js';
import {Pace} from './pace.js';
import {keyLetter} from './typing.js';

export class BoardView {
  // `grid` is the element of role grid, empty until the first board;
  // `speech` speaks what a key asks for; `sound` and `braille` are turned
  // on or off.
  constructor(grid, speech, sound, braille) {
    this.grid = grid;
    this.speech = speech;
    this.sound = sound;
    this.braille = braille;
    this.pace = new Pace();  // of the cell in focus, as a run changes it
    this.drawing = null;
    this.board = null;  // the drawing read, once a word is asked of it
    this.cells = [];    // by row, then column, from 0
    grid.hidden = true;
    grid.addEventListener('keydown', (event) => this.key(event));
    grid.addEventListener('focusin', (event) => this.focused(event.target));
  }

  // A board drawn. Where a cell has the focus, its name is made anew, at a
  // pace a listener can follow: a screen reader says it where the board
  // changed under it.
  show(drawing) {
    this.drawing = drawing;
    this.board = null;
    if (this.cells.length === 0) {
      this.build(new Board(drawing));
    }
    this.grid.hidden = false;
    const cell = this.cells[this.row - 1][this.column - 1];
    if (cell === document.activeElement) {
      this.pace.offer(() => this.name(cell));
    }
  }

  // No board on the screen, as a run starts: nothing to explore.
  hide() {
    this.pace.cancel();
    this.grid.hidden = true;
  }

  // The cells, once, as many as the first board has; the focus starts in
  // the middle, on the starting line.
  build(board) {
    [this.row, this.column] = [Math.ceil(board.rows / 2), Math.ceil(board.columns / 2)];
    this.grid.style.left = `${BOARD_MARGIN}ch`;
    this.grid.setAttribute('aria-rowcount', board.rows);
    this.grid.setAttribute('aria-colcount', board.columns);
    for (let row = 1; row <= board.rows; ++row) {
      const line = document.createElement('div');
      line.setAttribute('role', 'row');
      const cells = [];
      for (let column = 1; column <= board.columns; ++column) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = row === this.row && column === this.column ? 0 : -1;
        cell.dataset.row = row;
        cell.dataset.column = column;
        cells.push(cell);
      }
      line.append(...cells);
      this.cells.push(cells);
      this.grid.append(line);
    }
  }

  read() {
    this.board ??= new Board(this.drawing);
    return this.board;
  }

  name(cell) {
    cell.setAttribute('aria-label', this.read().cellWords(this.row, this.column));
  }

  // The focus back to the cell the player was on.
  focus() {
    this.moveTo(this.row, this.column);
  }

  focused(cell) {
    if (cell.dataset.row) {
      this.moveTo(Number(cell.dataset.row), Number(cell.dataset.column), {focus: false});
    }
  }

  // The focus to a cell: the one tab stop, named before it is focused.
  moveTo(row, column, {focus = true} = {}) {
    const board = this.read();
    const to =
        [Math.min(Math.max(row, 1), board.rows), Math.min(Math.max(column, 1), board.columns)];
    const from = this.cells[this.row - 1][this.column - 1];
    [this.row, this.column] = to;
    const cell = this.cells[this.row - 1][this.column - 1];
    if (from !== cell) {
      from.tabIndex = -1;
      from.removeAttribute('aria-label');
    }
    cell.tabIndex = 0;
    this.pace.cancel();
    this.name(cell);
    if (focus) {
      cell.focus();
    }
  }

  // The keys of the board; every other is the browser's.
  key(event) {
    const board = this.read();
    const {row, column} = this;
    const moves = {
      ArrowUp: [row - 1, column],
      ArrowDown: [row + 1, column],
      ArrowLeft: [row, column - 1],
      ArrowRight: [row, column + 1],
      Home: event.ctrlKey ? [1, 1] : [row, 1],
      End: event.ctrlKey ? [board.rows, board.columns] : [row, board.columns],
    };
    const words = {
      r: () => board.rowWords(row),
      c: () => board.columnWords(column),
      a: () => board.populationWords(),
      s: () => this.sound.toggle(),
      b: () => this.braille.toggle(),
    };
    if (event.altKey || event.metaKey) {
      return;
    }
    const letter = event.ctrlKey ? undefined : words[keyLetter(event)];
    if (event.key in moves && (!event.ctrlKey || ['Home', 'End'].includes(event.key))) {
      this.moveTo(...moves[event.key]);
    } else if (letter) {
      this.speech.answered(letter());
    } else {
      return;
    }
    event.preventDefault();
  }
}
