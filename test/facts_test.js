// The page's facts that are said in more than one place, held to one
// source: the keys its keys line names (web/index.html), which the README
// and the players' page (doc/players/web.txt) must name too; and the types
// the tests' server sends each file with (web_server.js), which the players'
// page tells a host to send.
//   node --test test/facts_test.js
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const {TYPES} = require('./web_server.js');

const read = (file) => fs.readFileSync(path.join(__dirname, '..', file), 'utf8');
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
      keysOfTheKeysLine(), ['Enter', 'Ctrl+C', 'Ctrl+D', 'Tab', 'arrow keys', 'R', 'C', 'A', 'S']);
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
