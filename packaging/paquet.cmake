# What the installed launcher brings to a Linux desktop (menu entry, icons,
# AppStream metadata, man pages) and its Debian package: cpack -G DEB.
set(paquetage ${CMAKE_BINARY_DIR}/paquetage)
set(modeles ${CMAKE_SOURCE_DIR}/packaging)
set(id fr.kestravon.Kestravon)

# Icons: the SVG, and PNG renderings for the desktops and sizes that want them.
install(FILES ${modeles}/kestravon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(KESTRAVON_RSVG_CONVERT rsvg-convert)
if(NOT KESTRAVON_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/dependances.sh does)")
endif()
set(produits)
foreach(taille 16 24 32 48 64 128 256 512)
  set(png ${paquetage}/icones/${taille}x${taille}/kestravon.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${paquetage}/icones/${taille}x${taille}
    COMMAND ${KESTRAVON_RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${modeles}/kestravon.svg
    DEPENDS ${modeles}/kestravon.svg VERBATIM)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps)
  list(APPEND produits ${png})
endforeach()

# Man pages and the changelog, compressed as Debian wants them (no name, no date inside).
foreach(source kestravon.1 kestravon-cli.1 changelog)
  add_custom_command(OUTPUT ${paquetage}/${source}.gz
    COMMAND gzip -9nc ${modeles}/${source} > ${paquetage}/${source}.gz
    DEPENDS ${modeles}/${source} VERBATIM)
  list(APPEND produits ${paquetage}/${source}.gz)
endforeach()
add_custom_target(kestravon_paquetage ALL DEPENDS ${produits})
install(FILES ${paquetage}/kestravon.1.gz ${paquetage}/kestravon-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${modeles}/copyright ${paquetage}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${modeles}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The menu entry runs the launcher through kestravon-bureau, which gives it
# the user's data folder as its working folder. Its Exec line needs absolute
# paths, known only when installing: cpack installs under a prefix of its own.
install(CODE "
  set(modeles \"${modeles}\")
  set(paquetage \"${paquetage}\")
  set(id \"${id}\")
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  set(libexecdir \"${CMAKE_INSTALL_LIBEXECDIR}\")
  set(datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  set(KESTRAVON_BINAIRE "${CMAKE_INSTALL_PREFIX}/${bindir}/kestravon")
  set(KESTRAVON_BUREAU "${CMAKE_INSTALL_PREFIX}/${libexecdir}/kestravon/kestravon-bureau")
  configure_file("${modeles}/kestravon-bureau.in" "${paquetage}/kestravon-bureau" @ONLY)
  configure_file("${modeles}/${id}.desktop.in" "${paquetage}/${id}.desktop" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${libexecdir}/kestravon" TYPE PROGRAM
       FILES "${paquetage}/kestravon-bureau")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${datadir}/applications" TYPE FILE
       FILES "${paquetage}/${id}.desktop")
]])

# The Debian package: kestravon_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestravon)
set(CPACK_PACKAGE_VENDOR "Les développeurs de KESTRAVON")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lanceur de jeux : Steam sous Wine et jeux ajoutés à la main")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KESTRAVON montre dans une seule fenêtre les jeux que le client Steam a\n"
    "installés dans le préfixe Wine et ceux ajoutés à la main, avec leur\n"
    "jaquette et leur temps de jeu, et lance les jeux Windows par Wine.\n"
    "kestravon-cli donne les mêmes opérations aux scripts.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Les développeurs de KESTRAVON <equipe@kestravon.example>")
# A launcher, not a game: "games" is for what lives in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wine starts the games; these fonts draw Chinese, Japanese, Korean, Arabic
# and emoji names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, fonts-noto-cjk, fonts-noto-color-emoji, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
