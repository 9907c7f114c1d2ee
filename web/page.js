// The page of the web edition: a terminal of its own (screen.js) that keeps
// the line being typed (typing.js), with the game running behind it in a
// Web Worker (run.js), a screen reader told what the game says and where a
// run is (speech.js), and the board explored cell by cell (board_view.js).
// Here they are put together and started; and the page is fitted to a
// phone's width, and kept for play offline where it is served.
'use strict';
/* global TerminalScreen, ScreenView, Board, Pace, Speech, BoardView, Run, Typing */

const FONT_SIZE = 15;  // in CSS pixels, kept wherever the terminal fits
const AGAIN = 'Unpack the whole zip again, keep its files together and open index.html, ' +
    'or reload the page.';
const PLAY_AGAIN = 'Press Enter to play again.';

const element = (id) => document.getElementById(id);
const statusLine = element('status');
document.body.classList.add('started');

// Each of the page's scripts, by what it defines: one that did not run is
// missing or damaged.
const scripts = {
  'screen.js': typeof TerminalScreen,
  'board.js': typeof Board,
  'pace.js': typeof Pace,
  'speech.js': typeof Speech,
  'board_view.js': typeof BoardView,
  'run.js': typeof Run,
  'typing.js': typeof Typing,
};
const missing = Object.keys(scripts).find((file) => scripts[file] !== 'function');
if (missing) {
  statusLine.textContent = `This page's ${missing} is missing or damaged. ${AGAIN}`;
  throw new Error(`${missing} is missing`);
}

const display = new TerminalScreen();
new ScreenView(display, element('screen'), element('cursor'));
const speech = new Speech({
  log: element('spoken'),
  status: statusLine,
  generation: element('generation'),
  boardWords: element('board-words'),
  question: element('question'),
  answer: element('answer'),
});
const boardView = new BoardView(element('board-grid'), speech);

// What the page says of a run that failed, in a player's words.
function failure(why) {
  if ('missing' in why) {
    return `The game itself, ${why.missing}, is missing or damaged. ${AGAIN}`;
  }
  if ('notStarted' in why) {
    return `The game could not start in this browser (${why.notStarted}). ${AGAIN}`;
  }
  return `The game stopped with an error (${why.stopped}). ${AGAIN}`;
}

let loading = false;  // until the game's first words
const run = new Run({
  started() {
    display.reset();
    typing.reset();
    boardView.hide();
    speech.runStarted();
    speech.pageWords('Loading the game…');
    loading = true;
  },
  words(text) {
    if (loading) {
      speech.pageWords('');
      loading = false;
    }
    display.write(text);
    speech.gameWords(text);
  },
  board(drawing) {
    display.clear();
    display.write(drawing);
    boardView.show(drawing);
    speech.board(drawing);
  },
  ended() {
    speech.runEnded(`The run has ended${speech.runSoFar()}. ${PLAY_AGAIN}`);
  },
  failed(why) {
    speech.runEnded(failure(why));
  },
});
const typing = new Typing(element('answer'), display, run, (text) => speech.pageWords(text));

// A click or a tap on the terminal brings up the keyboard, unless it
// selected text to copy.
const terminal = element('terminal');
terminal.addEventListener('click', () => {
  if (document.getSelection().isCollapsed) {
    element('answer').focus();
  }
});

// The buttons, for the keys a phone's keyboard lacks, and for every player
// who would rather press a button. A press does not take the focus, which
// would put a phone's keyboard away: the focus goes back to the answer.
function button(id, action) {
  const pressed = element(id);
  pressed.addEventListener('pointerdown', (event) => event.preventDefault());
  pressed.addEventListener('click', () => {
    action();
    typing.showLine();
    element('answer').focus();
  });
}
button('stop', () => typing.take('\x03'));
button('end-input', () => typing.take('\x04'));
button('play-again', () => run.start());

// The game first, as it takes the longest to start.
run.start();
element('answer').focus();

// On a touch screen narrower than the terminal, such as a phone held
// upright, the text is made as large as the width allows. Elsewhere it keeps
// its size, so that the browser's zoom enlarges it, and a narrow window
// scrolls.
const touchScreen = matchMedia('(pointer: coarse)');
function fitWidth() {
  terminal.style.fontSize = `${FONT_SIZE}px`;
  if (!touchScreen.matches) {
    return;
  }
  const room = document.querySelector('main').clientWidth;
  const width = terminal.getBoundingClientRect().width;
  if (width > room) {
    terminal.style.fontSize = `${Math.floor(FONT_SIZE * room / width * 10) / 10}px`;
  }
}
window.addEventListener('resize', fitWidth);
touchScreen.addEventListener('change', fitWidth);
fitWidth();

// Served, the page can be installed (its manifest) and keeps its files for
// play offline (sw.js). Opened from a file it needs neither, and a browser
// may not read a manifest from a file. Where its files cannot be kept (a
// host that changed one, so that it is no longer the file its release was
// built with, say), the player is told, once, that it still plays online.
function notKept(why) {
  console.warn('life: the page is not kept for offline play:', why);
  element('offline').textContent ||=
      'This page could not be kept for playing offline; it still plays online.';
}
// A worker that is installing fails where it is made redundant before it
// was ever installed.
function watchInstall(worker) {
  let installed = false;
  worker?.addEventListener('statechange', () => {
    installed ||= worker.state !== 'installing' && worker.state !== 'redundant';
    if (worker.state === 'redundant' && !installed) {
      notKept('its files were not those it was built with, or could not be had');
    }
  });
}
if (location.protocol !== 'file:') {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'life.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('sw.js')
      .then((registration) => {
        watchInstall(registration.installing);
        registration.addEventListener('updatefound', () => watchInstall(registration.installing));
      })
      .catch(notKept);
}
