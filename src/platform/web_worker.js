// Runs first in the program's Web Worker (web/protocol.md sets out what
// passes between the page and the worker): keeps the lines the page sends
// until the program reads them, as a terminal keeps what is typed ahead, and
// tells the page when the program cannot run. A line is text, or null once
// the input has ended (Ctrl+D at the start of a line).
const lifeLines = [];
let lifeLineArrived = null;

self.onmessage = (event) => {
  lifeLines.push(event.data.line);
  if (lifeLineArrived) {
    lifeLineArrived();
    lifeLineArrived = null;
  }
};

// WebAssembly that cannot be compiled or started, or a program that aborts.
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
