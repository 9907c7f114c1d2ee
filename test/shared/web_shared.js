// What the browser tests and the page-load tool share: the game's own texts
// (src/program_text.json, where the program's come from), the starting
// line's populations, the one reading of a terminal's screen, the screen
// the Linux program leaves in a terminal of the page's size, the page's
// service worker's list of files as a test changes them, the median, and
// the one wait.
'use strict';

const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const {execFile} = require('node:child_process');
const path = require('node:path');
const {promisify} = require('node:util');

// The board as the program draws it (include/life/life_grid.h): its rows
// and columns, and the spaces before each row's cells.
const GRID = (() => {
  const header =
      fs.readFileSync(path.join(__dirname, '..', '..', 'include', 'life', 'life_grid.h'), 'utf8');
  const constant = (name) => Number(header.match(new RegExp(`\\b${name} = (\\d+);`))[1]);
  return {rows: constant('GRID_ROWS'), columns: constant('GRID_COLS'), margin: constant('MARGIN')};
})();

// The starting line's populations, generation by generation from 0 to 16
// (../support/populations.json, which the C++ tests read too): generation
// 17 is generation 2 again, and so on every 15. CYCLE holds the counts a
// run falls into, lowest first.
const {populations: POPULATIONS} = require('../support/populations.json');
const CYCLE = [...new Set(POPULATIONS.slice(2))].sort((low, high) => low - high);

const {
  welcome: WELCOME,
  countPrompt: COUNT_PROMPT,
  speedPrompt: SPEED_PROMPT,
  invalidSpeed: INVALID_SPEED,
} = require('../../src/program_text.json');
// What the page says when a run has ended, which the browsers' tests hold
// its words to: how many generations ran and how many cells are alive,
// once it has drawn a board, and what it asks of the player then; ENDED,
// any of these.
const PLAY_AGAIN = 'Press Enter to play again.';
function ended(generations, alive) {
  const counted = (count, kind) => `${count} ${kind}${count === 1 ? '' : 's'}`;
  return `The run has ended after ${counted(generations, 'generation')}, with ${
      counted(alive, 'cell')} alive. ${PLAY_AGAIN}`;
}
const ENDED =
    new RegExp(`^The run has ended( after \\d+ generations?, with \\d+ cells? alive)?\\. ${
        PLAY_AGAIN.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
const PATIENCE = 20000;
const PROBE = path.join(__dirname, 'web_probe.js');

// A terminal's screen as it is read: its lines without trailing spaces, and
// no empty lines at its end.
function trimmed(text) {
  return text.split('\n').map((line) => line.trimEnd()).join('\n').replace(/\n+$/, '');
}

// A board as the program draws it, 20 rows of 60 cells after a margin of
// five spaces, then an empty line, with the cells given alive (each a row
// and a column, from 1): the text the page is sent. The program's own
// boards are held against it (web_program_test.js), and the page's reading
// of a board is tested on it (board_test.js).
function drawn(alive) {
  const rows = Array.from({length: GRID.rows}, () => Array(GRID.columns).fill(' '));
  for (const [row, column] of alive) {
    rows[row - 1][column - 1] = '#';
  }
  const margin = ' '.repeat(GRID.margin);
  return `${rows.map((row) => `${margin}${row.join('')}\n`).join('')}\n`;
}

// The cells of a row from one column to another.
function line(row, first, last) {
  return Array.from({length: last - first + 1}, (_, at) => [row, first + at]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// The one wait of the browser tests: checks the condition every 10 ms until
// it gives something true, and gives that; after `patience` ms, fails,
// saying what it waited for, and the last error the check met, if any (a
// page between two documents cannot be asked anything).
async function until(what, check, {patience = PATIENCE} = {}) {
  const started = Date.now();
  let error = null;
  for (;;) {
    try {
      const value = await check();
      if (value) {
        return value;
      }
      error = null;
    } catch (met) {
      error = met;
    }
    if (Date.now() - started >= patience) {
      assert.fail(`waited ${patience} ms for ${what}${error ? `: ${error.message}` : ''}`);
    }
    await sleep(10);
  }
}

// The screen the Linux program leaves in a terminal of the page's size, 80
// by 24 (scripts/in-terminal), given the count and the speed, each at its
// question: played once for each pair.
const linuxScreens = new Map();
function linuxScreen(program, count, speed) {
  const inTerminal = path.join(__dirname, '..', '..', 'scripts', 'in-terminal');
  const answers = [[COUNT_PROMPT, count], [SPEED_PROMPT, speed]].flatMap(
      ([question, answer]) => ['--when', question.trim(), '--keys', answer, 'Enter']);
  const key = `${count} ${speed}`;
  if (!linuxScreens.has(key)) {
    linuxScreens.set(key, promisify(execFile)('bash', [inTerminal, ...answers, '--', program], {
                            encoding: 'utf8'
                          }).then(({stdout}) => trimmed(stdout)));
  }
  return linuxScreens.get(key);
}

// What the build wrote into the page's service worker: its release, the
// digest of its files' contents, and each file it keeps with its SHA-256.
const BUILT = /^const BUILT = (\{[\s\S]*?\});$/m;
function built(serviceWorker) {
  return JSON.parse(serviceWorker.match(BUILT)[1]);
}

// The service worker's text as the build would write it for the files
// given (each name, and its bytes as they now are), and for the digest of
// the contents given, where one is.
function rebuilt(serviceWorker, files, contents = undefined) {
  const made = built(serviceWorker);
  for (const [name, data] of Object.entries(files)) {
    const hash = crypto.createHash('sha256').update(data).digest('hex');
    for (const kept of name === 'index.html' ? ['./', name] : [name]) {
      made.files[kept] = hash;
    }
  }
  made.contents = contents ?? made.contents;
  return serviceWorker.replace(BUILT, () => `const BUILT = ${JSON.stringify(made)};`);
}

module.exports = {
  WELCOME,
  COUNT_PROMPT,
  SPEED_PROMPT,
  INVALID_SPEED,
  ENDED,
  GRID,
  POPULATIONS,
  CYCLE,
  ended,
  PATIENCE,
  PROBE,
  built,
  drawn,
  line,
  linuxScreen,
  median,
  rebuilt,
  sleep,
  trimmed,
  until,
};
