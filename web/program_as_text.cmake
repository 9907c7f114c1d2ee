# Writes the program's script, PROGRAM, as two scripts for the page, each a
# string. OUTPUT (life.js) holds its JavaScript, lifeProgram, that the page
# hands to its Web Worker as a Blob, which a page opened from a file may
# start. WEBASSEMBLY (life.wasm.js) holds its WebAssembly, lifeWebAssembly,
# the base64 that emcc wrote inside the script, which the page sends the
# worker once it has it: the worker starts while the larger file downloads.
# As strings, the page reads them at once, where it would parse a function
# of the program's size.
file(READ "${PROGRAM}" program)
set(data_uri "data:application/octet-stream;base64,")
string(FIND "${program}" "${data_uri}" start REVERSE)
if(start EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} holds no WebAssembly as base64")
endif()
string(LENGTH "${data_uri}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${program}" 0 ${start} before)
string(SUBSTRING "${program}" ${start} -1 rest)
string(FIND "${rest}" "\"" end)
string(SUBSTRING "${rest}" 0 ${end} webassembly)
string(SUBSTRING "${rest}" ${end} -1 after)

set(program "${before}${after}")
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "\"" "\\\"" program "${program}")
string(REPLACE "\r" "\\r" program "${program}")
string(REPLACE "\n" "\\n" program "${program}")
file(WRITE "${OUTPUT}" "// life's program, for the page to start in its Web Worker.
self.lifeProgram = \"${program}\";
")
file(WRITE "${WEBASSEMBLY}" "// life's WebAssembly, for the page to send its Web Worker.
self.lifeWebAssembly = \"${webassembly}\";
")
