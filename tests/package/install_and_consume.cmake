# Run by ctest (cmake -P): installs the build into WORK_DIR/prefix, configures
# and builds the consumer project against it, runs the consumer host on the
# installed module, and asks pkg-config for the header's flags.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed include/roundup/plugin_abi.h bin/roundup-host)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
    -DEXPECTED_VERSION=${EXPECTED_VERSION} -DEXAMPLE_SOURCE=${EXAMPLE_SOURCE})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
file(READ ${WORK_DIR}/consumer/module_path.txt module)
if(NOT module MATCHES "^${prefix}/")
  message(FATAL_ERROR "the package names a module outside the prefix: ${module}")
endif()
run(${WORK_DIR}/consumer/consumer_host ${module})
message(STATUS "${run_output}")

run(${prefix}/bin/roundup-host --version)
if(NOT run_output MATCHES "${EXPECTED_VERSION}")
  message(FATAL_ERROR "roundup-host --version: ${run_output}")
endif()
# The installed program plays with the installed module, found without --module.
run(${prefix}/bin/roundup-host --brief)
if(NOT run_output MATCHES "module ${prefix}/")
  message(FATAL_ERROR "roundup-host did not load the installed module: ${run_output}")
endif()

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/share/pkgconfig)
  run(${PKG_CONFIG} --cflags roundup)
  string(STRIP "${run_output}" cflags)
  get_filename_component(expected_include ${prefix}/include REALPATH)
  string(REGEX REPLACE "^-I" "" include_dir "${cflags}")
  get_filename_component(include_dir "${include_dir}" REALPATH)
  if(NOT include_dir STREQUAL expected_include)
    message(FATAL_ERROR "pkg-config --cflags roundup: ${cflags}")
  endif()
  run(${PKG_CONFIG} --modversion roundup)
  if(NOT run_output MATCHES "^${EXPECTED_VERSION}")
    message(FATAL_ERROR "pkg-config --modversion roundup: ${run_output}")
  endif()
endif()
