# Writes the service worker, OUTPUT, from TEMPLATE: the files it keeps,
# FILES (a list), each with the SHA-256 of its contents, the page's folder
# with its index.html's; and its cache's name, by the release,
# PROJECT_VERSION, and by all those contents: a change to any file gives a
# new worker, which browsers then install.
set(PAGE_FILES "")
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" hash)
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "index.html")
    string(APPEND PAGE_FILES "  './': '${hash}',\n")
  endif()
  string(APPEND PAGE_FILES "  '${name}': '${hash}',\n")
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 PAGE_CONTENTS "${hashes}")
string(SUBSTRING "${PAGE_CONTENTS}" 0 16 PAGE_CONTENTS)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
