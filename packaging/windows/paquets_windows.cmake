# What Windows users download, both made by cpack in the Windows build from
# the same stripped Release programs:
#   kestravon-<version>-windows-x64.zip        the portable folder (cpack -G ZIP);
#   kestravon-<version>-windows-x64-setup.exe  the per-user installer (cpack -G NSIS),
#     from this folder's NSIS.template.in.
set(windows ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS kestravon RUNTIME DESTINATION .)
install(FILES ${KESTRAVON_WEBVIEW2_LOADER} DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/ui/ DESTINATION ui)
install(FILES ${KESTRAVON_WEBVIEW2_SDK}/LICENSE.txt DESTINATION . RENAME LICENCE-WebView2.txt)
install(FILES ${windows}/LISEZMOI.txt DESTINATION .)

# The installer's uninstaller, which waits for NSIS's own (desinstaller.cpp);
# in the installer only, never in the zip.
add_executable(kestravon_desinstalleur WIN32 ${windows}/desinstaller.cpp)
target_link_options(kestravon_desinstalleur PRIVATE -municode)
kestravon_ressources_windows(kestravon_desinstalleur "Désinstallation de KESTRAVON")

find_program(KESTRAVON_MAKENSIS makensis)
if(NOT KESTRAVON_MAKENSIS)
  message(FATAL_ERROR "makensis not found: install nsis (scripts/tester-windows.sh does)")
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kestravon)
set(CPACK_PACKAGE_VENDOR "Les développeurs de KESTRAVON")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME kestravon-${PROJECT_VERSION}-windows-x64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
# The zip holds one folder named as itself; the installer, the files alone.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PROJECT_CONFIG_FILE ${windows}/choix_du_generateur.cmake)
# The installer's script is this folder's NSIS.template.in, not CPack's own.
set(CPACK_MODULE_PATH ${windows})
set(CPACK_NSIS_EXECUTABLE ${KESTRAVON_MAKENSIS})
set(CPACK_PRE_BUILD_SCRIPTS ${windows}/fichiers_installes.cmake)
# Names only the installer's script reads.
set(CPACK_KESTRAVON_ICONE ${KESTRAVON_ICONE_WINDOWS})
set(CPACK_KESTRAVON_DESINSTALLEUR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kestravon_desinstalleur.exe)
set(CPACK_KESTRAVON_VERSION_PE ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
include(CPack)
