// libFuzzer entry for the game.dat and hscore.dat readers and writers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/data_files_check.h"
#include "fuzz/storage_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string broken = vx::check_data_files(input);
  // The storage check runs only when the first one finds nothing, so the message names the first
  // break.
  if (broken.empty()) broken = vx::check_storage(input);
  if (!broken.empty()) {
    std::fprintf(stderr, "data files: %s\n", broken.c_str());
    // The abort is what libFuzzer records as a crash, keeping the input; returning would count the
    // run as passed.
    std::abort();
  }
  return 0;
}
