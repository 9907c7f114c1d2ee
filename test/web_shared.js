// What the browser tests of every engine share: the game's own texts, the
// file types the page is served with, and the screen the Linux program
// leaves in a terminal of the page's size, which the page's must match.
'use strict';

const {execFile} = require('node:child_process');
const path = require('node:path');
const {promisify} = require('node:util');

const CLEAR = '\x1b[H\x1b[2J';
const COUNT_PROMPT = 'How many times? ';
const SPEED_PROMPT = 'Type in an integer between 1 and 20:  ';
const INVALID_SPEED = 'Invalid speed default speed is 10';
const PATIENCE = 20000;
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

function trimmed(text) {
  return text.split('\n').map((line) => line.trimEnd()).join('\n').replace(/\n+$/, '');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The screen the Linux program leaves in a terminal of the page's size, 80
// by 24 (scripts/in-terminal), given the count and the speed, each at its
// question: played once for each pair.
const linuxScreens = new Map();
function linuxScreen(program, count, speed) {
  const inTerminal = path.join(__dirname, '..', 'scripts', 'in-terminal');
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

module.exports = {
  CLEAR,
  COUNT_PROMPT,
  SPEED_PROMPT,
  INVALID_SPEED,
  PATIENCE,
  TYPES,
  linuxScreen,
  median,
  trimmed
};
