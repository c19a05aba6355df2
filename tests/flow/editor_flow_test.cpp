// The form editor driven through the whole program on the scripted console: the shipped screen files,
// and either the shipped form file or a small one made for the case.
#include <gtest/gtest.h>

#include "compute/recalculation.h"
#include "core/bytes.h"
#include "core/record.h"
#include "entry/statements.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

class EditorFlow : public ::testing::Test {
 protected:
  void SetUp() override { m.installData(); }
  RecordView main() { return RecordView(m.s().forms.mainRecord()); }
  std::string screen() { return m.con().screen(); }
  test::TestMachine m;
};

TEST_F(EditorFlow, ANewResidentReturnTypedScreenByScreen) {
  // First name, Tab to the last name, Tab to the SSN; the page keys move between screens.
  m.run("\"1\" \"1\" \"JOHN\" Tab \"SMITH\" Tab \"123456789\" PgDn");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(main().get(mf::firstName), "JOHN                ");
  EXPECT_EQ(main().get(mf::lastName), "SMITH               ");
  EXPECT_EQ(main().get(mf::ssn), "123-45-6789");
  EXPECT_NE(screen().find("PG  2 of  8"), std::string::npos);
  EXPECT_NE(screen().find("FILING STATUS"), std::string::npos);
  EXPECT_EQ(m.con().text(1, 56, 63), "        ");
  EXPECT_EQ(m.con().text(24, 4, 9), "TAX = ");
}

TEST(EditorMenuFlow, ACommandKeyOnTheEditorMenuDoesWhatItDoesInTheEditor) {
  // F5 and then a command key the menu lists choose that command: the screen it leads to is the one the
  // key gives in the editor itself.  (Alt-Q is left out: its quit question stands over the menu, which
  // is not put away first.)
  for (const char* command : {"F8", "AltD", "AltR", "F2", "\"+\"", "AltT", "AltS", "AltF"}) {
    SCOPED_TRACE(command);
    std::string direct, throughMenu;
    for (const bool menu : {false, true}) {
      test::TestMachine m;
      m.installData();
      m.run(std::string("\"1\" \"1\" \"JOHN\" ") + (menu ? "F5 " : "") + command);
      EXPECT_TRUE(m.keysRanOut());
      (menu ? throughMenu : direct) = m.con().screen();
    }
    EXPECT_EQ(throughMenu, direct);
    EXPECT_EQ(direct.find(" MENU "), std::string::npos);  // the menu is gone, not left open
  }
}

TEST_F(EditorFlow, TheQuitQuestionAnsweredYesLeavesWithoutSaving) {
  m.run("\"1\" \"1\" \"JOHN\" F10 \"Y\"");
  // The tax-return menu ended with the editor: the main menu waits for a choice; nothing was written.
  EXPECT_NE(screen().find("MAIN MENU"), std::string::npos);
  EXPECT_TRUE(m.drive.list("DU93").size() > 0);
  for (const std::string& f : m.drive.list("DU93")) EXPECT_EQ(f.find(".NJ3"), std::string::npos) << f;
}

TEST_F(EditorFlow, AnsweringNoSavesAndLeavesOnlyWhenTheSaveWorks) {
  // No: the save dialog; Esc there cancels the save, so the editor stays.
  m.run("\"1\" \"1\" \"JOHN\" F10 \"N\" Esc");
  EXPECT_NE(screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
  EXPECT_NE(screen().find("PG  1 of  8"), std::string::npos);
}

TEST_F(EditorFlow, AnsweringNoAndSavingLeavesTheEditor) {
  m.run("\"1\" \"1\" \"JOHN\" F10 \"N\" Enter \"SMITH\" Tab Tab F2");
  EXPECT_TRUE(m.drive.exists("DU93/SMITH.NJ3"));
  EXPECT_NE(screen().find("MAIN MENU"), std::string::npos);
}

TEST_F(EditorFlow, InsertModeKeepsItsIndicatorThroughRepaints) {
  // Ins turns insert mode on; F4 repaints the values and PgDn the next screen with its texts.
  m.run("\"1\" \"1\" Ins F4 PgDn");
  EXPECT_TRUE(m.keysRanOut());
  ASSERT_TRUE(m.s().fieldEditor.insertMode);
  EXPECT_NE(screen().find("PG  2 of  8"), std::string::npos);
  EXPECT_EQ(m.con().text(24, 65, 67), "INS");
  EXPECT_EQ(m.con().attrAt(24, 65), m.s().video.colours.statusColour);
}

TEST_F(EditorFlow, AValueTheCheckNormalisedIsShownAsStored) {
  // The elections-fund box (field 6) takes x as X; the state (field 18) is made upper case.
  std::string keys = "\"1\" \"1\"";
  for (int k = 0; k < 6; ++k) keys += " Enter";
  keys += " \"x\"";
  for (int k = 7; k < 18; ++k) keys += " Enter";
  keys += " \"nj\"";
  m.run(keys);
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(main().get(mf::electionsFund), 'X');
  EXPECT_EQ(main().get(mf::state), "NJ");
  EXPECT_EQ(m.con().charAt(7, 70), 'X');
  EXPECT_EQ(m.con().attrAt(7, 70), m.s().video.colours.fieldColour);
  EXPECT_EQ(m.con().text(18, 28, 29), "NJ");
}

TEST_F(EditorFlow, AStatementWhoseLineHasAStatementOfItsOwnIsKept) {
  // The wages statement's first amount line has a statement listing an item without an amount: the
  // first statement's lines are all empty, but leaving it must not delete it with the item under it.
  m.run("\"1\" \"1\" Alt3 F6 Enter Enter F6 Enter \"ITEM\" Enter F10 F10");
  EXPECT_NE(screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
  ASSERT_EQ(m.s().ret.lastInstanceIndex, 2);
  EXPECT_EQ(m.s().ret.instances[1].formNumber, 11);
  EXPECT_EQ(m.s().ret.instances[2].formNumber, 11);
  EXPECT_EQ(m.s().ret.instances[2].parentForm, 11);
  EXPECT_EQ(m.s().forms.catalogue[11].copiesInReturn, 2);
}

TEST_F(EditorFlow, ASingleCopyFormThatIsGoneWhenItsEditorEndsIsNotAttachedAgain) {
  struct Case {
    const char* name;
    const char* keys;
    int form, row;
  };
  const Case cases[] = {
      // F6 on line 17 opens Schedule B, which is deleted from its own editor through Alt-D.
      {"deleted", "\"1\" \"1\" Alt3 Down Down Down Down Down F6 \"ABC\" AltD Down Space Enter \"Y\"", 6, 9},
      // Above $100,000.00 of gross income the computation removes the homestead worksheet that F6 has
      // just opened: leaving it must not open a new one again and again.
      {"removed by the computation",
       "\"1\" \"1\" Alt3 \"150000\" Tab Alt7 Home Down Down Down Down Down Down Down Down Down Down F6 F10",
       8, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.run(c.keys);
    EXPECT_TRUE(m.keysRanOut());
    // The NJ-1040 is back, without the form, and its line shows no attached form.
    EXPECT_NE(m.con().row(1).find("NJ-1040 RESIDENT RETURN"), std::string::npos);
    EXPECT_EQ(m.s().ret.lastInstanceIndex, 0);
    EXPECT_EQ(m.s().forms.catalogue[static_cast<size_t>(c.form)].copiesInReturn, 0);
    EXPECT_EQ(m.con().text(c.row, 65, 65), " ");
  }
  // A form that may have several copies still offers the next one after a copy was added.
  m.run("\"1\" \"1\" Alt5 End Up F6 Enter \"1\" F10");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_NE(screen().find("COPIES"), std::string::npos);
  EXPECT_NE(screen().find("New Copy"), std::string::npos);
}

TEST_F(EditorFlow, TheNonresidentOtherIncomeLineCarriesItsC) {
  m.run("\"1\" \"N\" Alt5");
  const forms::FieldDefinition& line = m.s().forms.field(102);
  EXPECT_NE(screen().find("PG  5 of  7"), std::string::npos);
  EXPECT_EQ(m.con().charAt(line.row, line.column - 3), 'C');
}

// --- A small form file made for the case ------------------------------------------------------------------

class SmallFormFlow : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    std::vector<forms::BlockItem> main = test::fieldsFromBinder(1, 36);  // two screens of 18 fields
    int n = 0;
    for (forms::BlockItem& item : main) {
      if (item.kind != forms::BlockItem::Kind::Field) continue;
      if (n == 21) {  // the line of the free-form statement
        item.hasSupportByte = true;
        item.supportForm = 12;
        item.editCode = "EXP";
      }
      ++n;
    }
    // A C before field 30 (row 15 of screen 2, column 30): F9 may override that line.
    main.push_back(test::block::text(3 + 30 % 18, 27, "C"));
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, main},
                                                        {2, test::fieldsFromBinder(2, 10)},
                                                        {11, {test::block::startScreen(1)}},
                                                        {12, test::packedFields("A20 $")}}));
  }
};

TEST_F(SmallFormFlow, AltThreeOnATwoScreenFormShowsItsLastScreen) {
  m.run("\"1\" \"1\" Alt3");
  EXPECT_NE(screen().find("PG  2 of  2"), std::string::npos);
  EXPECT_NE(screen().find("Line 18"), std::string::npos);
}

TEST_F(SmallFormFlow, F9FlipsTheOverrideMarkOfALineWithACOnly) {
  // Field 30 is the thirteenth line of screen 2.
  std::string toField30 = "Alt2 Home";
  for (int k = 0; k < 12; ++k) toField30 += " Down";
  m.run("\"1\" \"1\" " + toField30 + " F9");
  EXPECT_EQ(m.con().charAt(15, 27), 'O');
  EXPECT_EQ(m.s().forms.marksOf(1)[30], 0x80);
  EXPECT_EQ(m.con().attrAt(15, 27), m.s().video.colours.emphasisColour);
}

TEST_F(SmallFormFlow, F9TwiceGivesTheCBack) {
  std::string toField30 = "Alt2 Home";
  for (int k = 0; k < 12; ++k) toField30 += " Down";
  m.run("\"1\" \"1\" " + toField30 + " F9 F9 End F9");
  EXPECT_EQ(m.con().charAt(15, 27), 'C');
  EXPECT_EQ(m.s().forms.marksOf(1)[30], 0);
  EXPECT_EQ(m.s().forms.marksOf(1)[35], 0) << "a line without a C cannot be overridden";
}

// Saves the new return as SMITH from the editor.
const char* kSaveAsSmith = " F2 Enter \"SMITH\" Tab Tab F2";

TEST_F(SmallFormFlow, AnOverrideMarkedAfterSavingIsNotLeftUnsaved) {
  std::string toField30 = "Alt2 Home";
  for (int k = 0; k < 12; ++k) toField30 += " Down";
  m.run("\"1\" \"1\" " + toField30 + kSaveAsSmith + " F9 F10");
  ASSERT_TRUE(m.drive.exists("DU93/SMITH.NJ3"));
  EXPECT_EQ(m.s().forms.marksOf(1)[30], 0x80);
  EXPECT_FALSE(m.s().ret.returnSaved);
  EXPECT_NE(screen().find("OK to quit without saving tax return?"), std::string::npos);
}

TEST_F(SmallFormFlow, FormsDeletedAfterSavingAreNotLeftUnsaved) {
  // F6 on the free-form line adds form 12; after the save it is deleted again.
  m.run(std::string("\"1\" \"1\" Alt2 Home Down Down Down F6 Esc") + kSaveAsSmith +
        " AltD Down \"+\" Enter \"Y\" F10");
  ASSERT_TRUE(m.drive.exists("DU93/SMITH.NJ3"));
  EXPECT_EQ(m.s().ret.lastInstanceIndex, 0);
  EXPECT_FALSE(m.s().ret.returnSaved);
  EXPECT_NE(screen().find("OK to quit without saving tax return?"), std::string::npos);
}

TEST_F(SmallFormFlow, FormsAddedAfterSavingAreNotLeftUnsaved) {
  // After the save, form 12 is added by F6 on its line or picked from the forms list (forms 1, 2, 11,
  // 12); leaving the return must ask before the new form is lost.
  for (const char* add : {" Alt2 Home Down Down Down F6 Esc", " F8 Down Down Down Enter Esc"}) {
    test::TestMachine machine;
    machine.installData();
    machine.writeProgramFile("DU93.S93", *m.drive.read("DU93/DU93.S93"));
    machine.run(std::string("\"1\" \"1\"") + kSaveAsSmith + add + " F10");
    ASSERT_TRUE(machine.drive.exists("DU93/SMITH.NJ3")) << add;
    EXPECT_EQ(machine.s().ret.lastInstanceIndex, 1) << add;
    EXPECT_EQ(machine.s().ret.instances[1].formNumber, 12) << add;
    EXPECT_FALSE(machine.s().ret.returnSaved) << add;
    EXPECT_NE(machine.con().screen().find("OK to quit without saving tax return?"), std::string::npos) << add;
  }
}

TEST_F(SmallFormFlow, AltQInANestedEditorUnwindsToTheMainMenu) {
  // F6 on the free-form line opens form 12; Alt-Q there leaves both editors; the quit question of the
  // main form is answered Yes; the tax-return menu ends and the main menu is back.
  m.run("\"1\" \"1\" Alt2 Home Down Down Down F6 AltQ \"Y\"");
  EXPECT_NE(screen().find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(m.s().ret.lastInstanceIndex, 1);
}

TEST_F(SmallFormFlow, TheFormsListRefusesALineOnlyForm) {
  // The statement form attaches only where a line names it: message 25.
  m.run("\"1\" \"1\" F8 Down Down Enter");
  EXPECT_EQ(m.con().text(24, 3, 49), "Must access this form using F6 on specific line");
}

TEST_F(SmallFormFlow, TheFormsListRefusesTheOtherMainForm) {
  m.run("\"1\" \"1\" F8 Down Enter");
  EXPECT_EQ(m.con().text(24, 3, 44), "Must start a new return from the main menu");
}

}  // namespace
}  // namespace nj93

namespace nj93 {
namespace {

TEST(EditorFlowDamage, AFormThatCannotBeReadIsToldAndTheMenusStay) {
  test::TestMachine m;
  m.installData();
  auto bytes = *m.drive.read("DU93/DU93.S93");
  m.drive.write("DU93/DU93.S93", bytes.substr(0, 52 + 40));  // form 1's block cut short
  m.run("\"1\" \"1\"");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_NE(m.con().screen().find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(m.con().text(24, 3, 41), "Program disk not in B: or not installed");
}

// An amount typed into a statement takes the gross income above $100,000.00, so the computation the
// editor runs before F6 removes the homestead worksheet, listed before the statement: the statement
// moves down one place, and the new statement of its line is attached to it where it now is.
TEST_F(EditorFlow, F6AfterTheWorksheetBeforeTheStatementWasRemovedAttachesToTheStatement) {
  m.run("\"1\" \"1\"");
  Session& s = m.s();
  ASSERT_EQ(forms::addInstance(s, 8), 1);
  compute::makeCurrent(s, 0);
  ASSERT_EQ(entry::attachNewCopy(s, 11, 0, 44), 2);  // line 13, wages
  m.con().type("Enter \"D\" Enter \"20000000\" Enter Enter F6 Enter \"E\" Enter \"7\" F10");
  EXPECT_THROW(s.editor.editForm(2), platform::KeysExhausted);
  ASSERT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(s.forms.catalogue[8].copiesInReturn, 0);
  const forms::FormInstance& statement = s.ret.instances[1];
  const forms::FormInstance& behind = s.ret.instances[2];
  EXPECT_EQ(statement.formNumber, 11);
  EXPECT_EQ(statement.parentField, 44);
  EXPECT_EQ(behind.formNumber, 11);
  EXPECT_EQ(behind.parentForm, 11);
  EXPECT_EQ(behind.parentCopy, statement.copyNumber);
  EXPECT_EQ(behind.parentField, 6);  // the amount of its line 2
  EXPECT_EQ(behind.depth, 2);
  compute::makeCurrent(s, 1);
  EXPECT_EQ(s.forms.marks()[6], 2);
  EXPECT_EQ(getI32(s.forms.field(6).value), 700);
}

}  // namespace
}  // namespace nj93
