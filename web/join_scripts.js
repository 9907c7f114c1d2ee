// Joins the page's own scripts, as index.html lists them, into one, for the
// browser to fetch in one request where a phone's network makes each take a
// round trip: page.js, which comes last of them, after the program's
// scripts that the build writes (life.js, life.wasm.js), which stay apart.
// Writes the page's index.html with page.js in the place of them all.
//   node join_scripts.js SOURCE_FOLDER INDEX_HTML PAGE_JS
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const [source, index, joined] = process.argv.slice(2);
const TAG = /^<script src="([\w.]+)" defer><\/script>\n/gm;
const html = fs.readFileSync(path.join(source, 'index.html'), 'utf8');
const own = [...html.matchAll(TAG)]
                .map(([, file]) => file)
                .filter((file) => fs.existsSync(path.join(source, file)));
if (own.at(-1) !== 'page.js') {
  throw new Error(`index.html lists page.js after the page's other scripts: ${own.join(', ')}`);
}
fs.writeFileSync(
    joined, own.map((file) => fs.readFileSync(path.join(source, file), 'utf8')).join('\n'));
fs.writeFileSync(
    index,
    html.replace(TAG, (tag, file) => (!own.includes(file) || file === 'page.js' ? tag : '')));
