/*
 * Runs HostLauncher on real files in a temporary directory. Paths that cannot be executed must
 * return NotFound, while a launch that works does not return, so it is tried in a child process.
 */
#include "platform/launcher.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using test::TempDir;

TEST(HostLauncher, ReportsAProgramThatCannotBeStartedAsNotFound) {
  TempDir t;
  t.write("TAX93.TXT", "#!/bin/sh\nexit 0\n");  // not executable
  t.makeDirectory("DIR.EXE");
  HostLauncher launcher;
  for (const std::string& path :
       {std::string(), t.file("NONE.EXE"), t.file("TAX93.TXT"), t.file("DIR.EXE")}) {
    EXPECT_EQ(launcher.replaceProcess(path), ProgramLauncher::Result::NotFound) << path;
  }
}

TEST(HostLauncher, ReplacesTheProcessWithTheProgramAndItsPathAsArgument) {
  TempDir t;
  t.write("TAX93.EXE", "#!/bin/sh\necho \"$0 $#\" > \"$(dirname \"$0\")/ran\"\nexit 7\n");
  t.setMode("TAX93.EXE", 0755);
  int status = test::runInChild([&] {
    HostLauncher().replaceProcess(t.file("TAX93.EXE"));
    // Tells a failed launch apart from the script's own exit status 7.
    _Exit(99);  // only when the launch failed
  });
  EXPECT_EQ(status, 7);
  // The script wrote $0 and $#: its full path, and no further arguments.
  EXPECT_EQ(t.read("ran"), t.file("TAX93.EXE") + " 0\n");
}

}  // namespace
}  // namespace nj93::platform
