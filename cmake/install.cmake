# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where, and the Debian package built from it (target package).
#
# The programs find their files by bare name in the current folder, among its own entries
# only; so both programs and every course file stand together in one course folder, as on
# the course diskette, with nothing there that points elsewhere. Being machine code, that
# folder lies under lib/. The launcher in bin/ finds it relative to itself, so the whole
# tree works from any prefix and under DESTDIR.
include(GNUInstallDirs)

set(KAVELO_INSTALL_COURSEDIR "lib/kavelo" CACHE STRING
    "The course folder (both programs and the course files), relative to the prefix")
set(KAVELO_APP_ID "org.kavelo.kavelo")
set(KAVELO_MAINTAINER "KAVELO developers <kavelo@example.org>" CACHE STRING
    "The package's maintainer")
set(KAVELO_LICENSE "LicenseRef-proprietary")
set(KAVELO_RELEASE_DATE "2026-12-22")
set(KAVELO_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 00:00:00 +0000")

foreach(dir CMAKE_INSTALL_BINDIR KAVELO_INSTALL_COURSEDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, for the launcher to find the course")
  endif()
endforeach()
file(RELATIVE_PATH KAVELO_LAUNCHER_TO_COURSE "/${CMAKE_INSTALL_BINDIR}"
     "/${KAVELO_INSTALL_COURSEDIR}")

set(KAVELO_GENERATED ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${KAVELO_GENERATED})
configure_file(cmake/kavelo-launcher.sh.in ${CMAKE_BINARY_DIR}/kavelo @ONLY)
configure_file(doc/kavelo.1.in ${KAVELO_GENERATED}/kavelo.1 @ONLY)
configure_file(packaging/kavelo.desktop.in ${KAVELO_GENERATED}/${KAVELO_APP_ID}.desktop @ONLY)
configure_file(packaging/kavelo.metainfo.xml.in
               ${KAVELO_GENERATED}/${KAVELO_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${KAVELO_GENERATED}/changelog @ONLY)

# Manual pages and the changelog go compressed where gzip is there, as Debian wants them.
find_program(KAVELO_GZIP gzip)
set(KAVELO_MANPAGE ${KAVELO_GENERATED}/kavelo.1)
set(KAVELO_CHANGELOG ${KAVELO_GENERATED}/changelog)
if(KAVELO_GZIP)
  foreach(file kavelo.1 changelog)
    add_custom_command(
      OUTPUT ${KAVELO_GENERATED}/${file}.gz
      COMMAND ${KAVELO_GZIP} -9nc ${KAVELO_GENERATED}/${file} > ${KAVELO_GENERATED}/${file}.gz
      DEPENDS ${KAVELO_GENERATED}/${file}
      VERBATIM)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${KAVELO_GENERATED}/kavelo.1.gz
                                                ${KAVELO_GENERATED}/changelog.gz)
  set(KAVELO_MANPAGE ${KAVELO_GENERATED}/kavelo.1.gz)
  set(KAVELO_CHANGELOG ${KAVELO_GENERATED}/changelog.gz)
endif()

if(TARGET intro AND TARGET KAVELO)
  install(TARGETS intro KAVELO RUNTIME DESTINATION ${KAVELO_INSTALL_COURSEDIR})
endif()
install(DIRECTORY ${KAVELO_DISK_DIR}/ DESTINATION ${KAVELO_INSTALL_COURSEDIR}
        PATTERN intro EXCLUDE PATTERN KAVELO.PIC EXCLUDE)
install(PROGRAMS ${CMAKE_BINARY_DIR}/kavelo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KAVELO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KAVELO_GENERATED}/${KAVELO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KAVELO_GENERATED}/${KAVELO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES packaging/kavelo.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${KAVELO_APP_ID}.svg)
install(FILES README.md packaging/copyright ${KAVELO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cmake --build build --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KAVELO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven course on the PC and DOS, in Polish")
set(CPACK_PACKAGE_DESCRIPTION
    "KAVELO teaches the use of a personal computer of the late 1980s and its
disk operating system, in Polish, on an 80x25 text screen in any terminal:
twenty-one lessons on the computer and its keyboard, chapters on DOS with
guided practice at a simulated command prompt with two diskettes, a free
DOS simulator and a road-crossing game. It is driven by the keyboard only.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (ncursesw, SDL2, the C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(KAVELO_TESTS)
  add_subdirectory(tests/packaging)
endif()
