// The line being typed and the keys, as a terminal in its cooked mode takes
// them: Enter sends the line, which is edited as a text field is
// (Backspace erases a character, Ctrl+U all of them); Ctrl+D at the start
// of a line ends the input, and Ctrl+C ends the run at once (with text
// selected, Ctrl+C copies it). When a run has ended, Enter starts another.
// Every key is taken at once, in the run it was pressed in; the keys the
// page does not use are the browser's.
//
// What is typed comes to the keyboard, a text area that holds the line
// being typed, as any text field would: a screen reader reads it back, and
// an input method composes after it. Whatever the browser changes in it is
// taken as a terminal takes keys: the line is erased from its first
// character that changed, and what now follows is typed. Text typed,
// composed (once the word is committed), pasted or dropped, a Backspace,
// and a line break from a phone's keyboard all come this way.
'use strict';
/* exported Typing, keyLetter -- page.js's, and board_view.js's */

// The letter of a key, for the page's own keys: the layout's, where it is a
// Latin one (AZERTY, QWERTZ, Dvorak), else the letter at the key's place on
// a US keyboard (on a Russian or Greek layout, say).
function keyLetter(event) {
  const letter = event.key.toLowerCase();
  if (/^[a-z]$/.test(letter) || !/^Key[A-Z]$/.test(event.code)) {
    return letter;
  }
  return event.code.slice(3).toLowerCase();
}

class Typing {
  // `keyboard` is the text area, `display` the screen it echoes on, `game`
  // the run it sends lines to (run.js), and `tell` says what went wrong.
  constructor(keyboard, display, game, tell) {
    this.keyboard = keyboard;
    this.display = display;
    this.game = game;
    this.tell = tell;
    this.line = [];  // the line being typed: each character, and the cells it takes
    keyboard.addEventListener('keydown', (event) => {
      if (event.isComposing || event.keyCode === 229) {
        return;  // the input method's
      }
      const key = this.keyOf(event);
      if (key !== undefined) {
        event.preventDefault();
        this.take(key);
        this.showLine();
      }
    });
    keyboard.addEventListener('input', (event) => {
      if (!event.isComposing) {
        this.takeKeyboard();
      }
    });
    keyboard.addEventListener('compositionend', () => this.takeKeyboard());
  }

  // A new run: nothing typed yet.
  reset() {
    this.line = [];
    this.showLine();
  }

  // A character typed: echoed, and kept with the cells it took on the
  // screen (two for a wide one, three where it wrapped to the next line). A
  // mark that combines with the character before goes with it.
  type(character) {
    const before = this.display.cursor;
    this.display.write(character);
    const cells = this.display.cursor - before;
    if (cells === 0 && this.line.length > 0) {
      this.line[this.line.length - 1].character += character;
    } else {
      this.line.push({character, cells});
    }
  }

  erase(characters) {
    const cells = this.line.splice(this.line.length - characters)
                      .reduce((sum, typed) => sum + typed.cells, 0);
    this.display.write('\b'.repeat(cells) + ' '.repeat(cells) + '\b'.repeat(cells));
  }

  typedText() {
    return this.line.map((typed) => typed.character).join('');
  }

  press(key) {
    if (!this.game.running) {
      if (key === '\r') {
        this.game.start();
      }
      return;
    }
    switch (key) {
      case '\r':
        this.display.write('\n');
        this.game.send(`${this.typedText()}\n`);
        this.line = [];
        break;
      case '\x15':  // Ctrl+U
        this.erase(this.line.length);
        break;
      case '\x04':  // Ctrl+D
        this.game.send(this.typedText() || null);
        this.line = [];
        break;
      case '\x03':  // Ctrl+C
        this.game.stop();
        this.display.write('^C\n');
        break;
      default:
        // Other control characters.
    }
  }

  // Keys and text as they come, each character in turn. A failure in taking
  // one is said, and never keeps the next from being taken.
  take(keys) {
    for (const key of keys) {
      try {
        if (this.game.running && !/^\p{Cc}/u.test(key)) {
          this.type(key);
        } else {
          this.press(key);
        }
      } catch (error) {
        console.error('life: a key was not taken:', error);
        this.tell(`A key was not taken (${error.message}). Ctrl+C, then Enter, starts a new run.`);
      }
    }
  }

  // The keyboard's text taken: erased back to where it changed, then typed.
  takeKeyboard() {
    const text = this.keyboard.value;
    let kept = 0;
    let length = 0;
    while (kept < this.line.length && text.startsWith(this.line[kept].character, length)) {
      length += this.line[kept].character.length;
      ++kept;
    }
    if (this.game.running && kept < this.line.length) {
      this.erase(this.line.length - kept);
    }
    this.take(text.slice(length).replace(/\r?\n/g, '\r'));
    this.showLine();
  }

  // The keyboard made to hold the line where it does not: after a key the
  // page took itself (Enter, Ctrl+U), a new run, or a change the game did
  // not take (a character typed between runs).
  showLine() {
    const text = this.typedText();
    if (this.keyboard.value !== text) {
      this.keyboard.value = text;
    }
  }

  selected() {
    return !document.getSelection().isCollapsed ||
        this.keyboard.selectionStart !== this.keyboard.selectionEnd;
  }

  // The keys the page takes itself, as what a terminal sends for them:
  // Enter, and Ctrl+C (but where text is selected, to copy it), Ctrl+D and
  // Ctrl+U. Every other key is the browser's: text comes as input, however
  // it is typed or composed, and Backspace as the keyboard's own editing.
  keyOf(event) {
    if (event.altKey || event.metaKey || event.shiftKey && event.ctrlKey) {
      return undefined;
    }
    if (event.ctrlKey) {
      const control = {c: '\x03', d: '\x04', u: '\x15'}[keyLetter(event)];
      return control === '\x03' && this.selected() ? undefined : control;
    }
    return event.key === 'Enter' ? '\r' : undefined;
  }
}
