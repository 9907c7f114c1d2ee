// The page of the web edition: a terminal (xterm.js) that keeps the line
// being typed as an ordinary terminal in its cooked mode does, with the game
// running behind it in a Web Worker. What passes between the two, and in
// which order, is set out in protocol.md.
//
// Enter sends the line; Backspace erases its last character, Ctrl+U all of
// it; keys that type no character (arrows, Home, Delete, function keys, Alt
// with a key) are ignored. Ctrl+D at the start of a line ends the input and
// Ctrl+C ends the run at once; on a touch screen, buttons stand for them.
// When a run ends, its last board stays, and Enter starts another.
'use strict';

const FONT_SIZE = 15;  // xterm.js's own, kept wherever the terminal fits
const AGAIN = 'Unpack the whole zip again, keep its files together and open index.html, ' +
    'or reload the page.';

const statusLine = document.getElementById('status');
document.body.classList.add('started');

function say(text) {
  statusLine.textContent = text;
}

if (typeof Terminal !== 'function') {
  say(`This page's terminal, xterm.js, is missing or damaged. ${AGAIN}`);
  throw new Error('xterm.js is missing');
}

const terminal = new Terminal({cols: 80, rows: 24, convertEol: true, fontSize: FONT_SIZE});
terminal.open(document.getElementById('terminal'));
terminal.focus();

let game = null;               // the worker of the run in progress
let line = [];                 // the line being typed: each character, and the cells it takes
let keys = Promise.resolve();  // each key is taken once the one before is on the screen
let programUrl = null;         // the program's script, as the worker reads it

const ENDED = 'The run has ended. Press Enter to play again.';

// Keys and buttons are taken one at a time, in order. A failure in taking
// one is said, and never keeps the next from being taken.
function queue(task) {
  keys = keys.then(task).catch((error) => {
    console.error('life: a key was not taken:', error);
    say(`A key was not taken (${error.message}). Ctrl+C, then Enter, starts a new run.`);
  });
}

// The program's script, from life.js, which defines it as a function rather
// than running it: handed to the worker as a Blob, which a page opened from
// a file may start, where it may not start a worker from the file itself.
function programScript() {
  if (typeof lifeProgram !== 'function') {
    return null;
  }
  // Its WebAssembly is compiled as it starts: an error then means that the
  // game cannot start.
  const started =
      `try { (${lifeProgram})(); } catch (error) { postMessage({failed: String(error)}); }`;
  programUrl ??= URL.createObjectURL(new Blob([started], {type: 'text/javascript'}));
  return programUrl;
}

// What the run before wrote is on the screen before the screen is reset, so
// that none of it shows in the new run.
async function startRun() {
  await write('');
  terminal.reset();
  // Backspace may then go back over the end of a line the typing wrapped.
  terminal.write('\x1b[?45h');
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
      terminal.write(data.output);
    } else if (data.ended) {
      endRun(ENDED);
    } else if ('failed' in data) {
      endRun(`The game could not start in this browser (${data.failed}). ${AGAIN}`);
    }
  };
  run.onerror = (event) => {
    event.preventDefault();
    if (run !== game) {
      return;
    }
    endRun(`The game stopped with an error (${event.message || 'unknown'}). ${AGAIN}`);
  };
}

function endRun(why) {
  game?.terminate();
  game = null;
  say(why);
}

function write(text) {
  return new Promise((resolve) => terminal.write(text, resolve));
}

// The cursor's place, counted in cells from the top of the terminal's buffer.
function cursor() {
  const buffer = terminal.buffer.active;
  return (buffer.baseY + buffer.cursorY) * terminal.cols + buffer.cursorX;
}

// Characters typed: echoed, and kept with the cells the terminal gave each.
// Printable ASCII takes one cell, and a run of it is written at once, so
// that a long paste shows at once; any other character is measured, as a
// wide one takes two.
async function type(characters) {
  for (const run of characters.match(/[\x20-\x7e]+|[^\x20-\x7e]/gu)) {
    const before = cursor();
    await write(run);
    const cells = /^[\x20-\x7e]/.test(run) ? 1 : Math.min(Math.max(cursor() - before, 0), 2);
    line.push(...Array.from(run, (character) => ({character, cells})));
  }
}

async function erase(characters) {
  const cells = line.splice(line.length - characters).reduce((sum, typed) => sum + typed.cells, 0);
  await write('\b'.repeat(cells) + ' '.repeat(cells) + '\b'.repeat(cells));
}

function typedText() {
  return line.map((typed) => typed.character).join('');
}

// A key that is not a character typed, taken in the run it was pressed in:
// if that run ends while the key is being shown, the key ends with it.
async function press(key) {
  const run = game;
  if (!run) {
    if (key === '\r') {
      await startRun();
    }
    return;
  }
  switch (key) {
    case '\r': {
      // The line leaves at once; the game's answer is shown after the echo.
      const echoed = write('\n');
      run.postMessage({line: `${typedText()}\n`});
      line = [];
      await echoed;
      break;
    }
    case '\x7f':
    case '\b':
      await erase(Math.min(line.length, 1));
      break;
    case '\x15':  // Ctrl+U
      await erase(line.length);
      break;
    case '\x04':  // Ctrl+D
      run.postMessage({line: typedText() || null});
      line = [];
      break;
    case '\x03':  // Ctrl+C
      endRun(ENDED);
      await write('^C\n');
      break;
    default:
      // Other control characters, and the escape sequences of keys that
      // type nothing.
  }
}

// The key at `at` in what the terminal sends: one character (two UTF-16
// units outside the BMP), or a whole escape sequence: ESC [ with its
// parameters up to its final byte (arrows, Home, Delete, function keys),
// ESC O and a letter (the same keys in application mode), or ESC and the key
// pressed with Alt.
function keyAt(data, at) {
  if (data[at] !== '\x1b') {
    return String.fromCodePoint(data.codePointAt(at));
  }
  if (data[at + 1] === '[') {
    let end = at + 2;
    while (end < data.length && !/[\x40-\x7e]/.test(data[end])) {
      ++end;
    }
    return data.slice(at, end + 1);
  }
  if (data[at + 1] === 'O') {
    return data.slice(at, at + 3);
  }
  return at + 1 < data.length ? `\x1b${String.fromCodePoint(data.codePointAt(at + 1))}` : '\x1b';
}

// What the terminal, or a phone's input method, sends: each key in turn,
// the characters typed between other keys together.
function take(data) {
  queue(async () => {
    let typed = '';
    for (let at = 0; at < data.length;) {
      const key = keyAt(data, at);
      at += key.length;
      if (game && !/^[\x00-\x1f\x7f-\x9f]/.test(key)) {
        typed += key;
        continue;
      }
      if (typed) {
        await type(typed);
        typed = '';
      }
      await press(key);
    }
    if (typed) {
      await type(typed);
    }
  });
}
terminal.onData(take);

// A phone's keyboard composes words through its input method, which the
// page takes whole once the word is committed, rather than through
// xterm.js, which may take it twice when more follows at once. The keys
// the input method handles go to it alone.
const textarea = terminal.textarea;
for (const name of ['compositionstart', 'compositionupdate', 'compositionend', 'keydown']) {
  textarea.parentElement.addEventListener(name, (event) => {
    if (event.target !== textarea ||
        (name === 'keydown' && !event.isComposing && event.keyCode !== 229)) {
      return;
    }
    event.stopImmediatePropagation();
    if (name === 'compositionend' && event.data) {
      take(event.data);
    }
  }, {capture: true});
}
// An input method erases with an input event rather than a key.
textarea.addEventListener('input', (event) => {
  if (event.inputType === 'deleteContentBackward') {
    take('\x7f');
  }
});

// The keys a phone's keyboard lacks. Pressing one leaves the focus, and so
// the keyboard, where it was.
function button(id, action) {
  const element = document.getElementById(id);
  element.addEventListener('pointerdown', (event) => event.preventDefault());
  element.addEventListener('click', () => {
    queue(action);
    terminal.focus();
  });
}
button('stop', () => press('\x03'));
button('end-input', () => press('\x04'));
button('play-again', () => {
  endRun('');
  return startRun();
});

// On a screen narrower than the terminal, such as a phone held upright, the
// text is made as large as the width allows; elsewhere it keeps its size.
function fitWidth() {
  const room = document.querySelector('main').clientWidth;
  const width = () => terminal.element.querySelector('.xterm-screen').getBoundingClientRect().width;
  terminal.options.fontSize = FONT_SIZE;
  if (width() <= room) {
    return;
  }
  let size = Math.floor(FONT_SIZE * room / width() * 10) / 10;
  terminal.options.fontSize = size;
  while (width() > room && size > 1) {
    size = Math.round((size - 0.1) * 10) / 10;
    terminal.options.fontSize = size;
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

queue(startRun);
