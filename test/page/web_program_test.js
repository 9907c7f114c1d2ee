// The web edition's program as its worker runs it, under Node.js with no
// browser: the program's script (life.js) and its WebAssembly (life.wasm.js)
// from a page's folder, run in a context that stands for the page's Web
// Worker, on a virtual clock that moves a millisecond each time it is read,
// so that the program's busy waits take no time at all. Each case is the
// lines the page sends and the messages the program must send back, each
// with the pause before it, to the tick. A program that cannot be suspended
// on its way to a read (CMakeLists.txt's ASYNCIFY_ONLY) fails at its first
// question: this shows it in seconds, before any browser.
//   LIFE_WEB_DIR=FOLDER node --test test/page/web_program_test.js
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const vm = require('node:vm');
const {Worker} = require('node:worker_threads');
const {
  COUNT_PROMPT,
  INVALID_SPEED,
  SPEED_PROMPT,
  WELCOME,
  drawn,
  line,
} = require('../shared/web_shared.js');

const folder = process.env.LIFE_WEB_DIR;

// A global that one of the page's scripts sets.
function pageGlobal(file, name) {
  const page = {self: {}};
  vm.runInNewContext(fs.readFileSync(path.join(folder, file), 'utf8'), page);
  return page.self[name];
}

// The starting line, and the block of 24 it grows into.
const START = {
  board: drawn(line(10, 25, 34))
};
const BLOCK = {
  board: drawn([...line(9, 26, 33), ...line(10, 26, 33), ...line(11, 26, 33)])
};

// What stands for the page's Web Worker: a thread of Node.js's own, with
// the globals the program's script uses in a worker (its own messages, its
// clock, its place, and the event of an error nothing caught), in which the
// program's script runs. Each message it sends goes with the ticks of the
// clock so far.
const WORKER = `
const {parentPort} = require('node:worker_threads');
let ticks = 0;
const listeners = [];
Object.assign(globalThis, {
  self: globalThis,
  location: {href: 'blob:life'},
  postMessage: (message) => parentPort.postMessage({message, ticks}),
  addEventListener: (type, listener) => type === 'unhandledrejection' && listeners.push(listener),
});
Object.defineProperty(globalThis, 'performance', {value: {now: () => ++ticks}});
process.on('unhandledRejection', (reason) => {
  if (listeners.length === 0) {
    throw reason;
  }
  listeners.forEach((listener) => listener({reason}));
});
parentPort.on('message', (data) => self.onmessage({data}));
require('node:vm').runInThisContext(require('node:worker_threads').workerData);
`;

// Starts the program, sends it the lines at once, as a player who types
// ahead, and gives back what it sent, each message with the ticks of the
// virtual clock since the one before, once it has ended or failed.
async function play(lines) {
  const worker = new Worker(WORKER, {eval: true, workerData: pageGlobal('life.js', 'lifeProgram')});
  const sent = [];
  let last = 0;
  let timer;
  await new Promise((resolve) => {
    worker.on('message', ({message, ticks}) => {
      sent.push([message, ticks - last]);
      last = ticks;
      if (message.ended || 'failed' in message) {
        resolve();
      }
    });
    // An error that the program does not catch ends a worker.
    worker.on('error', (error) => {
      sent.push([{uncaught: String(error)}, 0]);
      resolve();
    });
    timer = setTimeout(() => {
      sent.push([{unended: 'waited 10 s in vain for the run to end'}, 0]);
      resolve();
    }, 10000);
    const webAssembly = Buffer.from(pageGlobal('life.wasm.js', 'lifeWebAssembly'), 'base64');
    worker.postMessage({webAssembly: new WebAssembly.Module(webAssembly)});
    for (const typed of lines) {
      worker.postMessage({line: typed});
    }
  });
  clearTimeout(timer);
  await worker.terminate();
  return sent;
}

// A pause of N ticks takes N + 1 readings of the virtual clock: the one at
// its start, then N more.
const after = (pause) => pause + 1;
const WORDS_UP_TO_THE_QUESTIONS = [
  [{output: WELCOME}, 1],  // the clock is read once as the program starts
  [START, after(3000)],
  [{output: COUNT_PROMPT}, 0],
  [{output: SPEED_PROMPT}, 0],
];

// Each case: what it shows, the lines sent, and what must come back after
// the questions: a generation is the block, or any board, after its pause.
const CASES = [
  [
    'a whole run: "3", then "x", an invalid speed', ['3\n', 'x\n'],
    [
      [{output: INVALID_SPEED}, 0], [BLOCK, after(1000) + after(101)], ['board', after(101)],
      ['board', after(101)], [{ended: true}, 0]
    ]
  ],
  [
    'the input ended at the count question, with Ctrl+D', [null],
    [[{output: INVALID_SPEED}, 0], [{ended: true}, after(1000)]]
  ],
  [
    'a line longer than the program reads at once: speed 5 in 5008 characters',
    [`1 5${'0'.repeat(5000)}e-5000\n`], [[BLOCK, after(51)], [{ended: true}, 0]]
  ],
];

for (const [shows, lines, expected] of CASES) {
  test(shows, async () => {
    const sent = await play(lines);
    const failed =
        sent.find(([message]) => ['failed', 'uncaught', 'unended'].some((key) => key in message));
    assert.ok(
        !failed,
        `the program failed: ${JSON.stringify(failed?.[0])}. Where it fails at a question, a ` +
            'function on its way to the read cannot be suspended: ASYNCIFY_ONLY in ' +
            'CMakeLists.txt must name it');
    const shown = sent.map(([message, ticks], at) => {
      const wanted = [...WORDS_UP_TO_THE_QUESTIONS, ...expected][at]?.[0];
      return [wanted === 'board' && 'board' in message ? 'board' : message, ticks];
    });
    assert.deepStrictEqual(shown, [...WORDS_UP_TO_THE_QUESTIONS, ...expected]);
  });
}
