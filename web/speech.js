// What the page tells a screen reader, each in a region of its own that it
// speaks as it changes: the game's words, the page's own, where a run is
// (at a pace a listener can follow), what the board explored answers, and
// the question the answer answers (accessibility.md says which and why).

import {Board, counted} from './board.js';
import {Pace} from './pace.js';

const LOG_KEPT = 8;  // the game's words a screen reader may read again

export class Speech {
  // Each region an element: log, status, generation, boardWords and
  // question, the answer's description.
  constructor(regions) {
    this.regions = regions;
    this.pace = new Pace();  // of the announcements
    this.inBraille = false;  // whether the run is followed on the braille board
    this.runStarted();
  }

  runStarted() {
    this.pace.cancel();
    this.generation = -1;  // the starting board is generation 0
    this.drawing = null;
    this.describeQuestion('');
  }

  // The question being asked, or none: the answer's description at every
  // moment, for a player who asks their screen reader where they are or
  // comes back to the answer (accessibility.md says why the log says it
  // too).
  describeQuestion(text) {
    this.regions.question.textContent = text;
  }

  // The game's words. Words that wait on their line, with no line end, are
  // a question: the answer's description too.
  gameWords(text) {
    const words = text.trim();
    if (!words) {
      return;
    }
    const paragraph = document.createElement('p');
    paragraph.textContent = words;
    this.regions.log.append(paragraph);
    while (this.regions.log.childElementCount > LOG_KEPT) {
      this.regions.log.firstElementChild.remove();
    }
    if (!text.endsWith('\n')) {
      this.describeQuestion(words);
    }
  }

  // A board drawn: the next generation, announced when the pace allows.
  // Kept, and nothing more, until then. None while the run is followed on
  // the braille board, where a screen reader would show each announcement
  // on the display for longer than the pace between two (accessibility.md).
  board(drawing) {
    this.generation += 1;
    this.drawing = drawing;
    this.describeQuestion('');
    if (this.inBraille) {
      return;
    }
    this.pace.offer(() => {
      this.regions.generation.textContent = `Generation ${this.generation}: ${
          counted(new Board(this.drawing).population(), 'cell')} alive`;
    });
  }

  // The braille board taking the focus, or leaving it: the announcements
  // wait, or come again from the next board on.
  followedInBraille(followed) {
    this.inBraille = followed;
    if (followed) {
      this.pace.cancel();
    }
  }

  // What the page says, shown and spoken.
  pageWords(text) {
    this.regions.status.textContent = text;
  }

  // The run is over: no more announcements, and the page says how it
  // ended, once: the status line alone, where the answer's description
  // would say it again.
  runEnded(text) {
    this.pace.cancel();
    this.pageWords(text);
    this.describeQuestion('');
  }

  // "after 30 generations, with 12 cells alive", or nothing before the
  // starting board.
  runSoFar() {
    if (this.drawing === null) {
      return '';
    }
    return ` after ${counted(this.generation, 'generation')}, with ${
        counted(new Board(this.drawing).population(), 'cell')} alive`;
  }

  // The board's answer to a key, or the Sound button's. The same words
  // again are spoken again.
  answered(text) {
    const region = this.regions.boardWords;
    region.textContent = region.textContent === text ? `${text}\u00a0` : text;
  }
}
