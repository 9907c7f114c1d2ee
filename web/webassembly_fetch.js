// Starts fetching the program's WebAssembly as the page starts, put in the
// page itself by the build, before its stylesheet, which holds back a
// script after it until it has loaded. Where the page is served, it comes
// as itself (life.wasm), which the page compiles as it comes (run.js), a
// third smaller than the base64 of life.wasm.js. A page opened from its
// file may fetch nothing: it loads life.wasm.js, as does a page whose fetch
// fails, which is kept as none, not as an error no one has caught yet.
'use strict';

self.lifeWebAssemblyFetch =
    location.protocol === 'file:' ? null : fetch('life.wasm').catch(() => null);
