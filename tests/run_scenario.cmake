# Runs one scenario script and, when a golden transcript sits beside it,
# compares the output with it line by line and shows the difference.
#   -DRUNNER=vaultrex-script -DSCRIPT=x.scn -DWORK_DIR=dir -DDATA_DIR=build-data-dir
# With VAULTREX_REFRESH_GOLDEN=1 in the environment a differing transcript
# is rewritten instead (look at the change before committing it).
cmake_minimum_required(VERSION 3.25)
get_filename_component(dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
execute_process(COMMAND "${RUNNER}" "${SCRIPT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${name} exited ${rc}\n${out}\n${err}")
endif()
# The tune is opened from the build's own data folder: transcripts name it
# <data> so that they hold on any checkout.
if(DATA_DIR)
  string(REPLACE "${DATA_DIR}" "<data>" out "${out}")
endif()
set(golden_file "${dir}/${name}.out")
if(NOT EXISTS "${golden_file}")
  return()
endif()
file(READ "${golden_file}" golden)
if(out STREQUAL golden)
  return()
endif()
if("$ENV{VAULTREX_REFRESH_GOLDEN}" STREQUAL "1")
  file(WRITE "${golden_file}" "${out}")
  message(STATUS "scenario ${name}: ${name}.out rewritten")
  return()
endif()

if(NOT WORK_DIR)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()
set(got_file "${WORK_DIR}/${name}.got")
file(WRITE "${got_file}" "${out}")
find_program(DIFF diff)
if(DIFF)
  # Straight to the output ctest shows; a fatal message would reflow it.
  execute_process(COMMAND "${DIFF}" -u --label "${name}.out" --label "output" "${golden_file}"
                          "${got_file}")
else()
  # Without diff, the first line that differs. Brackets and semicolons in
  # the text would upset a CMake list, so the lines are walked by hand.
  set(line 1)
  while(TRUE)
    string(FIND "${golden}" "\n" g_end)
    string(FIND "${out}" "\n" o_end)
    string(SUBSTRING "${golden}" 0 ${g_end} g_line)
    string(SUBSTRING "${out}" 0 ${o_end} o_line)
    if(NOT g_line STREQUAL o_line OR g_end EQUAL -1 OR o_end EQUAL -1)
      message("line ${line}:\n- ${g_line}\n+ ${o_line}")
      break()
    endif()
    math(EXPR g_end "${g_end} + 1")
    math(EXPR o_end "${o_end} + 1")
    string(SUBSTRING "${golden}" ${g_end} -1 golden)
    string(SUBSTRING "${out}" ${o_end} -1 out)
    math(EXPR line "${line} + 1")
  endwhile()
endif()
message(FATAL_ERROR "scenario ${name}: output differs from ${name}.out (the output is in "
                    "${got_file}; VAULTREX_REFRESH_GOLDEN=1 rewrites the transcript)")
