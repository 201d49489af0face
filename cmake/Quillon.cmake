# Shared helpers for every folder's CMakeLists.txt.

# Adds each folder (a path from the top of the tree) that has a CMakeLists.txt, so a folder joins the build by existing.
function(quillon_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
    endif()
  endforeach()
endfunction()

# add_wine_test(NAME <name> COMMAND <target> [args...])
# Runs a Windows executable under Wine in this build tree's own prefix, on the tree's private
# Xvfb (tools/wine-env.sh). The prefix and the display are a CTest fixture: made before the
# first Windows test, the display stopped by its PID after the last.
function(add_wine_test)
  cmake_parse_arguments(W "" "NAME" "COMMAND" ${ARGN})
  list(POP_FRONT W_COMMAND target)
  quillon_wine_fixture()
  add_test(NAME ${W_NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-env.sh run ${QUILLON_WINE_DIR}
                   $<TARGET_FILE:${target}> ${W_COMMAND})
  # One window test at a time on the shared display: focus, the foreground window and the
  # pixels on the screen are the display's, and tests that check them must not share it.
  set_tests_properties(${W_NAME} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900 RESOURCE_LOCK wine_display)
endfunction()

# Like add_wine_test, for a command line of its own (a script that runs Wine programs
# through tools/wine-env.sh with QUILLON_WINE_DIR set). Such scripts open windows too (a
# control's About box), so they take the display like the window tests.
function(add_wine_script_test)
  cmake_parse_arguments(W "" "NAME" "COMMAND" ${ARGN})
  quillon_wine_fixture()
  add_test(NAME ${W_NAME} COMMAND ${W_COMMAND})
  set_tests_properties(${W_NAME} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 1800 RESOURCE_LOCK wine_display
    ENVIRONMENT "QUILLON_WINE_DIR=${QUILLON_WINE_DIR};QUILLON_WINE_ENV=${CMAKE_SOURCE_DIR}/tools/wine-env.sh")
endfunction()

set(QUILLON_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
function(quillon_wine_fixture)
  get_property(done GLOBAL PROPERTY QUILLON_WINE_FIXTURE)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY QUILLON_WINE_FIXTURE ON)
  add_test(NAME wine.start COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-env.sh start ${QUILLON_WINE_DIR})
  add_test(NAME wine.stop COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-env.sh stop ${QUILLON_WINE_DIR})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

# A GoogleTest executable of the Windows tree: console program, static, run under Wine.
function(add_windows_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE gtest gtest_main)
  # Shared test helpers are named from the top (tests/windows/support/screen.h).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(quillon_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Puts a copy of the dialog font QUILLON.FON beside a program of the current folder (the
# program loads it from its own directory) and keeps the copy up to date with the font.
function(quillon_font_beside target)
  if(NOT TARGET quillon_font)
    return()
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/QUILLON.FON)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLON_FONT_FILE} ${copy}
    DEPENDS ${QUILLON_FONT_FILE} quillon_font)
  add_custom_target(${target}_font_copy DEPENDS ${copy})
  add_dependencies(${target} ${target}_font_copy)
endfunction()

# quillon_debian_headers(<target> <folder>...)
# A header-only library of Debian's (/usr/include/<folder>) for a target of either tree. The
# cross compiler does not look in /usr/include, and must not (the Linux headers there are
# not Windows'), so the cross tree reaches each library through a folder of its build tree
# that holds just a link to it.
function(quillon_debian_headers target)
  if(NOT WIN32)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/debian_headers)
  file(MAKE_DIRECTORY ${dir})
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${dir}/${folder})
      file(CREATE_LINK /usr/include/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
endfunction()
