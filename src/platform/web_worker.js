// Runs first in the program's Web Worker (web/protocol.md sets out what
// passes between the page and the worker): starts the program once its
// WebAssembly comes from the page, keeps the lines the page sends until the
// program reads them, as a terminal keeps what is typed ahead, and tells the
// page when the program cannot run. A line is text, or null once the input
// has ended (Ctrl+D at the start of a line).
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

// The program waits for its WebAssembly, in base64, which the page sends
// once it has it: the worker starts meanwhile. WebAssembly that cannot be
// compiled or started, or a program that fails before its first read, is
// said to the page.
Module['instantiateWasm'] = (imports, receiveInstance) => {
  lifeWebAssemblyArrived = (base64) => {
    // A loop, many times faster than Uint8Array.from with a function.
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let at = 0; at < text.length; ++at) {
      bytes[at] = text.charCodeAt(at);
    }
    WebAssembly.instantiate(bytes, imports)
        .then(({instance}) => receiveInstance(instance))
        .catch((error) => postMessage({failed: String(error)}));
  };
  return {};
};

// A program that aborts.
Module['onAbort'] = (reason) => postMessage({failed: String(reason)});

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
