// Joins the page's own scripts, as index.html lists them, for the browser
// to have them without a round trip each, where a phone's network makes
// each request take one: the deferred ones into one, page.js, which comes
// last of them, after the program's scripts that the build writes
// (life.js), which stay apart; and the one that must start at once
// (webassembly_fetch.js) put in the page itself, allowed by its hash in the
// page's security policy. Writes the page's index.html so. Lines that are
// comments, or empty, are left out: a third of the bytes, for the sources'
// readers, not the browser's.
//   node join_scripts.js SOURCE_FOLDER INDEX_HTML PAGE_JS
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [source, index, joined] = process.argv.slice(2);
const TAG = /^<script src="([\w.]+)"( defer)?><\/script>\n/gm;
const html = fs.readFileSync(path.join(source, 'index.html'), 'utf8');
const read = (file) => fs.readFileSync(path.join(source, file), 'utf8')
                           .split('\n')
                           .filter((line) => !/^\s*(\/\/.*)?$/.test(line))
                           .join('\n') +
    '\n';
const own = [...html.matchAll(TAG)].filter(([, file]) => fs.existsSync(path.join(source, file)));
const deferred = own.filter(([, , defer]) => defer).map(([, file]) => file);
if (deferred.at(-1) !== 'page.js') {
  throw new Error(
      `index.html lists page.js after the page's other scripts: ${deferred.join(', ')}`);
}
fs.writeFileSync(joined, deferred.map(read).join('\n'));
const hashes = [];
const page = html.replace(TAG, (tag, file, defer) => {
  if (!own.some(([, ownFile]) => ownFile === file) || file === 'page.js') {
    return tag;
  }
  if (defer) {
    return '';
  }
  const script = read(file);
  hashes.push(`'sha256-${crypto.createHash('sha256').update(script).digest('base64')}'`);
  return `<script>${script}</script>\n`;
});
fs.writeFileSync(
    index, page.replace('script-src \'self\'', `script-src 'self' ${hashes.join(' ')}`));
