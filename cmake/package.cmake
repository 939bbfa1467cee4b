# The Debian package (`cpack -G DEB`, run by tools/package.sh): the install tree under /usr (the
# program in /usr/games, as Debian keeps games), its dependencies worked out from the program's
# shared libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quandrix")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quandrix developers")
set(CPACK_PACKAGE_CONTACT "The Quandrix developers <quandrix@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classic logic puzzles and picture quizzes")
set(CPACK_PACKAGE_DESCRIPTION "Quandrix is a game of classic logic puzzles: fourteen Logic
levels (river crossings, frogs, elevators, milk bottles, sandglasses, a tower
of disks, balance scales, lights out and more) and 150 quiz levels of number
series, fruit equations and picture tests. It plays with the mouse or a touch
screen, in six languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUANDRIX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
include(CPack)
