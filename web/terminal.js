// The page of the web edition: a terminal (screen.js, and the keyboard
// here) that keeps the line being typed as an ordinary terminal in its
// cooked mode does, with the game running behind it in a Web Worker. What
// passes between the two, and in which order, is set out in protocol.md.
//
// Enter sends the line; Backspace erases its last character, Ctrl+U all of
// it; keys that type no character (arrows, Home, Delete, function keys) are
// ignored. Ctrl+D at the start of a line ends the input and Ctrl+C ends the
// run at once (with text selected, Ctrl+C copies it); on a touch screen,
// buttons stand for them. When a run ends, its last board stays, and Enter
// starts another. Every key is taken at once, in the run it was pressed in.
'use strict';

const FONT_SIZE = 15;  // in CSS pixels, kept wherever the terminal fits
const AGAIN = 'Unpack the whole zip again, keep its files together and open index.html, ' +
    'or reload the page.';
const ENDED = 'The run has ended. Press Enter to play again.';

const statusLine = document.getElementById('status');
const keyboard = document.getElementById('keyboard');
document.body.classList.add('started');

function say(text) {
  statusLine.textContent = text;
}

if (typeof TerminalScreen !== 'function') {
  say(`This page's screen, screen.js, is missing or damaged. ${AGAIN}`);
  throw new Error('screen.js is missing');
}
const display = new TerminalScreen(document.getElementById('screen'));

let game = null;        // the worker of the run in progress
let line = [];          // the line being typed: each character, and the cells it takes
let programUrl = null;  // the program's script, as the worker reads it

// The program's script, from life.js, which holds it as a string: handed to
// the worker as a Blob, which a page opened from a file may start, where it
// may not start a worker from the file itself. An error as it starts means
// that the game cannot start.
function programScript() {
  if (typeof lifeProgram !== 'string') {
    return null;
  }
  programUrl ??= URL.createObjectURL(new Blob(
      ['try {\n', lifeProgram, '\n} catch (error) { postMessage({failed: String(error)}); }'],
      {type: 'text/javascript'}));
  return programUrl;
}

// The program's WebAssembly, from life.wasm.js, which holds it as base64
// and comes after this script: it is in, or known to be missing, once the
// document is loaded. Each run's worker starts before, and is sent it then.
const webAssembly = new Promise((resolve) => {
  document.addEventListener('DOMContentLoaded', () => resolve(self.lifeWebAssembly));
});

function startRun() {
  display.reset();
  line = [];
  const script = programScript();
  if (!script) {
    say(`The game itself, life.js, is missing or damaged. ${AGAIN}`);
    return;
  }
  say('Loading the game…');
  const run = new Worker(script);
  game = run;
  // A run that has ended, however it ended, shows nothing more.
  run.onmessage = ({data}) => {
    if (run !== game) {
      return;
    }
    if ('output' in data) {
      say('');  // the game is loaded
      display.write(data.output);
    } else if (data.ended) {
      endRun(ENDED);
    } else if ('failed' in data) {
      endRun(`The game could not start in this browser (${data.failed}). ${AGAIN}`);
    }
  };
  run.onerror = (event) => {
    event.preventDefault();
    if (run === game) {
      endRun(`The game stopped with an error (${event.message || 'unknown'}). ${AGAIN}`);
    }
  };
  webAssembly.then((base64) => {
    if (run !== game) {
      return;
    }
    if (typeof base64 === 'string') {
      run.postMessage({webAssembly: base64});
    } else {
      endRun(`The game itself, life.wasm.js, is missing or damaged. ${AGAIN}`);
    }
  });
}

function endRun(why) {
  game?.terminate();
  game = null;
  say(why);
}

// A character typed: echoed, and kept with the cells it took on the screen
// (two for a wide one, three where it wrapped to the next line). A mark that
// combines with the character before goes with it.
function type(character) {
  const before = display.cursor;
  display.write(character);
  const cells = display.cursor - before;
  if (cells === 0 && line.length > 0) {
    line[line.length - 1].character += character;
  } else {
    line.push({character, cells});
  }
}

function erase(characters) {
  const cells = line.splice(line.length - characters).reduce((sum, typed) => sum + typed.cells, 0);
  display.write('\b'.repeat(cells) + ' '.repeat(cells) + '\b'.repeat(cells));
}

function typedText() {
  return line.map((typed) => typed.character).join('');
}

function press(key) {
  if (!game) {
    if (key === '\r') {
      startRun();
    }
    return;
  }
  switch (key) {
    case '\r':
      display.write('\n');
      game.postMessage({line: `${typedText()}\n`});
      line = [];
      break;
    case '\x7f':
    case '\b':
      erase(Math.min(line.length, 1));
      break;
    case '\x15':  // Ctrl+U
      erase(line.length);
      break;
    case '\x04':  // Ctrl+D
      game.postMessage({line: typedText() || null});
      line = [];
      break;
    case '\x03':  // Ctrl+C
      endRun(ENDED);
      display.write('^C\n');
      break;
    default:
      // Other control characters.
  }
}

// Keys and text as they come, each character in turn. A failure in taking
// one is said, and never keeps the next from being taken.
function take(keys) {
  for (const key of keys) {
    try {
      if (game && !/^[\x00-\x1f\x7f-\x9f]/.test(key)) {
        type(key);
      } else {
        press(key);
      }
    } catch (error) {
      console.error('life: a key was not taken:', error);
      say(`A key was not taken (${error.message}). Ctrl+C, then Enter, starts a new run.`);
    }
  }
}

const IGNORED = /^(Arrow\w+|Home|End|PageUp|PageDown|Insert|Delete|Escape|F\d+)$/;

// The keys that type no text, as what a terminal sends for them: null for
// those it ignores, undefined for those left to the browser (Ctrl+V pastes,
// and text comes as input, however it is typed or composed).
function keyOf(event) {
  if (event.altKey || event.metaKey) {
    return undefined;
  }
  if (event.ctrlKey) {
    const control = {c: '\x03', d: '\x04', u: '\x15'}[event.key.toLowerCase()];
    const copying = control === '\x03' && !document.getSelection().isCollapsed;
    return copying ? undefined : control;
  }
  if (event.key === 'Enter') {
    return '\r';
  }
  if (event.key === 'Backspace') {
    return '\x7f';
  }
  return IGNORED.test(event.key) ? null : undefined;
}

// What is typed comes to the keyboard, a text area kept empty: keys, text
// typed or composed through an input method (taken once the word is
// committed), and text pasted.
keyboard.addEventListener('keydown', (event) => {
  if (event.isComposing || event.keyCode === 229) {
    return;  // the input method's
  }
  const key = keyOf(event);
  if (key !== undefined) {
    event.preventDefault();
    take(key ?? '');
  }
});
keyboard.addEventListener('input', (event) => {
  if (event.isComposing || event.inputType === 'insertCompositionText') {
    return;
  }
  if (event.inputType === 'deleteContentBackward') {
    take('\x7f');
  } else if (event.inputType === 'insertLineBreak') {
    take('\r');
  } else if (event.data) {
    take(event.data);
  }
  keyboard.value = '';
});
keyboard.addEventListener('compositionend', (event) => {
  take(event.data ?? '');
  keyboard.value = '';
});
keyboard.addEventListener('paste', (event) => {
  event.preventDefault();
  take(event.clipboardData.getData('text').replace(/\r?\n/g, '\r'));
});

// A click or a tap on the terminal brings up the keyboard, unless it
// selected text to copy.
const terminal = document.getElementById('terminal');
terminal.addEventListener('click', () => {
  if (document.getSelection().isCollapsed) {
    keyboard.focus();
  }
});

// The keys a phone's keyboard lacks. Pressing one leaves the focus, and so
// the keyboard, where it was.
function button(id, action) {
  const element = document.getElementById(id);
  element.addEventListener('pointerdown', (event) => event.preventDefault());
  element.addEventListener('click', () => {
    action();
    keyboard.focus();
  });
}
button('stop', () => take('\x03'));
button('end-input', () => take('\x04'));
button('play-again', () => {
  endRun('');
  startRun();
});

// The game first, as it takes the longest to start.
startRun();
keyboard.focus();

// On a screen narrower than the terminal, such as a phone held upright, the
// text is made as large as the width allows; elsewhere it keeps its size.
function fitWidth() {
  const room = document.querySelector('main').clientWidth;
  terminal.style.fontSize = `${FONT_SIZE}px`;
  const width = terminal.getBoundingClientRect().width;
  if (width > room) {
    terminal.style.fontSize = `${Math.floor(FONT_SIZE * room / width * 10) / 10}px`;
  }
}
window.addEventListener('resize', fitWidth);
fitWidth();

// Served, the page keeps its files for play offline (sw.js); opened from a
// file, it needs no copy.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(
      (error) => console.warn('life: the page is not kept for offline play:', error));
}
