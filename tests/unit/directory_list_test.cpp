// Reading a directory into the directory list: names, sort orders, reuse of a list still valid, the
// 500-file limit and the messages; the date and time texts of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/directory_list.h"
#include "platform/clock.h"
#include "support/files_fixture.h"

namespace nj93 {
namespace {

std::vector<std::string> listed(const files::DirectoryList& d) {
  std::vector<std::string> names;
  for (int i = 0; i < d.count; ++i) names.emplace_back(d.entries[static_cast<size_t>(i)].name);
  return names;
}

TEST(FileDateAndTime, TwoDigitFieldsWithLeadingZeros) {
  struct Case {
    platform::DosDateTime when;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {{1993, 4, 15, 9, 5, 58}, "04-15-93", "09:05"},
      {{2001, 1, 2, 23, 59, 0}, "01-02-01", "23:59"},  // a year in 2001 shows as 01
      {{1980, 12, 31, 0, 0, 0}, "12-31-80", "00:00"},
      {{2107, 11, 30, 12, 30, 0}, "11-30-07", "12:30"},  // the last year a date word holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::formatFileDate(platform::packDosDate(c.when)), c.date) << c.date;
    EXPECT_EQ(files::formatFileTime(platform::packDosTime(c.when)), c.time) << c.time;
  }
}

class DirectoryListTest : public ::testing::Test {
 protected:
  test::FilesMachine m;
  Session& s = m.s();
  files::DirectoryList& d = s.directory;

  int read(const char* extension = ".NJ3") { return files::readDirectory(s, s.options.dataPath, extension); }
};

TEST_F(DirectoryListTest, NamesAreTheBaseNamesOfNormalDosFilesOfTheExtension) {
  m.writeFile("RETURNS/SMITH.NJ3", "x");
  m.writeFile("RETURNS/adams.nj3", "x");             // host case does not matter
  m.writeFile("RETURNS/JONES.BNJ", "x");             // another extension
  m.writeFile("RETURNS/LONGERNAME.NJ3", "x");        // not an 8.3 name: invisible
  m.writeFile("RETURNS/A.B.NJ3", "x");               // not an 8.3 name either
  m.machine.drive.makeDirectory("RETURNS/SUB.NJ3");  // a directory is not a normal file
  EXPECT_EQ(read(), 2);
  EXPECT_EQ(listed(d), (std::vector<std::string>{"ADAMS", "SMITH"}));
  d.stale = 1;
  EXPECT_EQ(read(".BNJ"), 1);
  EXPECT_EQ(listed(d), (std::vector<std::string>{"JONES"}));
  EXPECT_EQ(m.messageRow(), "");
}

TEST_F(DirectoryListTest, SortOrders) {
  // name, last write (year, month, day, hour, minute)
  struct File {
    const char* name;
    int date[5];
  };
  const File files[] = {
      {"B", {1994, 3, 1, 10, 0}},  {"_A", {1993, 12, 31, 23, 59}}, {"AB", {1994, 3, 1, 9, 59}},
      {"ABC", {1994, 3, 2, 8, 0}}, {"1Z", {1994, 2, 28, 10, 0}},
  };
  for (const File& f : files) {
    std::string rel = std::string("RETURNS/") + f.name + ".NJ3";
    m.writeFile(rel, "x");
    m.setModified(rel, f.date[0], f.date[1], f.date[2], f.date[3], f.date[4]);
  }
  struct Case {
    char order;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {'2', {"1Z", "AB", "ABC", "B", "_A"}},  // bytes compared unsigned; a prefix first
      {'3', {"_A", "1Z", "AB", "B", "ABC"}},  // oldest first, the time deciding within a day
      {'4', {"ABC", "B", "AB", "1Z", "_A"}},  // newest first
  };
  for (const Case& c : cases) {
    s.options.sortOrder = SortOrder(c.order);
    d.stale = 1;
    EXPECT_EQ(read(), 5);
    EXPECT_EQ(listed(d), c.expected) << "order " << c.order;
    EXPECT_EQ(d.stale, 0);
  }
  // Order 1 keeps the order the drive gives, which is by host name, and leaves the flag as it was.
  s.options.sortOrder = SortOrder::asFound;
  d.stale = 1;
  read();
  EXPECT_EQ(d.stale, 1);
  EXPECT_EQ(d.count, 5);
}

TEST_F(DirectoryListTest, AListStillValidIsReusedUntilMadeStaleOrItsFirstFileGoes) {
  m.writeFile("RETURNS/JONES.NJ3", "x");
  m.writeFile("RETURNS/SMITH.NJ3", "x");
  EXPECT_EQ(read(), 2);
  m.writeFile("RETURNS/ADAMS.NJ3", "x");
  EXPECT_EQ(read(), 2);  // reused: the new file is not seen
  EXPECT_EQ(listed(d), (std::vector<std::string>{"JONES", "SMITH"}));
  d.stale = 1;
  EXPECT_EQ(read(), 3);
  EXPECT_EQ(listed(d), (std::vector<std::string>{"ADAMS", "JONES", "SMITH"}));
  // The first entry gone: read again.
  ASSERT_TRUE(s.pf.dos.remove("C:\\RETURNS\\ADAMS.NJ3"));
  EXPECT_EQ(read(), 2);
  EXPECT_EQ(listed(d), (std::vector<std::string>{"JONES", "SMITH"}));
}

TEST_F(DirectoryListTest, WithoutSortingEveryListingReadsAgain) {
  s.options.sortOrder = SortOrder::asFound;
  m.writeFile("RETURNS/SMITH.NJ3", "x");
  EXPECT_EQ(read(), 1);
  m.writeFile("RETURNS/ADAMS.NJ3", "x");
  EXPECT_EQ(read(), 2);
  m.writeFile("RETURNS/JONES.NJ3", "x");
  EXPECT_EQ(read(), 3);
}

TEST_F(DirectoryListTest, MessagesForNoFilesAFailingDriveAndAFullList) {
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(m.messageRow(), "  No tax returns found on data drive/path");
  EXPECT_EQ(m.con().bells(), 1);

  s.messages.shown = false;
  EXPECT_EQ(files::readDirectory(s, "Q:\\RETURNS", ".NJ3"), 0);  // drive Q: is not ready
  EXPECT_EQ(m.messageRow(), "  Disk drive error");

  s.messages.shown = false;
  for (int i = 0; i < 503; ++i) m.writeFile("RETURNS/F" + std::to_string(i) + ".NJ3", "x");
  d.stale = 1;
  EXPECT_EQ(read(), files::kMaxListed);
  EXPECT_EQ(m.messageRow(), "  Max number of returns listed");
  // The first 500 that the drive gave (in host-name order F0, F1, F10, F100, ...), then sorted: the
  // last three names of the drive's order are left out.
  EXPECT_EQ(std::string(d.entries[0].name), "F0");
  EXPECT_EQ(std::string(d.entries[499].name), "F96");
  for (int i = 1; i < d.count; ++i) {
    EXPECT_LT(std::string(d.entries[static_cast<size_t>(i - 1)].name),
              std::string(d.entries[static_cast<size_t>(i)].name));
  }
}

TEST_F(DirectoryListTest, RootsBareDrivesAndLongPaths) {
  m.writeFile("ROOTFILE.NJ3", "x");
  EXPECT_EQ(files::readDirectory(s, "C:\\", ".NJ3"), 1);
  EXPECT_EQ(std::string(d.entries[0].name), "ROOTFILE");
  // A long path lists its own files.
  const std::string deep = "RETURNS/LONGDIR1/LONGDIR2/LONGDIR3/LONGDIR4";
  m.machine.drive.makeDirectory(deep);
  m.writeFile(deep + "/DEEP.NJ3", "x");
  m.writeFile(deep + "/OTHER.N", "x");
  d.stale = 1;
  EXPECT_EQ(files::readDirectory(s, "C:\\RETURNS\\LONGDIR1\\LONGDIR2\\LONGDIR3\\LONGDIR4", ".NJ3"), 1);
  EXPECT_EQ(std::string(d.entries[0].name), "DEEP");
  // "C:" is the current directory of drive C:, the program's directory, which has no returns.
  d.stale = 1;
  EXPECT_EQ(files::readDirectory(s, "C:", ".NJ3"), 0);
}

}  // namespace
}  // namespace nj93
