// A statement on a line of Schedule B feeds its total through Schedule B into the main form, typed
// through the editors on the scripted console: F6 on the main form's Schedule B line, F6 on a sales
// price of Schedule B, an amount on the statement, then back up.
#include <gtest/gtest.h>

#include "core/record.h"
#include "entry/statements.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/fixture_files.h"
#include "support/tax_fixture.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

TEST(StatementFeedsFlow, AStatementOnAScheduleBLineReachesTheMainForm) {
  test::TestMachine m;
  m.installData();  // the program's own screens, with forms made for the case
  std::map<int, std::vector<forms::BlockItem>> blocks;
  for (int form = 1; form <= 12; ++form) blocks[form] = test::fixtureBlock(form);
  test::setSupport(blocks[1], 49, 6, "17");  // net gains from Schedule B
  test::setSupport(blocks[6], 3, 11, "B1");  // the sales price of its first row
  m.writeProgramFile("DU93.S93", test::formFileBytes(blocks));

  std::string keys = "\"1\" \"1\" Alt3 Home";  // field 49 is the fourteenth of screen 3
  for (int k = 0; k < 13; ++k) keys += " Down";
  keys += " F6 Down Down Down F6";                // Schedule B: field 3, the sales price of row 0
  keys += " Down Down Down Down \"1500\" Enter";  // the statement: field 4, its first amount
  keys += " Esc Esc";                             // leave the statement, then Schedule B
  m.run(keys);
  ASSERT_TRUE(m.keysRanOut());
  Session& s = m.s();
  ASSERT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_EQ(s.ret.instances[1].formNumber, 6);
  EXPECT_EQ(s.ret.instances[2].formNumber, 11);
  EXPECT_EQ(s.ret.instances[2].parentForm, 6);
  // The statement's total is the sales price, the row's gain the net gain, and the main form's line.
  EXPECT_EQ(RecordView(s.forms.mainRecord()).get(forms::mf::propertyGains), 150000);
  EXPECT_EQ(s.forms.marksOf(1)[49], 1);
  EXPECT_NE(m.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
}

}  // namespace
}  // namespace nj93

namespace nj93 {
namespace {

// A new copy is refused when the chain is nine deep, the instance table full or the temporary drive
// short of 20,000 bytes for a form of several copies; when several hold, the later decides.
TEST(AttachNewCopy, RefusalsAndTheirOrder) {
  test::TaxFixture t(1, {{11, 120}});
  Session& s = t.s();
  int parent = 0;
  for (int depth = 1; depth <= 9; ++depth) parent = t.attach(11, parent, depth == 1 ? 55 : 4);
  ASSERT_EQ(s.ret.instances[static_cast<size_t>(parent)].depth, 9);
  auto refusal = [&](int b) {
    const int before = s.ret.lastInstanceIndex;
    s.messages.lastMessage.reset();
    EXPECT_EQ(entry::attachNewCopy(s, 11, b, 4), -2);
    EXPECT_EQ(s.ret.lastInstanceIndex, before);
    return s.messages.lastMessage;
  };
  EXPECT_EQ(refusal(parent), Message::cannotChainMoreForms);
  t.m.dos.setSpace('C', 10240, 100000000);
  EXPECT_EQ(refusal(0), Message::notEnoughTempSpace);
  EXPECT_EQ(refusal(parent), Message::cannotChainMoreForms);  // depth decides over space
  t.m.dos.clearSpaceOverride('C');
  while (s.ret.lastInstanceIndex < 99) t.attach(11, 0, 56);
  EXPECT_EQ(refusal(0), Message::cannotSupportMoreForms);
  t.m.dos.setSpace('C', 10240, 100000000);
  EXPECT_EQ(refusal(0), Message::cannotSupportMoreForms);  // the full table decides over space
  EXPECT_EQ(refusal(parent), Message::cannotChainMoreForms);
}

}  // namespace
}  // namespace nj93

namespace nj93 {
namespace {

// The shipped screens with forms made for the case: line 55 of the NJ-1040 backed by a statement.
class StatementLine : public ::testing::Test {
 protected:
  void SetUp() override {
    m.installData();
    std::map<int, std::vector<forms::BlockItem>> blocks;
    for (int form = 1; form <= 12; ++form) blocks[form] = test::fixtureBlock(form);
    test::setSupport(blocks[1], 55, 11, "20b");
    m.writeProgramFile("DU93.S93", test::formFileBytes(blocks));
  }
  // From the editor's first screen to field 55, the second of screen 4.
  static std::string toLine55() { return "Alt4 Home Down"; }
  test::TestMachine m;
};

TEST_F(StatementLine, AStatementShowsItsTitleAndTotal) {
  m.run("\"1\" \"1\" " + toLine55() + " F6 Down Down Down Down \"12.50\" Enter Enter \"7\" Enter");
  Session& s = m.s();
  ASSERT_EQ(s.ret.lastInstanceIndex, 1);
  // The first text is the parent's title with the line code; field 1 shows the sum of the amounts.
  EXPECT_EQ(RecordView(s.forms.workRecord()).get(forms::f11::statementTitle).substr(0, 29),
            "NJ-1040 RESIDENT RETURN Line ");
  const forms::FieldDefinition& total = s.forms.field(1);
  EXPECT_EQ(m.con().text(total.row, total.column, total.column + total.width - 1), "       19.50");
  EXPECT_NE(m.con().screen().find("SUPPORTING STATEMENT"), std::string::npos);
}

TEST_F(StatementLine, LeavingAnEmptyStatementDeletesItAndKeepsTheLine) {
  // 42.00 typed on the line, then F6 and Esc at once: the statement is gone, the line as typed.
  m.run("\"1\" \"1\" " + toLine55() + " \"42\" ShiftTab F6 Esc");
  Session& s = m.s();
  EXPECT_EQ(s.ret.lastInstanceIndex, 0);
  EXPECT_EQ(s.forms.catalogue[11].copiesInReturn, 0);
  EXPECT_EQ(s.forms.marksOf(1)[55], 0);
  EXPECT_EQ(RecordView(s.forms.mainRecord()).get(forms::mf::otherIncome1), 4200);
}

TEST_F(StatementLine, AltRJumpsToTheTickedForm) {
  // A statement with an amount, back on the main form, then Alt-R, Down to the statement, Enter.
  m.run("\"1\" \"1\" " + toLine55() + " F6 Down Down Down Down \"1\" Enter Esc AltR Down Enter");
  EXPECT_NE(m.con().screen().find("SUPPORTING STATEMENT"), std::string::npos);
  EXPECT_EQ(m.s().forms.current(), 11);
}

TEST_F(StatementLine, TheEditorMenuOffersTheListsToo) {
  // '9' on the editor menu is the jump list, '2' the delete list.
  m.run("\"1\" \"1\" " + toLine55() +
        " F6 Down Down Down Down \"1\" Enter Esc F5 \"2\" Down \"+\" Enter \"Y\"");
  EXPECT_EQ(m.s().ret.lastInstanceIndex, 0);
  EXPECT_EQ(RecordView(m.s().forms.mainRecord()).get(forms::mf::otherIncome1), 0);
}

}  // namespace
}  // namespace nj93

namespace nj93 {
namespace {

TEST(FormsListFlow, AddsACopyThroughTheAttachmentTable) {
  test::TestMachine m;
  m.installData();
  std::map<int, std::vector<forms::BlockItem>> blocks;
  for (int form = 1; form <= 12; ++form) blocks[form] = test::fixtureBlock(form);
  test::setSupport(blocks[1], 86, 4, "36");
  test::setSupport(blocks[1], 87, 4, "37");
  m.writeProgramFile("DU93.S93", test::formFileBytes(blocks));
  // F8, the fourth form of the list (form 4), a new copy, leave it, Esc the copy list and the forms list.
  m.run("\"1\" \"1\" F8 Down Down Down Enter Enter Esc Esc Esc");
  Session& s = m.s();
  ASSERT_EQ(s.forms.catalogue[4].copiesInReturn, 1);
  const forms::FormInstance& copy = s.ret.instances[1];
  EXPECT_EQ(copy.formNumber, 4);
  EXPECT_EQ(copy.parentField, 86);
  EXPECT_EQ(copy.parentField2, 87);
  EXPECT_EQ(std::string(copy.lineCode, 3), "36 ");
  EXPECT_EQ(s.forms.marksOf(1)[86], 1);
  EXPECT_EQ(s.forms.marksOf(1)[87], 1);
  EXPECT_NE(m.con().screen().find("NJ-1040 RESIDENT RETURN"), std::string::npos);
}

}  // namespace
}  // namespace nj93
