# Writes the service worker, OUTPUT, from the page's sw.js, TEMPLATE, whose
# `const BUILT = {};` it fills in: the release, PROJECT_VERSION; the
# files it keeps, FILES (a list), each with the SHA-256 of its contents, the
# page's folder with its index.html's; and a digest of all those contents,
# which names its cache: a change to any file gives a new worker, which
# browsers then install.
set(files "{}")
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" hash)
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "index.html")
    string(JSON files SET "${files}" "./" "\"${hash}\"")
  endif()
  string(JSON files SET "${files}" "${name}" "\"${hash}\"")
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 contents "${hashes}")
string(SUBSTRING "${contents}" 0 16 contents)
set(built "{\"release\": \"${PROJECT_VERSION}\", \"contents\": \"${contents}\", \"files\": ${files}}")
file(READ "${TEMPLATE}" worker)
set(unbuilt "const BUILT = {};")
string(FIND "${worker}" "${unbuilt}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no line `${unbuilt}` for the build to fill in")
endif()
string(REPLACE "${unbuilt}" "const BUILT = ${built};" worker "${worker}")
file(WRITE "${OUTPUT}" "${worker}")
