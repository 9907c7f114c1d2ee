// Renders a run's sound as the page plays it, for scripts/record-sound:
// the counts of cells alive of the boards the program drew (its output, in
// which each drawing starts by clearing the screen), each a tone of the
// page's voice (web/sound.js) 100 ms after the one before, rendered
// offline in Chromium, and written as a WAV file of 16-bit samples.
//   node render_sound.js PAGE_FOLDER PROGRAM_OUTPUT WAV
'use strict';
/* global Voice -- sound.js's, in the page */

const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {chromium} = require('../../test/shared/browsers.js');

const [folder, output, wav] = process.argv.slice(2);
const RATE = 44100;
const BOARD = 0.1;                                                    // seconds: speed 10
const {clearScreen: CLEAR} = require('../../src/program_text.json');  // before each board

function wavFile(samples) {
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((sample, at) => {
    data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, sample)) * 32767), at * 2);
  });
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);  // PCM
  header.writeUInt16LE(1, 22);  // one channel
  header.writeUInt32LE(RATE, 24);
  header.writeUInt32LE(RATE * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

async function main() {
  const counts = fs.readFileSync(output, 'utf8')
                     .split(CLEAR)
                     .slice(1)
                     .map((drawing) => drawing.split('#').length - 1);
  const browser = await chromium();
  try {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(path.resolve(folder), 'index.html')).href);
    const samples = await page.evaluate(async (tones, rate, board) => {
      const seconds = tones.length * board + 0.5;
      const context = new OfflineAudioContext(1, Math.ceil(seconds * rate), rate);
      const voice = new Voice(context);
      tones.forEach((count, at) => voice.sound(count, 0.2 + at * board));
      voice.hush(0.2 + tones.length * board);
      return Array.from((await context.startRendering()).getChannelData(0));
    }, counts, RATE, BOARD);
    fs.writeFileSync(wav, wavFile(samples));
    console.log(`${counts.length} boards: ${counts.join(' ')}`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
