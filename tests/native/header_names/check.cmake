# Runs quillon-header-names on the fixture and compares its table with the one expected.
#   cmake -DTOOL=... -DSOURCE=<this folder> -DOUT=<file> -P check.cmake
execute_process(COMMAND "${TOOL}" "${SOURCE}/fixture.i" "${SOURCE}/fixture.macros" "${OUT}"
                        "${SOURCE}/fixture.pas"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quillon-header-names failed (${rc})")
endif()
file(READ "${SOURCE}/expected.inc" expected)
file(READ "${OUT}" made)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "The table differs from expected.inc:\n${made}")
endif()
