# Writes the service worker, OUTPUT, from TEMPLATE, named by the release,
# PROJECT_VERSION, and by the contents of the page's files, FILES (a list):
# a change to any of them gives a new worker, which browsers then install.
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 PAGE_CONTENTS "${hashes}")
string(SUBSTRING "${PAGE_CONTENTS}" 0 16 PAGE_CONTENTS)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
