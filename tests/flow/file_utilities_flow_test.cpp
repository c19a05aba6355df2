// The file utilities reached from the main menu, on the shipped screen files.
#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace nj93 {
namespace {

TEST(FileUtilitiesFlow, ADataDirectoryAsLongAsDosAllowsIsTheSourceOfACopy) {
  test::TestMachine m;
  m.installData();
  // C:\ and this are 64 characters, the longest directory the setup screen takes.
  const std::string dir = "RETURNS\\SUBDIR01\\SUBDIR02\\SUBDIR03\\SUBDIR04\\SUBDIR05\\SUBDIR06";
  std::string host;
  for (char c : dir) {
    host += c == '\\' ? '/' : c;
    if (c == '\\') m.drive.makeDirectory(host.substr(0, host.size() - 1));
  }
  m.drive.makeDirectory(host);
  m.drive.write(host + "/SMITH.NJ3", "the saved return");
  m.drive.makeDirectory("DISK");
  ASSERT_TRUE(m.dos.mapDrive('A', m.drive.path() + "/DISK"));
  m.drive.write("DU93/DU93.OPT", "BC:\\" + dir + "\r\n");
  // The source is left as the data directory (Enter goes on from a field of its width); A:\ is the
  // destination; the one return is chosen.
  m.run(R"("5" "1" Enter "A:\\" F2 Enter)");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.drive.read("DISK/SMITH.NJ3"), "the saved return");
  EXPECT_STREQ(m.s().options.dataPath, ("C:\\" + dir).c_str());
}

TEST(FileUtilitiesFlow, LeavingTheFileListPutsBackTheRowsItsFrameCovered) {
  const std::string blankRow(80, ' ');
  // Each operation lists the returns on the whole screen and is left with Esc at its list.
  for (const char* keys : {R"("5" "1" Down "C:\\" F2 Esc)", R"("5" "2" Esc)", R"("5" "3" Esc)"}) {
    SCOPED_TRACE(keys);
    test::TestMachine m;
    m.installData();
    m.drive.write("DU93/SMITH.NJ3", "the saved return");
    m.drive.write("DU93/SMITH.BNJ", "its backup");
    m.run(keys);
    ASSERT_TRUE(m.keysRanOut());
    EXPECT_NE(m.con().screen().find("FILE UTILITIES"), std::string::npos);
    EXPECT_EQ(m.con().screen().find("Taxpayer name"), std::string::npos);
    EXPECT_EQ(m.con().row(2), blankRow);
    EXPECT_EQ(m.con().row(23), blankRow);
  }
}

}  // namespace
}  // namespace nj93
