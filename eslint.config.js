// ESLint's recommended rules over the project's JavaScript: the page's
// scripts and the game's worker's, run in a browser, each a script that
// shares the page's globals; and the tests and tools, run by Node.js, whose
// functions that run in a page (through a driver) see the browser's.
//   NODE_PATH=build-npm/web/node_modules build-npm/web/node_modules/.bin/eslint
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  {ignores : ['build*/**', 'dist/**']},
  js.configs.recommended,
  {
    files : ['web/*.js', 'src/platform/web_worker.js', 'test/shared/web_probe.js'],
    languageOptions : {sourceType : 'script', globals : {...globals.browser, ...globals.worker}},
  },
  {
    files :
          ['eslint.config.js', 'web/*_scripts.js', 'test/**/*.js', 'bench/*.js', 'scripts/**/*.js'],
    ignores : ['test/shared/web_probe.js'],
    languageOptions : {sourceType : 'commonjs', globals : {...globals.node, ...globals.browser}},
  },
  // The page's scripts that hold logic of their own are read by Node.js's tests too.
  {
    files : ['web/screen.js', 'web/board.js', 'web/braille.js', 'web/pace.js', 'web/sound.js'],
    languageOptions : {globals : {module : 'writable'}},
  },
];
