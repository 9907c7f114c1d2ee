# Writes the program's script, PROGRAM, to OUTPUT as the body of a function,
# lifeProgram, that the page reads rather than runs: the page hands its text
# to the Web Worker as a Blob, which a page opened from a file may start.
file(READ "${PROGRAM}" program)
file(WRITE "${OUTPUT}" "// life's program, for the page to start in its Web Worker.
self.lifeProgram = function() {
${program}
};
")
