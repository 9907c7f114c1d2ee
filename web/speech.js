// What the page tells a screen reader, each in a region of its own that the
// screen reader speaks as it changes:
// - the game's words (the welcome, the questions, the invalid-speed
//   message), each a paragraph added to a log; never a board, whose rows
//   of '#' say nothing to a listener;
// - what the page itself says (loading, a run's end, a failure), on its
//   status line, which every player sees.
'use strict';
/* exported Speech -- page.js's */

const LOG_KEPT = 8;  // the game's words a screen reader may read again

class Speech {
  // Each region an element: log and status.
  constructor(regions) {
    this.regions = regions;
  }

  // The game's words.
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
  }

  // What the page says, shown and spoken.
  pageWords(text) {
    this.regions.status.textContent = text;
  }
}
