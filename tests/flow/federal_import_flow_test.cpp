// The federal import as the user starts it from the form editor, on the shipped screens: F3 or the
// editor menu's P, the return picker on the federal returns of the federal data directory (the
// program's directory when no federal program is installed), and the editor after the import.
#include <gtest/gtest.h>

#include <string>

#include "compute/recalculation.h"
#include "core/record.h"
#include "core/text.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/federal_return.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;
using test::FederalReturn;

FederalReturn smithReturn() {
  FederalReturn r;
  r.header("JOHN AND MARY SMITH").form(1).text(0, "JOHN").text(1, "SMITH").character(22, '2');
  r.text(9, "MARY").amount(104, 123450);
  return r;
}

class FederalImportFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  void writeFederal(const FederalReturn& r = smithReturn()) { m.writeProgramFile("SMITH.R93", r.bytes()); }
  RecordView main() { return RecordView(m.s().forms.mainRecord()); }
  std::string screen() { return m.con().screen(); }
  bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
  test::TestMachine m;
};

TEST_F(FederalImportFlow, F3ListsTheFederalReturnsWithTheirNames) {
  writeFederal();
  m.writeProgramFile("JONES.R93", FederalReturn().header("PAT JONES").bytes());
  m.writeProgramFile("SAVED.NJ3", "");
  m.run("\"1\" \"1\" F3");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_TRUE(shows("PRIME FROM A FEDERAL RETURN"));
  EXPECT_TRUE(shows("JOHN AND MARY SMITH"));
  EXPECT_TRUE(shows("PAT JONES"));
  EXPECT_FALSE(shows("SAVED"));
  EXPECT_EQ(main().get(mf::firstName), std::string(20, ' '));  // nothing imported yet
}

TEST_F(FederalImportFlow, ThePickedReturnIsImportedAndNamesTheReturn) {
  for (const char* keys : {"\"1\" \"1\" F3 Enter", "\"1\" \"1\" F5 \"P\" Enter"}) {
    SCOPED_TRACE(keys);
    test::TestMachine fresh;
    fresh.installData();
    fresh.writeProgramFile("SMITH.R93", smithReturn().bytes());
    fresh.run(keys);
    ASSERT_TRUE(fresh.keysRanOut());
    RecordView rec(fresh.s().forms.mainRecord());
    EXPECT_EQ(rec.get(mf::firstName), "JOHN                ");
    EXPECT_EQ(rec.get(mf::filingStatus), '2');
    EXPECT_EQ(rec.get(mf::taxableInterest), 123450);
    EXPECT_EQ(cText(fresh.s().ret.returnFileName, 8), "SMITH   ");
    EXPECT_EQ(cText(fresh.s().ret.taxpayerName, 25), "JOHN AND MARY SMITH      ");
    // The editor is back on the main form, with the federal return's name and the new values.
    const std::string shown = fresh.con().screen();
    EXPECT_NE(shown.find("NJ-1040 RESIDENT RETURN"), std::string::npos);
    EXPECT_NE(shown.find("[SMITH   ]"), std::string::npos);
    EXPECT_NE(shown.find("JOHN"), std::string::npos);
    EXPECT_EQ(fresh.con().text(24, 4, 9), "TAX = ");
  }
}

// F3 clears the return-saved flag even when nothing is chosen: leaving then asks about saving.
TEST_F(FederalImportFlow, F3MakesTheReturnUnsavedEvenWhenNothingIsChosen) {
  writeFederal();
  m.run("\"1\" \"1\" F2 Enter \"KEEP\" Tab Tab F2 F3 Esc F10");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_TRUE(m.drive.exists("DU93/KEEP.NJ3"));
  EXPECT_TRUE(shows("OK to quit without saving tax return?"));
  EXPECT_EQ(main().get(mf::firstName), std::string(20, ' '));
  EXPECT_EQ(cText(m.s().ret.returnFileName, 8), "KEEP    ");
}

TEST_F(FederalImportFlow, ASavedReturnLeavesWithoutTheQuestion) {
  m.run("\"1\" \"1\" F2 Enter \"KEEP\" Tab Tab F2 F10");
  EXPECT_FALSE(shows("OK to quit without saving tax return?"));
  EXPECT_TRUE(shows("MAIN MENU"));
}

TEST_F(FederalImportFlow, ADamagedFederalReturnIsToldOnRow24AndChangesNothing) {
  FederalReturn damaged = smithReturn();
  damaged.raw(
      std::string("\x09\x00"
                  "D",
                  3));
  writeFederal(damaged);
  m.run("\"1\" \"1\" F3 Enter");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.con().text(24, 3, 26), "Error loading tax return");
  // Nothing of it was imported, and the return keeps its name.
  EXPECT_EQ(main().get(mf::firstName), std::string(20, ' '));
  EXPECT_EQ(cText(m.s().ret.returnFileName, 8), "        ");
  EXPECT_TRUE(shows("NJ-1040 RESIDENT RETURN"));
}

TEST_F(FederalImportFlow, NoFederalReturnInTheDirectory) {
  m.run("\"1\" \"1\" F3");
  ASSERT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.con().text(24, 3, 41), "No tax returns found on data drive/path");
  EXPECT_TRUE(shows("NJ-1040 RESIDENT RETURN"));
  EXPECT_EQ(cText(m.s().ret.returnFileName, 8), "        ");
}

// The wage statements of the federal return become copies of form 4 of the taxpayer and the spouse.
TEST_F(FederalImportFlow, WageStatementsBecomeCopiesOfForm4) {
  FederalReturn r = smithReturn();
  for (char person : {'1', '1', '2', '2'}) {
    test::WageStatement w;
    w.person = person;
    w.stateWages = 2500000;
    w.stateTaxWithheld = 40000;
    w.label1 = "NJWD/HC";
    w.amount1 = w.counted1 = 7000;
    test::addWageStatement(r, w);
  }
  writeFederal(r);
  m.run("\"1\" \"1\" F3 Enter");
  ASSERT_TRUE(m.keysRanOut());
  Session& s = m.s();
  ASSERT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(s.ret.instances[1].formNumber, 4);
  EXPECT_EQ(s.ret.instances[2].formNumber, 4);
  EXPECT_EQ(trimRight(s.ret.instances[1].description), "JOHN");
  EXPECT_EQ(trimRight(s.ret.instances[2].description), "MARY");
  EXPECT_EQ(main().get(mf::excessUiHcContributions), 2 * (14000 - 10063));
  EXPECT_EQ(main().get(mf::withholding), 160000);
  EXPECT_EQ(main().get(mf::wages), 10000000);
  compute::makeCurrent(s, 2);
  RecordView spouse(s.forms.workRecord());
  EXPECT_EQ(spouse.get(forms::f4::personMark), '2');
  EXPECT_EQ(spouse.get(forms::f4::uiHcWithheld[1]), 7000);
  EXPECT_EQ(spouse.get(forms::f4::excessUiHc), 14000 - 10063);
}

}  // namespace
}  // namespace nj93
