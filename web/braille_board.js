// The board in braille, for a braille display (braille.js says how a board
// becomes braille): a read-only text of five lines, each its number and
// its 30 braille cells, which a screen reader brailles a line at a time.
// The Braille button, or B on the board, turns it on; off until then, and
// kept for the next visit. When on, it is one Tab after the board: Up and
// Down move a line, Home and End (Page Up and Page Down too) to the first
// and the last. The caret stays at the start of a line, before its number,
// so that the display's cursor (dots 7 and 8 on the cell at the caret)
// never hides a board cell's dots. As each board is drawn its lines change
// in place, at a pace a display can follow, the caret where the player
// left it: a screen reader refreshes the line in view, in silence, and
// the run's announcements wait while it has the focus (accessibility.md
// says why it is built so).

import {Board} from './board.js';
import {brailleLines} from './braille.js';
import {KeptChoice} from './kept_choice.js';
import {Pace} from './pace.js';
import {keyLetter} from './typing.js';

const BRAILLE_INTERVAL = 250;  // ms, at the least, between two boards shown
const ZERO_WIDTH = '\u200b';

export class BrailleBoard {
  // `box` is the text, `button` turns it on or off, `speech` says what a
  // key did, `sound` is turned on or off, and `back` takes the focus to the
  // board where the braille board goes from under it.
  constructor(box, button, speech, sound, back) {
    this.box = box;
    this.choice = new KeptChoice('life.braille', button);
    this.speech = speech;
    this.sound = sound;
    this.back = back;
    this.pace = new Pace(BRAILLE_INTERVAL);
    this.drawing = null;
    this.line = 0;      // where the caret is, from 0
    this.numbers = [];  // each line's text: its number, then its cells
    this.cells = [];
    box.hidden = true;
    box.addEventListener('beforeinput', (event) => event.preventDefault());
    box.addEventListener('keydown', (event) => this.key(event));
    box.addEventListener('focus', () => {
      this.placeCaret();
      speech.followedInBraille(true);
    });
    box.addEventListener('blur', () => speech.followedInBraille(false));
    document.addEventListener('selectionchange', () => this.keepCaret());
  }

  // A board drawn: shown when the pace allows, where braille is on.
  show(drawing) {
    this.drawing = drawing;
    if (this.choice.on) {
      this.pace.offer(() => this.refresh());
    }
  }

  // No board, as a run starts: nothing to read until the next.
  hide() {
    this.pace.cancel();
    this.drawing = null;
    this.box.hidden = true;
    this.speech.followedInBraille(false);
  }

  // On, or off: what a screen reader is told.
  toggle() {
    if (this.choice.toggle()) {
      if (this.drawing !== null) {
        this.refresh();
      }
      return 'Braille on';
    }
    const focused = this.box.contains(document.activeElement);
    this.pace.cancel();
    this.box.hidden = true;
    this.speech.followedInBraille(false);
    if (focused) {
      this.back();
    }
    return 'Braille off';
  }

  // The lines of the board last drawn, each changed in place where it
  // changed: the caret, in a line's number, stays where it is.
  refresh() {
    const lines = brailleLines(new Board(this.drawing))
                      .map((line, at, all) => (at < all.length - 1 ? `${line}\n` : line));
    if (this.cells.length === 0) {
      for (const [at, line] of lines.entries()) {
        this.numbers.push(document.createTextNode(`${at + 1} `));
        this.cells.push(document.createTextNode(line));
        this.box.append(this.numbers[at], this.cells[at]);
      }
    }
    lines.forEach((line, at) => {
      if (this.cells[at].data !== line) {
        this.cells[at].data = line;
      }
    });
    this.box.hidden = false;
    if (this.box.contains(document.activeElement)) {
      this.renamed();
    }
  }

  // Its name changed, by a zero-width space at its end or none: Orca 48
  // brailles a focused text again as its name changes, in Firefox, where it
  // passes over a change to the text itself; it says nothing of it.
  renamed() {
    const name = this.box.getAttribute('aria-label');
    this.box.setAttribute(
        'aria-label', name.endsWith(ZERO_WIDTH) ? name.slice(0, -1) : `${name}${ZERO_WIDTH}`);
  }

  placeCaret() {
    if (this.numbers.length > 0) {
      document.getSelection().collapse(this.numbers[this.line], 0);
    }
  }

  // The caret put back at the start of its line wherever else it goes in
  // the text (a click, a display's routing key, a selection).
  keepCaret() {
    const selection = document.getSelection();
    if (this.numbers.length === 0 || !this.box.contains(selection.anchorNode)) {
      return;
    }
    const {anchorNode: node, anchorOffset: offset} = selection;
    const texts = [...this.box.childNodes];
    const at = node === this.box ? Math.min(offset, texts.length - 1) : texts.indexOf(node);
    const line = Math.max(0, Math.floor(at / 2));
    if (!selection.isCollapsed || node !== this.numbers[line] || offset !== 0) {
      this.line = line;
      this.placeCaret();
    }
  }

  // The keys of the braille board; every other is the browser's.
  key(event) {
    if (event.altKey || event.metaKey) {
      return;
    }
    const last = this.numbers.length - 1;
    const moves = {
      ArrowUp: this.line - 1,
      ArrowDown: this.line + 1,
      Home: 0,
      PageUp: 0,
      End: last,
      PageDown: last,
      ArrowLeft: this.line,  // along a line the caret would leave the number for a cell
      ArrowRight: this.line,
    };
    const words = {b: () => this.toggle(), s: () => this.sound.toggle()};
    const letter = event.ctrlKey ? undefined : words[keyLetter(event)];
    if (event.key in moves) {
      this.line = Math.min(Math.max(moves[event.key], 0), last);
      this.placeCaret();
    } else if (letter) {
      this.speech.answered(letter());
    } else {
      return;
    }
    event.preventDefault();
  }
}
