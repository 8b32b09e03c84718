# Run by cpack once it has staged the files (CPACK_PRE_BUILD_SCRIPTS). For the
# installer, writes fichiers_installes.nsh beside its script: the lines that
# install each staged file and the lines that remove exactly those, in one
# sorted order, so that the installer's bytes do not depend on the order a
# file system lists a folder in.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()

# A staged path ("." for the top folder) as the installed path in NSIS's
# text: under $INSTDIR, with "\\" between names, and "$" doubled (NSIS reads
# it as a variable's start).
function(chemin_installe relatif sortie)
  string(REPLACE "$" "$$" relatif "${relatif}")
  string(REPLACE "/" "\\" relatif "${relatif}")
  if(relatif STREQUAL ".")
    set(${sortie} "$INSTDIR" PARENT_SCOPE)
  else()
    set(${sortie} "$INSTDIR\\${relatif}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE fichiers LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT fichiers)
set(dossiers "")
# CMake drops empty list items: the top folder is ".".
function(dossier_de fichier sortie)
  get_filename_component(dossier "${fichier}" DIRECTORY)
  if(dossier STREQUAL "")
    set(dossier ".")
  endif()
  set(${sortie} "${dossier}" PARENT_SCOPE)
endfunction()
foreach(fichier IN LISTS fichiers)
  dossier_de("${fichier}" dossier)
  list(APPEND dossiers "${dossier}")
endforeach()
list(REMOVE_DUPLICATES dossiers)
list(SORT dossiers)

# Folder by folder, each folder's files.
set(installer "!macro INSTALLER_LES_FICHIERS\n")
set(retirer "!macro RETIRER_LES_FICHIERS\n")
foreach(dossier IN LISTS dossiers)
  chemin_installe("${dossier}" cible)
  string(APPEND installer "  SetOutPath \"${cible}\"\n")
  foreach(fichier IN LISTS fichiers)
    dossier_de("${fichier}" dossier_du_fichier)
    if(dossier_du_fichier STREQUAL dossier)
      string(REPLACE "$" "$$" source "${CPACK_TEMPORARY_DIRECTORY}/${fichier}")
      string(APPEND installer "  File \"${source}\"\n")
      chemin_installe("${fichier}" cible)
      string(APPEND retirer "  Delete \"${cible}\"\n")
    endif()
  endforeach()
endforeach()
string(APPEND installer "  SetOutPath \"$INSTDIR\"\n!macroend\n")

# Then the folders, the deepest first, each only if left empty: what the
# user put there stays. A folder holding only folders is one of the list;
# the top folder is the script's to remove, after the uninstaller.
set(parents "")
foreach(dossier IN LISTS dossiers)
  while(dossier AND NOT dossier STREQUAL ".")
    list(APPEND parents "${dossier}")
    get_filename_component(dossier "${dossier}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES parents)
list(SORT parents ORDER DESCENDING)
foreach(dossier IN LISTS parents)
  chemin_installe("${dossier}" cible)
  string(APPEND retirer "  RMDir \"${cible}\"\n")
endforeach()
string(APPEND retirer "!macroend\n")
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/fichiers_installes.nsh" "${installer}${retirer}")
