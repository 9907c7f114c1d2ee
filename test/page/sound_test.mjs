// The scale a run is heard on (web/sound.js): the pitch of each count of
// cells alive, fixed, rising with the count, silent for none, and the seven
// counts of the cycle a run falls into each told from the next.
//   node --test test/page/sound_test.mjs
import assert from 'node:assert';
import {test} from 'node:test';

import {pitchOf} from '../../web/sound.js';
import {CYCLE} from '../shared/web_shared.js';

const cents = (low, high) => 1200 * Math.log2(high / low);

test('counts to pitches', () => {
  const cases = [
    [1, 110],      // one cell: A2, the lowest
    [10, 270.67],  // the starting line
    [12, 290.68],  // the cycle's least
    [20, 354.95],  // the cycle's middle
    [40, 465.46],  // the cycle's most
    [1200, 1760],  // a full board: A6, four octaves up
    [1500, 1760],  // no board has more: the highest
  ];
  for (const [count, hertz] of cases) {
    assert.ok(
        Math.abs(pitchOf(count) - hertz) < 0.01,
        `${count} cells: ${pitchOf(count)} Hz, where ${hertz} Hz was expected`);
  }
});

test('no cell alive is silence', () => {
  assert.strictEqual(pitchOf(0), null);
});

test('more cells sound higher, equal ratios of counts an equal step', () => {
  for (let count = 2; count <= 1200; ++count) {
    assert.ok(pitchOf(count) > pitchOf(count - 1), `${count} cells no higher than ${count - 1}`);
  }
  const step = (low, high) => cents(pitchOf(low), pitchOf(high));
  assert.ok(Math.abs(step(10, 20) - step(20, 40)) < 1e-9, 'twice the cells, the same step');
});

test('the cycle\'s seven counts, each a step the ear tells from the next', () => {
  for (let at = 1; at < CYCLE.length; ++at) {
    const [low, high] = [CYCLE[at - 1], CYCLE[at]];
    const apart = cents(pitchOf(low), pitchOf(high));
    assert.ok(
        apart >= 60, `${low} and ${high} cells ${apart.toFixed(1)} cents apart, not 60 or more`);
  }
});
