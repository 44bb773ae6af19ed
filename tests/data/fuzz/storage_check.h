#pragma once
#include <string>
#include <string_view>

namespace vx {

// The promises of the storage layer for any input: the input's first bytes
// choose what sits at the file's name (a regular file, one that cannot be
// read, nothing, a pipe, a folder, a link to a file or a pipe elsewhere, a
// dangling link), which operation of the save that follows fails and how,
// which of the two files it is and whether its bytes run past the 64 KiB
// the readers look at; the rest are the file's bytes. The load returns what
// the parser makes of a regular file and the defaults for anything else,
// tells what the player should hear, keeps a bad file aside byte for byte
// and touches nothing that is not a file; the save either works and reads
// back exactly, or says so and leaves the old file or the new one, whole,
// with no temporary file behind. Returns an empty text when every promise
// holds, else what broke.
std::string check_storage(std::string_view input);

}  // namespace vx
