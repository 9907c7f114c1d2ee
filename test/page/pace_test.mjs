// The pace of what the page says as a run goes (web/pace.js), on a virtual
// clock, to the millisecond: for each case, when things are offered, and
// when each is said, if ever.
//   node --test test/page/pace_test.mjs
import assert from 'node:assert';
import {test} from 'node:test';

import {Pace} from '../../web/pace.js';

const INTERVAL = 2000;

// A clock whose time moves only when told, and whose timers fire when it
// passes their time, or up to `early` milliseconds before it (and never
// sooner than half their delay), as a browser's may.
class VirtualClock {
  constructor(early = 0) {
    this.time = 0;
    this.early = early;
    this.timers = new Map();
    this.next = 1;
  }
  now() {
    return this.time;
  }
  setTimeout(action, delay) {
    this.timers.set(this.next, {action, at: this.time + delay - Math.min(this.early, delay / 2)});
    return this.next++;
  }
  clearTimeout(timer) {
    this.timers.delete(timer);
  }
  // To `time`, firing each timer due on the way, at its time.
  advance(time) {
    for (;;) {
      const due =
          [...this.timers].filter(([, timer]) => timer.at <= time).sort(([, a], [
                                                                          , b
                                                                        ]) => a.at - b.at)[0];
      if (!due) {
        break;
      }
      this.timers.delete(due[0]);
      this.time = Math.max(this.time, due[1].at);
      due[1].action();
    }
    this.time = time;
  }
}

// The offers: one every `step` ms, from `first` to before `end`.
function every(step, first, end) {
  return Array.from({length: Math.ceil((end - first) / step)}, (_, at) => first + at * step);
}

// Each case: what it shows, when things are offered, when the waiting one
// is cancelled (or never), and each thing said: when, and which offer (by
// the time it was offered).
const CASES = [
  ['the first thing is said at once', [0], null, [[0, 0]]],
  ['after a quiet interval, at once again', [0, 2500], null, [[0, 0], [2500, 2500]]],
  ['sooner, at the interval\'s end', [0, 500], null, [[0, 0], [2000, 500]]],
  ['exactly at the interval\'s end, at once', [0, 2000], null, [[0, 0], [2000, 2000]]],
  [
    'offered every 10 ms for 5 s, as boards at speed 1: one every 2 s, the latest, none queued',
    every(10, 5, 5000), null, [[5, 5], [2005, 1995], [4005, 3995], [6005, 4995]]
  ],
  ['cancelled, what waited is never said', [0, 500], 1000, [[0, 0]]],
  [
    'offered every 201 ms, as boards at speed 20, then cancelled as the run ends',
    every(201, 0, 4000), 3900, [[0, 0], [2000, 1809]]
  ],
];

for (const [shows, offers, cancelled, expected] of CASES) {
  test(shows, () => {
    const clock = new VirtualClock();
    const pace = new Pace(INTERVAL, clock);
    const said = [];
    for (const at of offers) {
      if (cancelled !== null && at >= cancelled) {
        break;
      }
      clock.advance(at);
      pace.offer(() => said.push([clock.now(), at]));
    }
    if (cancelled !== null) {
      clock.advance(cancelled);
      pace.cancel();
    }
    clock.advance(100000);
    assert.deepStrictEqual(said, expected, `for offers at ${offers.slice(0, 5).join(', ')}…`);
  });
}

test('a timer that fires before its time by the clock waits for the rest', () => {
  const clock = new VirtualClock(3);
  const pace = new Pace(INTERVAL, clock);
  const said = [];
  for (const at of every(10, 5, 5000)) {
    clock.advance(at);
    pace.offer(() => said.push(clock.now()));
  }
  clock.advance(100000);
  const gaps = said.slice(1).map((time, at) => time - said[at]);
  assert.ok(gaps.every((gap) => gap >= INTERVAL), `said at ${said.join(', ')}`);
});
