// Saving a return from the editor and loading it again through the tax-return menu and the picker.
#include <gtest/gtest.h>

#include "core/record.h"
#include "forms/main_record.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

class LoadFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  test::TestMachine m;
};

TEST_F(LoadFlow, ASavedReturnLoadsBackIntoTheEditor) {
  // Type a name, leave with F10, answer No, save as SMITH; then load it: '1', '2', Enter on the list.
  m.run("\"1\" \"1\" \"JOHN\" F10 \"N\" Enter \"SMITH\" Tab \"JOHN SMITH\" F2 \"1\" \"2\" Enter");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(RecordView(m.s().forms.mainRecord()).get(forms::mf::firstName), "JOHN                ");
  EXPECT_NE(m.con().screen().find("[SMITH   ]"), std::string::npos);
  EXPECT_NE(m.con().screen().find("JOHN"), std::string::npos);
  EXPECT_TRUE(m.s().ret.returnSaved);
}

TEST_F(LoadFlow, ADamagedReturnIsRefusedAndCannotBeContinued) {
  m.drive.write("DU93/DAMAGED.NJ3", std::string("\x05\x00HXYZ", 6));
  m.run("\"1\" \"2\" Enter \"3\"");
  EXPECT_EQ(m.con().text(24, 3, 37), "First load a tax return into memory");
  EXPECT_NE(m.con().screen().find("TAX RETURN"), std::string::npos);
}

TEST_F(LoadFlow, ALoadCancelledInThePickerLeavesNoReturnToContinue) {
  // The return in memory was emptied for the load and its temporary storage deleted: what is left of
  // it is no return to go on with.
  m.drive.write("DU93/ONE.NJ3", "");
  m.run("\"1\" \"1\" \"JOHN\" F10 \"Y\" \"1\" \"2\" Esc \"3\"");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.con().text(24, 3, 37), "First load a tax return into memory");
  EXPECT_NE(m.con().screen().find("TAX RETURN"), std::string::npos);
}

TEST_F(LoadFlow, LittleTempSpaceAllowsLoadingButNotStarting) {
  m.dos.setSpace('C', 15360, 100000000);  // 15,000 bytes and a little: 30 clusters of 512
  m.run("\"1\" \"1\"");
  EXPECT_EQ(m.con().text(24, 3, 28), "Not enough temp work space");
  m.drive.write("DU93/ONE.NJ3", "");
  m.run("\"1\" \"2\"");
  EXPECT_NE(m.con().screen().find("ONE"), std::string::npos);  // the list of returns is shown
}

}  // namespace
}  // namespace nj93
