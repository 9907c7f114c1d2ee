// The game's runs, each in a Web Worker of its own: the program (life.js)
// started in it, the WebAssembly (life.wasm) it is handed, the lines
// sent to it, and what it sends back, told to a listener as facts for the
// page to show and say. What passes between the two, and in which order, is
// set out in protocol.md. A run that has ended, however it ended, tells
// nothing more.

// The program's script, from life.js, which holds it as a string: handed to
// the worker as a Blob, which a page opened from a file may start, where it
// may not start a worker from the file itself. An error as it starts means
// that the game cannot start.
let programUrl = null;
function programScript() {
  if (typeof self.lifeProgram !== 'string') {
    return null;
  }
  programUrl ??= URL.createObjectURL(new Blob(
      ['try {\n', self.lifeProgram, '\n} catch (error) { postMessage({failed: String(error)}); }'],
      {type: 'text/javascript'}));
  return programUrl;
}

// The program's WebAssembly: as itself where the page fetched it
// (webassembly_fetch.js), compiled as it comes; else from life.wasm.js,
// which holds it as base64, loaded then. It is compiled once, and each
// run's worker, started before, is handed the compiled module: another run
// neither fetches nor compiles it again. It fails as `missing` where
// life.wasm.js is missing or damaged, and with the reason where this
// browser cannot compile it.
function fromScript() {
  return new Promise((resolve) => {
           const script = document.createElement('script');
           script.src = 'life.wasm.js';
           script.onload = script.onerror = () => resolve(self.lifeWebAssembly);
           document.head.append(script);
         })
      .then((base64) => {
        if (typeof base64 !== 'string') {
          throw {missing: 'life.wasm.js'};
        }
        // A loop, many times faster than Uint8Array.from with a function.
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let at = 0; at < text.length; ++at) {
          bytes[at] = text.charCodeAt(at);
        }
        return WebAssembly.compile(bytes).catch((error) => {
          throw {notStarted: String(error)};
        });
      });
}
const webAssembly = Promise.resolve(self.lifeWebAssemblyFetch)
                        .then(
                            (response) =>
                                (response?.ok ? WebAssembly.compileStreaming(response) :
                                                Promise.reject(new Error('not fetched'))))
                        .catch(fromScript);

export class Run {
  // The listener is told: started(), words(text), board(drawing), ended(),
  // and failed(why), where why is {missing: file}, {notStarted: reason}
  // (before the game's first words) or {stopped: reason} (after them).
  constructor(listener) {
    this.listener = listener;
    this.worker = null;  // the worker of the run in progress
  }

  // Settled once the program's WebAssembly has come, or could not: after
  // it, no run asks for a file.
  get programHad() {
    return webAssembly.then(() => {}, () => {});
  }

  get running() {
    return this.worker !== null;
  }

  // A new run; one in progress ends, and tells nothing more.
  start() {
    this.terminate();
    this.listener.started();
    const script = programScript();
    if (!script) {
      this.listener.failed({missing: 'life.js'});
      return;
    }
    const worker = new Worker(script);
    this.worker = worker;
    let spoken = false;  // whether the game has said anything yet
    const failed = (reason) => {
      this.terminate();
      this.listener.failed(spoken ? {stopped: reason} : {notStarted: reason});
    };
    worker.onmessage = ({data}) => {
      if (worker !== this.worker) {
        return;
      }
      if ('output' in data) {
        spoken = true;
        this.listener.words(data.output);
      } else if ('board' in data) {
        this.listener.board(data.board);
      } else if (data.ended) {
        this.end();
      } else if ('failed' in data) {
        failed(data.failed);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (worker === this.worker) {
        failed(event.message || 'unknown');
      }
    };
    webAssembly.then(
        (module) => {
          if (worker === this.worker) {
            worker.postMessage({webAssembly: module});
          }
        },
        (why) => {
          if (worker === this.worker) {
            this.terminate();
            this.listener.failed(why);
          }
        });
  }

  // The run ends, as its game ended it or as the player stopped it, and
  // the listener is told.
  end() {
    this.terminate();
    this.listener.ended();
  }

  send(line) {
    this.worker.postMessage({line});
  }

  // The run's worker gone, and nothing told: a run replaced or failed.
  terminate() {
    this.worker?.terminate();
    this.worker = null;
  }
}
