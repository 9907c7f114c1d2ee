// Writes the page's index.html with the script that must start at once
// (webassembly_fetch.js, as the build minified it) put in the page itself,
// in place of the tag that names it, and allowed by its hash in the page's
// security policy: a phone's network makes each request a round trip.
//   node page_html.js INDEX_HTML START_SCRIPT OUTPUT
import crypto from 'node:crypto';
import fs from 'node:fs';

const [index, start, output] = process.argv.slice(2);
const TAG = '<script src="webassembly_fetch.js"></script>';
const html = fs.readFileSync(index, 'utf8');
if (!html.includes(TAG)) {
  throw new Error(`${index} has no ${TAG}`);
}
const script = fs.readFileSync(start, 'utf8').trim();
const hash = `'sha256-${crypto.createHash('sha256').update(script).digest('base64')}'`;
fs.writeFileSync(
    output,
    html.replace(TAG, `<script>${script}</script>`)
        .replace('script-src \'self\'', `script-src 'self' ${hash}`));
