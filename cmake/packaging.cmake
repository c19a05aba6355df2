# What `cmake --install` puts where (GNU directories under the prefix), and the Debian package that
# `cpack -G DEB` makes of it.  Included from the top-level CMakeLists.txt after the program's target.

include(GNUInstallDirs)

install(TARGETS nj93 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/nj93.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/completion/nj93.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME nj93)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package ------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME nj93)
set(CPACK_PACKAGE_VENDOR "the nj93 developers")
set(CPACK_PACKAGE_CONTACT "the nj93 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "1993 New Jersey income-tax return (NJ-1040, NJ-1040NR) in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "A faithful port of a 1993 MS-DOS program that prepares the New Jersey
income-tax return for tax year 1993, the resident NJ-1040 or the nonresident
NJ-1040NR with its worksheets, schedules and statements, running in today's
terminals with the program's own screens, keys, files and printouts. It also
computes saved returns, or returns given as JSON, without the screens.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links become the package's dependencies, as dpkg-shlibdeps reads
# them off the built program: none when it is linked statically (NJ93_STATIC), the C and C++ run-time
# libraries and terminfo (and whatever the program comes to link) otherwise.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The virtual printer finds its font, DejaVu Sans Mono, through fontconfig's configuration; a program
# linked statically carries fontconfig itself, so no shared library brings in the configuration and the
# font, and the package names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fontconfig-config, fonts-dejavu-core")
# lp prints to a CUPS printer (--lpt 1=command:"lp -o raw"); the terminfo database of terminals beyond
# the common ones is in ncurses-term.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, ncurses-term")

include(CPack)
