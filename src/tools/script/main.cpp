// vaultrex-script [--data-dir DIR] [SCRIPT]: runs a scenario script (or
// standard input) against the machine and prints what it asks for.
#include <iostream>
#include <string>

#include "tools/script/script_runner.h"

// The exit status is the one the runner returns, save for 0 after the help text and 2 for a bad
// argument.
int main(int argc, char** argv) {
  vx::ScriptRunner::Options options;
  options.sounds_dir = std::string(VAULTREX_BUILD_DATA_DIR) + "/sounds";
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // As the last argument it has no value to take, fits none of the later tests either, and ends
    // as unknown.
    if (arg == "--data-dir" && i + 1 < argc) {
      options.data_dir = argv[++i];
    } else if (arg.rfind("--data-dir=", 0) == 0) {
      options.data_dir = arg.substr(11);
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: vaultrex-script [--data-dir DIR] [SCRIPT]\n";
      return 0;
    } else if (script_path.empty() && (arg == "-" || arg.rfind("-", 0) != 0)) {
      script_path = arg;
    } else {
      std::cerr << "vaultrex-script: unknown argument '" << arg << "'\n";
      return 2;
    }
  }
  vx::ScriptRunner runner(std::cout, std::cerr, options);
  if (script_path.empty() || script_path == "-") return runner.run(std::cin);
  return runner.run_file(script_path);
}
