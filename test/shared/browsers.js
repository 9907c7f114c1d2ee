// Each browser engine the page is played in, started as the tests and the
// page-load tool drive it, with a profile of its own in a scratch folder:
// Debian's Chromium and Firefox ESR through puppeteer-core (Chromium over
// its DevTools protocol, Firefox over WebDriver BiDi), and WebKitGTK's
// MiniBrowser through WebKitWebDriver, a plain W3C WebDriver spoken here
// over HTTP, on the X display xvfb-run gives.
//   chromium(ARGUMENTS)      a puppeteer Browser of Chromium, headless
//   newWindow(CONTEXT)       a page of Chromium's in a window of its own
//   engine(NAME)             'Chromium', 'Firefox' or 'WebKit' as one small
//                            driver: open(url), run(fn, ...args) (in the
//                            page, awaited), type(text), press(key),
//                            click(selector) (as a player clicks), logged() (what its log says is
//                            wrong, where it gives one), close()
'use strict';

const {spawn} = require('node:child_process');
const http = require('node:http');
const puppeteer = require('puppeteer-core');
const {until} = require('./web_shared.js');

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// Without the background networking, Chromium's connections to the closed
// network are refused, many at a time. Without the address bar's popups,
// each new window starts no page of the browser's own, which would take a
// processor for a second or two.
const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-features=WebUIOmniboxFullPopup,WebUIOmniboxPopup,WebUIOmniboxAimPopup',
];

function chromium(args = []) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...CHROMIUM_FLAGS, ...args],
  });
}

// A page in a window of its own, in the browser context given: a page in a
// tab behind another is hidden, and has no animation frames.
let windows = 0;
const sessions = new WeakMap();  // each browser's session of its own
async function newWindow(context) {
  const browser = context.browser();
  if (!sessions.has(browser)) {
    sessions.set(browser, await browser.target().createCDPSession());
  }
  const url = `about:blank#window-${++windows}`;
  await sessions.get(browser).send(
      'Target.createTarget', {url, newWindow: true, browserContextId: context.id || undefined});
  return (await browser.waitForTarget((target) => target.url() === url)).page();
}

function firefox() {
  return puppeteer.launch(
      {browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true});
}

// A puppeteer browser's page as the small driver.
async function driven(browser) {
  const page = (await browser.pages())[0] ?? await browser.newPage();
  const logged = [];
  page.on('console', (message) => {
    if (['error', 'warn'].includes(message.type())) {
      logged.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => logged.push(`uncaught: ${error.message}`));
  return {
    open: (url) => page.goto(url),
    run: (script, ...args) => page.evaluate(script, ...args),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    click: (selector) => page.click(selector),
    logged: () => logged,
    close: () => browser.close(),
  };
}

// WebKit, through WebKitWebDriver: W3C WebDriver over HTTP, with fetch.
async function webkit() {
  const port = await new Promise((resolve) => {
    const probe = http.createServer().listen(0, '127.0.0.1', () => {
      const {port: free} = probe.address();
      probe.close(() => resolve(free));
    });
  });
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const response = await fetch(`${base}${where}`, {
      method,
      headers: {'Content-Type': 'application/json'},
      body: body && JSON.stringify(body),
    });
    const {value} = await response.json();
    if (!response.ok) {
      throw new Error(`WebKitWebDriver ${where}: ${value.error}: ${value.message}`);
    }
    return value;
  };
  // Until the driver listens, which the one wait gives up on, saying why.
  const session =
      await until(
          'WebKitWebDriver to start a session',
          () => call('POST', '/session', {
            capabilities: {
              alwaysMatch: {
                'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
              },
            },
          }))
          .catch((error) => {
            driver.kill();
            throw error;
          });
  const at = `/session/${session.sessionId}`;
  // An element, by its reference, the one value WebDriver gives.
  const element = async (selector) => Object.values(await call('POST', `${at}/element`, {
    using: 'css selector',
    value: selector,
  }))[0];
  const send = async (text) =>
      call('POST', `${at}/element/${await element('#answer')}/value`, {text});
  const KEYS = {Enter: '\ue007', Backspace: '\ue003'};
  return {
    open: (url) => call('POST', `${at}/url`, {url}),
    run: (script, ...args) => call('POST', `${at}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${script})(...Array.from(arguments).slice(0, -1))).then(done);`,
      args,
    }),
    type: send,
    press: (key) => send(KEYS[key]),
    click: async (selector) => call('POST', `${at}/element/${await element(selector)}/click`, {}),
    logged: () => [],  // WebKitWebDriver gives no log of the browser's
    close: async () => {
      await call('DELETE', at).catch(() => {});
      driver.kill();
    },
  };
}

const ENGINES = {
  Chromium: async () => driven(await chromium()),
  Firefox: async () => driven(await firefox()),
  WebKit: webkit,
};

function engine(name) {
  return ENGINES[name]();
}

module.exports = {
  chromium,
  engine,
  newWindow,
  ENGINES : Object.keys(ENGINES)
};
