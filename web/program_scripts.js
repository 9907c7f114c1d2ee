// Writes the program as emcc built it, its loader (life.js) and its
// WebAssembly (life.wasm), as two scripts of the page, each a string. The
// first, lifeProgram, is the loader, which the page hands to its Web Worker
// as a Blob, which a page opened from a file may start. The second,
// lifeWebAssembly, is the WebAssembly in base64: the fallback, for a page
// opened from its file, which fetches no life.wasm, or whose fetch of it
// failed (webassembly_fetch.js), the page compiling it once it has it,
// while the worker starts. As strings, the page reads them at once, where it would
// parse a function of the program's size.
//   node program_scripts.js LOADER WEBASSEMBLY PROGRAM_SCRIPT WEBASSEMBLY_SCRIPT
import fs from 'node:fs';

const [loader, webAssembly, programScript, webAssemblyScript] = process.argv.slice(2);
fs.writeFileSync(
    programScript,
    '// life\'s program, for the page to start in its Web Worker.\n' +
        `self.lifeProgram = ${JSON.stringify(fs.readFileSync(loader, 'utf8'))};\n`);
fs.writeFileSync(
    webAssemblyScript,
    '// life\'s WebAssembly, for the page to compile and hand its Web Worker.\n' +
        `self.lifeWebAssembly = "${fs.readFileSync(webAssembly).toString('base64')}";\n`);
