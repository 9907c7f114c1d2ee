// Runs first in the program's Web Worker (web/protocol.md sets out what
// passes between the page and the worker): starts the program once its
// compiled WebAssembly comes from the page, keeps the lines the page sends
// until the program reads them, as a terminal keeps what is typed ahead, and
// tells the page when the program cannot run. A line is text, or null once the input
// has ended (Ctrl+D at the start of a line).
/* global Module, lengthBytesUTF8, stringToUTF8 -- emscripten's, around this script */
/* exported lifeReadLine -- called by the program (web_console.cpp) */
const lifeLines = [];
let lifeLineArrived = null;
let lifeWebAssemblyArrived = null;

self.onmessage = ({data}) => {
  if ('webAssembly' in data) {
    lifeWebAssemblyArrived(data.webAssembly);
    return;
  }
  lifeLines.push(data.line);
  if (lifeLineArrived) {
    lifeLineArrived();
    lifeLineArrived = null;
  }
};

// The program waits for its WebAssembly, which the page compiles once and
// sends each run's worker: the worker starts meanwhile. WebAssembly that
// cannot be started, or a program that fails before its first read, is said
// to the page.
Module['instantiateWasm'] = (imports, receiveInstance) => {
  lifeWebAssemblyArrived = (module) => {
    WebAssembly.instantiate(module, imports)
        .then((instance) => receiveInstance(instance, module))
        .catch((error) => postMessage({failed: String(error)}));
  };
  return {};
};

// A program that aborts, or fails where nothing catches it: once suspended
// for a read, the program runs on in promises, whose failures would
// otherwise reach no one (a function on the way to a read that cannot be
// suspended fails so, "unreachable").
Module['onAbort'] = (reason) => postMessage({failed: String(reason)});
self.addEventListener('unhandledrejection', (event) => postMessage({failed: String(event.reason)}));

// Waits for the next line and writes it to the program's `buffer` as UTF-8,
// what fits of it in `size` bytes (the rest is kept for the next read).
// Returns the bytes written, or -1 once the input has ended.
async function lifeReadLine(buffer, size) {
  while (lifeLines.length === 0) {
    await new Promise((resolve) => {
      lifeLineArrived = resolve;
    });
  }
  const line = lifeLines.shift();
  if (line === null) {
    return -1;
  }
  // At most three bytes a UTF-16 unit, and never half a surrogate pair.
  let fits = lengthBytesUTF8(line) <= size ? line.length : Math.floor(size / 3);
  const last = line.charCodeAt(fits - 1);
  if (fits < line.length && last >= 0xd800 && last < 0xdc00) {
    fits -= 1;
  }
  if (fits < line.length) {
    lifeLines.unshift(line.slice(fits));
  }
  return stringToUTF8(line.slice(0, fits), buffer, size + 1);
}
