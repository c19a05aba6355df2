// Supporting forms and copies through F6, the copy pick list, and the return's forms list, on the
// shipped screen files and a small form file made for the cases.
#include <gtest/gtest.h>

#include <cstring>

#include "forms/instances.h"
#include "startup/program.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using forms::BlockItem;

constexpr int kCredit = 5;      // five copies here, attached to the line F6 was pressed on (no row on form 2)
constexpr int kFreeForm = 12;   // on form 1 always attached to line 21
constexpr int kStatement = 11;  // the supporting statement

class StatementsFlow : public ::testing::Test {
 protected:
  void SetUp() override { prepare({{kCredit, 5}}); }
  // The fixture files, with the copy limits given (the free-form statement allows one copy unless told).
  void prepare(const std::map<int, int>& copies) {
    m.installData();
    auto form1 = test::fieldsFromBinder(1, 30);
    test::setSupport(form1, 21, kFreeForm, "EXP");
    test::setSupport(form1, 22, 15, "");  // a line naming a form that is not there at all
    auto form2 = test::fieldsFromBinder(2, 30);
    test::setSupport(form2, 3, kCredit, "L3");
    test::setSupport(form2, 4, kCredit, "L4");
    auto freeForm = test::packedFields("A20 $ B");
    test::setSupport(freeForm, 2, kCredit, "FF");
    m.writeProgramFile("NJFORMS.S93", test::catalogueText(copies));
    m.writeProgramFile("DU93.S93", test::formFileBytes({{1, form1},
                                                        {2, form2},
                                                        {kCredit, test::packedFields("A15 $ $ $ $ $ $")},
                                                        {kFreeForm, freeForm}}));
  }
  // A new resident return on small fixture files: the given lines of the main form are supported by
  // statements, of which this many copies are allowed; form 1 is left loaded and current.
  Session& startWithStatementLines(std::initializer_list<int> lines, int statements) {
    auto form1 = test::fieldsFromBinder(1, 30);
    for (int line : lines) test::setSupport(form1, line, kStatement, "ST");
    m.writeProgramFile("NJFORMS.S93", test::catalogueText({{kStatement, statements}}));
    m.writeProgramFile("DU93.S93",
                       test::formFileBytes({{1, form1}, {kStatement, test::fieldsFromBinder(11, 10)}}));
    m.run("\"1\" \"1\"");
    Session& s = m.s();
    EXPECT_TRUE(s.forms.loadForm(1));
    s.forms.selectForm(1);
    return s;
  }
  std::string screen() { return m.con().screen(); }
  int count(const std::string& what) {
    int n = 0;
    std::string text = screen();
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  test::TestMachine m;
};

// Line 3 and line 4 of the nonresident fixture form.
const char* kLine3 = "Home Down Down Down";
const char* kLine4 = "Home Down Down Down Down";

TEST_F(StatementsFlow, F6OnALineWithoutSupportShowsMessage15AndDoesNotRepaint) {
  m.con().type("\"1\" \"1\"");
  m.con().then([&] { m.con().at(10, 70).ch = '#'; });  // a repaint would clear this cell
  m.con().type("F6");
  m.run("");
  EXPECT_EQ(m.con().text(24, 3, 36), "No supporting detail for this line");
  EXPECT_EQ(m.con().charAt(11, 71), '#');
  EXPECT_EQ(m.s().ret.lastInstanceIndex, 0);
}

TEST_F(StatementsFlow, CopiesOfTheLineAndNewCopyEntries) {
  // Two copies on line 3, one on line 4: five allowed, three in the return.
  std::string keys = std::string("\"1\" \"N\" ") + kLine3 + " F6 Enter Esc Enter Esc Esc " + kLine4 +
                     " F6 Enter Esc Esc " + kLine3 + " F6";
  m.run(keys);
  EXPECT_EQ(m.s().forms.catalogue[kCredit].copiesInReturn, 3);
  EXPECT_EQ(count(".  New Copy"), 2);
  EXPECT_NE(screen().find(" 1."), std::string::npos);
  EXPECT_NE(screen().find(" 4."), std::string::npos);
  EXPECT_EQ(screen().find(" 5."), std::string::npos);
}

TEST_F(StatementsFlow, AfterANewCopyTheListReopensOnTheFollowingEntry) {
  m.run(std::string("\"1\" \"N\" ") + kLine3 + " F6 Enter Esc");
  // The list is back with the first copy and four "New Copy" entries, the bar on the second entry.
  EXPECT_EQ(count(".  New Copy"), 4);
  const auto& cs = m.s().video.colours;
  auto [first, end] = m.s().forms.screenFields(12);
  const forms::FieldDefinition& second = m.s().forms.field(first + 4);
  EXPECT_EQ(m.con().attrAt(second.row, second.column - 1), cs.selectionColour);
}

TEST_F(StatementsFlow, TheListReopensOverTheRepaintedFormOfTheLine) {
  // Leaving the new copy: the nonresident form is painted again before the list comes back over it.
  m.run(std::string("\"1\" \"N\" ") + kLine3 + " F6 Enter Esc");
  EXPECT_EQ(count(".  New Copy"), 4);
  EXPECT_NE(m.con().text(1, 1, 80).find("NJ-1040NR NONRESIDENT RETURN"), std::string::npos);
  EXPECT_EQ(m.con().text(1, 1, 80).find("SCHEDULE A"), std::string::npos);
}

TEST_F(StatementsFlow, TheFormsListComesBackOnItsOwnPickAfterANestedListChoseAnother) {
  // A credit form on line 3; the forms list (forms 1, 2, 5, 12) picks it and its copy; in that copy a
  // second list picks the free-form statement.  Leaving both, the first list is back on the credit form.
  m.run(std::string("\"1\" \"N\" ") + kLine3 +
        " F6 Enter Esc Esc F8 Down Down Enter Enter F8 Down Down Down Enter Esc Esc");
  EXPECT_TRUE(m.keysRanOut());
  EXPECT_EQ(m.s().forms.catalogue[kFreeForm].copiesInReturn, 1);
  EXPECT_NE(screen().find("FORMS LIST"), std::string::npos);
  const std::string described = m.s().forms.catalogue[kCredit].listText;
  ASSERT_FALSE(described.empty());
  EXPECT_EQ(m.con().text(6, 32, 31 + static_cast<int>(described.size())), described);
}

TEST_F(StatementsFlow, ASingleCopyFormAlreadyAttachedOpensWithoutAList) {
  // F6 on line 21 creates the free-form statement; F6 again opens that same copy.
  m.run("\"1\" \"1\" Alt2 Home Down Down Down F6 Esc F6");
  EXPECT_EQ(m.s().forms.catalogue[kFreeForm].copiesInReturn, 1);
  EXPECT_NE(screen().find("FREE-FORM STATEMENT"), std::string::npos);
  EXPECT_EQ(count(".  New Copy"), 0);
}

TEST_F(StatementsFlow, WithEveryStatementInUseALineOpensItsOwnStatementButGetsNoNewOne) {
  // Two statements allowed; lines 23 to 25 of the resident form are supported by statements.
  Session& s = startWithStatementLines({23, 24, 25}, 2);
  ASSERT_EQ(entry::attachNewCopy(s, kStatement, 0, 23), 1);
  ASSERT_EQ(entry::attachNewCopy(s, kStatement, 0, 24), 2);
  struct Case {
    int line;
    int result;
    std::optional<Message> message;
  };
  const Case cases[] = {{23, 1, {}}, {24, 2, {}}, {25, -1, Message::maxCopiesInUse}};
  for (const Case& c : cases) {
    ASSERT_TRUE(s.forms.loadForm(1));
    s.forms.selectForm(1);
    s.messages.lastMessage.reset();
    EXPECT_EQ(entry::openSupportingForm(s, 0, c.line), c.result) << "line " << c.line;
    EXPECT_EQ(s.messages.lastMessage, c.message) << "line " << c.line;
  }
  EXPECT_EQ(s.forms.catalogue[kStatement].copiesInReturn, 2);
}

TEST_F(StatementsFlow, ANewCopyRefusedFromThePickListShowsTheFormAgainWithTheMessage) {
  // The instance table is full: "New Copy" on the list of line 3 is refused with message 16, and the
  // list must not stay over the form that is edited on.
  prepare({{kCredit, 5}, {kFreeForm, 99}});
  m.run("\"1\" \"N\"");
  Session& s = m.s();
  while (s.ret.lastInstanceIndex + 1 < forms::kMaxInstances) ASSERT_GT(forms::addInstance(s, kFreeForm), 0);
  m.con().type(std::string(kLine3) + " F6 Enter");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  EXPECT_EQ(m.con().text(24, 3, 30), "Can't support any more forms");
  EXPECT_EQ(count(".  New Copy"), 0);
  EXPECT_EQ(screen().find("COPIES"), std::string::npos);
  EXPECT_NE(m.con().text(1, 1, 80).find("NJ-1040NR NONRESIDENT RETURN"), std::string::npos);
  EXPECT_EQ(s.forms.catalogue[kCredit].copiesInReturn, 0);
}

TEST_F(StatementsFlow, AMarkNamingACopyAttachedElsewhereOpensNoForeignCopy) {
  // A damaged return file may mark a line as holding a copy that belongs to another line (or to no
  // line of this form): F6 there attaches a statement of its own instead of opening the other one.
  Session& s = startWithStatementLines({23, 24}, 3);
  ASSERT_EQ(entry::attachNewCopy(s, kStatement, 0, 23), 1);
  ASSERT_TRUE(s.forms.loadForm(1));
  s.forms.selectForm(1);
  s.forms.marks()[24] = 1;  // as the damaged file left it
  EXPECT_EQ(entry::openSupportingForm(s, 0, 24), 2);
  EXPECT_EQ(s.ret.instances[2].parentField, 24);
  EXPECT_EQ(s.ret.instances[1].parentField, 23);
  ASSERT_TRUE(s.forms.loadForm(1));
  s.forms.selectForm(1);
  EXPECT_EQ(s.forms.marks()[24], 2);
  EXPECT_EQ(entry::openSupportingForm(s, 0, 23), 1);  // the line's own statement still opens
  // The main form is one copy whatever copy number a file gives it or its children.
  s.ret.instances[0].copyNumber = static_cast<uint8_t>(s.ret.instances[1].parentCopy + 1);
  ASSERT_TRUE(s.forms.loadForm(1));
  s.forms.selectForm(1);
  EXPECT_EQ(entry::openSupportingForm(s, 0, 23), 1);
  EXPECT_EQ(s.forms.catalogue[kStatement].copiesInReturn, 2);
}

TEST_F(StatementsFlow, ALineNamingAMissingFormIsRefusedWithMessage30) {
  m.run("\"1\" \"1\" Alt2 Home Down Down Down Down F6");
  EXPECT_EQ(m.con().text(24, 3, 44), "Form not available in this Pemrix version.");
  EXPECT_EQ(m.s().ret.lastInstanceIndex, 0);
}

TEST_F(StatementsFlow, TheFormsListPagesByFourteen) {
  prepare({{kCredit, 5}, {kFreeForm, 50}});
  m.run("\"1\" \"1\"");
  Session& s = m.s();
  for (int k = 0; k < 14; ++k) ASSERT_GT(forms::addInstance(s, kFreeForm), 0);
  // 15 instances: PGDN on the first page; PgDn shows the fifteenth alone.
  m.con().type("AltD");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  EXPECT_EQ(m.con().text(22, 17, 20), "PGDN");
  EXPECT_EQ(m.con().text(22, 11, 14), "    ");
  m.con().type("AltD PgDn");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  EXPECT_EQ(m.con().text(22, 11, 14), "PGUP");
  EXPECT_EQ(m.con().text(22, 17, 20), "    ");
}

TEST_F(StatementsFlow, TheMainFormRowHasNoParentAndEnterTicksTheCurrentEntry) {
  prepare({{kCredit, 5}, {kFreeForm, 50}});
  m.run("\"1\" \"1\"");
  Session& s = m.s();
  ASSERT_GT(forms::addInstance(s, kFreeForm), 0);
  m.con().type("AltD");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  auto [first, end] = s.forms.screenFields(10);
  const forms::FieldDefinition& layout0 = s.forms.field(first + 3);
  const forms::FieldDefinition& layout1 = s.forms.field(first + 8);
  EXPECT_EQ(m.con().text(layout0.row, layout0.column, layout0.column + 5), "______");
  EXPECT_EQ(m.con().text(layout1.row, layout1.column, layout1.column + 5), "NJ1040");
  // Enter with nothing ticked ticks the main form's row: it cannot be deleted.
  m.con().type("AltD Enter");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  EXPECT_EQ(s.messages.lastMessage, Message::cannotDeleteMainForm);
  EXPECT_EQ(s.ret.lastInstanceIndex, 1);
}

TEST_F(StatementsFlow, DeletingATickedInstanceTakesItsSubtree) {
  prepare({{kCredit, 5}, {kFreeForm, 50}});
  m.run("\"1\" \"1\"");
  Session& s = m.s();
  int freeForm = forms::addInstance(s, kFreeForm);
  ASSERT_EQ(freeForm, 1);
  // A credit form attached to a line of the free-form copy: the subtree below it.
  s.forms.loadForm(kFreeForm);
  forms::makeResident(s, kFreeForm, freeForm);
  s.forms.selectForm(kFreeForm);
  ASSERT_EQ(entry::attachNewCopy(s, kCredit, freeForm, 2), 2);
  int other = forms::addInstance(s, kFreeForm);
  ASSERT_EQ(other, 3);
  // The list in form order: the main form, the credit form, free-form copies 1 and 2. Tick copy 1.
  m.con().type("AltD Down Down \"+\" Enter \"Y\"");
  EXPECT_THROW(s.editor.editForm(0), platform::KeysExhausted);
  EXPECT_EQ(s.ret.lastInstanceIndex, 1);
  EXPECT_EQ(s.ret.instances[1].formNumber, kFreeForm);
  EXPECT_EQ(s.ret.instances[1].copyNumber, 1);
  EXPECT_EQ(s.forms.catalogue[kCredit].copiesInReturn, 0);
  EXPECT_EQ(s.forms.marksOf(1)[21], 1);
}

// Deleting forms moves the later copies down in the table and in their form's numbering; the editor
// follows the copy it shows, not the index or the copy number it had, and leaves when that copy is the
// one deleted.
TEST_F(StatementsFlow, TheEditorFollowsItsOwnCopyThroughDeletions) {
  prepare({{kCredit, 5}, {kFreeForm, 50}});
  m.run("\"1\" \"1\"");
  Session& s = m.s();
  for (const char* name : {"FIRST", "SECOND", "THIRD"}) {
    const int n = forms::addInstance(s, kFreeForm);
    ASSERT_GT(n, 0);
    s.forms.loadForm(kFreeForm);
    forms::makeResident(s, kFreeForm, n);
    s.forms.selectForm(kFreeForm);
    std::memset(s.forms.field(0).value, ' ', 20);
    std::memcpy(s.forms.field(0).value, name, std::strlen(name));
  }
  auto shows = [&](const char* name) { return screen().find(name) != std::string::npos; };
  // Editing the second copy, the first is deleted (the list: the main form, copies 1, 2 and 3).
  m.con().type("AltD Down \"+\" Enter \"Y\"");
  EXPECT_THROW(s.editor.editForm(2), platform::KeysExhausted);
  ASSERT_EQ(s.ret.lastInstanceIndex, 2);
  EXPECT_TRUE(shows("SECOND"));
  EXPECT_FALSE(shows("THIRD"));
  // Now copy 1 at index 1, it is deleted from its own editor: the editor leaves instead of going on
  // with the copy that took its index and number.
  m.con().type("AltD Down \"+\" Enter \"Y\"");
  EXPECT_NO_THROW(s.editor.editForm(1));
  ASSERT_EQ(s.ret.lastInstanceIndex, 1);
  EXPECT_EQ(s.ret.instances[1].copyNumber, 1);
}

}  // namespace
}  // namespace nj93
