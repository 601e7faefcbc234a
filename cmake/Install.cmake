# Where `cmake --install` puts the game (the Filesystem Hierarchy Standard's
# places under the prefix) and how CPack makes the Debian package of it:
#   scripts/package    (or: cmake --build <build> --target package)
# The program finds its data and modules from its own folder (engine/os
# InstallPaths), so the layout below is the only place that fixes it.

install(TARGETS nightkeep nightkeep-sandbox nightkeep-savekill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS engine_webview_webkit LIBRARY DESTINATION ${NK_INSTALL_MODULEDIR})
install(FILES assets/settings.sandbox.json DESTINATION ${NK_INSTALL_DATADIR})

set(desktop_id org.nightkeep.Nightkeep)
install(FILES assets/desktop/${desktop_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo and the manual page name the project's version.
configure_file(assets/desktop/${desktop_id}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${desktop_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${desktop_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/desktop/nightkeep.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/nightkeep.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian keeps its manual pages compressed.
set(man_page ${CMAKE_BINARY_DIR}/man/nightkeep.6)
configure_file(docs/nightkeep.6.in ${man_page} @ONLY)
add_custom_command(OUTPUT ${man_page}.gz COMMAND gzip -9nkf ${man_page} DEPENDS ${man_page} VERBATIM)
add_custom_target(nightkeep-man ALL DEPENDS ${man_page}.gz)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ---- the Debian package ------------------------------------------------------
# dpkg-shlibdeps lists what the programs and the web view module link. What
# the game opens on first use (engine/core SharedLibrary) it cannot see: those
# packages are found here from the very files the build compiled against, so
# the list follows the build machine's Debian and never drifts from the code.
function(nk_debian_package_of library out_var)
  get_filename_component(file ${library} REALPATH)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed OR NOT owner MATCHES "^([^:, ]+)")
    message(FATAL_ERROR "packaging: no Debian package holds ${file}")
  endif()
  set(package ${CMAKE_MATCH_1})
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The upstream version: a rebuild of the same release must satisfy it.
  string(REGEX REPLACE "-[^-]*$" "" version "${version}")
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  set(${out_var} "${package} (>= ${version})" PARENT_SCOPE)
endfunction()

set(opened_on_use)
foreach(imported SDL2_mixer::SDL2_mixer CURL::libcurl OpenSSL::Crypto)
  get_target_property(location ${imported} IMPORTED_LOCATION)
  if(NOT location)
    get_target_property(location ${imported} IMPORTED_LOCATION_RELEASE)
  endif()
  # The runtime file the development link points at.
  get_filename_component(location ${location} REALPATH)
  nk_debian_package_of(${location} dependency)
  list(APPEND opened_on_use "${dependency}")
endforeach()
# The font comes through fontconfig (engine/render FontLookup), not a link.
list(APPEND opened_on_use fonts-dejavu-core)
list(JOIN opened_on_use ", " opened_on_use)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightkeep)
set(CPACK_PACKAGE_VENDOR "The Nightkeep developers")
set(CPACK_PACKAGE_CONTACT "The Nightkeep developers <developers@nightkeep.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D day and night base-defence game")
set(CPACK_PACKAGE_DESCRIPTION "By day you gather wood and crystals and build towers, walls and workshops
around your keep; at night waves of enemies march on it. Includes a local
sandbox game server and pay center for test-mode play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${opened_on_use}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://nightkeep.org/)
include(CPack)
