# A Debian package that follows the policy for games: the program in
# /usr/games, its manual page compressed in section 6, and the copyright,
# changelog and a README for players in /usr/share/doc/life. This layout is
# the package's alone: it is a component that only CPack installs, so a
# plain `cmake --install` still puts the program in bin/. Set up by the release presets alone (LIFE_PACKAGE)
# and made with `cpack` in the build folder; with SOURCE_DATE_EPOCH set, every
# timestamp in it is that time.
set(LIFE_PACKAGE_MAINTAINER "The life developers <life@example.org>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

# The copyright file in Debian's machine-readable format, its licence text
# taken from LICENSE: one space before each line, a dot for an empty one.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license}")
set(copyright_holders "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 license_terms)
string(STRIP "${license_terms}" license_terms)
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms " ${license_terms}")
file(CONFIGURE OUTPUT debian/copyright @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: life
Upstream-Contact: @LIFE_PACKAGE_MAINTAINER@
Comment: The program is linked with the system's own C and C++ runtime
 libraries (the packages libc6, libstdc++6 and libgcc-s1), whose notices are
 in their own copyright files.

Files: *
Copyright: @copyright_holders@
License: Expat
@license_terms@
]])

# The changelog in Debian's format, as a native package has it: this
# version's items from CHANGELOG.md, dated SOURCE_DATE_EPOCH where it is set.
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
string(FIND "${changelog}" "## [${PROJECT_VERSION}]" entry_start)
if(entry_start EQUAL -1)
  message(FATAL_ERROR "CHANGELOG.md has no entry for version ${PROJECT_VERSION}")
endif()
string(SUBSTRING "${changelog}" ${entry_start} -1 entry)
string(REGEX REPLACE "\n## .*" "" entry "${entry}")
# Only the items, each line on its own: "- " starts one, two spaces go on.
string(REGEX REPLACE "\n#[^\n]*" "" entry "\n${entry}")
string(REGEX REPLACE "\n\n+" "\n" entry "${entry}")
string(REGEX REPLACE "\n+$" "" entry "${entry}")
string(REPLACE "\n  " "\n    " entry "${entry}")
string(REPLACE "\n- " "\n  * " entry "${entry}")
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT debian/changelog @ONLY CONTENT [[
life (@PROJECT_VERSION@) unstable; urgency=medium
@entry@

 -- @LIFE_PACKAGE_MAINTAINER@  @changelog_date@
]])
# The README for players, as every download has one.
file(READ ${PROJECT_SOURCE_DIR}/doc/players/about.txt about)
file(READ ${PROJECT_SOURCE_DIR}/doc/players/debian.txt playing)
file(CONFIGURE OUTPUT debian/README CONTENT "${about}${playing}" @ONLY)

add_custom_command(
  OUTPUT debian/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_command(
  OUTPUT life.6.gz
  COMMAND gzip -9nkf life.6
  DEPENDS ${PROJECT_BINARY_DIR}/life.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(life_debian_files ALL DEPENDS debian/changelog.gz life.6.gz)

install(TARGETS life RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/life.6.gz DESTINATION share/man/man6 COMPONENT debian
        EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
              ${PROJECT_BINARY_DIR}/debian/README
        DESTINATION share/doc/life COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME life)
set(CPACK_PACKAGE_CONTACT "${LIFE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conway's Game of Life on a 20 by 60 console board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
life runs Conway's Game of Life from a line of ten live cells. It asks how
many generations to run and how fast, then redraws the whole board once per
generation in the terminal.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are computed by dpkg-shlibdeps from the libraries the
# program links; for another processor, from that architecture's own
# (Debian's multiarch), with DEB_HOST_ARCH naming it to cpack.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LIFE_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LIFE_DEBIAN_ARCHITECTURE})
endif()
# Only the Debian layout goes into the package, as one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
