# kestravon_ressources_windows(TARGET DESCRIPTION): compiles into TARGET its
# manifest (packaging/windows/TARGET.manifest), the Windows icon and the
# version information of programme.rc.in, DESCRIPTION being the file's
# description Explorer shows. Needs icone_windows.cmake.
function(kestravon_ressources_windows cible description)
  set(manifeste ${CMAKE_SOURCE_DIR}/packaging/windows/${cible}.manifest)
  set(rc ${CMAKE_BINARY_DIR}/generated/${cible}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/programme.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${KESTRAVON_ICONE_WINDOWS};${manifeste}")
  target_sources(${cible} PRIVATE ${rc})
  add_dependencies(${cible} kestravon_icone_windows)
endfunction()
