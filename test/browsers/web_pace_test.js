// The game's pace in the page, in every engine players use (Chromium,
// Firefox and WebKit, as browsers.js drives them): the boards at speed 5,
// 51 ms apart in the median, to the millisecond, with sound on; and in Chromium the
// invalid-speed message, the same busy wait longer, which stays 1000 ms
// before the next board's 101. Each time is
// taken in the game's worker as it sends its message (web_probe.js), where
// the page's main thread may take it late. The test command runs this alone,
// once everything else is done: a loaded machine makes a board late, and the
// pace is the game's, not the machine's.
//   LIFE_WEB_DIR=FOLDER xvfb-run -a node --test test/browsers/web_pace_test.js
// (with the npm packages of web/package.json on NODE_PATH)
'use strict';

const assert = require('node:assert');
const {after, before, describe, test} = require('node:test');
const {ENGINES, engine} = require('../shared/browsers.js');
const {serve} = require('../shared/web_server.js');
const {INVALID_SPEED, PATIENCE, median, until} = require('../shared/web_shared.js');


let server;
before(async () => {
  server = await serve(process.env.LIFE_WEB_DIR, {probed: true});
});
after(() => server?.close());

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

for (const name of ENGINES) {
  describe(name, {timeout: 6 * PATIENCE}, () => {
    let browser;
    before(async () => {
      browser = await engine(name);
      await browser.open(server.address);
      await browser.click('#sound');
    });
    after(() => browser?.close());

    test(
        `in ${
            name}, at speed 5 the boards come 51 ms apart, with sound on and a long answer typed during the welcome`,
        async (t) => {
          // Speed 5, written in more digits than the program reads at once.
          const sent = await play(browser, 1, `15 5${'0'.repeat(5000)}e-5000\n`);
          const boards = sent.filter((message) => message.board);
          assert.strictEqual(boards.length, 16, 'the starting board and fifteen generations');
          // From the first generation on: the starting board comes before the questions.
          const gaps = boards.slice(2).map((board, at) => board.sentAt - boards[at + 1].sentAt);
          const middle = median(gaps);
          t.diagnostic(`the median of the gaps: ${middle} ms; the gaps: ${gaps.join(' ')}`);
          const tones = await browser.run(
              () => window.lifeAudio.changes.filter((change) => change.param === 'pitch').length);
          assert.strictEqual(tones, 16, 'a tone for each board: sound was on');
          assert.ok(
              Math.abs(middle - 51) <= 1,
              `boards a median of ${middle} ms apart, not 51; the gaps: ${gaps.join(' ')}`);
        });

    // The message's pause is the boards' busy wait, longer: in one engine.
    if (name !== 'Chromium') {
      return;
    }
    // In ${name}, an invalid speed shows its message for 1000 ms, then the
    // next board's 101.
    test(`in ${name}, an invalid speed's message stays 1000 ms`, async (t) => {
      await browser.run(() => window.lifePaste('\n'));  // Enter: another run
      const sent = await play(browser, 2, '1 99\n');
      const message = sent.findIndex((m) => m.output === INVALID_SPEED);
      assert.ok(message > 0, 'the message');
      const shown = sent[message + 1].sentAt - sent[message].sentAt;
      t.diagnostic(`the message and the next board: ${shown} ms`);
      assert.ok(
          shown >= 1101 - 1 && shown <= 1101 + 5, `the message showed for ${shown} ms, not 1101`);
    });
  });
}
