// The one static server of the browser tests and the page-load tool: a
// page's folder served on this machine, as a plain static server serves it,
// each file with its type and nothing more, or gzip-compressed, as most
// hosts do. A test may serve it changed: each variant, under /NAME/, gives
// a file's bytes as served from its name and its bytes, or null where it is
// missing. The variants named in `offline` are refused at once, as to a
// player whose network is gone. With `probed`, what is served is a scratch
// copy of the folder with the probe (web_probe.js) run first in its page,
// for the engines whose driver cannot run a script before the page's own;
// its service worker keeps the page as changed, and closing the server
// removes the copy. A test may hold the requests whose address it names, as
// a slow host would, until it lets them go.
//   const server = await serve(FOLDER, {compressed, variants, headers, probed});
//   server.address, server.folder, server.offline.add(VARIANT), server.requests,
//   server.close()
//   const {arrived, letGo} = server.hold((url) => HELD): arrived, a promise
//   kept when the first is held
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {PROBE, rebuilt} = require('./web_shared.js');

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
};

function probedCopy(folder) {
  const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'life-probed-')), 'page');
  fs.cpSync(folder, copy, {recursive: true});
  fs.copyFileSync(PROBE, path.join(copy, 'web_probe.js'));
  const index = path.join(copy, 'index.html');
  const page = fs.readFileSync(index, 'utf8')
                   .replace('<head>', '<head>\n<script src="web_probe.js"></script>');
  fs.writeFileSync(index, page);
  const serviceWorker = path.join(copy, 'sw.js');
  fs.writeFileSync(
      serviceWorker, rebuilt(fs.readFileSync(serviceWorker, 'utf8'), {'index.html': page}));
  return copy;
}

async function serve(
    original, {compressed = false, variants = {}, headers = {}, probed = false} = {}) {
  const folder = probed ? probedCopy(original) : original;
  const state = {folder, offline: new Set(), requests: [], holds: new Set()};
  const server = http.createServer(async (request, response) => {
    const parts = new URL(request.url, 'http://localhost').pathname.split('/').slice(1);
    const [variant, name] = parts.length === 2 ? parts : [null, parts.join('/')];
    if (state.offline.has(variant)) {
      request.socket.destroy();
      return;
    }
    const file = name || 'index.html';
    state.requests.push(`${variant ? `${variant}/` : ''}${file}`);
    const holding = [...state.holds].filter(({held}) => held(request.url));
    holding.forEach(({arrive}) => arrive());
    await Promise.all(holding.map(({gone}) => gone));
    const change = variant === null ? (_, bytes) => bytes : variants[variant];
    let data = change && /^[\w.-]+$/.test(file) && fs.existsSync(path.join(folder, file)) ?
        change(file, fs.readFileSync(path.join(folder, file))) :
        null;
    if (!data) {
      response.writeHead(404).end();
      return;
    }
    const sent = {'Content-Type': TYPES[path.extname(file)] || 'text/plain', ...headers[variant]};
    if (compressed) {
      data = zlib.gzipSync(data);
      sent['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, sent).end(data);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(state, {
    address: `http://127.0.0.1:${server.address().port}/`,
    hold: (held) => {
      const hold = {held};
      hold.gone = new Promise((resolve) => (hold.go = resolve));
      const arrived = new Promise((resolve) => (hold.arrive = resolve));
      state.holds.add(hold);
      return {
        arrived,
        letGo: () => {
          state.holds.delete(hold);
          hold.go();
        },
      };
    },
    close: () => {
      server.closeAllConnections();
      server.close();
      if (probed) {
        fs.rmSync(path.dirname(folder), {recursive: true, force: true});
      }
    },
  });
}

module.exports = {
  TYPES,
  serve
};
