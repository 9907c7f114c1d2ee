// audits: the web page as Lighthouse 12 audits it for its players' browsers,
// served on this machine and visited for the first time, in Debian's
// Chromium, on a phone and on a desktop (Lighthouse's own two settings):
// the score of each category, accessibility, best practices and SEO, and
// every audit that did not pass, with what it found. Lighthouse is pinned by
// bench/package-lock.json (scripts/npm-packages bench installs it).
//   NODE_PATH=build-npm/bench/node_modules node bench/audits.js FOLDER
'use strict';

const {pathToFileURL} = require('node:url');
const {chromium, newWindow} = require('../test/shared/browsers.js');
const {serve} = require('../test/shared/web_server.js');

const folder = process.argv[2];
const CATEGORIES = ['accessibility', 'best-practices', 'seo'];

// What an audit that did not pass found, in a line.
function found(audit) {
  const items = audit.details?.items ?? [];
  const shown = items.slice(0, 3).map((item) => JSON.stringify(item).slice(0, 160));
  return [audit.displayValue, ...shown].filter(Boolean).join('; ');
}

// A module of Lighthouse's, which is one of ECMAScript's: found on NODE_PATH
// as require finds modules, where import would not look.
async function lighthouseModule(name) {
  return (await import(pathToFileURL(require.resolve(name)).href)).default;
}

async function main() {
  const lighthouse = await lighthouseModule('lighthouse');
  const desktop = await lighthouseModule('lighthouse/core/config/desktop-config.js');
  const server = await serve(folder);
  const browser = await chromium();
  try {
    for (const [name, config] of [['phone', undefined], ['desktop', desktop]]) {
      const context = await browser.createBrowserContext();
      const page = await newWindow(context);
      const {lhr} = await lighthouse(
          server.address, {logLevel: 'error', onlyCategories: CATEGORIES}, config, page);
      await context.close();
      console.log(`\n${name}: ${
          CATEGORIES
              .map(
                  (id) =>
                      `${lhr.categories[id].title} ${Math.round(lhr.categories[id].score * 100)}`)
              .join(', ')}`);
      const audits = CATEGORIES.flatMap((id) => lhr.categories[id].auditRefs)
                         .map((ref) => lhr.audits[ref.id])
                         .filter((audit) => audit.score !== null && audit.score < 1);
      for (const audit of audits) {
        console.log(`  did not pass: ${audit.id} (${audit.title}): ${found(audit)}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
