# The Windows icon (KESTRAVON_ICONE_WINDOWS): the Linux icon's SVG at the
# sizes Windows asks for, the largest kept as PNG inside the .ico, as
# Windows allows. kestravon.exe carries it, and the installer shows it.
find_program(KESTRAVON_RSVG_CONVERT rsvg-convert)
find_program(KESTRAVON_ICOTOOL icotool)
if(NOT KESTRAVON_RSVG_CONVERT OR NOT KESTRAVON_ICOTOOL)
  message(FATAL_ERROR "rsvg-convert and icotool not found: install librsvg2-bin and icoutils "
                      "(scripts/tester-windows.sh does)")
endif()
set(icones ${CMAKE_BINARY_DIR}/paquetage/icones)
set(KESTRAVON_ICONE_WINDOWS ${CMAKE_BINARY_DIR}/paquetage/kestravon.ico)
set(pngs)
foreach(taille 16 24 32 48 64 256)
  set(png ${icones}/kestravon-${taille}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icones}
    COMMAND ${KESTRAVON_RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/kestravon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/kestravon.svg VERBATIM)
  list(APPEND pngs ${png})
endforeach()
list(POP_BACK pngs png_256)
add_custom_command(OUTPUT ${KESTRAVON_ICONE_WINDOWS}
  COMMAND ${KESTRAVON_ICOTOOL} -c -o ${KESTRAVON_ICONE_WINDOWS} ${pngs} -r ${png_256}
  DEPENDS ${pngs} ${png_256} VERBATIM)
add_custom_target(kestravon_icone_windows DEPENDS ${KESTRAVON_ICONE_WINDOWS})
