// The page is a terminal in its ordinary cooked mode, with the game running
// in a Web Worker behind it: what is typed is echoed and sent a line at a
// time on Enter, Backspace erases, Ctrl+D at the start of a line ends the
// input, and Ctrl+C ends the run at once. Lines typed while the game pauses
// are kept by the worker until it reads them. When a run ends, its last
// board stays, and Enter starts another.
'use strict';

const terminal = new Terminal({cols: 80, rows: 24, convertEol: true});
terminal.open(document.getElementById('terminal'));
terminal.focus();
const status = document.getElementById('status');

let game = null;  // the worker of the run in progress
let line = '';    // what is typed of the next line

function startRun() {
  terminal.reset();
  line = '';
  status.textContent = '';
  game = new Worker('life.js');
  game.onmessage = (event) => {
    if ('output' in event.data) {
      terminal.write(event.data.output);
    } else if (event.data.ended) {
      endRun();
    }
  };
}

function endRun() {
  game.terminate();
  game = null;
  status.textContent = 'The run has ended. Press Enter to play again.';
}

function send(text) {
  game.postMessage({line: text});
}

terminal.onData((data) => {
  for (const key of data) {
    if (!game) {
      if (key === '\r') {
        startRun();
      }
    } else if (key === '\r') {
      terminal.write('\n');
      send(line + '\n');
      line = '';
    } else if (key === '\x7f' || key === '\b') {
      if (line) {
        line = line.slice(0, -1);
        terminal.write('\b \b');
      }
    } else if (key === '\x04') {
      send(line || null);
      line = '';
    } else if (key === '\x03') {
      terminal.write('^C\n');
      endRun();
    } else if (key >= ' ') {
      line += key;
      terminal.write(key);
    }
  }
});

startRun();
