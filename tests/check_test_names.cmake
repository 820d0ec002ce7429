# Fails when a test that CTest lists has a name over 120 characters or one that shows a
# parameter's raw bytes (a parameterised case whose type has no short printer: such names are long
# and, when the bytes hold a pointer, differ from build to build).
# Run as: cmake -DCTEST=ctest -DBUILD_DIR=<build folder> -P check_test_names.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
                OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_bad 0)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(_name "${CMAKE_MATCH_1}")
    string(LENGTH "${_name}" _n)
    string(SUBSTRING "${_name}" 0 100 _head)
    if(_n GREATER 120)
      math(EXPR _bad "${_bad} + 1")
      message("name of ${_n} characters: ${_head}...")
    elseif(_name MATCHES "-byte object <")
      math(EXPR _bad "${_bad} + 1")
      message("name with raw bytes: ${_head}")
    endif()
  endif()
endforeach()
if(_bad GREATER 0)
  message(FATAL_ERROR "${_bad} test names are over 120 characters or show raw bytes")
endif()
