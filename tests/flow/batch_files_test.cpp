// --calc over several saved returns and folders of them: one line of JSON Lines for each return in the
// order given (a folder's returns by name), each the return --calc computes for that file alone, with
// "file" first; a return that cannot be computed is a line with its "error", the others go on, and the
// run ends with exit status 1.  The returns are computed side by side on the host's processors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch.h"
#include "flow/batch_checks.h"
#include "support/program_run.h"
#include "support/random_returns.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

// A drive with the fixture files and a folder RETURNS of count random returns saved as R00.NJ3 ...,
// some of them nonresident returns.
struct Archive {
  explicit Archive(int count) {
    drive.makeDirectory("DU93");
    installFixtureFiles(drive);
    drive.makeDirectory("RETURNS");
    BatchMachine forms;
    const RandomReturnShape resident = shapeOfForms(forms.m.s(), 1);
    RandomReturnShape nonresident = shapeOfForms(forms.m.s(), 2);
    for (int k = 0; k < count; ++k) {
      const std::string name = std::string("R") + char('0' + k / 10) + char('0' + k % 10);
      BatchMachine b;
      const app::batch::SaveTarget save{"C:\\RETURNS", "", false};
      b.m.drive.makeDirectory("RETURNS");
      const app::batch::Outcome o = b.json(
          randomReturnJson(static_cast<uint32_t>(k), k % 3 == 2 ? nonresident : resident, name), &save);
      EXPECT_EQ(o.status, 0) << o.error;
      drive.write("RETURNS/" + name + ".NJ3", b.m.drive.read("RETURNS/" + name + ".NJ3").value_or(""));
    }
  }
  std::string c() const { return "C=" + drive.path(); }
  TempDir drive;
};

TEST(BatchFiles, WritesALineForEachReturnInTheOrderGivenAsEachAloneComputesIt) {
  Archive archive(24);
  TempDir& d = archive.drive;
  d.write("RETURNS/BROKEN.NJ3", "not a return");
  d.write("RETURNS/notes.txt", "not a return either, and not listed");
  d.makeDirectory("EMPTY");
  const std::string single = d.file("RETURNS/R05.NJ3");
  ProgramRun r = runProgram(d, {"--drive", archive.c(), "--calc", single, d.file("RETURNS"),
                                d.file("RETURNS/NONE.NJ3"), d.file("EMPTY")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.empty()) << r.err;
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 1u + 25u + 1u + 1u);

  std::vector<std::string> expectedFiles = {single, d.file("RETURNS/BROKEN.NJ3")};
  for (int k = 0; k < 24; ++k)
    expectedFiles.push_back(
        d.file(std::string("RETURNS/R") + char('0' + k / 10) + char('0' + k % 10) + ".NJ3"));
  expectedFiles.push_back(d.file("RETURNS/NONE.NJ3"));
  expectedFiles.push_back(d.file("EMPTY"));
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].substr(0, 80));
    const Value line = parsed(lines[k]);
    ASSERT_EQ(line.type, Value::Type::Object);
    ASSERT_FALSE(line.keys.empty());
    EXPECT_EQ(line.keys[0], "file");
    EXPECT_EQ(at(line, "file").text, expectedFiles[k]);
    const Value* error = line.find("error");
    if (error != nullptr) continue;
    // The same return as --calc of that file alone gives.
    const ProgramRun alone = runProgram(d, {"--drive", archive.c(), "--calc", expectedFiles[k]});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const Value expected = parsed(alone.out);
    EXPECT_EQ(line.keys.size(), expected.keys.size() + 1);
    expectHolds(line, expected, "line");
  }
  EXPECT_EQ(at(parsed(lines[1]), "error").text, "Error loading tax return");
  EXPECT_EQ(at(parsed(lines[26]), "error").text, "cannot read the file");
  EXPECT_EQ(at(parsed(lines[27]), "error").text, "no saved returns (NAME.NJ3) in the folder");

  // All computed: exit status 0.
  r = runProgram(d, {"--drive", archive.c(), "--calc", d.file("RETURNS/R01.NJ3"), d.file("RETURNS/R02.NJ3")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesOf(r.out).size(), 2u);
  // --save takes one return.
  r = runProgram(d, {"--drive", archive.c(), "--calc", d.file("RETURNS"), "--save", d.file("OUT.NJ3")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nj93: --save takes one return, not several --calc files or a folder\n");
  // --text takes one return; --labels gives each line its lines and labels.
  r = runProgram(d, {"--drive", archive.c(), "--calc", d.file("RETURNS"), "--text"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nj93: --text takes one return, not several --calc files or a folder\n");
  r = runProgram(d, {"--drive", archive.c(), "--calc", d.file("RETURNS/R01.NJ3"), "--text"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("NJ-1040 RESIDENT RETURN  "), std::string::npos) << r.out;
  r = runProgram(d, {"--drive", archive.c(), "--calc", d.file("RETURNS/R01.NJ3"), d.file("RETURNS/R02.NJ3"),
                     "--labels"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(linesOf(r.out).size(), 2u) << r.out;
  for (const std::string& line : linesOf(r.out)) {
    const Value v = parsed(line);
    EXPECT_NE(v.find("lines"), nullptr);
    EXPECT_NE(v.find("labels"), nullptr);
  }
  // Without the program's data files each return tells the start-up's stop, and the run ends with its
  // status.
  TempDir empty;
  empty.makeDirectory("DU93");
  r = runProgram(empty, {"--drive", "C=" + empty.path(), "--calc", d.file("RETURNS/R01.NJ3"),
                         d.file("RETURNS/R02.NJ3")});
  EXPECT_EQ(r.status, 8);
  ASSERT_EQ(linesOf(r.out).size(), 2u);
  EXPECT_EQ(at(parsed(linesOf(r.out)[0]), "error").text, "Program disk not in B: or not installed");
}

}  // namespace
}  // namespace nj93::test
