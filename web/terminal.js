// The page of the web edition: a terminal (screen.js, and the keyboard
// here) that keeps the line being typed as an ordinary terminal in its
// cooked mode does, with the game running behind it in a Web Worker. What
// passes between the two, and in which order, is set out in protocol.md.
//
// Enter sends the line, which is edited as a text field is: Backspace
// erases a character, Ctrl+U all of them. Ctrl+D at the start of a line
// ends the input and Ctrl+C ends the run at once (with text selected,
// Ctrl+C copies it); on a touch screen, buttons stand for them. When a run
// ends, its last board stays, and Enter starts another. Every key is taken
// at once, in the run it was pressed in; the keys the page does not use are
// the browser's. The game's words, but not its boards, are spoken by a
// screen reader.
'use strict';
/* global TerminalScreen, ScreenView, lifeProgram -- screen.js's and life.js's */

const FONT_SIZE = 15;  // in CSS pixels, kept wherever the terminal fits
const AGAIN = 'Unpack the whole zip again, keep its files together and open index.html, ' +
    'or reload the page.';
const ENDED = 'The run has ended. Press Enter to play again.';
const CLEAR = '\x1b[H\x1b[2J';  // what each of the game's boards starts with

const statusLine = document.getElementById('status');
const spoken = document.getElementById('spoken');
const keyboard = document.getElementById('keyboard');
document.body.classList.add('started');

// What the page itself says: shown, and spoken by a screen reader.
function say(text) {
  statusLine.textContent = text;
}

if (typeof TerminalScreen !== 'function') {
  say(`This page's screen, screen.js, is missing or damaged. ${AGAIN}`);
  throw new Error('screen.js is missing');
}
const display = new TerminalScreen();
new ScreenView(display, document.getElementById('screen'), document.getElementById('cursor'));

let game = null;        // the worker of the run in progress
let line = [];          // the line being typed: each character, and the cells it takes
let programUrl = null;  // the program's script, as the worker reads it

// The game's words, each a paragraph added to a log that a screen reader
// speaks as it grows. Not its boards: twenty lines at every generation
// would drown everything else, and they stay on the screen to be read.
function speak(output) {
  if (output.startsWith(CLEAR)) {
    return;
  }
  const words = document.createElement('p');
  words.textContent = output.trim();
  spoken.append(words);
  // The few last are enough for a screen reader to read again.
  while (spoken.childElementCount > 8) {
    spoken.firstElementChild.remove();
  }
}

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
// document is loaded. It is compiled once, and each run's worker, started
// before, is handed the compiled module: another run neither decodes nor
// compiles it again.
const webAssembly =
    new Promise((resolve) => {
      document.addEventListener('DOMContentLoaded', () => resolve(self.lifeWebAssembly));
    }).then((base64) => {
      if (typeof base64 !== 'string') {
        throw new Error(`The game itself, life.wasm.js, is missing or damaged. ${AGAIN}`);
      }
      // A loop, many times faster than Uint8Array.from with a function.
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let at = 0; at < text.length; ++at) {
        bytes[at] = text.charCodeAt(at);
      }
      return WebAssembly.compile(bytes).catch((error) => {
        throw new Error(`The game could not start in this browser (${error}). ${AGAIN}`);
      });
    });

function startRun() {
  display.reset();
  line = [];
  showLine();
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
      if (statusLine.textContent) {
        say('');  // the game is loaded
      }
      display.write(data.output);
      speak(data.output);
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
  webAssembly.then(
      (module) => {
        if (run === game) {
          run.postMessage({webAssembly: module});
        }
      },
      (error) => {
        if (run === game) {
          endRun(error.message);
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
      if (game && !/^\p{Cc}/u.test(key)) {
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

// What is typed comes to the keyboard, a text area that holds the line being
// typed, as any text field would: a screen reader reads it back, and an
// input method composes after it. Whatever the browser changes in it is
// taken as a terminal takes keys: the line is erased from its first
// character that changed, and what now follows is typed. Text typed,
// composed (once the word is committed), pasted or dropped, a Backspace,
// and a line break from a phone's keyboard all come this way.
function takeKeyboard() {
  const text = keyboard.value;
  let kept = 0;
  let length = 0;
  while (kept < line.length && text.startsWith(line[kept].character, length)) {
    length += line[kept].character.length;
    ++kept;
  }
  if (game && kept < line.length) {
    erase(line.length - kept);
  }
  take(text.slice(length).replace(/\r?\n/g, '\r'));
  showLine();
}

// The keyboard made to hold the line where it does not: after a key the
// page took itself (Enter, Ctrl+U), a new run, or a change the game did not
// take (a character typed between runs).
function showLine() {
  const text = typedText();
  if (keyboard.value !== text) {
    keyboard.value = text;
  }
}

// The letter of a key pressed with Ctrl: the layout's, where it is a Latin
// one (AZERTY, QWERTZ, Dvorak), else the letter at the key's place on a US
// keyboard (on a Russian or Greek layout, say).
function controlLetter(event) {
  const letter = event.key.toLowerCase();
  if (/^[a-z]$/.test(letter) || !/^Key[A-Z]$/.test(event.code)) {
    return letter;
  }
  return event.code.slice(3).toLowerCase();
}

function selected() {
  return !document.getSelection().isCollapsed || keyboard.selectionStart !== keyboard.selectionEnd;
}

// The keys the page takes itself, as what a terminal sends for them: Enter,
// and Ctrl+C (but where text is selected, to copy it), Ctrl+D and Ctrl+U.
// Every other key is the browser's: text comes as input, however it is
// typed or composed, and Backspace as the keyboard's own editing.
function keyOf(event) {
  if (event.altKey || event.metaKey || event.shiftKey && event.ctrlKey) {
    return undefined;
  }
  if (event.ctrlKey) {
    const control = {c: '\x03', d: '\x04', u: '\x15'}[controlLetter(event)];
    return control === '\x03' && selected() ? undefined : control;
  }
  return event.key === 'Enter' ? '\r' : undefined;
}

keyboard.addEventListener('keydown', (event) => {
  if (event.isComposing || event.keyCode === 229) {
    return;  // the input method's
  }
  const key = keyOf(event);
  if (key !== undefined) {
    event.preventDefault();
    take(key);
    showLine();
  }
});
keyboard.addEventListener('input', (event) => {
  if (!event.isComposing) {
    takeKeyboard();
  }
});
keyboard.addEventListener('compositionend', takeKeyboard);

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
    showLine();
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
  document.getElementById('offline').textContent ||=
      'This page could not be kept for playing offline; it still plays online.';
}
// A worker that is installing fails where it is made redundant before it
// was ever installed. Once installed, it takes over when this page has
// loaded all its files, so that none of them is of another release.
const loaded = new Promise((resolve) => window.addEventListener('load', resolve));
function takeOver(worker) {
  loaded.then(() => worker.postMessage('take over'));
}
function watchInstall(worker) {
  let installed = false;
  worker?.addEventListener('statechange', () => {
    installed ||= worker.state !== 'installing' && worker.state !== 'redundant';
    if (worker.state === 'installed') {
      takeOver(worker);
    } else if (worker.state === 'redundant' && !installed) {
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
        if (registration.waiting) {
          takeOver(registration.waiting);
        }
        watchInstall(registration.installing);
        registration.addEventListener('updatefound', () => watchInstall(registration.installing));
      })
      .catch(notKept);
}
