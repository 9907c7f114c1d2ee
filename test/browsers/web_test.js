// The web page played in a real browser: Debian's Chromium, headless, driven
// by puppeteer-core, as players meet it: served on this machine and opened
// from its file, on a desktop, zoomed and on a phone, with the keyboard
// layouts of other languages, through a screen reader's eyes, in braille, online and
// offline, through new releases, with a file missing or damaged, and heard. One
// Chromium serves the tests of every file below, run as pages at once; the
// game's pace in the page is measured apart (bench/page_pace.js).
//   LIFE_WEB_DIR=FOLDER LIFE_PROGRAM=LINUX_PROGRAM node --test test/browsers/web_test.js
// (with the npm packages of web/package.json on NODE_PATH)
'use strict';

const {describe} = require('node:test');
require('../shared/web_harness.js');
const {PATIENCE} = require('../shared/web_shared.js');

// Pages at once: none of these times the game, and many wait for it.
describe('pages at once', {concurrency: 3, timeout: 30 * PATIENCE}, () => {
  require('./web_play_and_keys.js');
  require('./web_accessibility.js');
  require('./web_phone_and_zoom.js');
  require('./web_files_and_releases.js');
  require('./web_sound.js');
  require('./web_braille.js');
});
