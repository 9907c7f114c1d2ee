// Run in the web page before its own scripts, by the browser tests of every
// engine: records every message from the game's worker, each with its time
// in the page and the time it was sent in the worker, every line sent to it
// and the WebAssembly it was handed, each time the page compiled WebAssembly,
// every animation frame where a test asks, every key pressed and paste made
// and whether the page cancelled it, each text of the regions a screen
// reader speaks as they change and each name a cell of the board is given,
// every breach of the page's security policy, in the page or in its worker,
// every error the page did not catch, and its audio; and does what a player
// does that a driver cannot do alike in every engine: paste, and hold Enter
// down.
'use strict';

window.lifeRuns = 0;
window.lifeMessages = [];
window.lifeSent = [];
window.lifeFrames = [];
window.lifeKeys = [];
window.lifePastes = [];
window.lifeBreaches = [];
window.lifeErrors = [];
window.lifeHanded = [];
window.lifeCompiled = 0;
window.lifeSaid = [];       // {time, region, text}: the regions' texts as they change
window.lifeCellNames = [];  // {time, row, column, name}: each name a cell is given

const breach = (event) => `${event.violatedDirective} ${event.blockedURI}`;
document.addEventListener(
    'securitypolicyviolation', (event) => window.lifeBreaches.push(breach(event)));
window.addEventListener('error', (event) => window.lifeErrors.push(String(event.message)));
window.addEventListener(
    'unhandledrejection', (event) => window.lifeErrors.push(String(event.reason)));

// Once the page has had them: whether it cancelled them.
window.addEventListener('keydown', (event) => {
  const {key, code, ctrlKey, altKey, shiftKey, metaKey, defaultPrevented} = event;
  window.lifeKeys.push({key, code, ctrlKey, altKey, shiftKey, metaKey, defaultPrevented});
});
window.addEventListener(
    'paste', (event) => window.lifePastes.push({defaultPrevented: event.defaultPrevented}));

// The texts of the live regions and of the answer's description, each time
// one changes, and the cells' names.
const REGIONS = {
  generation: () => document.getElementById('generation')?.textContent,
  status: () => document.getElementById('status')?.textContent,
  'board-words': () => document.getElementById('board-words')?.textContent,
  offline: () => document.getElementById('offline')?.textContent,
  question: () => document.getElementById('question')?.textContent,
};
const regionTexts = {};
new MutationObserver((records) => {
  const time = performance.now();
  for (const [region, textOf] of Object.entries(REGIONS)) {
    const text = textOf();
    if (text !== undefined && text !== (regionTexts[region] ?? '')) {
      regionTexts[region] = text;
      window.lifeSaid.push({time, region, text});
    }
  }
  for (const record of records) {
    const cell = record.target;
    if (record.attributeName === 'aria-label' && cell.getAttribute('role') === 'gridcell' &&
        cell.hasAttribute('aria-label')) {
      const {row, column} = cell.dataset;
      window.lifeCellNames.push(
          {time, row: Number(row), column: Number(column), name: cell.getAttribute('aria-label')});
    }
  }
}).observe(document, {
  subtree: true,
  childList: true,
  characterData: true,
  attributes: true,
  attributeFilter: ['aria-label'],
});

// Every animation frame, where a test asks from the start: a page asked
// for a frame at every one is drawn at the display's rate, a processor's
// work that the other pages are spared.
const frame = (time) => {
  window.lifeFrames.push(time);
  requestAnimationFrame(frame);
};
window.lifeCountFrames = () => requestAnimationFrame(frame);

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
    if ('webAssembly' in message) {
      window.lifeHanded.push(Object.prototype.toString.call(message.webAssembly));
    }
    super.postMessage(message);
  }
};

// The page's compiling of WebAssembly, however it does it; and the release
// a compiled module says it is of, in a custom section "release", where it
// has one (as the tests of releases mark one).
for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
  const own = WebAssembly[name];
  WebAssembly[name] = (...args) => {
    ++window.lifeCompiled;
    return own(...args).then((made) => {
      const module = made instanceof WebAssembly.Module ? made : made.module;
      const [release] = WebAssembly.Module.customSections(module, 'release');
      if (release) {
        window.lifeWebAssemblyOf = new TextDecoder().decode(release);
      }
      return made;
    });
  };
}

// The page's audio: each context it makes, and each change of pitch or
// loudness it gives the browser's audio graph, with the context's time when
// it was given; and an analyser put between the page's nodes and the
// context's destination, which hears what the page plays.
window.lifeAudio = {
  contexts: 0,
  changes: []
};
const PageAudioContext = window.AudioContext;
if (PageAudioContext) {
  // Each param's name and context, in a map that holds the param: WebKit
  // may collect the wrapper of a param nothing holds, and any property put
  // on it with it, and hand the page a new one at its next use.
  const names = new Map();
  const named = (param, name, context) => names.set(param, {name, context});
  window.AudioContext = class extends PageAudioContext {
    constructor(...args) {
      super(...args);
      ++window.lifeAudio.contexts;
      this.lifeHeard = this.createAnalyser();
      this.lifeHeard.fftSize = 2048;
      this.lifeHeard.connect(this.destination);
      window.lifeAudioContext = this;
    }
    createOscillator() {
      const oscillator = super.createOscillator();
      named(oscillator.frequency, 'pitch', this);
      return oscillator;
    }
    createGain() {
      const gain = super.createGain();
      named(gain.gain, 'loudness', this);
      return gain;
    }
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(to, ...rest) {
    const heard = to?.context?.lifeHeard;
    if (to instanceof AudioDestinationNode && heard && this !== heard) {
      connect.call(this, heard, ...rest);
      return to;
    }
    return connect.call(this, to, ...rest);
  };
  const setTargetAtTime = AudioParam.prototype.setTargetAtTime;
  AudioParam.prototype.setTargetAtTime = function(value, at, constant) {
    const {name, context} = names.get(this) ?? {};
    if (name) {
      window.lifeAudio.changes.push({param: name, value, at, now: context.currentTime});
    }
    return setTargetAtTime.call(this, value, at, constant);
  };
}

// The pitch of samples, in Hz, from their rising zero crossings between
// two of them; none where fewer than two cross.
window.lifePitch = (samples, rate, from = 0, to = samples.length) => {
  const crossings = [];
  for (let at = from + 1; at < to; ++at) {
    if (samples[at - 1] < 0 && samples[at] >= 0) {
      crossings.push(at - samples[at] / (samples[at] - samples[at - 1]));
    }
  }
  return crossings.length > 1 ? (crossings.length - 1) * rate / (crossings.at(-1) - crossings[0]) :
                                null;
};

// What the page's audio plays now, as its analyser hears it: the loudest
// sample and the pitch (lifePitch), with the
// context's state and time, and the seconds the analyser hears back; none
// before the page makes a context.
window.lifeAudioNow = () => {
  const context = window.lifeAudioContext;
  if (!context) {
    return null;
  }
  const samples = new Float32Array(context.lifeHeard.fftSize);
  context.lifeHeard.getFloatTimeDomainData(samples);
  return {
    state: context.state,
    time: context.currentTime,
    heard: samples.length / context.sampleRate,
    loudest: samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0),
    pitch: window.lifePitch(samples, context.sampleRate),
  };
};

// Text pasted into the answer, as the browser pastes it: put where its
// caret is, then told as input.
window.lifePaste = (text) => {
  const answer = document.getElementById('answer');
  answer.setRangeText(text, answer.selectionStart, answer.selectionEnd, 'end');
  answer.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));
};

// Enter held down: its repeats, all at once.
window.lifeHoldEnter = (repeats) => {
  for (let press = 0; press < repeats; ++press) {
    document.getElementById('answer').dispatchEvent(new KeyboardEvent(
        'keydown', {key: 'Enter', code: 'Enter', repeat: true, bubbles: true, cancelable: true}));
  }
};

// The terminal's screen as drawn at the next frame, its lines as they are.
window.lifeScreen = () => new Promise(
    (resolve) =>
        requestAnimationFrame(() => resolve(document.getElementById('screen').textContent)));

// What a screen reader is given to speak as it comes: the game's words, and
// what the page says.
window.lifeSpoken = () =>
    Array.from(document.querySelectorAll('#spoken p'), (said) => said.textContent);
