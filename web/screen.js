// The page's screen: as much of a terminal of 80 columns by 24 lines as the
// game and the typing need. It takes text, characters two cells wide, line
// ends (to the start of the next line, scrolling at the bottom), carriage
// returns, backspace (which goes back over the end of a line the text
// wrapped), and the escape sequences the game clears the screen with,
// ESC [H and ESC [2J; any other escape sequence is passed over.
// TerminalScreen holds the text and the cursor; ScreenView draws them at
// the next frame, as lines of text that can be selected and copied.

// Two cells: the East Asian scripts, full-width forms and emoji.
const WIDE =
    /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}\p{Script=Hangul}\p{Emoji_Presentation}\u3000-\u303f\uff01-\uff60\uffe0-\uffe6]/u;
// No cell of their own: combining marks, joiners and variation selectors.
const ZERO_WIDTH = /[\p{Mn}\p{Me}\p{Variation_Selector}\u200b-\u200f]/u;
// An escape sequence: ESC [, its parameters and its final byte, or ESC and
// one character; or the start of one, which the next write completes.
// eslint-disable-next-line no-control-regex -- ESC starts every escape sequence
const ESCAPE = /^\x1b(?:\[([\x30-\x3f]*)[\x20-\x2f]*([\x40-\x7e])|[^[])/;

export class TerminalScreen {
  constructor(columns = 80, rows = 24) {
    this.columns = columns;
    this.rows = rows;
    this.onChange = () => {};  // called after each write
    this.reset();
  }

  // An empty screen, the cursor in its top-left corner.
  reset() {
    this.cells = Array.from({length: this.rows}, () => this.blankLine());
    this.row = 0;
    this.column = 0;     // the column the next character goes in; `columns` once a line is full
    this.scrolled = 0;   // lines scrolled off the top since the reset
    this.clearedAt = 0;  // what `scrolled` was when the screen was last cleared
    this.pending = '';   // the start of an escape sequence the next write completes
    this.onChange();
  }

  blankLine() {
    const line = Array(this.columns).fill(' ');
    line.wrapped = false;  // whether the text went on from this line to the next
    return line;
  }

  // ESC [H ESC [2J: the screen erased, and the cursor in its top-left corner.
  clear() {
    this.escape('', 'H');
    this.escape('2', 'J');
    this.onChange();
  }

  // Where the cursor is, counted in cells from the top of everything written
  // since the reset: what a character typed moves it by is the cells it takes.
  get cursor() {
    return (this.scrolled + this.row) * this.columns + this.column;
  }

  write(text) {
    let rest = this.pending + text;
    this.pending = '';
    while (rest) {
      const character = String.fromCodePoint(rest.codePointAt(0));
      if (character === '\x1b') {
        const sequence = ESCAPE.exec(rest);
        if (!sequence) {
          this.pending = rest.length < 32 ? rest : '';
          break;
        }
        this.escape(sequence[1], sequence[2]);
        rest = rest.slice(sequence[0].length);
        continue;
      }
      this.put(character);
      rest = rest.slice(character.length);
    }
    this.onChange();
  }

  put(character) {
    switch (character) {
      case '\n':
        this.column = 0;
        this.nextLine();
        return;
      case '\r':
        this.column = 0;
        return;
      case '\b':
        this.back();
        return;
      default:
    }
    if (/^\p{Cc}/u.test(character)) {
      return;
    }
    if (ZERO_WIDTH.test(character)) {
      const line = this.cells[this.row];
      const column = Math.max(Math.min(this.column, this.columns) - 1, 0);
      line[column] += character;
      return;
    }
    const width = WIDE.test(character) ? 2 : 1;
    if (this.column + width > this.columns) {
      this.cells[this.row].wrapped = true;
      this.column = 0;
      this.nextLine();
    }
    const line = this.cells[this.row];
    line[this.column] = character;
    if (width === 2) {
      line[this.column + 1] = '';
    }
    this.column += width;
  }

  nextLine() {
    if (this.row + 1 < this.rows) {
      ++this.row;
      return;
    }
    this.cells.shift();
    this.cells.push(this.blankLine());
    ++this.scrolled;
  }

  back() {
    if (this.column > 0) {
      this.column = Math.min(this.column, this.columns) - 1;
    } else if (this.row > 0 && this.cells[this.row - 1].wrapped) {
      --this.row;
      this.column = this.columns - 1;
    }
  }

  // ESC [H (or ESC [row;columnH) moves the cursor, ESC [2J erases the screen.
  escape(parameters, final) {
    if (final === 'H') {
      const [row = 1, column = 1] = (parameters || '').split(';').map((n) => Number(n) || 1);
      this.row = Math.min(row, this.rows) - 1;
      this.column = Math.min(column, this.columns) - 1;
    } else if (final === 'J' && parameters === '2') {
      this.cells = this.cells.map(() => this.blankLine());
      this.clearedAt = this.scrolled;
    }
  }

  // What is on the screen, a string for each line, trailing spaces kept.
  text() {
    return this.cells.map((line) => line.join(''));
  }
}

// The screen drawn in an element, as one text of its rows, changed at most
// once a frame. The cursor is an element of its own moved over its cell:
// what is typed is taken in it, so that an input method's candidates and a
// phone's view follow the cursor. The lines scrolled off since the screen
// was cleared, where a board is drawn from its top, are the terminal's CSS
// property --scrolled-lines, for what is laid over the board.
export class ScreenView {
  constructor(screen, element, cursor) {
    this.screen = screen;
    this.element = element;
    this.cursor = cursor;
    this.frame = 0;
    screen.onChange = () => {
      this.frame ||= requestAnimationFrame(() => this.draw());
    };
    screen.onChange();
  }

  draw() {
    this.frame = 0;
    const text = this.screen.text().join('\n');
    if (this.element.textContent !== text) {
      this.element.textContent = text;
    }
    this.cursor.style.left = `${Math.min(this.screen.column, this.screen.columns - 1)}ch`;
    this.cursor.style.top = `calc(${this.screen.row} * var(--line))`;
    this.element.parentElement.style.setProperty(
        '--scrolled-lines', String(this.screen.scrolled - this.screen.clearedAt));
  }

  // On a touch screen narrower than the terminal, the text is made as large
  // as the width, `room`, allows. Elsewhere it keeps the stylesheet's size,
  // so that the browser's zoom enlarges it, and a narrow window scrolls.
  fitWidth(touch, room) {
    const terminal = this.element.parentElement;
    terminal.style.fontSize = '';
    const width = terminal.getBoundingClientRect().width;
    if (touch && width > room) {
      const size = parseFloat(getComputedStyle(terminal).fontSize);
      terminal.style.fontSize = `${Math.floor(size * room / width * 10) / 10}px`;
    }
  }
}
