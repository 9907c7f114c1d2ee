// The page's facts that are said in more than one place, held to one
// source: the keys its keys line names (web/index.html), which the README
// and the players' page (doc/players/web.txt) must name too; the types
// the tests' server sends each file with (web_server.js), which the players'
// page tells a host to send; and the board's size and margin, which the
// page reads boards by and scales its tones to, the program's own
// (include/life/life_grid.h, read by web_shared.js); and the terminal's
// size, the page's screen's (web/screen.js), which its stylesheet, the
// tests' terminal and the README's recording must keep too; and the npm
// packages that the tests' and the audit tool's package files both name,
// such as puppeteer-core, pinned alike (web/package.json's).
//   node --test test/page/facts_test.mjs
import assert from 'node:assert';
import fs from 'node:fs';
import {test} from 'node:test';

import {Board} from '../../web/board.js';
import {TerminalScreen} from '../../web/screen.js';
import {pitchOf} from '../../web/sound.js';
import {TYPES} from '../shared/web_server.js';
import {drawn, GRID} from '../shared/web_shared.js';

const read = (file) => fs.readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8');
const PLACES = ['README.md', 'doc/players/web.txt'];

// The keys the page's keys line names: each of its clauses starts with one
// ("Ctrl+C stops a run", "the arrow keys move over its cells", "C a column").
function keysOfTheKeysLine() {
  const line = read('web/index.html').match(/<p id="keys-said">Keys: ([^<]*)<\/p>/)[1];
  return line.replace(/\s+/g, ' ')
      .split(/, where | and |[;,.] /)
      .map((clause) => clause.replace(/^the /, '').match(/^(arrow keys|\S+)/)[1])
      .filter(Boolean);
}

test('the keys line names the keys it takes', () => {
  assert.deepStrictEqual(
      keysOfTheKeysLine(),
      ['Enter', 'Ctrl+C', 'Ctrl+D', 'Tab', 'arrow keys', 'R', 'C', 'A', 'S', 'B', 'Up', 'Down']);
});

for (const place of PLACES) {
  test(`${place} names every key the keys line names`, () => {
    const text = read(place).replace(/\s+/g, ' ');
    for (const key of keysOfTheKeysLine()) {
      assert.match(
          text, new RegExp(`(^|[^\\w+])${key.replace('+', '\\+')}($|[^\\w+])`),
          `${place} does not name ${key}, which the page's keys line does`);
    }
  });
}

test('the players\' page tells a host the type of each file, as the tests serve it', () => {
  const told =
      Object.fromEntries([...read('doc/players/web.txt').matchAll(/^ {4}(\.\w+) +(\S+)$/gm)].map(
          ([, end, type]) => [end, type]));
  assert.deepStrictEqual(told, TYPES);
});

test('the page reads a board of the program\'s size and margin', () => {
  const corner = new Board(drawn([[GRID.rows, GRID.columns]]));
  assert.deepStrictEqual(
      [corner.rows, corner.columns, corner.alive(GRID.rows, GRID.columns)],
      [GRID.rows, GRID.columns, true],
      `a board of ${GRID.rows} by ${GRID.columns} after ${
          GRID.margin} spaces, as life_grid.h has it`);
});

test('the page\'s scale ends at a full board of the program\'s size', () => {
  const full = GRID.rows * GRID.columns;
  assert.ok(
      pitchOf(full - 1) < pitchOf(full) && pitchOf(full) === pitchOf(full + 1),
      `the highest pitch at ${full} cells alive, a full board, and not before: ${
          pitchOf(full - 1)} Hz, ${pitchOf(full)} Hz, ${pitchOf(full + 1)} Hz`);
});

test('the page\'s terminal is the size the others keep', () => {
  const {columns, rows} = new TerminalScreen();
  const css = read('web/style.css');
  const [, width, height] =
      css.match(/#screen \{[^}]*width: (\d+)ch; height: calc\((\d+) \* var\(--line\)\);/);
  const [, terminal] = read('scripts/in-terminal').match(/^size=(\d+x\d+)$/m);
  const [, recordedWidth, recordedHeight] =
      read('scripts/record-demo').match(/--width (\d+) --height (\d+)/);
  const recorded = `${recordedWidth}x${recordedHeight}`;
  assert.deepStrictEqual(
      {stylesheet: `${width}x${height}`, terminal, recorded}, {
        stylesheet: `${columns}x${rows}`,
        terminal: `${columns}x${rows}`,
        recorded: `${columns}x${rows}`
      },
      `a terminal of ${columns} by ${rows}, as web/screen.js has it`);
});

test('the audit tool pins the packages it shares with the tests alike', () => {
  const pinned = (file) => JSON.parse(read(file)).devDependencies;
  const tests = pinned('web/package.json');
  const shared = Object.entries(pinned('bench/package.json')).filter(([name]) => name in tests);
  assert.ok(shared.length > 0, 'the audit tool drives the browser as the tests do');
  for (const [name, version] of shared) {
    assert.strictEqual(
        version, tests[name], `bench/package.json pins ${name} as web/package.json does`);
  }
});
