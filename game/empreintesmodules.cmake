# Run after the modules are linked (cmake -P): writes the C++ source SORTIE
# that records the size and SHA-256 digest of each module, so that the
# program loads only the very files it was built with (verifiemodule.h).
#   -DSORTIE=<source to write> -DNOMBRE=<n>
#   -DNOM_<i>=<C++ name of its record> -DFICHIER_<i>=<the module file>, i from 0
# The source is written only when its text changes: a module linked again into
# the same bytes relinks nothing.
if(NOT SORTIE OR NOT NOMBRE)
  message(FATAL_ERROR "empreintesmodules.cmake: SORTIE and NOMBRE are required")
endif()
set(texte "// Written by game/empreintesmodules.cmake from the modules as built.\n")
string(APPEND texte "#include \"verifiemodule.h\"\n\nnamespace korval {\n\n")
math(EXPR dernier "${NOMBRE} - 1")
foreach(i RANGE ${dernier})
  set(fichier "${FICHIER_${i}}")
  if(NOT EXISTS "${fichier}")
    message(FATAL_ERROR "empreintesmodules.cmake: no module ${fichier}")
  endif()
  file(SIZE "${fichier}" taille)
  file(SHA256 "${fichier}" empreinte)
  get_filename_component(nom "${fichier}" NAME)
  string(APPEND texte "// ${nom}\n"
         "extern const EmpreinteModule ${NOM_${i}}{${taille}u, \"${empreinte}\"};\n")
endforeach()
string(APPEND texte "\n}  // namespace korval\n")
set(ancien "")
if(EXISTS "${SORTIE}")
  file(READ "${SORTIE}" ancien)
endif()
if(NOT ancien STREQUAL texte)
  file(WRITE "${SORTIE}" "${texte}")
endif()
