/*
 * Drives DosFileSystem with DOS paths over real temporary host folders and checks each result from
 * two sides: what the DOS call returns or leaves in lastError, and what the host folder then
 * holds. Host files are staged and read back directly, past the DOS layer, so a mistake in name
 * mapping or line-end translation cannot hide itself. Drives also gathers the critical errors
 * raised, which separates a failing drive from an ordinary refusal such as a missing file. Many
 * tests loop over a table of cases, and those whose cases change files build a fresh Drives for
 * each one, so that no row depends on an earlier one.
 */
#include "platform/dos_fs.h"

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dos_names.h"
#include "support/dos_drives.h"
#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using test::TempDir;
using Names = std::vector<std::string>;

// Drives C: and D: over two temporary folders; the critical errors raised are recorded.
using Drives = test::DosDrives;

// --- Names and paths ------------------------------------------------------------------------------------

TEST(DosNames, ValidNamesAreEightDotThree) {
  // Each pair is a name as given and the upper-case form expected back. The rows reach both
  // limits, eight characters before the dot and three after it, and cover names without an
  // extension and the punctuation that DOS allows.
  const std::pair<const char*, const char*> valid[] = {
      {"SMITH.NJ3", "SMITH.NJ3"}, {"smith.nj3", "SMITH.NJ3"}, {"A", "A"},
      {"TEMP!.S93", "TEMP!.S93"}, {"TEST.$$$", "TEST.$$$"},   {"12345678.123", "12345678.123"},
      {"NO_EXT", "NO_EXT"},       {"A-B{1}.~#", "A-B{1}.~#"}, {"X.Y", "X.Y"},
      {"abcdefgh", "ABCDEFGH"},   {"MiXeD.x", "MIXED.X"},
  };
  for (const auto& [name, upperName] : valid) {
    EXPECT_TRUE(isValid83Name(name)) << name;
    EXPECT_TRUE(dosnames::valid83(name, false)) << name;
    // Twelve bytes hold the longest 8.3 name, 8 + 1 + 3, which 12345678.123 fills to the last
    // byte. That leaves no room for a terminator, so the string is built from the length that
    // upper83 returns.
    char out[12];
    const size_t n = dosnames::upper83(name, out);
    EXPECT_EQ(std::string(out, n), upperName);
  }
  // Each name breaks one part of the rule: a part that is too long (A.1234), a second dot (A.B.C),
  // nothing before or after the dot (.HIDDEN, NAME.), a space, a wildcard, a separator, other
  // reserved punctuation, or a byte outside ASCII (\xC4). The entries . and .. are refused as
  // names too; they mean something only while a path is being resolved.
  for (const char* name :
       {"",       "123456789.NJ3", "A.1234",    "A.B.C",         ".HIDDEN",       "NAME.", "SP ACE.TXT",
        "A*.NJ3", "A?.NJ3",        "A+B.NJ3",   "A\\B",          "A/B",           "A:B",   "..",
        ".",      "\xC4RGER.TXT",  "A\"B",      "A;B",           "A,B",           "A=B",   "A[B]",
        "A<B>",   "A|B",           "ABCDEFGHI", "12345678.1234", "ABCDEFGH.TXT.", "A..B"}) {
    EXPECT_FALSE(isValid83Name(name)) << name;
    EXPECT_FALSE(dosnames::valid83(name, false)) << name;
    char out[12];
    // A length of 0 is how upper83 refuses a name. No valid name has that length, so a caller can
    // tell the two apart without a separate flag.
    EXPECT_EQ(dosnames::upper83(name, out), 0u) << name;
  }
}

TEST(DosPaths, FullPathResolvesDrivesCurrentDirectoriesAndDots) {
  // Both drives get a current directory below the root. Otherwise a relative path and a rooted one
  // would resolve to the same place and the rows below could not tell them apart.
  Drives t;
  t.c.makeDirectory("DU93");
  t.d.makeDirectory("WORK");
  ASSERT_TRUE(t.fs.changeDirectory("C:\\DU93"));
  ASSERT_TRUE(t.fs.changeDirectory("D:\\WORK"));
  // Resolution works on the text alone. With C: in \DU93, c:sub\..\x.njc becomes C:\DU93\SUB, then
  // .. drops SUB again, giving C:\DU93\X.NJC although no SUB exists. B: is not mapped and still
  // resolves. A .. at the root stays at the root, forward slashes count as separators, and doubled
  // or trailing backslashes disappear.
  struct Case {
    const char* path;
    const char* full;
  } cases[] = {
      {"c:sub\\..\\x.njc", "C:\\DU93\\X.NJC"},
      {"SMITH.NJ3", "C:\\DU93\\SMITH.NJ3"},
      {"\\DU93\\X", "C:\\DU93\\X"},
      {"B:NJFORMS.S93", "B:\\NJFORMS.S93"},
      {"D:X.TXT", "D:\\WORK\\X.TXT"},
      {"d:\\x.txt", "D:\\X.TXT"},
      {"C:/du93/a.b", "C:\\DU93\\A.B"},
      {"C:\\..\\..\\etc\\passwd", "C:\\ETC\\PASSWD"},
      {"..\\..\\..\\X", "C:\\X"},
      {"C:", "C:\\DU93"},
      {"C:\\", "C:\\"},
      {".\\.\\Y", "C:\\DU93\\Y"},
      {"C:\\DU93\\", "C:\\DU93"},
      {"C:\\\\DU93\\\\Z", "C:\\DU93\\Z"},
      {"1:\\X", ""},
      {"C:\\TOOLONGNAME.TXT", ""},
      {"C:\\A*B.TXT", ""},
      {"C:\\X.ABCD", ""},
      {"C:\\BAD NAME\\X", ""},
      {"C:\\A.B.C", ""},
      {"C:\\...\\X", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.fs.fullPath(c.path), c.full) << c.path;
}

TEST(DosPaths, DotDotNeverLeavesTheDrive) {
  // The drive is a subfolder, with a file of a telling name right beside it. If .. ever climbed
  // above the drive's root, the opens below would find that file and succeed.
  TempDir outer;
  outer.makeDirectory("DRIVE");
  outer.write("SECRET.TXT", "secret");
  DosFileSystem fs;
  ASSERT_TRUE(fs.mapDrive('C', outer.file("DRIVE")));

  EXPECT_EQ(fs.open("C:\\..\\SECRET.TXT", "rb"), -1);
  // The path resolves to C:\SECRET.TXT, which the drive does not hold yet, so the error is an
  // ordinary missing file and not a refusal of the path.
  EXPECT_EQ(fs.lastError(), doserr::kFileNotFound);
  EXPECT_FALSE(fs.fileExists("C:\\..\\..\\SECRET.TXT"));
  ASSERT_TRUE(fs.changeDirectory("C:\\.."));
  // currentDirectory numbers the drives from 0, so 2 is C:. It gives the path without drive letter
  // or leading backslash, which leaves nothing at all for the root.
  EXPECT_EQ(fs.currentDirectory(2), "");
  EXPECT_EQ(fs.open("..\\..\\SECRET.TXT", "rb"), -1);
  // Creating through ".." creates inside the drive and leaves the outside file alone.
  int h = fs.open("C:\\..\\..\\..\\SECRET.TXT", "wb");
  ASSERT_GE(h, 0);
  fs.writeText(h, "inside");
  fs.close(h);
  EXPECT_EQ(outer.read("DRIVE/SECRET.TXT"), "inside");
  EXPECT_EQ(outer.read("SECRET.TXT"), "secret");
  // No ETC exists inside the drive, yet a host path is still given: components that are not found
  // are appended in upper case below the drive's folder.
  EXPECT_EQ(fs.hostPath("C:\\..\\..\\ETC\\PASSWD"), outer.file("DRIVE") + "/ETC/PASSWD");
}

TEST(DosPaths, SymbolicLinksOutOfTheDriveAreRefused) {
  TempDir outer;
  outer.makeDirectory("DRIVE/SUB");
  outer.write("SECRET.TXT", "secret");
  outer.write("DRIVE/REAL.TXT", "real");
  // Four links lead out of the drive: by an absolute path, by a relative one, to a whole folder,
  // and to a target that does not exist. ALIAS.TXT and SUBLINK stay inside and must go on working,
  // so refusing every link would fail this test as well.
  outer.makeSymlink(outer.file("SECRET.TXT"), "DRIVE/LEAK.TXT");
  outer.makeSymlink("../SECRET.TXT", "DRIVE/REL.TXT");
  outer.makeSymlink(outer.path(), "DRIVE/OUT");
  outer.makeSymlink(outer.file("NOWHERE.TXT"), "DRIVE/NEW.TXT");
  outer.makeSymlink("REAL.TXT", "DRIVE/ALIAS.TXT");
  outer.makeSymlink("SUB", "DRIVE/SUBLINK");
  DosFileSystem fs;
  ASSERT_TRUE(fs.mapDrive('C', outer.file("DRIVE")));
  std::vector<uint8_t> critical;
  fs.setCriticalErrorHandler([&](uint8_t code) { critical.push_back(code); });

  // Reading treats an outward link as a file that is not there, while creating is denied because
  // the name is taken on the host. NEW.TXT matters most for creating: its target is missing, so a
  // plain host create would follow the link and make NOWHERE.TXT outside the drive.
  for (const char* path : {"C:\\LEAK.TXT", "C:\\REL.TXT", "C:\\NEW.TXT"}) {
    EXPECT_EQ(fs.open(path, "rb"), -1) << path;
    EXPECT_EQ(fs.lastError(), doserr::kFileNotFound) << path;
    EXPECT_FALSE(fs.fileExists(path)) << path;
    // Creating a file where the link is must not write through it.
    EXPECT_EQ(fs.open(path, "wb"), -1) << path;
    EXPECT_EQ(fs.lastError(), doserr::kAccessDenied) << path;
    EXPECT_EQ(fs.hostPath(path), "") << path;
  }
  EXPECT_EQ(fs.open("C:\\OUT\\SECRET.TXT", "rb"), -1);
  // Here the link stands in the middle of the path, so it is the directory that cannot be found,
  // hence path not found and not file not found.
  EXPECT_EQ(fs.lastError(), doserr::kPathNotFound);
  EXPECT_FALSE(fs.changeDirectory("C:\\OUT"));
  EXPECT_FALSE(fs.makeDirectory("C:\\OUT"));
  EXPECT_FALSE(fs.rename("C:\\REAL.TXT", "C:\\LEAK.TXT"));
  EXPECT_EQ(fs.hostPath("C:\\OUT\\X.TXT"), "");
  EXPECT_EQ(outer.read("SECRET.TXT"), "secret");
  EXPECT_FALSE(outer.exists("NOWHERE.TXT"));
  // Refusing a link is an ordinary DOS error. A critical error would tell the program that the
  // drive itself had failed.
  EXPECT_TRUE(critical.empty());

  // Links that stay inside the drive work as what they point to.
  int h = fs.open("C:\\ALIAS.TXT", "rb");
  ASSERT_GE(h, 0);
  char buf[8];
  EXPECT_EQ(fs.read(h, buf, sizeof buf), 4);
  fs.close(h);
  EXPECT_TRUE(fs.directoryExists("C:\\SUBLINK"));
  FindData data;
  Names names;
  for (bool ok = fs.findFirst("C:\\*.*", attr::kDirectory, data); ok; ok = fs.findNext(data)) {
    names.push_back(data.name);
  }
  // A listing agrees with the lookups: the two inward links appear under their own names, and the
  // four outward ones are left out even though their names are valid 8.3.
  EXPECT_EQ(names, (Names{"ALIAS.TXT", "REAL.TXT", "SUB", "SUBLINK"}));
}

TEST(DosPaths, HostPathFindsExistingEntriesAndNamesNewOnesUpperCase) {
  Drives t;
  t.c.makeDirectory("du93");
  t.c.write("du93/smith.nj3", "x");
  // An entry that exists keeps the spelling it has on the host. In the next check only the last
  // part is new, so the result mixes both, du93/NEW.NJ3; in the one after, no component exists and
  // the whole tail comes out in upper case.
  EXPECT_EQ(t.fs.hostPath("C:\\DU93\\SMITH.NJ3"), t.c.file("du93/smith.nj3"));
  EXPECT_EQ(t.fs.hostPath("c:\\du93\\new.nj3"), t.c.file("du93/NEW.NJ3"));
  EXPECT_EQ(t.fs.hostPath("C:\\NEWDIR\\SUB\\LPT1.PRN"), t.c.file("NEWDIR/SUB/LPT1.PRN"));
  EXPECT_EQ(t.fs.hostPath("C:\\"), t.c.path());
  EXPECT_EQ(t.fs.hostPath("E:\\X"), "");
  EXPECT_EQ(t.fs.hostPath("C:\\BAD*.NJ3"), "");
}

// --- 8.3 names on the host --------------------------------------------------------------------------------

TEST(DosNames, CreatedUpperCaseAndFoundInAnyCase) {
  // Two directions are checked: what the DOS layer creates lands on the host in upper case, and
  // what the host made in any case is found by a DOS path in any case.
  Drives t;
  ASSERT_TRUE(t.fs.makeDirectory("c:\\du93"));
  EXPECT_EQ(t.write("c:\\du93\\smith.nj3", "return"), 6);
  EXPECT_EQ(t.c.list(), (Names{"DU93"}));
  EXPECT_EQ(t.c.list("DU93"), (Names{"SMITH.NJ3"}));

  t.c.write("lower.nj3", "lower");
  t.c.write("Mixed.Txt", "mixed");
  for (const char* path : {"C:\\LOWER.NJ3", "c:\\lower.nj3", "C:\\Lower.Nj3", "C:\\DU93\\Smith.NJ3"}) {
    EXPECT_TRUE(t.fs.fileExists(path)) << path;
    EXPECT_NE(t.read(path), "<fail>") << path;
  }
  // An existing entry keeps its host name when it is rewritten; a renamed one gets the new name as DOS
  // shows it.
  EXPECT_EQ(t.write("C:\\MIXED.TXT", "new"), 3);
  EXPECT_EQ(t.c.read("Mixed.Txt"), "new");
  ASSERT_TRUE(t.fs.rename("C:\\lower.nj3", "c:\\renamed.bnj"));
  EXPECT_EQ(t.c.list(), (Names{"DU93", "Mixed.Txt", "RENAMED.BNJ"}));
}

TEST(DosNames, HostNamesThatAreNotEightDotThreeAreInvisible) {
  Drives t;
  // Each of these breaks the 8.3 rule in its own way, by a space, by length, by a second dot, by
  // an empty part, by a character DOS does not allow. They exist on the host, and the DOS side
  // must behave as though they did not.
  for (const char* name : {"Long Name.nj3", "TOOLONGNAME.NJ3", "a.b.c", "X.NJ33", ".hidden",
                           "\xC3\x84RGER.TXT", "ends.", "semi;colon.nj3"}) {
    t.c.write(name, "hidden");
  }
  t.c.makeDirectory("Long Folder");
  t.c.write("OK.NJ3", "ok");
  EXPECT_EQ(t.find("C:\\*.*", attr::kDirectory), (Names{"OK.NJ3"}));
  EXPECT_EQ(t.find("C:\\*.NJ3"), (Names{"OK.NJ3"}));
  // The DOS names these would be cut to do not reach them either.
  for (const char* path : {"C:\\TOOLONGN.NJ3", "C:\\LONG.NJ3", "C:\\X.NJ3", "C:\\ENDS", "C:\\LONGFOLD"}) {
    // TOOLONGN.NJ3 is TOOLONGNAME.NJ3 cut to eight characters, and X.NJ3 is X.NJ33 cut to three.
    // If a cut name matched, a program could open or overwrite a file that no listing had ever
    // shown it.
    EXPECT_EQ(t.fs.open(path, "rb"), -1) << path;
    EXPECT_FALSE(t.fs.fileExists(path)) << path;
  }
  EXPECT_FALSE(t.fs.directoryExists("C:\\LONGFOLD"));
}

// --- find-first / find-next -------------------------------------------------------------------------------

TEST(DosFind, WildcardsFollowDosRules) {
  Drives t;
  for (const char* name : {"SMITH.NJ3", "jones.nj3", "TEST.NJ3", "TEST1.NJ3", "TEST12.NJ3", "README",
                           "NOTES.TXT", "SMITH.BNJ", "Long name.nj3", "toolong.nj3x"}) {
    t.c.write(name, "x");
  }
  t.c.makeDirectory("SUB");
  t.c.makeDirectory("ARCH.NJ3");
  // The expected names are upper case and sorted, whatever the host's spelling and order. ARCH.NJ3
  // fits *.NJ3 too but is a directory, so it stays out while the search attributes are 0.
  const Names returns{"JONES.NJ3", "SMITH.NJ3", "TEST.NJ3", "TEST1.NJ3", "TEST12.NJ3"};
  struct Case {
    const char* pattern;
    uint8_t attributes;
    Names found;
  } cases[] = {
      {"C:\\*.NJ3", 0, returns},
      {"c:\\*.nj3", 0, returns},
      {"C:\\*.N?3", 0, returns},
      {"C:\\TEST?.NJ3", 0, {"TEST.NJ3", "TEST1.NJ3"}},
      {"C:\\TEST??.*", 0, {"TEST.NJ3", "TEST1.NJ3", "TEST12.NJ3"}},
      {"C:\\T*X.NJ3", 0, {"TEST.NJ3", "TEST1.NJ3", "TEST12.NJ3"}},
      {"C:\\*.*",
       0,
       {"JONES.NJ3", "NOTES.TXT", "README", "SMITH.BNJ", "SMITH.NJ3", "TEST.NJ3", "TEST1.NJ3", "TEST12.NJ3"}},
      {"C:\\*.*",
       attr::kDirectory,
       {"ARCH.NJ3", "JONES.NJ3", "NOTES.TXT", "README", "SMITH.BNJ", "SMITH.NJ3", "SUB", "TEST.NJ3",
        "TEST1.NJ3", "TEST12.NJ3"}},
      {"C:\\*", 0, {"README"}},
      {"C:\\S*.*", 0, {"SMITH.BNJ", "SMITH.NJ3"}},
      {"C:\\smith.nj3", 0, {"SMITH.NJ3"}},
      {"C:\\ARCH.NJ3", 0, {}},
      {"C:\\ARCH.NJ3", attr::kDirectory, {"ARCH.NJ3"}},
      {"*.TXT", 0, {"NOTES.TXT"}},
      {"C:\\NOPE.*", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.find(c.pattern, c.attributes), c.found) << c.pattern;
    // A search that has run out and one that matched nothing in an existing folder end with the
    // same error. A folder that does not exist gives path not found instead, as checked after the
    // loop.
    EXPECT_EQ(t.fs.lastError(), doserr::kNoMoreFiles) << c.pattern;
  }
  FindData data;
  EXPECT_FALSE(t.fs.findFirst("C:\\NODIR\\*.*", 0, data));
  EXPECT_EQ(t.fs.lastError(), doserr::kPathNotFound);
  EXPECT_FALSE(t.fs.findNext(data));
  // Wildcards count in the last component only, so a pattern standing where a directory belongs
  // fails.
  EXPECT_FALSE(t.fs.findFirst("C:\\*.NJ3\\*.*", 0, data));
  EXPECT_TRUE(t.critical.empty());
}

TEST(DosFind, ReportsSizeAttributesAndDosTimestamps) {
  Drives t;
  t.c.write("SMITH.NJ3", std::string(1234, 'x'));
  t.c.write("OLD.NJ3", "");
  t.c.write("LOCKED.NJ3", "x");
  t.c.setMode("LOCKED.NJ3", 0444);
  t.c.makeDirectory("SUB");
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 93 and 3 stand for April 1993. With
  // tm_isdst at -1, mktime works out daylight saving itself, and the hour stays 14 in local time
  // whatever zone the test runs in.
  when.tm_year = 1993 - 1900;
  when.tm_mon = 3;  // April
  when.tm_mday = 15;
  when.tm_hour = 14;
  when.tm_min = 37;
  when.tm_sec = 58;
  when.tm_isdst = -1;
  t.c.setModified("SMITH.NJ3", std::mktime(&when));
  t.c.setModified("OLD.NJ3", 86400 * 365);  // 1971

  FindData data;
  ASSERT_TRUE(t.fs.findFirst("C:\\SMITH.NJ3", 0, data));
  EXPECT_EQ(data.size, 1234u);
  EXPECT_EQ(data.attributes, attr::kArchive);
  // A DOS date packs the years since 1980, the month and the day into 7, 4 and 5 bits: 13, 4 and
  // 15 give 6656 + 128 + 15 = 6799. The time below packs hours, minutes and seconds halved, so 58
  // seconds are stored as 29.
  EXPECT_EQ(data.date, (13 << 9) | (4 << 5) | 15);
  EXPECT_EQ(data.time, (14 << 11) | (37 << 5) | 29);
  ASSERT_TRUE(t.fs.findFirst("C:\\OLD.NJ3", 0, data));
  // A DOS date cannot express anything before 1980, so the 1971 file is reported at the earliest
  // date there is, with a time of 0, and does not wrap round to some later year.
  EXPECT_EQ(data.date, (0 << 9) | (1 << 5) | 1);  // 1 January 1980
  EXPECT_EQ(data.time, 0);
  ASSERT_TRUE(t.fs.findFirst("C:\\LOCKED.NJ3", 0, data));
  EXPECT_EQ(data.attributes, attr::kArchive | attr::kReadOnly);
  ASSERT_TRUE(t.fs.findFirst("C:\\SUB", attr::kDirectory, data));
  EXPECT_EQ(data.attributes, attr::kDirectory);
}

TEST(DosFind, EntriesRemovedDuringASearchAreSkipped) {
  Drives t;
  for (const char* name : {"A.NJ3", "B.NJ3", "C.NJ3"}) t.c.write(name, "x");
  FindData data;
  ASSERT_TRUE(t.fs.findFirst("C:\\*.NJ3", 0, data));
  EXPECT_EQ(data.name, "A.NJ3");
  // The removal goes through the same file system object that holds the search. The search has to
  // stay usable and pass over the missing entry, so that C.NJ3 comes right after A.NJ3.
  ASSERT_TRUE(t.fs.remove("C:\\B.NJ3"));
  ASSERT_TRUE(t.fs.findNext(data));
  EXPECT_EQ(data.name, "C.NJ3");
  EXPECT_FALSE(t.fs.findNext(data));
}

// --- Reading and writing ----------------------------------------------------------------------------------

TEST(DosFiles, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
  Drives t;
  // The count is in the program's characters, not in host bytes: six go in and nine reach the
  // host. Each LF gains a CR even when one already stands before it, so B CR LF becomes B CR CR
  // LF.
  EXPECT_EQ(t.write("C:\\T.TXT", "A\nB\r\n\n", "w"), 6);
  EXPECT_EQ(t.c.read("T.TXT"), "A\r\nB\r\r\n\r\n");
  EXPECT_EQ(t.write("C:\\B.BIN", "A\nB\n", "wb"), 4);
  EXPECT_EQ(t.c.read("B.BIN"), "A\nB\n");

  // The J after \x1A is no hexadecimal digit, so the escape ends there and the byte is 0x1A. A
  // letter from A to F in its place would be taken into the escape.
  const std::string host = "L1\r\nL2\rX\nEND\x1AJUNK\r\n";
  t.c.write("IN.TXT", host);
  // Only a CR directly before an LF is dropped, so the lone CR between L2 and X survives. Text
  // mode ends at the 0x1A, while the binary read further down returns every byte.
  EXPECT_EQ(t.read("C:\\IN.TXT", "rt"), "L1\nL2\rX\nEND");
  EXPECT_EQ(t.read("C:\\IN.TXT", "r"), "L1\nL2\rX\nEND");
  EXPECT_EQ(t.read("C:\\IN.TXT", "rb"), host);

  // The same text whatever the size of the reads, a CR LF split between two reads included.
  std::string big = std::string(4095, 'a') + "\r\nb\r\r\n\r";
  // The CR sits at offset 4095 and its LF at 4096, so reads of 1, 3 and 4096 bytes among others
  // meet the pair at different places. In CR CR LF one CR must go and one must stay, and the last
  // CR has nothing after it to be paired with.
  t.c.write("BIG.TXT", big);
  for (long chunk : {1L, 2L, 3L, 7L, 4095L, 4096L, 10000L}) {
    int h = t.fs.open("C:\\BIG.TXT", "r");
    ASSERT_GE(h, 0);
    std::string got;
    std::vector<char> buf(static_cast<size_t>(chunk));
    for (long n; (n = t.fs.read(h, buf.data(), chunk)) > 0;) got.append(buf.data(), size_t(n));
    EXPECT_EQ(got, std::string(4095, 'a') + "\nb\r\n\r") << chunk;
    t.fs.close(h);
  }

  // After 0x1A every read gives 0, and the position stays on it.
  int h = t.fs.open("C:\\IN.TXT", "r");
  char buf[64];
  // L1 LF L2 CR X LF END makes 11 characters, but they come from 12 host bytes because the first
  // line end was CR LF. That is why the position below is 12.
  EXPECT_EQ(t.fs.read(h, buf, sizeof buf), 11);
  EXPECT_EQ(t.fs.read(h, buf, sizeof buf), 0);
  EXPECT_EQ(t.fs.tell(h), 12);  // on the 0x1A
  t.fs.close(h);
}

TEST(DosFiles, ReadLineDropsCrInTextModeOnly) {
  Drives t;
  t.c.write("IN.TXT", "L1\r\nL2\rX\n\nEND\x1AJUNK\n");
  // A line of 1500 characters has to come back in one piece, its CR dropped and nothing split off.
  t.c.write("LONG.TXT", std::string(1500, 'z') + "\r\nlast");
  // In text mode END is cut off by the 0x1A before any line end, so it counts as unterminated. In
  // binary mode the same line runs on to END 0x1A JUNK and ends in an LF, so it does not. An empty
  // line is returned as a line and must not be taken for the end of the file.
  struct Case {
    const char* path;
    const char* mode;
    Names lines;
    bool lastUnterminated;
  } cases[] = {
      {"C:\\IN.TXT", "r", {"L1", "L2\rX", "", "END"}, true},
      {"C:\\IN.TXT", "rb", {"L1\r", "L2\rX", "", "END\x1AJUNK"}, false},
      {"C:\\LONG.TXT", "r", {std::string(1500, 'z'), "last"}, true},
  };
  for (const auto& c : cases) {
    int h = t.fs.open(c.path, c.mode);
    ASSERT_GE(h, 0);
    Names lines;
    std::string line;
    bool noNewline = false;
    while (t.fs.readLine(h, line, &noNewline)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.path << " " << c.mode;
    t.fs.close(h);
    // The file is read a second time to check the flag line by line: it must be true for the last
    // line alone, and only where the table says that the line has no end.
    h = t.fs.open(c.path, c.mode);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_TRUE(t.fs.readLine(h, line, &noNewline));
      EXPECT_EQ(noNewline, i + 1 == c.lines.size() && c.lastUnterminated) << c.path << " line " << i;
    }
    t.fs.close(h);
  }
}

// The rest of a file in one piece: from the position on, text mode as read gives it, the position left
// at the end; a failing drive reads nothing and raises its critical error.
TEST(DosFiles, ReadToEndTakesTheRestOfTheFile) {
  Drives t;
  t.c.write("IN.TXT", "L1\r\nL2\x1AJUNK");
  const std::string big = std::string(70000, 'b') + "END";
  t.c.write("BIG.BIN", big);
  // Binary rows end at the file's length, 11 for IN.TXT. The text row ends at 6, on the 0x1A: four
  // bytes for L1 CR LF and two for L2. Starting at the end is a success with nothing to read.
  struct Case {
    const char* path;
    const char* mode;
    long from;
    std::string rest;
    long endsAt;
  } cases[] = {
      {"C:\\IN.TXT", "rb", 0, "L1\r\nL2\x1AJUNK", 11},
      {"C:\\IN.TXT", "rb", 4, "L2\x1AJUNK", 11},
      {"C:\\IN.TXT", "r", 0, "L1\nL2", 6},
      {"C:\\IN.TXT", "rb", 11, "", 11},
      {"C:\\BIG.BIN", "rb", 0, big, 70003},
  };
  for (const Case& c : cases) {
    int h = t.fs.open(c.path, c.mode);
    ASSERT_GE(h, 0);
    ASSERT_EQ(t.fs.seek(h, c.from, 0), c.from);
    // The vector starts out with three stale bytes, so the comparison fails if readToEnd adds to
    // what it is given and does not replace it.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(t.fs.readToEnd(h, bytes)) << c.path << " " << c.from;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.rest) << c.path << " " << c.from;
    EXPECT_EQ(t.fs.tell(h), c.endsAt) << c.path << " " << c.from;
    t.fs.close(h);
  }
  int h = t.fs.open("C:\\IN.TXT", "rb");
  // The fault is set once the file is open, so that it is the read that fails and not the open.
  // The vector must come back empty even so, or a caller could take the old bytes for the file's.
  t.fs.setDriveFault('C', critical::kNotReady);
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(t.fs.readToEnd(h, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(t.critical, std::vector<uint8_t>{critical::kNotReady});
  t.fs.close(h);
}

// Lines are read ahead in a buffer of the handle, yet every other use of the handle sees the position
// just after the last line given: tell, read, write, seek, and a line read again after a seek.
TEST(DosFiles, LinesReadAheadKeepThePositionForEverythingElse) {
  Drives t;
  t.c.write("IN.TXT", "ONE\r\nTWO\r\nTHREE\r\n");
  // One handle has to read and write here, and binary mode leaves the CRs visible, so each
  // position can be counted in host bytes.
  int h = t.fs.open("C:\\IN.TXT", "r+b");
  ASSERT_GE(h, 0);
  std::string line;
  ASSERT_TRUE(t.fs.readLine(h, line));
  EXPECT_EQ(line, "ONE\r");
  // ONE CR LF is 5 bytes, however much was read ahead. From there read takes TWO up to 8, the next
  // line is just CR and ends at 10, and the write lands on the T of THREE, which makes it 3HREE.
  EXPECT_EQ(t.fs.tell(h), 5);
  char buf[5];
  EXPECT_EQ(t.fs.read(h, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "TWO");
  ASSERT_TRUE(t.fs.readLine(h, line));
  EXPECT_EQ(line, "\r");
  EXPECT_EQ(t.fs.write(h, "3", 1), 1);  // just after the line
  EXPECT_EQ(t.fs.seek(h, 0, 0), 0);
  ASSERT_TRUE(t.fs.readLine(h, line));
  EXPECT_EQ(line, "ONE\r");
  ASSERT_TRUE(t.fs.readLine(h, line));
  EXPECT_EQ(line, "TWO\r");
  ASSERT_TRUE(t.fs.readLine(h, line));
  EXPECT_EQ(line, "3HREE\r");
  EXPECT_FALSE(t.fs.readLine(h, line));
  t.fs.close(h);
  EXPECT_EQ(t.c.read("IN.TXT"), "ONE\r\nTWO\r\n3HREE\r\n");
  // A file of many lines, longer than what is read ahead at a time, in text mode.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "LINE " + std::to_string(i) + "\r\n";
  t.c.write("MANY.TXT", many);
  h = t.fs.open("C:\\MANY.TXT", "r");
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(t.fs.readLine(h, line));
    ASSERT_EQ(line, "LINE " + std::to_string(i));
  }
  EXPECT_FALSE(t.fs.readLine(h, line));
  // The position counts host bytes even in text mode. The 2000 lines take 20890 bytes with their
  // CRs, although readLine handed out none of those.
  EXPECT_EQ(t.fs.tell(h), long(many.size()));
  t.fs.close(h);
}

TEST(DosFiles, OpenModesBehaveAsTheCLibrary) {
  // Every row starts from a file holding hello. With r+b a seek to one before the end lets !
  // replace the o. With ab the seek to 0 has no effect on the write, which still goes to the end;
  // a+b can read from the start and yet writes at the end. The last row shows that wb empties the
  // file at open, even if nothing is ever written.
  struct Case {
    const char* mode;
    std::function<void(DosFileSystem&, int)> act;
    const char* after;
  } cases[] = {
      {"rb", [](DosFileSystem& fs, int h) { EXPECT_EQ(fs.writeText(h, "J"), -1); }, "hello"},
      {"rb+", [](DosFileSystem& fs, int h) { EXPECT_EQ(fs.writeText(h, "J"), 1); }, "Jello"},
      {"r+b", [](DosFileSystem& fs, int h) { fs.seek(h, -1, 2), fs.writeText(h, "!"); }, "hell!"},
      {"wb", [](DosFileSystem& fs, int h) { EXPECT_EQ(fs.writeText(h, "new"), 3); }, "new"},
      {"ab", [](DosFileSystem& fs, int h) { fs.seek(h, 0, 0), fs.writeText(h, "!"); }, "hello!"},
      {"w+b",
       [](DosFileSystem& fs, int h) {
         char buf[8];
         fs.writeText(h, "abc");
         fs.seek(h, 0, 0);
         EXPECT_EQ(fs.read(h, buf, sizeof buf), 3);
       },
       "abc"},
      {"a+b",
       [](DosFileSystem& fs, int h) {
         char buf[8];
         fs.seek(h, 0, 0);
         EXPECT_EQ(fs.read(h, buf, 2), 2);
         fs.writeText(h, "!");
       },
       "hello!"},
      {"wb", [](DosFileSystem& fs, int h) { EXPECT_EQ(fs.read(h, nullptr, 1), -1); }, ""},
  };
  for (const auto& c : cases) {
    Drives t;
    t.c.write("X.TXT", "hello");
    int h = t.fs.open("C:\\X.TXT", c.mode);
    ASSERT_GE(h, 0) << c.mode;
    c.act(t.fs, h);
    t.fs.close(h);
    EXPECT_EQ(t.c.read("X.TXT"), c.after) << c.mode;
  }
}

TEST(DosFiles, AppendingInTextModeTakesCtrlZOffTheEnd) {
  Drives t;
  t.c.write("A.TXT", "OLD\x1A");
  t.c.write("B.TXT", "OLD\x1A");
  // A text reader stops at 0x1A, so text added behind it could never be read back; text append
  // therefore removes it first. Binary append leaves it in place, as B.TXT shows.
  EXPECT_EQ(t.write("C:\\A.TXT", "NEW\n", "a+"), 4);
  EXPECT_EQ(t.c.read("A.TXT"), "OLDNEW\r\n");
  EXPECT_EQ(t.write("C:\\B.TXT", "NEW\n", "ab"), 4);
  EXPECT_EQ(t.c.read("B.TXT"), "OLD\x1ANEW\n");
  EXPECT_EQ(t.write("C:\\NEW.TXT", "1\n", "a"), 2);  // "a" creates a missing file
  EXPECT_EQ(t.write("C:\\NEW.TXT", "2\n", "a"), 2);
  EXPECT_EQ(t.c.read("NEW.TXT"), "1\r\n2\r\n");
}

// A file, a read-only file and a directory.
void writeSampleEntries(const TempDir& dir) {
  dir.write("X.TXT", "x");
  dir.write("LOCKED.TXT", "x");
  dir.setMode("LOCKED.TXT", 0444);
  dir.makeDirectory("SUB");
}

TEST(DosFiles, OpenFailuresGiveDosErrors) {
  Drives t;
  writeSampleEntries(t.c);
  // The error tells which part of the path was wrong: a missing or badly formed last name is file
  // not found, while the same trouble in a directory, or a file used as one, is path not found.
  // Opening a directory or writing to a read-only file is denied. A malformed mode is refused even
  // though X.TXT exists.
  struct Case {
    const char* path;
    const char* mode;
    int error;
  } cases[] = {
      {"C:\\NONE.TXT", "r", doserr::kFileNotFound},
      {"C:\\NONE.TXT", "r+b", doserr::kFileNotFound},
      {"C:\\NODIR\\X.TXT", "w", doserr::kPathNotFound},
      {"C:\\X.TXT\\Y.TXT", "r", doserr::kPathNotFound},
      {"C:\\SUB", "r", doserr::kAccessDenied},
      {"C:\\", "w", doserr::kAccessDenied},
      {"C:\\LOCKED.TXT", "w", doserr::kAccessDenied},
      {"C:\\LOCKED.TXT", "r+", doserr::kAccessDenied},
      {"C:\\LOCKED.TXT", "a", doserr::kAccessDenied},
      {"C:\\BAD*.TXT", "w", doserr::kFileNotFound},
      {"C:\\TOOLONGNAME.TXT", "w", doserr::kFileNotFound},
      {"C:\\BAD NAME\\X.TXT", "w", doserr::kPathNotFound},
      {"?:\\X.TXT", "r", doserr::kInvalidDrive},
      {"C:\\X.TXT", "x", doserr::kInvalidAccess},
      {"C:\\X.TXT", "rw", doserr::kInvalidAccess},
      {"C:\\X.TXT", "rbb", doserr::kInvalidAccess},
      {"C:\\X.TXT", "rbt", doserr::kInvalidAccess},
      {"C:\\X.TXT", "", doserr::kInvalidAccess},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.fs.open(c.path, c.mode), -1) << c.path << " " << c.mode;
    EXPECT_EQ(t.fs.lastError(), c.error) << c.path << " " << c.mode;
  }
  // Failed opens must leave nothing behind: no handle in use, no file created by a refused w, and
  // LOCKED.TXT not truncated.
  EXPECT_EQ(t.fs.openCount(), 0);
  EXPECT_EQ(t.read("C:\\LOCKED.TXT"), "x");
  EXPECT_EQ(t.c.list(), (Names{"LOCKED.TXT", "SUB", "X.TXT"}));
  EXPECT_TRUE(t.critical.empty());
}

TEST(DosFiles, SeekTellAndSize) {
  Drives t;
  t.c.write("X.BIN", "0123456789");
  int h = t.fs.open("C:\\X.BIN", "rb");
  char buf[2];
  EXPECT_EQ(t.fs.size(h), 10);
  EXPECT_EQ(t.fs.seek(h, 3, 0), 3);
  EXPECT_EQ(t.fs.read(h, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "34");
  EXPECT_EQ(t.fs.tell(h), 5);
  // The third argument is the origin as in the C library, 0 for the start, 1 for the current
  // position and 2 for the end: 5 + 2 = 7 here, 10 - 1 = 9 next. The seeks refused after that must
  // leave the position at 9.
  EXPECT_EQ(t.fs.seek(h, 2, 1), 7);
  EXPECT_EQ(t.fs.seek(h, -1, 2), 9);
  EXPECT_EQ(t.fs.seek(h, -20, 0), -1);
  EXPECT_EQ(t.fs.seek(h, 0, 3), -1);
  EXPECT_EQ(t.fs.lastError(), doserr::kInvalidFunction);
  EXPECT_EQ(t.fs.tell(h), 9);
  t.fs.close(h);
  EXPECT_EQ(t.fs.tell(h), -1);
  EXPECT_EQ(t.fs.size(h), -1);
}

TEST(DosFiles, HandlesAreLimitedAndCloseAllClosesThem) {
  Drives t;
  t.c.write("X.TXT", "x");
  std::vector<int> handles;
  // Opens until the file system refuses. Handles begin at 5, since DOS keeps 0 to 4 for the
  // standard devices, and 15 of them make up the 20 of a DOS process.
  for (int h; (h = t.fs.open("C:\\X.TXT", "r")) >= 0;) handles.push_back(h);
  EXPECT_EQ(t.fs.lastError(), doserr::kTooManyOpenFiles);
  ASSERT_EQ(handles.size(), 15u);
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(t.fs.openCount(), 15);
  EXPECT_TRUE(t.fs.close(handles[3]));
  // A number that has been freed is handed out again, so closing one file is enough to open
  // another at the limit.
  EXPECT_EQ(t.fs.open("C:\\X.TXT", "r"), handles[3]);
  t.fs.closeAll();
  EXPECT_EQ(t.fs.openCount(), 0);
  char buf[1];
  EXPECT_EQ(t.fs.read(handles[0], buf, 1), -1);
  EXPECT_EQ(t.fs.lastError(), doserr::kInvalidHandle);
  EXPECT_EQ(t.fs.write(handles[0], buf, 1), -1);
  EXPECT_FALSE(t.fs.close(handles[0]));
  for (int bad : {-1, 0, 4, 20, 99}) EXPECT_FALSE(t.fs.close(bad)) << bad;
}

// --- Space ------------------------------------------------------------------------------------------------

TEST(DosSpace, AFullDriveGivesAShortWrite) {
  Drives t;
  t.fs.setSpace('C', 2048, 1 << 20);
  int h = t.fs.open("C:\\X.BIN", "wb");
  ASSERT_GE(h, 0);
  EXPECT_EQ(t.fs.write(h, std::string(1500, 'a').data(), 1500), 1500);
  // 2048 - 1500 leaves 548 bytes, but space is reported in whole 512-byte clusters, so 512 is
  // seen. The next write still gets all 548, because writing is limited by the exact count.
  EXPECT_EQ(t.fs.diskSpace(3)->freeBytes(), 512);
  EXPECT_EQ(t.fs.write(h, std::string(1500, 'b').data(), 1500), 548);
  // A full drive gives a count of 0, not -1: a short write is a result for the program to check,
  // and no error is raised, as the empty critical list below confirms.
  EXPECT_EQ(t.fs.write(h, "c", 1), 0);
  // Rewriting what is already there takes no space.
  EXPECT_EQ(t.fs.seek(h, 0, 0), 0);
  EXPECT_EQ(t.fs.write(h, "zz", 2), 2);
  t.fs.close(h);
  EXPECT_EQ(t.c.read("X.BIN")->size(), 2048u);
  EXPECT_EQ(t.fs.diskSpace(3)->freeBytes(), 0);
  EXPECT_TRUE(t.critical.empty());

  // Removing or truncating a file gives its space back.
  ASSERT_TRUE(t.fs.remove("C:\\X.BIN"));
  EXPECT_EQ(t.fs.diskSpace(3)->freeBytes(), 2048);
  EXPECT_EQ(t.write("C:\\Y.BIN", std::string(1024, 'y')), 1024);
  EXPECT_EQ(t.fs.diskSpace(3)->freeBytes(), 1024);
  EXPECT_EQ(t.write("C:\\Y.BIN", ""), 0);
  EXPECT_EQ(t.fs.diskSpace(3)->freeBytes(), 2048);
  // With the override gone the drive follows the host's own space again, so 5000 bytes fit where
  // 2048 was the limit.
  t.fs.clearSpaceOverride('C');
  EXPECT_EQ(t.write("C:\\Z.BIN", std::string(5000, 'z')), 5000);
}

TEST(DosSpace, AShortTextWriteNeverSplitsCrLf) {
  // An LF needs two bytes on the host. With 3 bytes free, AB takes two and the line end does not
  // fit in the last one, so 2 is returned and that byte stays unused. With 5 free, AB CR LF C
  // fits, which is 4 of the program's characters.
  struct Case {
    int64_t free;
    const char* text;
    long written;
    const char* host;
  } cases[] = {
      {3, "AB\n", 2, "AB"}, {4, "AB\n", 3, "AB\r\n"}, {5, "AB\nCD", 4, "AB\r\nC"},
      {1, "\n", 0, ""},     {0, "A", 0, ""},
  };
  for (const auto& c : cases) {
    Drives t;
    t.fs.setSpace('C', c.free, 1 << 20);
    EXPECT_EQ(t.write("C:\\T.TXT", c.text, "w"), c.written) << c.free << " " << c.text;
    EXPECT_EQ(t.c.read("T.TXT"), c.host) << c.free << " " << c.text;
  }
}

TEST(DosSpace, ReportedInWholeClustersAndCappedAtTwoGigabytes) {
  Drives t;
  // 15000 / 512 gives 29 whole clusters, or 14848 bytes, and 1000000 / 512 gives 1953. Rounding
  // down never promises space that is not there.
  t.fs.setSpace('C', 15000, 1000000);
  auto s = t.fs.diskSpace(3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bytesPerSector, 512u);
  EXPECT_EQ(s->sectorsPerCluster, 1u);
  EXPECT_EQ(s->freeBytes(), 29 * 512);
  EXPECT_EQ(s->totalClusters, 1953u);

  // The cluster count has to fit in 16 bits. At the largest cluster of 64 * 512 = 32768 bytes,
  // 65535 of them make 2147450880 bytes, just under 2 GiB, so both 3 GiB free and 4 GiB in total
  // are reported as that.
  t.fs.setSpace('C', int64_t(3) << 30, int64_t(4) << 30);
  s = t.fs.diskSpace(3);
  EXPECT_EQ(s->sectorsPerCluster, 64u);
  EXPECT_EQ(s->totalClusters, 65535u);
  EXPECT_EQ(s->availableClusters, 65535u);

  auto host = t.fs.diskSpace(4);  // D: from the host
  ASSERT_TRUE(host);
  EXPECT_GT(host->totalBytes(), 0);
  EXPECT_LE(host->freeBytes(), host->totalBytes());
  EXPECT_LE(host->totalBytes(), int64_t(65535) * 32768);
  EXPECT_LE(host->totalClusters, 65535u);

  t.fs.setSpace('C', 4096, 8192);
  EXPECT_EQ(t.fs.diskSpace(0)->freeBytes(), 4096);  // 0 is the current drive, C:
  // diskSpace numbers drives from 1 for A:, unlike currentDirectory and selectDrive, which start
  // at 0. Z: is therefore 26, and 27 is the first number with no drive letter.
  EXPECT_FALSE(t.fs.diskSpace(27));
  EXPECT_EQ(t.fs.lastError(), doserr::kInvalidDrive);
  EXPECT_TRUE(t.critical.empty());
}

// --- Critical errors --------------------------------------------------------------------------------------

// Every operation of the file system on one drive, each expected to fail there.
struct DriveOperation {
  const char* name;
  std::function<bool(DosFileSystem&, char)> run;  // true when the operation succeeded
};

std::string on(char drive, const char* rest) {
  return std::string(1, drive) + ":\\" + rest;
}

const std::vector<DriveOperation>& everyOperation() {
  // Built once and shared by the tests of drive faults. The names serve as keys as well: the
  // write-fault test picks its operations by them, so renaming one here means changing the list
  // there.
  static const std::vector<DriveOperation> ops = {
      {"open r", [](DosFileSystem& fs, char d) { return fs.open(on(d, "OLD.TXT"), "r") >= 0; }},
      {"open w", [](DosFileSystem& fs, char d) { return fs.open(on(d, "NEW.TXT"), "w") >= 0; }},
      {"fileExists", [](DosFileSystem& fs, char d) { return fs.fileExists(on(d, "OLD.TXT")); }},
      {"directoryExists", [](DosFileSystem& fs, char d) { return fs.directoryExists(on(d, "")); }},
      {"makeDirectory", [](DosFileSystem& fs, char d) { return fs.makeDirectory(on(d, "NEWDIR")); }},
      {"removeDirectory", [](DosFileSystem& fs, char d) { return fs.removeDirectory(on(d, "SUB")); }},
      {"changeDirectory", [](DosFileSystem& fs, char d) { return fs.changeDirectory(on(d, "SUB")); }},
      {"remove", [](DosFileSystem& fs, char d) { return fs.remove(on(d, "OLD.TXT")); }},
      {"rename", [](DosFileSystem& fs, char d) { return fs.rename(on(d, "OLD.TXT"), on(d, "OLD.BAK")); }},
      {"findFirst",
       [](DosFileSystem& fs, char d) {
         FindData data;
         return fs.findFirst(on(d, "*.*"), 0, data);
       }},
      {"diskSpace", [](DosFileSystem& fs, char d) { return fs.diskSpace(d - 'A' + 1).has_value(); }},
  };
  return ops;
}

TEST(DosCriticalErrors, AnUnmappedOrFailingDriveFailsEveryOperation) {
  struct Case {
    char drive;
    std::optional<uint8_t> fault;
    uint8_t code;
  } cases[] = {
      {'E', std::nullopt, critical::kNotReady},
      {'D', critical::kNotReady, critical::kNotReady},
      {'D', critical::kReadFault, critical::kReadFault},
      {'D', critical::kGeneralFailure, critical::kGeneralFailure},
  };
  for (const auto& c : cases) {
    for (const auto& op : everyOperation()) {
      // Every operation gets new drives, so the critical errors counted below come from that one
      // call. Exactly one is expected, even from rename, which names the drive twice.
      Drives t;
      t.d.write("OLD.TXT", "old");
      t.d.makeDirectory("SUB");
      t.fs.setDriveFault('D', c.fault);
      EXPECT_FALSE(op.run(t.fs, c.drive)) << op.name << " on " << c.drive;
      EXPECT_EQ(t.critical, std::vector<uint8_t>{c.code}) << op.name << " on " << c.drive;
      EXPECT_EQ(t.fs.lastError(), doserr::fromCritical(c.code)) << op.name << " on " << c.drive;
      // Read on the host side, past the fault: a failed removal, rename or creation must not have
      // taken partial effect.
      EXPECT_EQ(t.d.list(), (Names{"OLD.TXT", "SUB"})) << op.name << " on " << c.drive;
      EXPECT_EQ(t.fs.openCount(), 0);
    }
  }
  EXPECT_EQ(doserr::fromCritical(critical::kNotReady), doserr::kNotReady);
  EXPECT_EQ(doserr::fromCritical(critical::kWriteFault), doserr::kWriteFault);
}

TEST(DosCriticalErrors, AFaultHitsFilesAlreadyOpenAndEndsWhenCleared) {
  Drives t;
  t.d.write("OLD.TXT", "old");
  int h = t.fs.open("D:\\OLD.TXT", "r+b");
  ASSERT_GE(h, 0);
  t.fs.setDriveFault('D', critical::kNotReady);
  char buf[4];
  EXPECT_EQ(t.fs.read(h, buf, 3), -1);
  EXPECT_EQ(t.fs.write(h, "new", 3), -1);
  std::string line;
  EXPECT_FALSE(t.fs.readLine(h, line));
  FindData data;
  // One critical error for each of read, write and readLine. The checks after the fault is cleared
  // compare with the same number, so a late or repeated error would show.
  EXPECT_EQ(t.critical.size(), 3u);
  EXPECT_TRUE(t.fs.close(h));  // closing always lets go of the handle
  t.fs.setDriveFault('D', std::nullopt);
  EXPECT_EQ(t.read("D:\\OLD.TXT"), "old");
  EXPECT_TRUE(t.fs.findFirst("D:\\*.*", 0, data));
  EXPECT_EQ(t.critical.size(), 3u);
}

TEST(DosCriticalErrors, AWriteFaultLetsReadsThrough) {
  Drives t;
  t.d.write("OLD.TXT", "old");
  t.d.makeDirectory("SUB");
  t.fs.setDriveFault('D', critical::kWriteFault, /*writesOnly=*/true);
  // Opening for update changes nothing on the drive, so a fault on writes alone lets it through;
  // the error is due only when write is called.
  int h = t.fs.open("D:\\OLD.TXT", "r+b");
  ASSERT_GE(h, 0);
  char buf[8];
  EXPECT_EQ(t.fs.read(h, buf, sizeof buf), 3);
  EXPECT_TRUE(t.critical.empty());
  EXPECT_EQ(t.fs.write(h, "new", 3), -1);
  EXPECT_EQ(t.critical, std::vector<uint8_t>{critical::kWriteFault});
  EXPECT_EQ(t.fs.lastError(), doserr::kWriteFault);
  t.fs.close(h);

  EXPECT_TRUE(t.fs.fileExists("D:\\OLD.TXT"));
  EXPECT_TRUE(t.fs.changeDirectory("D:\\SUB"));
  EXPECT_TRUE(t.fs.changeDirectory("D:\\"));
  EXPECT_TRUE(t.fs.diskSpace(4));
  EXPECT_EQ(t.find("D:\\*.*"), (Names{"OLD.TXT"}));
  EXPECT_EQ(t.critical.size(), 1u);
  // The five operations that change the drive. The list of errors is emptied before each, so that
  // a fault raised by one cannot be credited to the next.
  for (const char* name : {"open w", "makeDirectory", "removeDirectory", "remove", "rename"}) {
    t.critical.clear();
    // The result is used without a test for the end of the list, so each name in the loop has to
    // be spelled exactly as everyOperation has it.
    auto op = std::find_if(everyOperation().begin(), everyOperation().end(),
                           [&](const DriveOperation& o) { return std::string(o.name) == name; });
    EXPECT_FALSE(op->run(t.fs, 'D')) << name;
    EXPECT_EQ(t.critical, std::vector<uint8_t>{critical::kWriteFault}) << name;
  }
  // Truncating an existing file is a write too; the file keeps its bytes.
  EXPECT_EQ(t.fs.open("D:\\OLD.TXT", "w"), -1);
  EXPECT_EQ(t.d.read("OLD.TXT"), "old");
  EXPECT_EQ(t.d.list(), (Names{"OLD.TXT", "SUB"}));
}

// The handler is optional. Without one, a drive that is not mapped must still fail with its error
// code, and nothing may be called in the handler's place.
TEST(DosCriticalErrors, NoHandlerInstalledStillFails) {
  DosFileSystem fs;
  EXPECT_EQ(fs.open("E:\\X.TXT", "r"), -1);
  EXPECT_EQ(fs.lastError(), doserr::kNotReady);
  EXPECT_FALSE(fs.isMapped('E'));
  EXPECT_EQ(fs.driveFolder('E'), "");
}

// --- Rename, remove, directories ---------------------------------------------------------------------------

TEST(DosRename, FollowsDosRules) {
  // Plain rename never replaces: an existing target is denied, in another case too. Moving to
  // another directory of the drive works, moving to another drive does not, and directories are
  // not renamed. A null hostFrom means that there is no source file to look for afterwards.
  struct Case {
    const char* from;
    const char* to;
    int error;             // doserr::kNone when the rename succeeds
    const char* hostFrom;  // host files before / after
    const char* hostTo;
  } cases[] = {
      {"C:\\A.NJ3", "C:\\A.BNJ", doserr::kNone, "A.NJ3", "A.BNJ"},
      {"A.NJ3", "a.bnj", doserr::kNone, "A.NJ3", "A.BNJ"},
      {"C:\\A.NJ3", "C:\\SUB\\MOVED.NJ3", doserr::kNone, "A.NJ3", "SUB/MOVED.NJ3"},
      {"C:\\SUB\\..\\A.NJ3", "\\SUB\\.\\M.NJ3", doserr::kNone, "A.NJ3", "SUB/M.NJ3"},
      {"C:\\A.NJ3", "C:\\B.NJ3", doserr::kAccessDenied, "A.NJ3", "B.NJ3"},
      {"C:\\A.NJ3", "C:\\b.nj3", doserr::kAccessDenied, "A.NJ3", "B.NJ3"},
      {"C:\\A.NJ3", "C:\\SUB", doserr::kAccessDenied, "A.NJ3", "SUB"},
      {"C:\\A.NJ3", "D:\\A.NJ3", doserr::kNotSameDevice, "A.NJ3", nullptr},
      {"C:\\NONE.NJ3", "C:\\X.NJ3", doserr::kFileNotFound, nullptr, nullptr},
      {"C:\\A.NJ3", "C:\\NODIR\\X.NJ3", doserr::kPathNotFound, "A.NJ3", nullptr},
      {"C:\\A.NJ3", "C:\\BAD*.NJ3", doserr::kFileNotFound, "A.NJ3", nullptr},
      {"C:\\SUB", "C:\\SUB2", doserr::kAccessDenied, "SUB", nullptr},
  };
  for (const auto& c : cases) {
    Drives t;
    t.c.write("A.NJ3", "a");
    t.c.write("B.NJ3", "b");
    t.c.makeDirectory("SUB");
    bool ok = t.fs.rename(c.from, c.to);
    EXPECT_EQ(ok, c.error == doserr::kNone) << c.from << " -> " << c.to;
    if (!ok) {
      EXPECT_EQ(t.fs.lastError(), c.error) << c.from << " -> " << c.to;
      if (c.hostFrom) {
        EXPECT_TRUE(t.c.exists(c.hostFrom)) << c.from << " -> " << c.to;
      }
      EXPECT_EQ(t.c.read("B.NJ3"), "b");
    } else {
      EXPECT_FALSE(t.c.exists(c.hostFrom)) << c.from << " -> " << c.to;
      EXPECT_EQ(t.c.read(c.hostTo), "a") << c.from << " -> " << c.to;
    }
    // Nothing may turn up on D:, so a refused rename across drives has not left a copy there.
    EXPECT_EQ(t.d.list(), Names{});
  }
}

TEST(DosRename, OverAnExistingFileReplacesItInOneStep) {
  // Unlike plain rename, an existing file gives way to the new one. A read-only target, a
  // directory on either side and another drive are still refused, and then A, B and LOCKED must
  // keep their contents. On success the target is read both on the host and by its DOS path, since
  // the two could differ.
  struct Case {
    const char* from;
    const char* to;
    int error;           // doserr::kNone when the rename succeeds
    const char* hostTo;  // the host file that holds "a" afterwards
  } cases[] = {
      {"C:\\A.NJ3", "C:\\B.NJ3", doserr::kNone, "B.NJ3"},
      {"C:\\A.NJ3", "C:\\low.nj3", doserr::kNone, "low.nj3"},  // keeps the host's name, makes no second
      {"C:\\A.NJ3", "C:\\NEW.NJ3", doserr::kNone, "NEW.NJ3"},
      {"C:\\A.NJ3", "C:\\SUB\\B.NJ3", doserr::kNone, "SUB/B.NJ3"},
      {"C:\\A.NJ3", "C:\\LOCKED.NJ3", doserr::kAccessDenied, nullptr},
      {"C:\\A.NJ3", "C:\\SUB", doserr::kAccessDenied, nullptr},
      {"C:\\A.NJ3", "D:\\B.NJ3", doserr::kNotSameDevice, nullptr},
      {"C:\\NONE.NJ3", "C:\\B.NJ3", doserr::kFileNotFound, nullptr},
      {"C:\\SUB", "C:\\B.NJ3", doserr::kAccessDenied, nullptr},
  };
  for (const auto& c : cases) {
    Drives t;
    t.c.write("A.NJ3", "a");
    t.c.write("B.NJ3", "b");
    t.c.write("low.nj3", "l");
    t.c.write("LOCKED.NJ3", "k");
    t.c.setMode("LOCKED.NJ3", 0444);
    t.c.makeDirectory("SUB");
    t.c.write("SUB/B.NJ3", "sb");
    const bool ok = t.fs.renameOver(c.from, c.to);
    EXPECT_EQ(ok, c.error == doserr::kNone) << c.from << " -> " << c.to;
    if (ok) {
      EXPECT_FALSE(t.c.exists("A.NJ3")) << c.to;
      EXPECT_EQ(t.c.read(c.hostTo), "a") << c.to;
      EXPECT_EQ(t.read(c.to), "a") << c.to;
    } else {
      EXPECT_EQ(t.fs.lastError(), c.error) << c.from << " -> " << c.to;
      EXPECT_EQ(t.c.read("A.NJ3"), "a") << c.to;
      EXPECT_EQ(t.c.read("B.NJ3"), "b") << c.to;
      EXPECT_EQ(t.c.read("LOCKED.NJ3"), "k") << c.to;
    }
  }
  Drives t;
  t.c.write("A.NJ3", "a");
  t.c.write("low.nj3", "l");
  ASSERT_TRUE(t.fs.renameOver("C:\\A.NJ3", "C:\\LOW.NJ3"));
  // The replaced file keeps its host spelling. A second LOW.NJ3 beside low.nj3 would leave two
  // host files for one DOS name.
  EXPECT_EQ(t.c.list(), Names{"low.nj3"});
  EXPECT_EQ(t.find("C:\\*.*"), Names{"LOW.NJ3"});
  // Source and target are one host file here, so clearing the target out of the way first would
  // lose the contents.
  EXPECT_TRUE(t.fs.renameOver("C:\\LOW.NJ3", "C:\\low.nj3"));  // onto itself
  EXPECT_EQ(t.read("C:\\LOW.NJ3"), "a");
}

TEST(DosFiles, CommitAndTheFileDateAndTime) {
  Drives t;
  int h = t.fs.open("C:\\A.NJ3", "wb");
  ASSERT_GE(h, 0);
  EXPECT_EQ(t.fs.write(h, "abc", 3), 3);
  EXPECT_TRUE(t.fs.commit(h));
  // The handle is still open at this point, so the bytes are on the host because of commit and not
  // because of close.
  EXPECT_EQ(t.c.read("A.NJ3"), "abc");
  const uint16_t date = packDosDate(DosDateTime{1994, 4, 15, 0, 0, 0});
  // The seconds are even on purpose: DOS stores them halved, 30 as 15, so an odd value would not
  // come back the same and the comparison below would fail.
  const uint16_t time = packDosTime(DosDateTime{1994, 4, 15, 13, 45, 30});
  EXPECT_TRUE(t.fs.setFileTime(h, date, time));
  // The time is set after the last write, and closing must not replace it with the current one. It
  // is then read back through a new handle and through a search.
  EXPECT_TRUE(t.fs.close(h));
  h = t.fs.open("C:\\A.NJ3", "rb");
  uint16_t d = 0, tm = 0;
  ASSERT_TRUE(t.fs.fileTime(h, d, tm));
  EXPECT_EQ(d, date);
  EXPECT_EQ(tm, time);
  EXPECT_TRUE(t.fs.commit(h));  // nothing to commit on a handle for reading
  t.fs.close(h);
  EXPECT_FALSE(t.fs.commit(h));
  EXPECT_EQ(t.fs.lastError(), doserr::kInvalidHandle);
  FindData found;
  ASSERT_TRUE(t.fs.findFirst("C:\\A.NJ3", 0, found));
  EXPECT_EQ(found.date, date);
  EXPECT_EQ(found.time, time);
}

// Each write operation of a short sequence, failed alone or stopped at: what reaches the disk.
TEST(DosCriticalErrors, AFailedOrStoppedWriteOperationIsCountedInOrder) {
  // Create (1), write (2), commit (3), close (not a write), rename over (4), remove (5).
  auto run = [](Drives& t) {
    int h = t.fs.open("C:\\NEW.$$$", "wb");
    // The result of each step is joined with ok on the right, so the call is made even when an
    // earlier step failed. With ok on the left, short-circuiting would skip the later steps and
    // the counts in the table would no longer hold.
    bool ok = h >= 0;
    ok = t.fs.write(h, "new text", 8) == 8 && ok;
    ok = t.fs.commit(h) && ok;
    t.fs.close(h);
    ok = t.fs.renameOver("C:\\NEW.$$$", "C:\\A.NJ3") && ok;
    ok = t.fs.remove("C:\\OLD.TXT") && ok;
    return ok;
  };
  {
    Drives t;
    t.c.write("A.NJ3", "old");
    t.c.write("OLD.TXT", "x");
    EXPECT_TRUE(run(t));
    EXPECT_EQ(t.fs.writeOperations('C'), 5);
    EXPECT_EQ(t.c.list(), Names{"A.NJ3"});
  }
  // With stop false only operation number at fails; with stop true it and all later ones do.
  // Stopping at 2 fails the write, commit, rename and removal, hence 4 errors. If the create fails
  // there is no handle and no source file, so write, commit and rename never reach the disk and
  // the removal becomes number 2.
  struct Case {
    int at;
    bool stop;
    int operations;    // the write operations tried
    int failures;      // the critical errors raised
    Names files;       // the host files afterwards
    const char* temp;  // what NEW.$$$ holds, when it is there
    const char* a;     // what A.NJ3 holds
  } cases[] = {
      // Without the file nothing is written, committed or renamed; the removal still happens.
      {1, false, 2, 1, {"A.NJ3"}, nullptr, "old"},
      {1, true, 2, 2, {"A.NJ3", "OLD.TXT"}, nullptr, "old"},
      {2, false, 5, 1, {"A.NJ3"}, nullptr, ""},  // the empty file still takes A's place
      {2, true, 5, 4, {"A.NJ3", "NEW.$$$", "OLD.TXT"}, "new ", "old"},  // half of the stopped write
      {3, false, 5, 1, {"A.NJ3"}, nullptr, "new text"},
      {3, true, 5, 3, {"A.NJ3", "NEW.$$$", "OLD.TXT"}, "new text", "old"},
      {4, false, 5, 1, {"A.NJ3", "NEW.$$$"}, "new text", "old"},
      {4, true, 5, 2, {"A.NJ3", "NEW.$$$", "OLD.TXT"}, "new text", "old"},
      {5, true, 5, 1, {"A.NJ3", "OLD.TXT"}, nullptr, "new text"},
  };
  for (const Case& c : cases) {
    Drives t;
    t.c.write("A.NJ3", "old");
    t.c.write("OLD.TXT", "x");
    t.fs.failWriteOperation('C', c.at, c.stop);
    const std::string what = std::to_string(c.at) + (c.stop ? " stopped" : " failed");
    EXPECT_FALSE(run(t)) << what;
    EXPECT_EQ(t.critical, (std::vector<uint8_t>(size_t(c.failures), critical::kWriteFault))) << what;
    EXPECT_EQ(t.c.list(), c.files) << what;
    if (c.temp) {
      EXPECT_EQ(t.c.read("NEW.$$$"), c.temp) << what;
    }
    EXPECT_EQ(t.c.read("A.NJ3"), c.a) << what;
    EXPECT_EQ(t.fs.writeOperations('C'), c.operations) << what;
    EXPECT_EQ(t.read("C:\\A.NJ3"), c.a);  // reads go on
  }
}

TEST(DosRemove, RemovesFilesOnly) {
  Drives t;
  writeSampleEntries(t.c);
  // A missing file and a missing directory give different errors. Directories, the root included,
  // are denied here, since removeDirectory is the call for them.
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\NONE.NJ3", doserr::kFileNotFound},   {"C:\\NODIR\\X.TXT", doserr::kPathNotFound},
      {"C:\\SUB", doserr::kAccessDenied},        {"C:\\", doserr::kAccessDenied},
      {"C:\\LOCKED.TXT", doserr::kAccessDenied},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(t.fs.remove(c.path)) << c.path;
    EXPECT_EQ(t.fs.lastError(), c.error) << c.path;
  }
  EXPECT_TRUE(t.fs.remove("c:\\x.txt"));
  EXPECT_EQ(t.c.list(), (Names{"LOCKED.TXT", "SUB"}));
}

TEST(DosDirectories, EachDriveHasItsCurrentDirectory) {
  Drives t;
  EXPECT_EQ(t.fs.currentDrive(), 2);
  ASSERT_TRUE(t.fs.makeDirectory("C:\\DU93"));
  ASSERT_TRUE(t.fs.makeDirectory("D:\\WORK"));
  ASSERT_TRUE(t.fs.changeDirectory("C:\\DU93"));
  // Without a backslash after the colon the path starts from D:'s own current directory, which is
  // still the root at this point.
  ASSERT_TRUE(t.fs.changeDirectory("d:work"));
  EXPECT_EQ(t.fs.currentDrive(), 2);  // changing D:'s directory does not select D:
  EXPECT_EQ(t.fs.currentDirectory(2), "DU93");
  EXPECT_EQ(t.fs.currentDirectory(3), "WORK");

  // Three ways to name a file: X.TXT goes to the current directory of the current drive, D:Y.TXT
  // to the current directory of D:, and \ROOT.TXT to the root of the current drive whatever its
  // directory is.
  EXPECT_EQ(t.write("X.TXT", "1"), 1);
  EXPECT_EQ(t.write("D:Y.TXT", "2"), 1);
  EXPECT_EQ(t.write("\\ROOT.TXT", "3"), 1);
  EXPECT_EQ(t.c.read("DU93/X.TXT"), "1");
  EXPECT_EQ(t.d.read("WORK/Y.TXT"), "2");
  EXPECT_EQ(t.c.read("ROOT.TXT"), "3");

  ASSERT_TRUE(t.fs.selectDrive(3));
  EXPECT_EQ(t.write("Z.TXT", "4"), 1);
  EXPECT_EQ(t.d.read("WORK/Z.TXT"), "4");
  EXPECT_EQ(t.fs.fullPath("Z.TXT"), "D:\\WORK\\Z.TXT");
  ASSERT_TRUE(t.fs.makeDirectory("SUB"));
  ASSERT_TRUE(t.fs.changeDirectory("sub"));
  EXPECT_EQ(t.fs.currentDirectory(3), "WORK\\SUB");
  ASSERT_TRUE(t.fs.changeDirectory("..\\.."));
  EXPECT_EQ(t.fs.currentDirectory(3), "");
  EXPECT_EQ(t.fs.currentDirectory(2), "DU93");

  // A failed change, whether to a missing directory or to a file, leaves the current directory as
  // it was. Likewise selecting 26, one past Z: when counting from 0, leaves D: selected.
  EXPECT_FALSE(t.fs.changeDirectory("C:\\NONE"));
  EXPECT_EQ(t.fs.lastError(), doserr::kPathNotFound);
  EXPECT_FALSE(t.fs.changeDirectory("C:\\DU93\\X.TXT"));
  EXPECT_EQ(t.fs.currentDirectory(2), "DU93");
  EXPECT_FALSE(t.fs.selectDrive(26));
  EXPECT_EQ(t.fs.currentDrive(), 3);
}

TEST(DosDirectories, MakeAndRemove) {
  Drives t;
  ASSERT_TRUE(t.fs.makeDirectory("C:\\DU93"));
  EXPECT_TRUE(t.fs.directoryExists("c:\\du93"));
  EXPECT_TRUE(t.fs.directoryExists("C:\\"));
  EXPECT_FALSE(t.fs.fileExists("C:\\DU93"));
  EXPECT_EQ(t.errorOf(t.fs.makeDirectory("C:\\DU93")), doserr::kAccessDenied);
  EXPECT_EQ(t.errorOf(t.fs.makeDirectory("C:\\NONE\\SUB")), doserr::kPathNotFound);
  EXPECT_FALSE(t.fs.makeDirectory("C:\\"));

  ASSERT_TRUE(t.fs.changeDirectory("C:\\DU93"));
  // The current directory of a drive cannot be removed, and this has an error of its own. The test
  // has to move back to the root before the next refusal, for a directory that is not empty, can
  // be seen.
  EXPECT_EQ(t.errorOf(t.fs.removeDirectory("C:\\DU93")), doserr::kCurrentDirectory);
  ASSERT_TRUE(t.fs.changeDirectory("C:\\"));
  EXPECT_EQ(t.write("C:\\DU93\\X.TXT", "x"), 1);
  EXPECT_EQ(t.errorOf(t.fs.removeDirectory("C:\\DU93")), doserr::kAccessDenied);
  // The name is that of a file, so no directory is found there; the file is left alone and has to
  // be removed by remove before the directory can go.
  EXPECT_EQ(t.errorOf(t.fs.removeDirectory("C:\\DU93\\X.TXT")), doserr::kPathNotFound);
  EXPECT_FALSE(t.fs.removeDirectory("C:\\"));
  ASSERT_TRUE(t.fs.remove("C:\\DU93\\X.TXT"));
  EXPECT_TRUE(t.fs.removeDirectory("C:\\du93"));
  EXPECT_EQ(t.c.list(), Names{});
}

TEST(DosDrives, MappingNeedsAnExistingFolder) {
  TempDir c;
  c.write("FILE.TXT", "x");
  DosFileSystem fs;
  // A missing folder, a file and a drive that is not a letter are all refused, and the refusals
  // must leave C: unmapped. Once the mapping succeeds, the letter is accepted in either case.
  EXPECT_FALSE(fs.mapDrive('C', c.file("NONE")));
  EXPECT_FALSE(fs.mapDrive('C', c.file("FILE.TXT")));
  EXPECT_FALSE(fs.mapDrive('1', c.path()));
  EXPECT_FALSE(fs.isMapped('C'));
  EXPECT_TRUE(fs.mapDrive('c', c.path()));
  EXPECT_TRUE(fs.isMapped('C'));
  EXPECT_EQ(fs.driveFolder('c'), c.path());
}

}  // namespace
}  // namespace nj93::platform
