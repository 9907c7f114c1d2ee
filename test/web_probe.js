// Run in the web page before its own scripts, by the browser tests of every
// engine: records every message from the game's worker, each with its time
// in the page, and every line sent to it, every animation frame, every
// breach of the page's security policy, in the page or in its worker, and
// every error the page did not catch; and does what a player does that a
// driver cannot do alike in every engine: paste, and hold Enter down.
'use strict';

window.lifeRuns = 0;
window.lifeMessages = [];
window.lifeSent = [];
window.lifeFrames = [];
window.lifeBreaches = [];
window.lifeErrors = [];

const breach = (event) => `${event.violatedDirective} ${event.blockedURI}`;
document.addEventListener(
    'securitypolicyviolation', (event) => window.lifeBreaches.push(breach(event)));
window.addEventListener('error', (event) => window.lifeErrors.push(String(event.message)));
window.addEventListener(
    'unhandledrejection', (event) => window.lifeErrors.push(String(event.reason)));

const frame = (time) => {
  window.lifeFrames.push(time);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);

// A few lines put before the worker's script: its breaches are told to the
// page, as a message of their own, and each message it sends carries the
// time it was sent, in the worker's own clock, where the page's main thread
// may take it late.
const WORKER_PROBE = `self.addEventListener('securitypolicyviolation', (event) =>
    postMessage({breach: \`\${event.violatedDirective} \${event.blockedURI}\`}));
const lifeProbePost = self.postMessage.bind(self);
self.postMessage = (message) => lifeProbePost({...message, sentAt: performance.now()});\n`;
const pageObjectUrl = URL.createObjectURL;
URL.createObjectURL = (blob) => pageObjectUrl(
    blob.type === 'text/javascript' ? new Blob([WORKER_PROBE, blob], {type: blob.type}) : blob);

const PageWorker = window.Worker;
window.Worker = class extends PageWorker {
  constructor(...args) {
    super(...args);
    const run = ++window.lifeRuns;
    this.run = run;
    this.addEventListener('message', (event) => {
      if ('breach' in event.data) {
        window.lifeBreaches.push(`in the worker: ${event.data.breach}`);
      } else {
        window.lifeMessages.push({time: performance.now(), run, data: event.data});
      }
    });
  }
  postMessage(message) {
    if ('line' in message) {
      window.lifeSent.push({run: this.run, line: message.line});
    }
    super.postMessage(message);
  }
};

// Text pasted into the terminal, as the browser hands it over.
window.lifePaste = (text) => {
  const data = new DataTransfer();
  data.setData('text/plain', text);
  document.getElementById('keyboard')
      .dispatchEvent(
          new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
};

// Enter held down: its repeats, all at once.
window.lifeHoldEnter = (repeats) => {
  for (let press = 0; press < repeats; ++press) {
    document.getElementById('keyboard')
        .dispatchEvent(new KeyboardEvent(
            'keydown',
            {key: 'Enter', code: 'Enter', repeat: true, bubbles: true, cancelable: true}));
  }
};

// The terminal's screen as drawn at the next frame: its lines, without
// trailing spaces and without the empty lines at its end, as a terminal's
// screen is read.
window.lifeScreen = () => new Promise(
    (resolve) => requestAnimationFrame(() => {
      const lines = Array.from(
          document.querySelectorAll('#screen > span:not(.cursor)'), (line) => line.textContent);
      resolve(lines.map((line) => line.trimEnd()).join('\n').replace(/\n+$/, ''));
    }));
