# Writes the program's script, PROGRAM, to OUTPUT as a string, lifeProgram,
# that the page hands to its Web Worker as a Blob, which a page opened from a
# file may start. As a string, the page reads it at once, where it would
# parse a function of the program's size.
file(READ "${PROGRAM}" program)
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "\"" "\\\"" program "${program}")
string(REPLACE "\r" "\\r" program "${program}")
string(REPLACE "\n" "\\n" program "${program}")
file(WRITE "${OUTPUT}" "// life's program, for the page to start in its Web Worker.
self.lifeProgram = \"${program}\";
")
