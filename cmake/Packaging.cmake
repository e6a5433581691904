# The installed game and its Debian package: `./package.sh` builds it with CPack.

# The binary finds its art and data from its own folder (see AssetRoot).
install(TARGETS tivela RUNTIME DESTINATION ${TIVELA_INSTALL_BINDIR})
install(DIRECTORY assets/art assets/data assets/sound DESTINATION ${TIVELA_INSTALL_DATADIR})

# The desktop's view of the game: its menu entry, its icon, its software-centre page.
set(TIVELA_APP_ID "example.tivela.Tivela")
set(TIVELA_HOMEPAGE "https://tivela.example/" CACHE STRING "The game's home page; its screenshots/ are the metainfo's")
configure_file(packaging/tivela.metainfo.xml.in ${TIVELA_APP_ID}.metainfo.xml @ONLY)
install(FILES packaging/tivela.desktop DESTINATION share/applications RENAME ${TIVELA_APP_ID}.desktop)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TIVELA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon in the hicolor theme: the drawing itself, and bitmaps of it for desktops that want them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(TIVELA_ICON ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/tivela.svg)
install(FILES ${TIVELA_ICON} DESTINATION share/icons/hicolor/scalable/apps)
set(TIVELA_ICON_BITMAPS)
foreach(size 48 64 128 256)
  set(bitmap ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/tivela.png)
  add_custom_command(OUTPUT ${bitmap}
                     COMMAND ${CMAKE_COMMAND} -E make_directory icons/${size}x${size}
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${bitmap} ${TIVELA_ICON}
                     DEPENDS ${TIVELA_ICON} VERBATIM)
  list(APPEND TIVELA_ICON_BITMAPS ${bitmap})
  install(FILES ${bitmap} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tivela_icons ALL DEPENDS ${TIVELA_ICON_BITMAPS})

# cpack installs what was built: package.sh builds only the game, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tivela)
set(CPACK_PACKAGE_VENDOR "The Tivela developers")
set(CPACK_PACKAGE_CONTACT "The Tivela developers <developers@tivela.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless runner across a dying planet")
set(CPACK_PACKAGE_DESCRIPTION "A small explorer runs across the rocks of a grey planet: hold the jump to\n\
go higher, grip the rocks above to swing over the gaps, flip and strike tricks, and\n\
catch the cubes and seeds that grow its plants back. Plays with the mouse, the\n\
keyboard or a game pad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIVELA_HOMEPAGE})
# The libraries from what the binary links (dpkg-shlibdeps); the fonts it asks fontconfig for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core")
include(CPack)

# The package as a player gets it: unpacked into a scratch folder, validated, played by the bot.
# It packs this build (stripped, as package.sh's release build is) so CI builds nothing twice.
add_test(NAME package_deb
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-deb.sh ${CMAKE_CURRENT_BINARY_DIR}
                 ${PROJECT_VERSION} ${TIVELA_APP_ID})
set_tests_properties(package_deb PROPERTIES LABELS package TIMEOUT 180)
