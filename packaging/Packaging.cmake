# The game as it is installed and packaged, in two layouts of the same files:
#  - portable (a plain `cmake --install`, the tar.gz): the program in bin/, the game's own copy of
#    its font in its assets;
#  - Debian (the .deb), after Debian's rules for games: the program in games/, the font taken from
#    fonts-dejavu-core.
# Both find their assets in share/quizzlo/assets beside the program's folder. The Debian layout
# is the install component "debian", left out of a full install; packaging/CPackLayouts.cmake
# has cpack's DEB generator install it alone; the tar.gz is what a plain install gives.

# The manual page is made from the README by a small tool (tools/manpage), tested with the rest.
add_library(qzmanpage STATIC ${CMAKE_SOURCE_DIR}/tools/manpage/ManPage.cpp)
target_include_directories(qzmanpage PUBLIC ${CMAKE_SOURCE_DIR})
if(EMSCRIPTEN)
  return()
endif()
add_executable(qz_manpage ${CMAKE_SOURCE_DIR}/tools/manpage/main.cpp)
target_link_libraries(qz_manpage PRIVATE qzmanpage)

include(GNUInstallDirs)
set(QZ_PKG ${CMAKE_SOURCE_DIR}/packaging)
set(QZ_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${QZ_PKG_OUT})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${QZ_PKG}/changelog ${QZ_PKG}/description.txt)

# The changelog's latest entry names the version and the date of the release.
file(STRINGS ${QZ_PKG}/changelog top REGEX "^quizzlo \\(" LIMIT_COUNT 1)
file(STRINGS ${QZ_PKG}/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT top MATCHES "^quizzlo \\(([0-9][0-9A-Za-z.+~]*)\\)")
  message(FATAL_ERROR "packaging/changelog: the first line names no version: ${top}")
endif()
set(QZ_VERSION ${CMAKE_MATCH_1})
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
   OR NOT CMAKE_MATCH_2 IN_LIST months)
  message(FATAL_ERROR "packaging/changelog: the first entry's trailer has no date: ${trailer}")
endif()
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
set(QZ_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1})

# One summary and one description serve the .deb and the AppStream metadata.
set(QZ_SUMMARY "Casual trick-puzzle game of 45 short levels")
file(READ ${QZ_PKG}/description.txt description)
string(STRIP "${description}" description)
string(REPLACE "&" "&amp;" description "${description}")
string(REPLACE "<" "&lt;" description "${description}")
string(REPLACE ">" "&gt;" description "${description}")
string(REGEX REPLACE "\n\n+" "</p>\n    <p>" description "${description}")
set(QZ_DESCRIPTION_XML "    <p>${description}</p>")
# The screenshots are docs/*.png; a release publishes them under this address.
set(QZ_SCREENSHOTS_URL "https://quizzlo.invalid/screenshots" CACHE STRING
  "Where the published docs/ screenshots are, for the AppStream metadata")
set(QZ_HOMEPAGE "https://play.google.com/store/apps/details?id=com.quizzlo.game" CACHE STRING
  "The game's home page, for the AppStream metadata")
set(QZ_METAINFO ${QZ_PKG_OUT}/com.quizzlo.game.metainfo.xml)
configure_file(${QZ_PKG}/com.quizzlo.game.metainfo.xml.in ${QZ_METAINFO} @ONLY)

# Made at build time: the manual page from the README, the changelog and the page compressed as
# Debian wants them (best compression, no time stamp), and the icon in the usual sizes.
set(QZ_MANPAGE ${QZ_PKG_OUT}/quizzlo.6)
add_custom_command(OUTPUT ${QZ_MANPAGE}.gz
  COMMAND qz_manpage ${CMAKE_SOURCE_DIR}/README.md ${QZ_PKG}/quizzlo.6.in ${QZ_MANPAGE}
    ${QZ_VERSION} ${QZ_RELEASE_DATE}
  COMMAND gzip -9nkf ${QZ_MANPAGE}
  DEPENDS qz_manpage ${CMAKE_SOURCE_DIR}/README.md ${QZ_PKG}/quizzlo.6.in
  COMMENT "Making the manual page quizzlo(6) from README.md" VERBATIM)
add_custom_command(OUTPUT ${QZ_PKG_OUT}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${QZ_PKG}/changelog ${QZ_PKG_OUT}/changelog
  COMMAND gzip -9nf ${QZ_PKG_OUT}/changelog
  DEPENDS ${QZ_PKG}/changelog VERBATIM)
set(QZ_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icons)
find_program(QZ_RSVG_CONVERT rsvg-convert)
if(QZ_RSVG_CONVERT)
  foreach(size ${QZ_ICON_SIZES})
    set(png ${QZ_PKG_OUT}/icons/${size}x${size}/quizzlo.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QZ_PKG_OUT}/icons/${size}x${size}
      COMMAND ${QZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QZ_PKG}/quizzlo.svg
      DEPENDS ${QZ_PKG}/quizzlo.svg VERBATIM)
    list(APPEND icons ${png})
  endforeach()
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: the icon installs as SVG only")
endif()
add_custom_target(qz_package_files ALL DEPENDS ${QZ_MANPAGE}.gz ${QZ_PKG_OUT}/changelog.gz ${icons})

function(qz_install_layout component programs_dir own_font)
  set(as COMPONENT ${component})
  if(NOT component STREQUAL "game")
    list(APPEND as EXCLUDE_FROM_ALL)
  endif()
  set(font_rule)
  if(NOT own_font)
    set(font_rule PATTERN fonts EXCLUDE)
  endif()
  install(TARGETS quizzlo RUNTIME DESTINATION ${programs_dir} ${as})
  # Only what the game reads: kept beside the screens are notes and solution scripts too.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quizzlo/assets
    ${as} FILES_MATCHING PATTERN "*.json" PATTERN "*.svg" PATTERN "*.qzr" PATTERN "*.ttf"
    PATTERN LICENSE PATTERN solutions EXCLUDE ${font_rule})
  install(FILES ${QZ_PKG}/quizzlo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${as})
  install(FILES ${QZ_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${as})
  install(FILES ${QZ_PKG}/quizzlo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${as})
  foreach(png ${icons})
    get_filename_component(size_dir ${png} DIRECTORY)
    get_filename_component(size ${size_dir} NAME)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps ${as})
  endforeach()
  install(FILES ${QZ_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${as})
  install(FILES ${QZ_PKG}/copyright ${QZ_PKG_OUT}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quizzlo ${as})
endfunction()
qz_install_layout(game ${CMAKE_INSTALL_BINDIR} ON)
qz_install_layout(debian games OFF)

set(CPACK_PACKAGE_NAME quizzlo)
set(CPACK_PACKAGE_VERSION ${QZ_VERSION})
set(CPACK_PACKAGE_CONTACT "Quizzlo team <team@quizzlo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${QZ_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION_FILE ${QZ_PKG}/description.txt)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)  # as dpkg-deb does; a sixth smaller than gzip
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${QZ_PKG}/CPackLayouts.cmake)
set(CPACK_QZ_BUILD_DIR ${CMAKE_BINARY_DIR})
include(CPack)

# The .deb checked by Debian's own tools, installed into a throwaway root, run and purged.
if(NOT QZ_SANITIZE AND NOT QZ_TSAN AND NOT QZ_FUZZ AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME package COMMAND bash ${QZ_PKG}/test-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
