# The installation image: build/dist/DISK1 (SETUP.EXE, SETUP.INF, GAUGE.DLL and every file
# SETUP.INF lists) and build/dist/QUILLON.ZIP holding the same files.
#
# The list below is the only place that names what Quillon installs: SETUP.INF's [Files]
# and [Dirs] are written from it, so a file cannot be in the image and missing from the
# script, or the other way round. An entry with TARGET appears once its target is part of
# the build (the targets of other folders are looked at when the whole tree is read), so
# the help files, the demo and the samples join the image as soon as they are built here.
#
#   quillon_image_file(DIR <dir> NAME <name> FILE <path> [TARGET <target>] [STRIP])
#       one file, installed as <dir>\<name>; <dir> is / (the installation directory), /BIN
#       and so on below it (written with backslashes in SETUP.INF), or SYSTEM (the Windows
#       system directory); STRIP leaves the debugging information out of a program
#   quillon_image_folder(DIR <dir> FOLDER <path> TARGETS <target>... [RECURSIVE])
#       every file of a folder (its subfolders below <dir> too, with RECURSIVE), once any of
#       the targets is part of the build; build files (CMakeLists.txt, Makefile, CMake's own)
#       are left out, and so are names that are no DOS file names in a folder that is not
#       RECURSIVE (build output beside the product)
set(QUILLON_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "where make dist writes the image")
set(QUILLON_IMAGE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/image-manifest.txt)
set_property(GLOBAL PROPERTY QUILLON_IMAGE_LINES "")
set_property(GLOBAL PROPERTY QUILLON_IMAGE_TARGETS "")

function(quillon_image_file)
  cmake_parse_arguments(E "STRIP" "DIR;NAME;FILE;TARGET" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUILLON_IMAGE_LINES "file|${E_DIR}|${E_NAME}|${E_FILE}|${E_TARGET}|${E_STRIP}")
endfunction()

function(quillon_image_folder)
  cmake_parse_arguments(E "RECURSIVE" "DIR;FOLDER" "TARGETS" ${ARGN})
  string(REPLACE ";" "," targets "${E_TARGETS}")
  set_property(GLOBAL APPEND PROPERTY QUILLON_IMAGE_LINES "folder|${E_DIR}|${E_RECURSIVE}|${E_FOLDER}|${targets}|")
endfunction()

# ---- The list ---------------------------------------------------------------------------------
set(support_files autores.res autoopt.opt autorc.rc about.ico bmp8000.bmp bmp8001.bmp bmp8003.bmp
                  bmp8006.bmp vbapi.tpw vbapi.dcu vbapi.h vbapi.lib ides.ide)

quillon_image_file(DIR / NAME README.TXT FILE ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT)
quillon_image_file(DIR /BIN NAME QUILLON.EXE FILE $<TARGET_FILE:quillon> TARGET quillon STRIP)
# The files Save copies into projects, read from Quillon's start directory. help.ico is the
# group's help icon too.
foreach(f IN LISTS support_files)
  string(TOUPPER ${f} name)
  quillon_image_file(DIR /BIN NAME ${name} FILE ${QUILLON_SUPPORT_DIR}/${f} TARGET support_project)
endforeach()
quillon_image_file(DIR /BIN NAME HELP.ICO FILE ${QUILLON_SUPPORT_DIR}/help.ico TARGET support_project)
quillon_image_file(DIR /BIN NAME README.ICO FILE ${QUILLON_README_ICO} TARGET setup_pictures)
quillon_image_file(DIR /BIN NAME PMSCRIPT.EXE FILE $<TARGET_FILE:pmscript> TARGET pmscript STRIP)
quillon_image_file(DIR /BIN NAME QUILLON.HLP FILE ${CMAKE_BINARY_DIR}/help/QUILLON.HLP TARGET quillon_hlp)
quillon_image_file(DIR /BIN NAME VBAPI.HLP FILE ${CMAKE_BINARY_DIR}/help/VBAPI.HLP TARGET vbapi_hlp)
# The control host: VBAPI.DLL where every host program and control finds it, vbhost beside
# Quillon for trying a control built from a generated project.
quillon_image_file(DIR SYSTEM NAME VBAPI.DLL FILE $<TARGET_FILE:vbapi> TARGET vbapi STRIP)
quillon_image_file(DIR /BIN NAME VBHOST.EXE FILE $<TARGET_FILE:vbhost> TARGET vbhost STRIP)
# The demo with the sample controls it shows, and its form and pictures.
quillon_image_file(DIR /DEMO NAME DEMO.EXE FILE ${CMAKE_BINARY_DIR}/demo/DEMO.EXE TARGET demo)
quillon_image_file(DIR /DEMO NAME ZOETROPE.VBX FILE ${CMAKE_BINARY_DIR}/samples/bin/ZOETROPE.VBX TARGET zoetrope)
quillon_image_file(DIR /DEMO NAME TAPESTRY.VBX FILE ${CMAKE_BINARY_DIR}/samples/bin/TAPESTRY.VBX TARGET tapestry_c)
quillon_image_file(DIR /DEMO NAME TAPESTRY.DLL FILE ${CMAKE_BINARY_DIR}/samples/bin/TAPESTRY.DLL TARGET tapestry_delphi)
quillon_image_file(DIR /DEMO NAME BEACON.VBX FILE ${CMAKE_BINARY_DIR}/samples/bin/BEACON.VBX TARGET beacon)
quillon_image_folder(DIR /DEMO FOLDER ${CMAKE_BINARY_DIR}/demo TARGETS demo)
# The samples' sources.
quillon_image_folder(DIR /SAMPLES FOLDER ${CMAKE_SOURCE_DIR}/samples RECURSIVE
                     TARGETS zoetrope tapestry_c tapestry_delphi beacon)
# The dialog font, into the system directory, where setup registers it.
quillon_image_file(DIR SYSTEM NAME QUILLON.FON FILE ${QUILLON_FONT_FILE} TARGET quillon_font)
# ------------------------------------------------------------------------------------------------

# The setup disk's own files, which SETUP.INF does not list.
set_property(GLOBAL PROPERTY QUILLON_IMAGE_OWN "$<TARGET_FILE:setup>|SETUP.EXE;$<TARGET_FILE:gauge>|GAUGE.DLL")
set_property(GLOBAL PROPERTY QUILLON_IMAGE_MANIFEST ${QUILLON_IMAGE_MANIFEST})

# Once the whole tree is read: keep the entries whose targets exist, write the manifest, and
# make the image target depend on them.
function(quillon_write_image_manifest)
  get_property(lines GLOBAL PROPERTY QUILLON_IMAGE_LINES)
  get_property(own_files GLOBAL PROPERTY QUILLON_IMAGE_OWN)
  get_property(manifest GLOBAL PROPERTY QUILLON_IMAGE_MANIFEST)
  set(kept "")
  set(targets setup gauge)
  foreach(line IN LISTS lines)
    string(REPLACE "|" ";" f "${line}")
    list(GET f 0 kind)
    list(GET f 4 wanted)
    string(REPLACE "," ";" wanted "${wanted}")
    set(present "")
    foreach(t IN LISTS wanted)
      if(TARGET ${t})
        list(APPEND present ${t})
      endif()
    endforeach()
    if(wanted AND NOT present)
      continue()
    endif()
    list(APPEND targets ${present})
    string(APPEND kept "${line}\n")
  endforeach()
  foreach(own IN LISTS own_files)
    string(APPEND kept "own|${own}\n")
  endforeach()
  file(GENERATE OUTPUT ${manifest} CONTENT "${kept}")
  list(REMOVE_DUPLICATES targets)
  add_dependencies(dist ${targets})
endfunction()

add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${QUILLON_IMAGE_MANIFEST} -DDIST=${QUILLON_DIST_DIR}
          -DSTRIP=${CMAKE_STRIP} -P ${CMAKE_CURRENT_SOURCE_DIR}/make-image.cmake
  COMMENT "Installation image in ${QUILLON_DIST_DIR}"
  VERBATIM)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillon_write_image_manifest)
