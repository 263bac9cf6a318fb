# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where (the Debian package is built from debian/).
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
set(KAVELO_LICENSE "GPL-3.0-or-later")
# The day of this version's release, for the manual pages and the AppStream release (the
# version itself is the project's, in CMakeLists.txt).
set(KAVELO_RELEASE_DATE "2026-12-25")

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
configure_file(doc/kavelo.pl.1.in ${KAVELO_GENERATED}/pl/kavelo.1 @ONLY)
configure_file(packaging/kavelo.desktop.in ${KAVELO_GENERATED}/${KAVELO_APP_ID}.desktop @ONLY)
configure_file(packaging/kavelo.metainfo.xml.in
               ${KAVELO_GENERATED}/${KAVELO_APP_ID}.metainfo.xml @ONLY)

# Manual pages go compressed where gzip is there, as distributions keep them.
find_program(KAVELO_GZIP gzip)
set(KAVELO_MANPAGE ${KAVELO_GENERATED}/kavelo.1)
set(KAVELO_MANPAGE_PL ${KAVELO_GENERATED}/pl/kavelo.1)
if(KAVELO_GZIP)
  foreach(file kavelo.1 pl/kavelo.1)
    add_custom_command(
      OUTPUT ${KAVELO_GENERATED}/${file}.gz
      COMMAND ${KAVELO_GZIP} -9nc ${KAVELO_GENERATED}/${file} > ${KAVELO_GENERATED}/${file}.gz
      DEPENDS ${KAVELO_GENERATED}/${file}
      VERBATIM)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${KAVELO_GENERATED}/kavelo.1.gz
                                                ${KAVELO_GENERATED}/pl/kavelo.1.gz)
  set(KAVELO_MANPAGE ${KAVELO_GENERATED}/kavelo.1.gz)
  set(KAVELO_MANPAGE_PL ${KAVELO_GENERATED}/pl/kavelo.1.gz)
endif()

if(TARGET intro AND TARGET KAVELO)
  install(TARGETS intro KAVELO RUNTIME DESTINATION ${KAVELO_INSTALL_COURSEDIR})
endif()
install(DIRECTORY ${KAVELO_DISK_DIR}/ DESTINATION ${KAVELO_INSTALL_COURSEDIR}
        PATTERN intro EXCLUDE PATTERN KAVELO.PIC EXCLUDE)
install(PROGRAMS ${CMAKE_BINARY_DIR}/kavelo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KAVELO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KAVELO_MANPAGE_PL} DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
install(FILES ${KAVELO_GENERATED}/${KAVELO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KAVELO_GENERATED}/${KAVELO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES packaging/kavelo.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${KAVELO_APP_ID}.svg)
install(FILES README.md NEWS.md COPYING DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(KAVELO_TESTS)
  add_subdirectory(tests/packaging)
endif()
