// A run heard, in Chromium: no audio at all until the player turns sound
// on; then a tone for each board the program drew, at its count's pitch,
// as the page gives it to the browser's audio graph and as an analyser in
// front of the destination hears it, the last board heard to its end at
// its pitch, then silence, and silence once sound is turned off, and the
// choice kept for the next visit; and the voice rendered offline, its
// pitches measured (the probe's lifePitch). Loaded by web_test.js, on its
// harness (web_harness.js).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {before, test} = require('node:test');
// The page's scale, an ES module, imported before the tests.
let HELD, pitchOf;
before(async () => ({HELD, pitchOf} = await import('../../web/sound.js')));
const {
  addOwnContexts,
  boards,
  closePage,
  harness,
  openPage,
  population,
  said,
  waitForOutput,
  waitIn,
  waitInRun,
} = require('../shared/web_harness.js');
const {COUNT_PROMPT, CYCLE, POPULATIONS} = require('../shared/web_shared.js');

// A player's storage of its own: a choice kept here is no other test's.
addOwnContexts('sound');

const cents = (low, high) => 1200 * Math.log2(high / low);

async function play(page, run, answers) {
  await waitInRun(page, run, {output: COUNT_PROMPT});
  await page.keyboard.type(answers);
  await page.keyboard.press('Enter');
  await waitInRun(page, run, {ended: true});
}

const audio = (page) => page.evaluate(() => window.lifeAudio);
const pressed = (page) => page.$eval('#sound', (button) => button.getAttribute('aria-pressed'));
// Silence, as the analyser hears it: no sample louder than a thousandth.
const silent = (page) => waitIn(page, () => window.lifeAudioNow()?.loudest < 1e-3);

// Sound is off until the player turns it on, and no audio is made; turned on
// by the Sound button, each board the program draws is a tone at its count's
// pitch, the cycle's tune repeating, the last one heard to its end, then
// silence; S on the board turns it off, which is said each time, and the
// choice is kept for the next visit.
test('a run is heard, once the player turns sound on, a tone for each board', async (t) => {
  const context = harness.context('sound');
  const page = await openPage('page', {context});
  assert.strictEqual(await pressed(page), 'false', 'off at first');
  await play(page, 1, '5 1');
  assert.strictEqual((await audio(page)).contexts, 0, 'no audio context while sound is off');

  await page.click('#sound');
  assert.strictEqual(await pressed(page), 'true', 'the button pressed');
  assert.deepStrictEqual(
      (await said(page, 'board-words')).map(({text}) => text), ['Sound on'], 'said');
  assert.strictEqual(
      await page.evaluate(() => document.activeElement.id), 'answer', 'the focus kept');

  // What the analyser hears, as often as the page's timers run.
  await page.evaluate(() => {
    window.lifeHeard = [];
    window.lifeHearing = setInterval(() => window.lifeHeard.push(window.lifeAudioNow()), 5);
  });
  await page.keyboard.press('Enter');
  await play(page, 2, '60 2');
  const drawn = (await boards(page, 2)).map(population);
  const {contexts, changes} = await audio(page);
  assert.strictEqual(contexts, 1, 'one audio context');
  const pitches = changes.filter((change) => change.param === 'pitch');
  const loudness = changes.filter((change) => change.param === 'loudness');
  assert.deepStrictEqual(
      pitches.map((change) => change.value), drawn.map(pitchOf),
      'a tone for each board, at the pitch of its count, in the order drawn');
  assert.deepStrictEqual(
      pitches.slice(31, 45).map((change) => change.value),
      pitches.slice(46, 60).map((change) => change.value),
      'generations 31 to 44 sound as 46 to 59');
  // Each change given for the context's time as the page read it, which
  // the probe reads again a moment later: no later, where a queue would
  // put a tone.
  const atOnce = (change) => change.at <= change.now;
  assert.ok(pitches.every(atOnce), 'each tone starts as its board is drawn, none queued');
  const heard = loudness.filter(atOnce);
  assert.ok(
      heard.every((change) => change.value > 0) && heard.length === drawn.length,
      `heard for each board, the last one too, and nothing hushed as the run ends: ${
          heard.map((change) => change.value)}`);
  const fades = loudness.filter((change) => !atOnce(change));
  assert.ok(
      fades.length === drawn.length &&
          fades.every((change) => change.value === 0 && change.at - change.now <= HELD + 1e-9),
      `each tone fading a quarter second after its board, where no board follows: ${
          JSON.stringify(fades.slice(0, 3))}, ${fades.length} for ${drawn.length} boards`);
  await silent(page);
  const analysed = await page.evaluate(() => {
    clearInterval(window.lifeHearing);
    return window.lifeHeard;
  });
  const loudest = Math.max(...analysed.map((now) => now.loudest));
  assert.ok(loudest > 0.1, `the analyser heard the run: at most ${loudest}`);
  // The last board as the analyser heard it: from once all it hears
  // back is the last tone, its glide done, until the tone fades.
  const last = pitches.at(-1);
  const pitchesHeard = analysed
                           .filter(
                               (now) => now.time - now.heard >= last.at + 0.01 &&
                                   now.time <= last.at + HELD && now.loudest > 0.05)
                           .map((now) => now.pitch)
                           .sort((low, high) => low - high);
  const median = pitchesHeard[Math.floor(pitchesHeard.length / 2)];
  t.diagnostic(`the last board, ${drawn.at(-1)} cells alive: ${
      median?.toFixed(1) ??
      'no'} Hz, the median of ${pitchesHeard.length} readings, for ${last.value.toFixed(1)} Hz`);
  assert.ok(
      pitchesHeard.length > 0 && Math.abs(cents(last.value, median)) < 20,
      `the last board, ${drawn.at(-1)} cells alive, heard at ${
          median?.toFixed(1) ?? 'no'} Hz (the median of ${pitchesHeard.length} readings) where ${
          last.value.toFixed(1)} Hz was expected`);

  await page.keyboard.press('Tab');
  await page.keyboard.press('s');
  assert.strictEqual(await pressed(page), 'false', 'S on the board: off');
  assert.deepStrictEqual(
      (await said(page, 'board-words')).map(({text}) => text), ['Sound on', 'Sound off'], 'said');
  await waitIn(page, () => window.lifeAudioNow().state === 'suspended');
  await page.click('#play-again');
  await play(page, 3, '5 1');
  const since = (await audio(page)).changes.slice(changes.length);
  assert.ok(
      since.every((change) => change.param === 'loudness' && change.value === 0),
      `nothing but silence once turned off: ${JSON.stringify(since)}`);
  await page.click('#sound');  // on again, as the player leaves
  await closePage(page);

  // The next visit: on, as the player left it, and audio only from their
  // first key.
  const next = await openPage('page', {context});
  assert.strictEqual(await pressed(next), 'true', 'on, kept');
  await waitForOutput(next, COUNT_PROMPT);
  assert.strictEqual((await audio(next)).contexts, 0, 'no audio before the first key');
  await next.keyboard.type('3');
  assert.strictEqual((await audio(next)).contexts, 1, 'audio from the first key');
  await closePage(next);
});

// The voice, rendered offline: each of the cycle's seven counts measured at
// its pitch, each apart from the next, and a run at speed 1 heard as one voice
// gliding from tone to tone, without a click.
test('the voice, rendered offline: each count at its pitch, and no click', async (t) => {
  // The page's voice, which its bundle keeps to itself, given to the page
  // before its own scripts as a script of its own.
  const voice = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'sound.js'), 'utf8');
  const page =
      await openPage('page', {before: `${voice.replace(/^export /gm, '')}\nwindow.Voice = Voice;`});
  // Each count a board of its own 400 ms apart, as at a question: a
  // tone that starts from silence and fades after a quarter second, its
  // frequency measured from the rising zero crossings from 100 to 200 ms
  // in. The triangle's steepest step between two samples, at the
  // loudest pitch, bounds every step where nothing clicks, as a tone
  // starts, glides, fades or is hushed.
  const heard = await page.evaluate(async (counts, populations) => {
    const RATE = 48000;
    const render = async (tones, seconds) => {
      const context = new OfflineAudioContext(1, Math.ceil(seconds * RATE), RATE);
      const voice = new window.Voice(context);
      for (const [at, count] of tones) {
        voice.sound(count, at);
      }
      voice.hush(seconds - 0.05);
      return (await context.startRendering()).getChannelData(0);
    };
    const steepest = (samples) => samples.reduce(
        (most, sample, at) => Math.max(most, Math.abs(sample - (samples[at - 1] ?? 0))), 0);
    const held = await render(counts.map((count, at) => [at * 0.4, count]), counts.length * 0.4);
    const measured = counts.map(
        (_, at) => window.lifePitch(
            held, RATE, Math.round((at * 0.4 + 0.1) * RATE), Math.round((at * 0.4 + 0.2) * RATE)));
    // A run at speed 1, a board every 10 ms: the populations of the
    // line of ten, then its cycle once more, once with a board of no cell
    // alive, hushed in its middle.
    const run = [...populations, ...populations.slice(2, 16)];
    run[20] = 0;
    const gliding =
        await render(run.map((count, at) => [at * 0.01, count]), run.length * 0.01 + 0.1);
    const loudest = [...held, ...gliding].reduce((most, sample) => Math.max(most, sample), 0);
    return {measured, loudest, steps: {held: steepest(held), gliding: steepest(gliding)}};
  }, CYCLE, POPULATIONS);
  t.diagnostic(`measured: ${
      CYCLE.map((count, at) => `${count} cells ${heard.measured[at].toFixed(2)} Hz`)
          .join(', ')}; the steepest steps: ${heard.steps.held.toFixed(4)} held, ${
      heard.steps.gliding.toFixed(4)} gliding`);
  const top = pitchOf(CYCLE.at(-1));
  const bound = 1.5 * 4 * heard.loudest * top / 48000;
  for (const [at, count] of CYCLE.entries()) {
    const hertz = heard.measured[at];
    assert.ok(
        Math.abs(cents(pitchOf(count), hertz)) < 5,
        `${count} cells measured at ${hertz.toFixed(2)} Hz, where ${
            pitchOf(count).toFixed(2)} Hz was expected`);
    if (at > 0) {
      assert.ok(
          cents(heard.measured[at - 1], hertz) >= 60,
          `${CYCLE[at - 1]} and ${count} cells measured ${
              cents(heard.measured[at - 1], hertz).toFixed(1)} cents apart`);
    }
  }
  for (const [what, step] of Object.entries(heard.steps)) {
    assert.ok(
        step <= bound,
        `${what}: a step of ${step.toFixed(4)} between two samples, a click, where a tone steps ${
            bound.toFixed(4)} at most`);
  }
  await closePage(page);
});
