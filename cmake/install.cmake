# What `cmake --install` puts where (GNU install directories): the program, its content, the
# desktop's entry, metainfo and icons, and the documents with the licences. The program finds its
# content relative to itself, so the installed tree can be moved as a whole.
set(QUANDRIX_HOMEPAGE "https://github.com/quandrix/quandrix" CACHE STRING "The game's home page (metainfo)")
set(QUANDRIX_SCREENSHOTS_URL "${QUANDRIX_HOMEPAGE}/raw/main/dist/linux/screenshots"
    CACHE STRING "Where the metainfo's screenshots (dist/linux/screenshots) are published")

# The documents are named after the program, not the project (GNUInstallDirs' DOCDIR would say
# doc/Quandrix).
set(QUANDRIX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quandrix")

configure_file(${CMAKE_SOURCE_DIR}/dist/linux/quandrix.desktop ${CMAKE_BINARY_DIR}/dist/${QUANDRIX_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/quandrix.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${QUANDRIX_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quandrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The built content and the committed content side by side in one folder (their files never share
# a name: the content check keeps it so).
install(DIRECTORY ${QUANDRIX_BUILT_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quandrix)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quandrix
        PATTERN "README.md" EXCLUDE PATTERN "licences" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/dist/${QUANDRIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${QUANDRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUANDRIX_ICONS_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${QUANDRIX_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/README.md DESTINATION ${QUANDRIX_INSTALL_DOCDIR}/fonts)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/fonts/licences/ DESTINATION ${QUANDRIX_INSTALL_DOCDIR}/fonts)

# What a Debian package adds: its copyright file (the licences, with where each applies) and a
# changelog, compressed the way Debian wants (no time stamp in the gzip header).
option(QUANDRIX_DEBIAN_DOCS "Install the copyright and changelog files of a Debian package" OFF)
if(QUANDRIX_DEBIAN_DOCS)
  find_program(GZIP_EXECUTABLE gzip REQUIRED)
  configure_file(${CMAKE_SOURCE_DIR}/dist/debian/changelog ${CMAKE_BINARY_DIR}/dist/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz
    COMMAND ${GZIP_EXECUTABLE} -9nfk ${CMAKE_BINARY_DIR}/dist/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.Debian VERBATIM)
  add_custom_target(debian_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz
          DESTINATION ${QUANDRIX_INSTALL_DOCDIR})
endif()
