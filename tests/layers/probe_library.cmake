# Preprocesses PROBE, which includes every header of LIBRARY's folder and asks __has_include of every
# header it must not see, with the include path and definitions LIBRARY itself compiles with
# (INCLUDES and DEFINES, "|"-separated, from its target properties). Fails on a header it cannot
# see and on one it must not see.
set(args -std=c++20 -E -o /dev/null)
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
string(REPLACE "|" ";" DEFINES "${DEFINES}")
foreach(dir ${INCLUDES})
  list(APPEND args -I${dir})
endforeach()
foreach(def ${DEFINES})
  list(APPEND args -D${def})
endforeach()
execute_process(COMMAND ${CXX} ${args} ${PROBE} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${LIBRARY}: its headers and the layers do not agree:\n${err}")
endif()
