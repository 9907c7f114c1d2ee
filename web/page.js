// The page of the web edition, put together and started: a terminal of its
// own (screen.js) that keeps the line being typed (typing.js), the game's
// run in a Web Worker (run.js), a screen reader told what the game says and
// where a run is (speech.js), the board explored cell by cell
// (board_view.js) and read in braille where braille is on
// (braille_board.js), each board heard as a tone where sound is on
// (sound_switch.js), and the page kept for offline play (offline.js). The
// build bundles it and all it imports into one script (CMakeLists.txt): a
// file missing or damaged stops it all, and the page's hint says so.

import {BoardView} from './board_view.js';
import {BrailleBoard} from './braille_board.js';
import {keepOffline} from './offline.js';
import {Run} from './run.js';
import {ScreenView, TerminalScreen} from './screen.js';
import {SoundSwitch} from './sound_switch.js';
import {Speech} from './speech.js';
import {Typing} from './typing.js';

const element = (id) => document.getElementById(id);
const statusLine = element('status');
// The page's own words, once, in index.html: what it says while the game
// loads, and the advice where a file is missing.
const words = (id) => element(id).textContent.replace(/\s+/g, ' ').trim();
const LOADING = words('status');
const UNPACK_AGAIN = words('again');
const PLAY_AGAIN = 'Press Enter to play again.';
document.body.classList.add('started');

const display = new TerminalScreen();
const view = new ScreenView(display, element('screen'), element('cursor'));
const speech = new Speech({
  log: element('spoken'),
  status: statusLine,
  generation: element('generation'),
  boardWords: element('board-words'),
  question: element('question'),
});
const sound = new SoundSwitch(element('sound'));
const braille = new BrailleBoard(
    element('braille'), element('braille-switch'), speech, sound, () => boardView.focus());
const boardView = new BoardView(element('board-grid'), speech, sound, braille);

// What the page says of a run that failed, in a player's words.
function failure(why) {
  if ('missing' in why) {
    return `The game itself, ${why.missing}, is missing or damaged. ${UNPACK_AGAIN}`;
  }
  if ('notStarted' in why) {
    return `The game could not start in this browser (${why.notStarted}). ${UNPACK_AGAIN}`;
  }
  return `The game stopped with an error (${why.stopped}). ${UNPACK_AGAIN}`;
}

let loading = false;  // until the game's first words
const run = new Run({
  started() {
    display.reset();
    typing.reset();
    boardView.hide();
    braille.hide();
    speech.runStarted();
    speech.pageWords(LOADING);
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
    braille.show(drawing);
    speech.board(drawing);
    sound.board(drawing);
  },
  // The last board's tone is heard to its end, as every other one is:
  // then the voice is silent.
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
button('sound', () => speech.answered(sound.toggle()));
button('braille-switch', () => speech.answered(braille.toggle()));

// The game first, as it takes the longest to start.
run.start();
element('answer').focus();

// On a touch screen narrower than the terminal, such as a phone held
// upright, the text is made as large as the width allows (screen.js).
const touchScreen = matchMedia('(pointer: coarse)');
const fitWidth = () =>
    view.fitWidth(touchScreen.matches, document.querySelector('main').clientWidth);
window.addEventListener('resize', fitWidth);
touchScreen.addEventListener('change', fitWidth);
fitWidth();

// All of the page's files had: its own, loaded, and the game's
// WebAssembly, come or not to be had.
const filesHad = Promise.all([
  new Promise((resolve) => window.addEventListener('load', resolve, {once: true})),
  run.programHad,
]);
keepOffline(element('offline'), filesHad);
