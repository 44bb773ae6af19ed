# One warning set for every target of ours. -Wshadow and -Wconversion stay off:
# the machine mixes 16-bit counters and single-precision money on purpose, and
# the casts that -Wconversion would demand would hide the places where the
# rounding to single precision is the point.
add_library(vaultrex_warnings INTERFACE)
target_compile_options(vaultrex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wmissing-declarations)
if(VAULTREX_WERROR)
  target_compile_options(vaultrex_warnings INTERFACE -Werror)
endif()
