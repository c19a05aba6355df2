// --save: the computed return written as a return file, under the name of the command line or of the
// JSON, never over a file that is there without --force, and nothing left behind when the drive does
// not take it; the file loads and computes to the same return.
#include <gtest/gtest.h>

#include <string>

#include "app/batch.h"
#include "flow/batch_checks.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

const char* kReturn =
    R"({"mainForm": 1, "members": {"firstName": "JOSÉ", "lastName": "NUÑEZ", "filingStatus": "1",
    "wages": 3000000, "withholding": 90000},
    "instances": [{"form": 11, "parentForm": 1, "parentField": 45, "members": {"statementNote": "BANKS",
                   "description": ["FIRST BANK", "CAFÉ CREDIT UNION"], "amount": [10000, 2550]}}]})";

TEST(BatchSave, WritesTheComputedReturnThatLoadsToTheSameReturn) {
  BatchMachine b;
  const app::batch::SaveTarget save{"C:\\DU93", "nunez", false};
  const app::batch::Outcome o = b.json(kReturn, &save);
  ASSERT_EQ(o.status, 0) << o.error;
  // The file takes the name of the command line in capitals, and the taxpayer's names when the JSON
  // gives no "taxpayer"; the output tells both.
  ASSERT_TRUE(b.m.drive.exists("DU93/NUNEZ.NJ3"));
  EXPECT_FALSE(b.m.drive.exists("DU93/NUNEZ.$NJ"));
  const Value doc = parsed(o.output);
  expectTexts(doc, {{"fileName", "NUNEZ"}, {"taxpayer", "JOSÉ NUÑEZ"}});
  const std::string file = b.m.drive.read("DU93/NUNEZ.NJ3").value_or("");
  EXPECT_EQ(file.substr(16, 25),
            "JOS\x90 NU\xA5"
            "EZ               ");

  BatchMachine again;
  again.m.drive.write("DU93/NUNEZ.NJ3", file);
  const app::batch::Outcome loaded = app::batch::calculateSavedReturn(again.m.s(), "C:\\DU93", "NUNEZ");
  ASSERT_EQ(loaded.status, 0) << loaded.error;
  EXPECT_EQ(loaded.output, o.output);
  expectIntegers(at(parsed(loaded.output), "members"), {{"taxableInterest", 12550}, {"wages", 3000000}});
}

TEST(BatchSave, TakesTheFileNameAndTheTaxpayerOfTheJson) {
  BatchMachine b;
  const app::batch::SaveTarget intoFolder{"C:\\DU93", "", false};
  app::batch::Outcome o = b.json(R"({"mainForm": 2, "fileName": "nr93", "taxpayer": "THE NONRESIDENT",
      "members": {"wagesAll": 100}})",
                                 &intoFolder);
  ASSERT_EQ(o.status, 0) << o.error;
  ASSERT_TRUE(b.m.drive.exists("DU93/NR93.NJ3"));
  expectTexts(parsed(o.output), {{"fileName", "NR93"}, {"taxpayer", "THE NONRESIDENT"}});

  // A folder alone needs a name from the JSON.
  BatchMachine unnamed;
  o = unnamed.json(R"({"mainForm": 1, "members": {}})", &intoFolder);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.inSave);
  EXPECT_EQ(
      o.error,
      "the return has no file name to be saved under (give \"fileName\" in the JSON, or --save NAME.NJ3)");

  const std::pair<const char*, const char*> refused[] = {
      {R"({"mainForm": 1, "fileName": "TOO.LONG", "members": {}})",
       "fileName: expected the DOS name of a return file, at most 8 characters"},
      {R"({"mainForm": 1, "fileName": "NINECHARS", "members": {}})", "fileName: expected the DOS name"},
      {R"({"mainForm": 1, "fileName": 7, "members": {}})", "fileName: expected a string, found a number"},
      {R"({"mainForm": 1, "taxpayer": "A NAME OF TWENTY-SIX CHARS", "members": {}})",
       "taxpayer: expected a text of at most 25 characters, found 26"},
      {R"({"mainForm": 1, "taxpayer": "名", "members": {}})",
       "taxpayer: \"名\" has no place in the DOS character set"},
  };
  for (const auto& [input, error] : refused) {
    SCOPED_TRACE(input);
    BatchMachine m;
    o = m.json(input);
    EXPECT_EQ(o.status, 1);
    EXPECT_FALSE(o.inSave);
    EXPECT_NE(o.error.find(error), std::string::npos) << o.error;
  }
}

TEST(BatchSave, WritesOverAFileOnlyWithForce) {
  BatchMachine b;
  b.m.drive.write("DU93/NUNEZ.NJ3", "KEEP ME");
  app::batch::SaveTarget save{"C:\\DU93", "NUNEZ", false};
  app::batch::Outcome o = b.json(kReturn, &save);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.inSave);
  EXPECT_TRUE(o.output.empty());
  EXPECT_EQ(o.error, "NUNEZ.NJ3 is there already (--force writes over it)");
  EXPECT_EQ(b.m.drive.read("DU93/NUNEZ.NJ3").value_or(""), "KEEP ME");

  save.force = true;
  BatchMachine forced;
  forced.m.drive.write("DU93/NUNEZ.NJ3", "KEEP ME");
  o = forced.json(kReturn, &save);
  ASSERT_EQ(o.status, 0) << o.error;
  EXPECT_NE(forced.m.drive.read("DU93/NUNEZ.NJ3").value_or(""), "KEEP ME");
  EXPECT_FALSE(forced.m.drive.exists("DU93/NUNEZ.$NJ"));
}

// A drive that does not take the whole file: the message, and neither the file nor the temporary one
// left behind (nor the old file touched, with --force).
TEST(BatchSave, LeavesNothingOnADriveThatIsFull) {
  for (bool force : {false, true}) {
    SCOPED_TRACE(force ? "with --force over an old file" : "a new file");
    BatchMachine b;
    TempDir other;
    if (force) other.write("NUNEZ.NJ3", "OLD");
    ASSERT_TRUE(b.m.s().pf.dos.mapDrive('D', other.path()));
    b.m.s().pf.dos.setSpace('D', 512, 32 << 20);
    const app::batch::SaveTarget save{"D:\\", "NUNEZ", force};
    const app::batch::Outcome o = b.json(kReturn, &save);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.inSave);
    EXPECT_EQ(o.error, "Diskette error (probably full); nothing was written");
    EXPECT_EQ(other.exists("NUNEZ.NJ3"), force);
    if (force) {
      EXPECT_EQ(other.read("NUNEZ.NJ3").value_or(""), "OLD");
    }
    EXPECT_FALSE(other.exists("NUNEZ.$NJ"));
  }
}

TEST(BatchSaveProgram, SavesFromBothModesAndNamesTheFileOfEveryRefusal) {
  TempDir drive;
  drive.makeDirectory("DU93");
  installFixtureFiles(drive);
  drive.write("return.json", kReturn);
  TempDir out;
  const std::string c = "C=" + drive.path();
  ProgramRun r = runProgram(
      drive, {"--drive", c, "--calc-json", drive.file("return.json"), "--save", out.file("nunez.nj3")});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(out.exists("NUNEZ.NJ3"));
  const Value computed = parsed(r.out);

  // The file computes to the same return with --calc, and is saved again from there into a folder
  // under its own name.
  TempDir copies;
  r = runProgram(drive, {"--drive", c, "--calc", out.file("NUNEZ.NJ3"), "--save=" + copies.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  expectHolds(parsed(r.out), computed, "return");
  ASSERT_TRUE(copies.exists("NUNEZ.NJ3"));
  EXPECT_EQ(copies.read("NUNEZ.NJ3")->size(), out.read("NUNEZ.NJ3")->size());

  // Never over a file that is there, unless --force.
  r = runProgram(drive,
                 {"--drive", c, "--calc-json", drive.file("return.json"), "--save", out.file("NUNEZ.NJ3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(r.err,
            "nj93: " + out.file("NUNEZ.NJ3") + ": NUNEZ.NJ3 is there already (--force writes over it)\n");
  r = runProgram(drive, {"--drive", c, "--calc-json", drive.file("return.json"), "--save",
                         out.file("NUNEZ.NJ3"), "--force"});
  EXPECT_EQ(r.status, 0) << r.err;

  // A folder that is not there, a name that is no return's, an option without its partner.
  r = runProgram(
      drive, {"--drive", c, "--calc-json", drive.file("return.json"), "--save", out.file("none/NUNEZ.NJ3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: " + out.file("none/NUNEZ.NJ3") + ": no such folder " + out.file("none") + "\n");
  EXPECT_FALSE(out.exists("none"));
  r = runProgram(drive,
                 {"--drive", c, "--calc-json", drive.file("return.json"), "--save", out.file("nunez.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(": a saved return is named NAME.NJ3"), std::string::npos) << r.err;
  r = runProgram(drive, {"--drive", c, "--save", out.file("X.NJ3")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nj93: --save goes with --calc or --calc-json\n");
  r = runProgram(drive, {"--drive", c, "--calc-json", drive.file("return.json"), "--force"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nj93: --force goes with --save\n");
}

}  // namespace
}  // namespace nj93::test
