# Fails when a test that CTest lists has a name over 120 characters (a parameterised case
# without a short name generator or printer shows its parameter's raw bytes).
# Run as: cmake -DCTEST=ctest -DBUILD_DIR=<build folder> -P check_test_names.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
                OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_long 0)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^ *Test +#[0-9]+: (.*)$")
    string(LENGTH "${CMAKE_MATCH_1}" _n)
    if(_n GREATER 120)
      math(EXPR _long "${_long} + 1")
      string(SUBSTRING "${CMAKE_MATCH_1}" 0 100 _head)
      message("name of ${_n} characters: ${_head}...")
    endif()
  endif()
endforeach()
if(_long GREATER 0)
  message(FATAL_ERROR "${_long} test names are longer than 120 characters")
endif()
