# Runs one scenario script and, when a golden transcript sits beside it,
# compares the output with it.
get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
execute_process(COMMAND "${RUNNER}" "${SCRIPT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${name} exited ${rc}\n${out}\n${err}")
endif()
if(EXISTS "${dir}/${name}.out")
  file(READ "${dir}/${name}.out" golden)
  if(NOT out STREQUAL golden)
    message(FATAL_ERROR "scenario ${name}: output differs from ${name}.out\n--- got ---\n${out}")
  endif()
endif()
