// page_pace: how evenly the game's boards come in the page, in every engine
// players use (Chromium, Firefox and WebKit, as browsers.js drives them):
// the gaps between boards at speed 5, whose pause is 51 ms, with sound on,
// and their median; and in Chromium how long the invalid-speed message
// stays before the next board, 1000 ms and that board's 101. Each time is
// taken in the game's worker as it sends its message (web_probe.js), where
// the page's main thread may take it late. A measurement, not a test: a
// loaded machine makes a board late, and the pace is proven to the tick by
// the page's own clock without a browser (test/page/web_program_test.js).
//   LIFE_WEB_DIR=FOLDER NODE_PATH=build-npm/web/node_modules \
//     xvfb-run -a node bench/page_pace.js
'use strict';

const {ENGINES, engine} = require('../test/shared/browsers.js');
const {serve} = require('../test/shared/web_server.js');
const {INVALID_SPEED, median, until} = require('../test/shared/web_shared.js');

const ms = (time) => `${Number(time.toFixed(1))}`;

// Answers the run in progress, pasted whole, and waits for its end: its
// words and boards, each with the time it was sent, from its worker.
async function play(browser, run, answers) {
  await browser.run((text) => window.lifePaste(text), answers);
  await until(
      `the end of run ${run}`,
      () => browser.run(
          (number) => window.lifeMessages.some((m) => m.run === number && m.data.ended), run));
  return browser.run(
      (number) =>
          window.lifeMessages
              .filter((m) => m.run === number && ('output' in m.data || 'board' in m.data))
              .map(
                  (m) =>
                      ({output: m.data.output, board: 'board' in m.data, sentAt: m.data.sentAt})),
      run);
}

async function measure(name, address) {
  const browser = await engine(name);
  try {
    await browser.open(address);
    await browser.click('#sound');
    const sent = await play(browser, 1, '15 5\n');
    const boards = sent.filter((message) => message.board);
    // From the first generation on: the starting board comes before the questions.
    const gaps = boards.slice(2).map((board, at) => board.sentAt - boards[at + 1].sentAt);
    console.log(
        `${name}: boards at speed 5 (51 ms due) a median of ${ms(median(gaps))} ms ` +
        `apart; the gaps: ${gaps.map(ms).join(' ')}`);
    if (name === 'Chromium') {
      await browser.run(() => window.lifePaste('\n'));  // Enter: another run
      const again = await play(browser, 2, '1 99\n');
      const message = again.findIndex((m) => m.output === INVALID_SPEED);
      console.log(`${name}: the invalid-speed message and the next board (1101 ms due): ${
          ms(again[message + 1].sentAt - again[message].sentAt)} ms`);
    }
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serve(process.env.LIFE_WEB_DIR, {probed: true});
  try {
    for (const name of ENGINES) {
      await measure(name, server.address);
    }
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
