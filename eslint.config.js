// ESLint's recommended rules over the project's JavaScript: the page's
// modules, run in a browser once bundled; the scripts that run as they are,
// the page's first and the workers'; and the tests and tools, run by
// Node.js, whose functions that run in a page (through a driver) see the
// browser's.
//   NODE_PATH=build-npm/web/node_modules build-npm/web/node_modules/.bin/eslint
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  {ignores : ['build*/**', 'dist/**']},
  js.configs.recommended,
  // The page's own modules, which import what they use.
  {
    files : ['web/*.js'],
    languageOptions : {sourceType : 'module', globals : globals.browser},
  },
  // The scripts that run as they are: the one the page starts at once, its
  // service worker, the game's worker, and the tests' probe.
  {
    files :
          [
            'web/webassembly_fetch.js', 'web/sw.js', 'src/platform/web_worker.js',
            'test/shared/web_probe.js'
          ],
    languageOptions : {sourceType : 'script', globals : {...globals.browser, ...globals.worker}},
  },
  // The tools that run under Node.js, as modules.
  {
    files : ['web/program_scripts.js', 'web/page_html.js', 'test/**/*.mjs'],
    languageOptions : {sourceType : 'module', globals : globals.node},
  },
  {
    files : ['eslint.config.js', 'test/**/*.js', 'bench/*.js', 'scripts/**/*.js'],
    ignores : ['test/shared/web_probe.js'],
    languageOptions : {sourceType : 'commonjs', globals : {...globals.node, ...globals.browser}},
  },
];
