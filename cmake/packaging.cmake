# What an installation holds, and how CPack packs it (scripts/package.sh):
#   Linux    quorvane_VERSION_amd64.deb: the program, its menu entry, icons, AppStream
#            data, manual page, copyright and changelog.
#   Windows  Quorvane-VERSION-win64.zip: Quorvane.exe, a Russian README.txt and the report schema;
#            Quorvane-VERSION-win64-tests.zip: the Windows test programs and
#            run-tests.cmd, to be unpacked beside Quorvane.exe.
# Included at the end of the top CMakeLists.txt, once every target exists.

set(QUORVANE_VENDOR "Tamsquill")
set(QUORVANE_CONTACT "Tamsquill <packages@tamsquill.invalid>" CACHE STRING "Maintainer of the packages")

set(CPACK_PACKAGE_VENDOR "${QUORVANE_VENDOR}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "basic facts about this computer in one window")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_CONTACT}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The same packages from the same commit, anywhere (cmake/source_date.cmake).
set(CPACK_QUORVANE_SOURCE_DATE_EPOCH "${QUORVANE_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_reproducible.cmake)

if(WIN32)
  # The version resource of Quorvane.exe takes its numbers from the project.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvane_version.h.in ${CMAKE_BINARY_DIR}/generated/quorvane_version.h @ONLY)
  target_include_directories(quorvane PRIVATE ${CMAKE_BINARY_DIR}/generated)
  set_property(SOURCE app/quorvane.rc APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/quorvane_version.h)

  # Both archives are flat, so that unpacking them into one folder puts the tests
  # beside the program they test.
  install(TARGETS quorvane RUNTIME DESTINATION . COMPONENT program)
  install(FILES packaging/windows/README.txt docs/report.schema.json DESTINATION . COMPONENT program)
  if(TARGET quorvane_windows_tests)
    install(TARGETS quorvane_windows_tests fake_tasklist hold_file_open planted_program console_screen
            RUNTIME DESTINATION . COMPONENT tests)
    install(TARGETS planted_dll LIBRARY DESTINATION . COMPONENT tests)
    install(PROGRAMS packaging/windows/run-tests.cmd DESTINATION . COMPONENT tests)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME "Quorvane")
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program)
  if(TARGET quorvane_windows_tests)
    list(APPEND CPACK_COMPONENTS_ALL tests)
  endif()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_ARCHIVE_PROGRAM_FILE_NAME "Quorvane-${PROJECT_VERSION}-win64")
  set(CPACK_ARCHIVE_TESTS_FILE_NAME "Quorvane-${PROJECT_VERSION}-win64-tests")
else()
  include(GNUInstallDirs)
  set(quorvane_share ${CMAKE_INSTALL_DATADIR})
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES app/quorvane.desktop DESTINATION ${quorvane_share}/applications COMPONENT program)
  install(FILES app/icons/quorvane.svg DESTINATION ${quorvane_share}/icons/hicolor/scalable/apps COMPONENT program)
  foreach(quorvane_icon_size 16 22 24 32 48 64 128 256)
    install(FILES app/icons/hicolor/${quorvane_icon_size}x${quorvane_icon_size}/quorvane.png
            DESTINATION ${quorvane_share}/icons/hicolor/${quorvane_icon_size}x${quorvane_icon_size}/apps COMPONENT program)
  endforeach()
  install(FILES packaging/linux/com.tamsquill.quorvane.metainfo.xml DESTINATION ${quorvane_share}/metainfo COMPONENT program)
  install(FILES packaging/linux/copyright docs/report.schema.json DESTINATION ${quorvane_share}/doc/quorvane
          COMPONENT program)

  # Debian wants the manual page and the changelog compressed without a name or a
  # time stamp in the gzip header (gzip -n), so the package builds the same twice.
  set(quorvane_compressed)
  foreach(quorvane_doc quorvane.1 changelog)
    set(quorvane_doc_source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux/${quorvane_doc})
    set(quorvane_doc_output ${CMAKE_BINARY_DIR}/packaging/${quorvane_doc}.gz)
    add_custom_command(OUTPUT ${quorvane_doc_output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                       COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${quorvane_doc_source} ${quorvane_doc_output}
                       DEPENDS ${quorvane_doc_source} VERBATIM)
    list(APPEND quorvane_compressed ${quorvane_doc_output})
  endforeach()
  add_custom_target(quorvane_package_docs ALL DEPENDS ${quorvane_compressed})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${quorvane_share}/doc/quorvane COMPONENT program)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME "quorvane")
  set(CPACK_COMPONENTS_ALL program)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Library dependencies are read from the binary by dpkg-shlibdeps; the program
  # also runs ps, which no library link shows.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "procps")
  # In a Wayland session Qt without its Wayland plugin runs through XWayland,
  # pixel-doubled and blurred at 200 % scaling; with it, natively.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # The extended description; CPack puts the summary above it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane builds a short report about the computer: the operating system's
name and kernel release, the program's own bitness and, as chosen, the
user's language and country, the running processes and the running systemd
services. The report can be searched, appended to a dated log file and
cleared; the window has a light and a dark theme. All its texts are Russian.")
endif()

include(CPack)
