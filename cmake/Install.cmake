# What makes Vaultrex a desktop program once installed: the menu entry, the
# icon at the sizes icon themes look for (rendered from the SVG at build time),
# the AppStream metadata software centres read, and a Debian package of it all.
set(VAULTREX_APP_ID example.vaultrex.Vaultrex)
set(VAULTREX_DESKTOP_ASSETS "${CMAKE_SOURCE_DIR}/assets/desktop")

install(FILES "${VAULTREX_DESKTOP_ASSETS}/${VAULTREX_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${VAULTREX_DESKTOP_ASSETS}/${VAULTREX_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${VAULTREX_DESKTOP_ASSETS}/${VAULTREX_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TARGET vaultrex_icon)
  set(VAULTREX_ICON_DIR "${CMAKE_BINARY_DIR}/share/icons/hicolor")
  set(VAULTREX_ICON_STAMP "${CMAKE_BINARY_DIR}/share/icons/rendered.stamp")
  add_custom_command(
    OUTPUT "${VAULTREX_ICON_STAMP}"
    COMMAND vaultrex_icon "${VAULTREX_DESKTOP_ASSETS}/${VAULTREX_APP_ID}.svg" "${VAULTREX_ICON_DIR}"
            ${VAULTREX_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch "${VAULTREX_ICON_STAMP}"
    DEPENDS vaultrex_icon "${VAULTREX_DESKTOP_ASSETS}/${VAULTREX_APP_ID}.svg"
    COMMENT "Rendering the icon at the icon theme's sizes")
  add_custom_target(vaultrex_icons ALL DEPENDS "${VAULTREX_ICON_STAMP}")
  install(DIRECTORY "${VAULTREX_ICON_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
          FILES_MATCHING PATTERN "*.png")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vaultrex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vaultrex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "UK pub fruit machine with holds, nudges and a feature board")
set(CPACK_PACKAGE_CONTACT "The Vaultrex developers <developers@vaultrex.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tune is played through FluidSynth with the General MIDI soundfont that
# this package provides; a window needs Qt's platform plugins. The mixer is
# opened at run time, so the shared-library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, qt6-qpa-plugins, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
