// Entry point: parses the command line and hands it to the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  using namespace nj93;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = startup::parseCommandLine(args, error);
  // An empty result means the arguments did not parse: the reason goes to standard error and the
  // status is 2.
  if (!cl) {
    std::fprintf(stderr, "nj93: %s\n", error.c_str());
    return 2;
  }
  // Help is tested first, so with both flags set the version is not printed.
  if (cl->help) {
    std::fputs(startup::usageText().c_str(), stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("nj93 %s\n", NJ93_VERSION);
    return 0;
  }
  return app::runFromCommandLine(*cl);
}
