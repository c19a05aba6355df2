// The listings the DOS file system keeps of host folders: a change that another program makes to a
// folder (a file made, removed, renamed, a name differing only in case) is seen at the next listing
// and the next lookup, whether the folder's times were settled when it was listed or too recent to
// be trusted; a change made through the DOS layer is seen at once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos_fs.h"
#include "platform/folder_listings.h"
#include "support/dos_drives.h"

namespace nj93::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Drive C: (and D:) over temporary folders, and what another program does to C: on the host.
struct Drive : test::DosDrives {
  void hostRemove(const std::string& relative) const { std::filesystem::remove(c.file(relative)); }
  void hostRename(const std::string& from, const std::string& to) const {
    std::filesystem::rename(c.file(from), c.file(to));
  }
};

// Lets the folders' times grow old enough for their listings to be trusted until they change.
void letFolderTimesSettle() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(kSettledNanoseconds) + std::chrono::milliseconds(30));
}

TEST(DosListings, ChangesMadeByAnotherProgramAreSeenAtTheNextListingAndLookup) {
  struct Case {
    const char* what;
    std::function<void(Drive&)> change;
    Names root;                                // C:\*.* afterwards, directories too
    Names sub;                                 // C:\SUB\*.* afterwards
    std::vector<std::string> present, absent;  // files afterwards, by DOS path
  };
  const Names before{"A.NJ3", "B.NJ3", "C.NJ3", "SUB"};
  const Case cases[] = {
      {"a file made",
       [](Drive& d) { d.c.write("E.NJ3", "e"); },
       {"A.NJ3", "B.NJ3", "C.NJ3", "E.NJ3", "SUB"},
       {"D.NJ3"},
       {"C:\\E.NJ3", "C:\\e.nj3"},
       {}},
      {"a file made in lower case",
       [](Drive& d) { d.c.write("e2.nj3", "e"); },
       {"A.NJ3", "B.NJ3", "C.NJ3", "E2.NJ3", "SUB"},
       {"D.NJ3"},
       {"C:\\E2.NJ3"},
       {}},
      {"a file removed",
       [](Drive& d) { d.hostRemove("A.NJ3"); },
       {"B.NJ3", "C.NJ3", "SUB"},
       {"D.NJ3"},
       {"C:\\B.NJ3"},
       {"C:\\A.NJ3"}},
      {"a file renamed",
       [](Drive& d) { d.hostRename("C.NJ3", "F.NJ3"); },
       {"A.NJ3", "B.NJ3", "F.NJ3", "SUB"},
       {"D.NJ3"},
       {"C:\\F.NJ3"},
       {"C:\\C.NJ3"}},
      {"a file renamed to the same name in another case",
       [](Drive& d) { d.hostRename("b.nj3", "B.NJ3"); },
       before,
       {"D.NJ3"},
       {"C:\\B.NJ3"},
       {}},
      {"a file made in a subdirectory",
       [](Drive& d) { d.c.write("SUB/G.NJ3", "g"); },
       before,
       {"D.NJ3", "G.NJ3"},
       {"C:\\SUB\\G.NJ3"},
       {}},
      {"a file moved into a subdirectory",
       [](Drive& d) { d.hostRename("A.NJ3", "SUB/A.NJ3"); },
       {"B.NJ3", "C.NJ3", "SUB"},
       {"A.NJ3", "D.NJ3"},
       {"C:\\SUB\\A.NJ3"},
       {"C:\\A.NJ3"}},
      {"a subdirectory replaced by a file",
       [](Drive& d) {
         fs::remove_all(d.c.file("SUB"));
         d.c.write("SUB", "now a file");
       },
       {"A.NJ3", "B.NJ3", "C.NJ3", "SUB"},
       {},
       {"C:\\SUB"},
       {"C:\\SUB\\D.NJ3"}},
  };
  for (bool settled : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (settled ? ", folder times settled" : ", folder times recent"));
      Drive d;
      for (const char* name : {"A.NJ3", "b.nj3", "C.NJ3"}) d.c.write(name, name);
      d.c.makeDirectory("SUB");
      d.c.write("SUB/D.NJ3", "d");
      if (settled) letFolderTimesSettle();
      // Everything is listed and looked up once, the names to come too, so that the listings are kept.
      ASSERT_EQ(d.find("C:\\*.*", attr::kDirectory), before);
      ASSERT_EQ(d.find("C:\\SUB\\*.*"), Names{"D.NJ3"});
      for (const char* path : {"C:\\A.NJ3", "C:\\B.NJ3", "C:\\C.NJ3", "C:\\SUB\\D.NJ3"}) {
        ASSERT_TRUE(d.fs.fileExists(path)) << path;
      }
      for (const char* path : {"C:\\E.NJ3", "C:\\E2.NJ3", "C:\\F.NJ3", "C:\\SUB\\A.NJ3", "C:\\SUB\\G.NJ3"}) {
        ASSERT_FALSE(d.fs.fileExists(path)) << path;
      }

      c.change(d);
      EXPECT_EQ(d.find("C:\\*.*", attr::kDirectory), c.root);
      EXPECT_EQ(d.find("C:\\SUB\\*.*"), c.sub);
      for (const std::string& path : c.present) {
        EXPECT_TRUE(d.fs.fileExists(path)) << path;
        EXPECT_NE(d.read(path), "<fail>") << path;
      }
      for (const std::string& path : c.absent) {
        EXPECT_FALSE(d.fs.fileExists(path)) << path;
        EXPECT_EQ(d.fs.open(path, "rb"), -1) << path;
        EXPECT_NE(d.fs.lastError(), doserr::kNone) << path;
      }
      EXPECT_TRUE(d.critical.empty());
    }
  }
}

TEST(DosListings, RemovedFilesAreNotFoundThroughAListingStillKept) {
  // A file removed by another program, looked up before the folder is listed again: the lookup
  // finds the name listed gone and reads the folder afresh.
  for (bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "folder times settled" : "folder times recent");
    Drive d;
    d.c.write("SMITH.NJ3", "return");
    if (settled) letFolderTimesSettle();
    ASSERT_EQ(d.read("C:\\SMITH.NJ3"), "return");
    d.hostRemove("SMITH.NJ3");
    EXPECT_EQ(d.fs.open("C:\\SMITH.NJ3", "rb"), -1);
    EXPECT_EQ(d.fs.lastError(), doserr::kFileNotFound);
    EXPECT_FALSE(d.fs.remove("C:\\SMITH.NJ3"));
    EXPECT_EQ(d.fs.lastError(), doserr::kFileNotFound);
    // Created again through the DOS layer, it is there at once.
    int h = d.fs.open("C:\\SMITH.NJ3", "wb");
    ASSERT_GE(h, 0);
    d.fs.close(h);
    EXPECT_EQ(d.find("C:\\*.NJ3"), Names{"SMITH.NJ3"});
    EXPECT_TRUE(d.critical.empty());
  }
}

// Fills a folder with files whose names have many letters, so that a name of few letters is looked
// for in each of its cases rather than in the folder's listing.
void fillFolder(Drive& d, int files) {
  for (int k = 0; k < files; ++k) d.c.write("FILLER" + std::to_string(100 + k).substr(1) + ".TXT", "");
}

TEST(DosListings, NamesThatDifferOnlyInCase) {
  // A name of many letters is found through the folder's listing; one of few letters in a large folder
  // by looking for each of its cases.
  struct Case {
    const char* upper;
    const char* lower;
    int fillers;
  };
  for (const Case& c : {Case{"SMITH.NJ3", "smith.nj3", 0}, Case{"A1.N3", "a1.n3", 0},
                        Case{"SMITH.NJ3", "smith.nj3", 99}, Case{"A1.N3", "a1.n3", 99}}) {
    for (bool settled : {true, false}) {
      SCOPED_TRACE(std::string(c.upper) + " among " + std::to_string(c.fillers) + " files, " +
                   (settled ? "folder times settled" : "folder times recent"));
      Drive d;
      fillFolder(d, c.fillers);
      const std::string path = std::string("C:\\") + c.upper, lowerPath = std::string("C:\\") + c.lower;
      const Names listed{c.upper};
      d.c.write(c.lower, "lower");
      if (settled) letFolderTimesSettle();
      ASSERT_EQ(d.read(path), "lower");
      ASSERT_EQ(d.find("C:\\*.N*"), listed);

      // Another program makes the upper-case name: it stands for the DOS name from now on, and the
      // DOS name is listed once.
      d.c.write(c.upper, "upper");
      EXPECT_EQ(d.read(lowerPath), "upper");
      EXPECT_EQ(d.find("C:\\*.N*"), listed);
      int h = d.fs.open(path, "wb");
      ASSERT_GE(h, 0);
      EXPECT_EQ(d.fs.writeText(h, "written"), 7);
      d.fs.close(h);
      EXPECT_EQ(d.c.read(c.upper), "written");
      EXPECT_EQ(d.c.read(c.lower), "lower");

      // It removes the upper-case name again: the lower-case one stands.
      d.hostRemove(c.upper);
      EXPECT_EQ(d.read(path), "lower");
      EXPECT_EQ(d.find("C:\\*.N*"), listed);

      // Removed through the DOS layer, the name that stood goes; nothing is left.
      EXPECT_TRUE(d.fs.remove(path));
      EXPECT_FALSE(d.c.exists(c.lower));
      EXPECT_EQ(d.find("C:\\*.N*"), Names{});
      EXPECT_FALSE(d.fs.fileExists(path));

      // A name in mixed case that another program makes is found in every way; so is the first in
      // byte order of two (upper case before lower, from the first letter on), and the other when
      // the first cannot be seen (a link out of the drive).
      const std::string mixed = std::string(1, c.lower[0]) + (c.upper + 1);
      d.c.write(mixed, "mixed");
      EXPECT_EQ(d.read(path), "mixed");
      EXPECT_TRUE(d.fs.fileExists(path));
      d.c.write(c.lower, "lower");
      EXPECT_EQ(d.read(path), "mixed");
      d.hostRemove(mixed);
      d.c.makeSymlink("/", mixed);
      EXPECT_EQ(d.read(path), "lower");
      EXPECT_EQ(d.find("C:\\*.N*"), listed);
      EXPECT_TRUE(d.critical.empty());
    }
  }
}

TEST(DosListings, AFileRemovedByAnotherProgramDuringASearchIsSkipped) {
  for (bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "folder times settled" : "folder times recent");
    Drive d;
    for (const char* name : {"A.NJ3", "B.NJ3", "C.NJ3", "D.NJ3"}) d.c.write(name, "x");
    if (settled) letFolderTimesSettle();
    FindData data;
    ASSERT_TRUE(d.fs.findFirst("C:\\*.NJ3", 0, data));
    EXPECT_EQ(data.name, "A.NJ3");
    d.hostRemove("B.NJ3");
    d.hostRemove("D.NJ3");
    ASSERT_TRUE(d.fs.findNext(data));
    EXPECT_EQ(data.name, "C.NJ3");
    EXPECT_FALSE(d.fs.findNext(data));
    EXPECT_EQ(d.fs.lastError(), doserr::kNoMoreFiles);
    // The next search lists what is there.
    EXPECT_EQ(d.find("C:\\*.NJ3"), (Names{"A.NJ3", "C.NJ3"}));
  }
}

TEST(DosListings, ChangesThroughTheDosLayerAreListedAtOnce) {
  Drive d;
  d.c.write("A.NJ3", "a");
  letFolderTimesSettle();
  ASSERT_EQ(d.find("C:\\*.*", attr::kDirectory), Names{"A.NJ3"});
  int h = d.fs.open("C:\\new.nj3", "w");
  ASSERT_GE(h, 0);
  d.fs.close(h);
  EXPECT_EQ(d.find("C:\\*.*", attr::kDirectory), (Names{"A.NJ3", "NEW.NJ3"}));
  ASSERT_TRUE(d.fs.rename("C:\\A.NJ3", "C:\\A.BNJ"));
  ASSERT_TRUE(d.fs.makeDirectory("C:\\SUB"));
  ASSERT_TRUE(d.fs.rename("C:\\NEW.NJ3", "C:\\SUB\\NEW.NJ3"));
  EXPECT_EQ(d.find("C:\\*.*", attr::kDirectory), (Names{"A.BNJ", "SUB"}));
  EXPECT_EQ(d.find("C:\\SUB\\*.*"), Names{"NEW.NJ3"});
  ASSERT_TRUE(d.fs.remove("C:\\SUB\\NEW.NJ3"));
  ASSERT_TRUE(d.fs.removeDirectory("C:\\SUB"));
  EXPECT_EQ(d.find("C:\\*.*", attr::kDirectory), Names{"A.BNJ"});
  // A folder of that name made again by another program lists what it holds now.
  d.c.makeDirectory("SUB");
  d.c.write("SUB/OTHER.NJ3", "o");
  EXPECT_EQ(d.find("C:\\SUB\\*.*"), Names{"OTHER.NJ3"});
  EXPECT_EQ(d.c.list(), (Names{"A.BNJ", "SUB"}));
  EXPECT_TRUE(d.critical.empty());
}

}  // namespace
}  // namespace nj93::platform
