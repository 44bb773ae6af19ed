# One warning set for every target of ours, with -Werror under VAULTREX_WERROR.
add_library(vaultrex_warnings INTERFACE)
target_compile_options(vaultrex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wmissing-declarations)
if(VAULTREX_WERROR)
  target_compile_options(vaultrex_warnings INTERFACE -Werror)
endif()

# The program's own sources (src/) also build with -Wshadow and -Wconversion.
# The machine mixes 16-bit counters, single-precision money worked in double
# and Qt's qreal on purpose, so every narrowing is written as a static_cast
# where it happens and a reader sees each rounding that is meant. Tests, the
# benchmark and the sound generator keep the common set: their arithmetic
# builds fixtures and figures, not rules.
add_library(vaultrex_src_warnings INTERFACE)
target_link_libraries(vaultrex_src_warnings INTERFACE vaultrex_warnings)
target_compile_options(vaultrex_src_warnings INTERFACE -Wshadow -Wconversion)
