# How a sample's project is built. Its pictures are drawn from the folder's pictures.txt by
# quillon-pictures, like Quillon's own, into the project folder, where the resource script
# finds them beside the sources.
find_program(SAMPLES_MINGW_GCC NAMES x86_64-w64-mingw32-gcc REQUIRED)
find_program(SAMPLES_MINGW_WINDRES NAMES x86_64-w64-mingw32-windres REQUIRED)
set(SAMPLES_PICTURES_TOOL ${QUILLON_HOST_TOOLS}/quillon-pictures)
set(SAMPLES_FONT ${CMAKE_SOURCE_DIR}/resources/font/quillon.txt)
set(SAMPLES_COMMON ${CMAKE_CURRENT_LIST_DIR})

# quillon_c_sample(TARGET t NAME BEACON OUTPUT BEACON.VBX SYMBOLS BeaconCtlProc ...
#                  [PICTURES pictures.txt, the folder's own by default])
# Builds NAME.c, NAME.h, NAME.rc and NAME.def of the current folder in a project folder of the
# build tree with the staged vbapi.h and vbapi.lib: windres, then gcc, exporting what the .def
# names at its ordinals (SYMBOLS: the routines the .def exports in capitals). _export is
# left empty so that the .def alone decides the exports, and the C run time is left out
# (the library entry is vbapi.lib's DllMain), so that the library imports only KERNEL, USER,
# GDI and the host's VBAPI.DLL.
function(quillon_c_sample)
  cmake_parse_arguments(S "" "TARGET;NAME;OUTPUT;PICTURES" "SYMBOLS" ${ARGN})
  set(src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT S_PICTURES)
    set(S_PICTURES ${src}/pictures.txt)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/project)
  set(out ${QUILLON_SAMPLES_BIN}/${S_OUTPUT})
  file(MAKE_DIRECTORY ${dir} ${QUILLON_SAMPLES_BIN})
  set(sources ${src}/${S_NAME}.c ${src}/${S_NAME}.h ${src}/${S_NAME}.rc ${src}/${S_NAME}.def)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir} ${QUILLON_SAMPLES_BIN}
    COMMAND ${CMAKE_COMMAND} -E copy ${sources} ${QUILLON_SUPPORT_DIR}/vbapi.h
            ${QUILLON_SUPPORT_DIR}/vbapi.lib ${dir}
    COMMAND ${SAMPLES_PICTURES_TOOL} ${S_PICTURES} ${SAMPLES_FONT} ${dir}
    COMMAND ${SAMPLES_COMMON}/link-def.sh ${S_NAME}.def link.def ${S_SYMBOLS}
    COMMAND ${SAMPLES_MINGW_WINDRES} -i ${S_NAME}.rc -o ${S_NAME}.res.o
    COMMAND ${SAMPLES_MINGW_GCC} -shared -nostdlib -Wl,--entry,DllMain -Wall -Werror -D_export=
            -o ${out} ${S_NAME}.c link.def ${S_NAME}.res.o vbapi.lib -lgdi32 -luser32 -lkernel32
    WORKING_DIRECTORY ${dir}
    DEPENDS ${sources} ${S_PICTURES} ${SAMPLES_FONT} ${SAMPLES_PICTURES_TOOL}
            ${SAMPLES_COMMON}/link-def.sh ${QUILLON_SUPPORT_DIR}/vbapi.h ${QUILLON_SUPPORT_DIR}/vbapi.lib
    COMMENT "Sample control library ${S_OUTPUT}")
  add_custom_target(${S_TARGET} ALL DEPENDS ${out})
  add_dependencies(${S_TARGET} support_api)
endfunction()
