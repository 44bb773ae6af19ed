// The fuzzer's seed corpus through the same checks, on every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/data_files_check.h"
#include "fuzz/storage_check.h"

namespace vx {
namespace {

TEST(DataFileSeeds, KeepEveryPromiseOfTheReaders) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VAULTREX_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(check_data_files(bytes.str()), "") << entry.path();
    EXPECT_EQ(check_storage(bytes.str()), "") << entry.path();
    ++seeds;
  }
  EXPECT_GT(seeds, 0) << "no seeds found in " << VAULTREX_FUZZ_CORPUS;
}

}  // namespace
}  // namespace vx
