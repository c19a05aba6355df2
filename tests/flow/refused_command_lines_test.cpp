// A command line that asks for two ways to run at once, or for one return of several, is refused with
// exit status 2 before the run does anything: no program directory is made, no data file installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

struct Refusal {
  std::vector<std::string> args;
  std::string message;
};

TEST(RefusedCommandLines, NothingIsInstalledBeforeTheRefusal) {
  TempDir drive;
  drive.makeDirectory("RETURNS");
  drive.makeDirectory("RETURNS/MORE");
  const std::string a = drive.file("RETURNS/A.NJ3"), b = drive.file("RETURNS/B.NJ3");
  const std::string json = drive.file("A.json");
  const Refusal refusals[] = {
      {{"--print", a, "--keys", "Esc"}, "--print cannot be combined with --calc, --calc-json or --keys"},
      {{"--print", a, "--calc", b}, "--print cannot be combined with --calc, --calc-json or --keys"},
      {{"--calc-json", json, "--print", a}, "--print cannot be combined with --calc, --calc-json or --keys"},
      {{"--calc", a, "--calc-json", json}, "--calc, --calc-json and --keys cannot be combined"},
      {{"--calc-json", json, "--keys", "Esc"}, "--calc, --calc-json and --keys cannot be combined"},
      {{"--calc", a, b, "--save", drive.file("OUT.NJ3")},
       "--save takes one return, not several --calc files or a folder"},
      {{"--calc", drive.file("RETURNS"), "--text"},
       "--text takes one return, not several --calc files or a folder"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.message);
    std::vector<std::string> args = {"--drive", "C=" + drive.path()};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const ProgramRun run = runProgram(drive, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "nj93: " + r.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(drive.exists("DU93")) << "the data files were installed for a run that was refused";
  }
}

}  // namespace
}  // namespace nj93::test
