#pragma once
#include <string>
#include <string_view>

namespace vx {

// The promises of the data-file readers and writers for any input bytes:
// the readers take anything; what they return is written back as a clean
// file that reads to exactly the same values; and amounts and names made
// from the same bytes survive a write and a read (names with control
// characters turned to spaces). Returns an empty text when every promise
// holds, else what broke.
std::string check_data_files(std::string_view input);

}  // namespace vx
