// The web page played in a real browser: Debian's Chromium, headless, driven
// by playwright-core. The page's folder is served on this machine alone, and
// the page's worker messages and animation frames are timed in the page as
// they arrive. The Linux program, played in tmux, gives the screen the
// page's terminal must show at the end of a run.
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM node --test test/web_test.js
// (with playwright-core on NODE_PATH)
'use strict';

const assert = require('node:assert');
const {execFile} = require('node:child_process');
const {promisify} = require('node:util');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {chromium} = require('playwright-core');

const run = promisify(execFile);

const folder = process.env.LIFE_WEB_DIR;
const linuxProgram = process.env.LIFE_PROGRAM;

const CLEAR = '\x1b[H\x1b[2J';
const WELCOME = 'Welcome to Conway\'s game of Life.\n';
const COUNT_PROMPT = 'How many times? ';
const SPEED_PROMPT = 'Type in an integer between 1 and 20:  ';
const INVALID_SPEED = 'Invalid speed default speed is 10';
const BOARD_LENGTH = 20 * 66 + 1;
const PATIENCE = 20000;
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm'
};

let server;
let browser;
let address;

before(async () => {
  server = http.createServer((request, response) => {
    const {pathname} = new URL(request.url, 'http://localhost');
    const file = path.join(folder, decodeURIComponent(pathname === '/' ? '/index.html' : pathname));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(folder)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'text/plain'});
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Records, from before the page's own script runs, every message of the
// game's worker and every animation frame, each with its time in the page.
function recordInPage() {
  window.lifeMessages = [];
  window.lifeFrames = [];
  const frame = (time) => {
    window.lifeFrames.push(time);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      this.addEventListener(
          'message',
          (event) => window.lifeMessages.push({time: performance.now(), data: event.data}));
    }
  };
}

async function openPage() {
  const page = await browser.newPage();
  const outside = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(address)) {
      outside.push(request.url());
    }
  });
  await page.addInitScript(recordInPage);
  await page.goto(address);
  page.outside = outside;
  return page;
}

async function messages(page) {
  return page.evaluate(() => window.lifeMessages);
}

async function output(page) {
  return (await messages(page))
      .filter((m) => 'output' in m.data)
      .map((m) => m.data.output)
      .join('');
}

// Waits until the game's output holds `text` `times` times.
async function waitForOutput(page, text, times = 1) {
  await page.waitForFunction(
      ([wanted, count]) => window.lifeMessages.filter((m) => 'output' in m.data)
                               .map((m) => m.data.output)
                               .join('')
                               .split(wanted)
                               .length > count,
      [text, times], {timeout: PATIENCE, polling: 10});
}

async function waitForEnd(page) {
  await page.waitForFunction(
      () => window.lifeMessages.some((m) => m.data.ended), null, {timeout: PATIENCE, polling: 10});
}

// The terminal's screen, its lines without trailing spaces, and no empty
// lines at its end, as tmux captures a screen.
async function screen(page) {
  const lines = await page.evaluate(() => {
    const buffer = terminal.buffer.active;
    const shown = [];
    for (let row = 0; row < terminal.rows; ++row) {
      shown.push(buffer.getLine(buffer.viewportY + row).translateToString(true));
    }
    return shown;
  });
  return trimmed(lines.join('\n'));
}

function trimmed(text) {
  return text.split('\n').map((line) => line.trimEnd()).join('\n').replace(/\n+$/, '');
}

// The screen the Linux program leaves in a terminal of the page's size, 80
// by 24 (scripts/in-terminal), with each step's keys (in tmux's names) sent
// once its text shows.
async function linuxScreen(steps) {
  const inTerminal = path.join(__dirname, '..', 'scripts', 'in-terminal');
  const words = steps.flatMap(([shown, keys]) => ['--when', shown, '--keys', ...keys]);
  const {stdout} = await run('bash', [inTerminal, ...words, '--', linuxProgram], {encoding: 'utf8'});
  return trimmed(stdout);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Two pages at once, one for each core: neither times the game.
describe('two pages at once', {concurrency: 2}, () => {
  test(
      'a whole run typed as a player types it leaves the screen the Linux program leaves',
      async () => {
        const linux = linuxScreen(
            [[COUNT_PROMPT.trim(), ['3', 'Enter']], [SPEED_PROMPT.trim(), ['1', 'Enter']]]);
        const page = await openPage();
        await waitForOutput(page, COUNT_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(COUNT_PROMPT.trimEnd()), 'the count question shows');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await waitForOutput(page, SPEED_PROMPT);
        assert.ok(
            (await screen(page)).endsWith(SPEED_PROMPT.trimEnd()), 'the speed question shows');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await waitForEnd(page);
        assert.strictEqual(await screen(page), await linux);
        assert.match(await page.locator('#status').textContent(), /ended/);
        assert.deepStrictEqual(page.outside, [], 'nothing is fetched from outside the folder');

        // Each board in one message: the clearing and the whole board, nothing else.
        const all = await messages(page);
        const boards = all.filter((m) => m.data.output?.includes(CLEAR));
        assert.strictEqual(boards.length, 4, 'the starting board and three generations');
        for (const board of boards) {
          assert.strictEqual(
              board.data.output.length, CLEAR.length + BOARD_LENGTH,
              'each board in one message: the clearing and the whole board, nothing else');
          assert.ok(board.data.output.startsWith(CLEAR));
        }
        // The page draws on through the welcome's three seconds of busy waiting.
        const frames = await page.evaluate(() => window.lifeFrames);
        const during = frames.filter((time) => time > all[0].time && time < boards[0].time);
        assert.ok(
            during.length >= 30, `only ${during.length} animation frames in the welcome's 3 s`);
        await page.close();
      });

  test(
      'Ctrl+C during the generations ends the run at once; in another, Ctrl+D at the count question ends it as the end of input does',
      async () => {
        const page = await openPage();
        await page.keyboard.type('1000 20');
        await page.keyboard.press('Enter');
        await waitForOutput(page, CLEAR, 3);
        await page.keyboard.press('Control+c');
        const stopped = (await messages(page)).length;
        await page.waitForTimeout(500);
        assert.strictEqual((await messages(page)).length, stopped, 'nothing more after Ctrl+C');
        assert.match(await page.locator('#status').textContent(), /ended/);

        await page.keyboard.press('Enter');
        await waitForOutput(page, COUNT_PROMPT, 2);
        await page.keyboard.press('Control+d');
        await waitForEnd(page);
        assert.ok((await output(page)).endsWith(COUNT_PROMPT + SPEED_PROMPT + INVALID_SPEED));
        await page.close();
      });
});

test(
    'a typo corrected with Backspace is read corrected, and an invalid speed shows its message for 1000 ms',
    async () => {
      const page = await openPage();
      await waitForOutput(page, COUNT_PROMPT);
      await page.keyboard.type('2');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('1 99');
      await page.keyboard.press('Enter');
      await waitForOutput(page, INVALID_SPEED);
      assert.match(await screen(page), /^How many times\? 1 99$/m, 'the line as corrected');
      await waitForEnd(page);
      const all = (await messages(page)).filter((m) => 'output' in m.data);
      const text = all.map((m) => m.data.output).join('');
      assert.strictEqual(text.split(CLEAR).length - 1, 2, 'one generation: the count read is 1');
      const message = all.findIndex((m) => m.data.output === INVALID_SPEED);
      // The message's 1000 ticks, then the generation's 101 at the default speed.
      const shown = all[message + 1].time - all[message].time;
      // The page may be late for the message by what it was drawing then (14 ms
      // was seen); a loaded machine makes the worker late, never early.
      assert.ok(shown >= 1101 - 50 && shown <= 1101 + 100, `the message showed for ${shown} ms`);
      await page.close();
    });

test(
    'at speed 5 the boards come 51 ms apart, with a long answer typed during the welcome',
    async () => {
      const page = await openPage();
      // Speed 5, written in more digits than the program reads at once.
      await page.keyboard.insertText(`15 5${'0'.repeat(5000)}e-5000`);
      await page.keyboard.press('Enter');
      await waitForEnd(page);
      const boards = (await messages(page)).filter((m) => m.data.output?.includes(CLEAR));
      assert.strictEqual(boards.length, 16);
      const gaps = boards.slice(2).map((board, at) => board.time - boards[at + 1].time);
      const middle = median(gaps);
      assert.ok(
          Math.abs(middle - 51) <= 1, `a median of ${middle} ms; the gaps: ${gaps.join(' ')}`);
      await page.close();
    });
