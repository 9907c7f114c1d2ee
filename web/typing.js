// The line being typed and the keys, as a terminal in its cooked mode takes
// them (Enter, Backspace, Ctrl+U, Ctrl+D, Ctrl+C; the rest are the
// browser's). Whatever the browser changes in the answer, the text area
// that holds the line, is taken as typed keys, so that typing, composing,
// pasting and a phone's keyboard all come one way (protocol.md, "The keys").

// The letter of a key, for the page's own keys: the layout's, where it is a
// Latin one (AZERTY, QWERTZ, Dvorak), else the letter at the key's place on
// a US keyboard (on a Russian or Greek layout, say).
export function keyLetter(event) {
  const letter = event.key.toLowerCase();
  if (/^[a-z]$/.test(letter) || !/^Key[A-Z]$/.test(event.code)) {
    return letter;
  }
  return event.code.slice(3).toLowerCase();
}

export class Typing {
  // `answer` is the text area, `display` the screen it echoes on, `run`
  // the game's run it sends lines to (run.js), and `tell` says what went
  // wrong.
  constructor(answer, display, run, tell) {
    this.answer = answer;
    this.display = display;
    this.run = run;
    this.tell = tell;
    this.line = [];  // the line being typed: each character, and the cells it takes
    answer.addEventListener('keydown', (event) => {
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
    answer.addEventListener('input', (event) => {
      if (!event.isComposing) {
        this.takeAnswer();
      }
    });
    answer.addEventListener('compositionend', () => this.takeAnswer());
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
    if (!this.run.running) {
      if (key === '\r') {
        this.run.start();
      }
      return;
    }
    switch (key) {
      case '\r':
        this.display.write('\n');
        this.run.send(`${this.typedText()}\n`);
        this.line = [];
        break;
      case '\x15':  // Ctrl+U
        this.erase(this.line.length);
        break;
      case '\x04':  // Ctrl+D
        this.run.send(this.typedText() || null);
        this.line = [];
        break;
      case '\x03':  // Ctrl+C
        this.run.end();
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
        if (this.run.running && !/^\p{Cc}/u.test(key)) {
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

  // The answer's text taken: erased back to where it changed, then typed.
  takeAnswer() {
    const text = this.answer.value;
    let kept = 0;
    let length = 0;
    while (kept < this.line.length && text.startsWith(this.line[kept].character, length)) {
      length += this.line[kept].character.length;
      ++kept;
    }
    if (this.run.running && kept < this.line.length) {
      this.erase(this.line.length - kept);
    }
    this.take(text.slice(length).replace(/\r?\n/g, '\r'));
    this.showLine();
  }

  // The answer made to hold the line where it does not: after a key the
  // page took itself (Enter, Ctrl+U), a new run, or a change the game did
  // not take (a character typed between runs).
  showLine() {
    const text = this.typedText();
    if (this.answer.value !== text) {
      this.answer.value = text;
    }
  }

  selected() {
    return !document.getSelection().isCollapsed ||
        this.answer.selectionStart !== this.answer.selectionEnd;
  }

  // The keys the page takes itself, as what a terminal sends for them:
  // Enter, and Ctrl+C (but where text is selected, to copy it), Ctrl+D and
  // Ctrl+U. Every other key is the browser's: text comes as input, however
  // it is typed or composed, and Backspace as the answer's own editing.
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
