// The printed texts that are not one field of the form: the name lines, the address and
// elections-fund codes, the contribution check boxes, the paid preparer's codes and the switch between
// the schedules of the shared page.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "print/field_substitution.h"
#include "support/print_machine.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;

// Each test starts from its own PrintMachine, writes values into the main record or the options,
// and then checks the text that a print code resolves to from that session.
class Substitution : public ::testing::Test {
 protected:
  // Resolving is not a pure lookup: a schedule code also changes the session's current form, so
  // the order of calls within a test can matter.
  std::string code(const char* c) { return print::resolveNamedField(pm.s(), c); }
  // The name lines are kept in the session's printing state and are built by a call of their own,
  // so buildNameLines has to come after all four names are set.
  void names(const char* first, const char* last, const char* spouseFirst, const char* spouseLast) {
    RecordView m = pm.main();
    m.set(mf::firstName, first);
    m.set(mf::lastName, last);
    m.set(mf::spouseFirstName, spouseFirst);
    m.set(mf::spouseLastName, spouseLast);
    print::buildNameLines(pm.s());
  }
  test::PrintMachine pm;
};

TEST_F(Substitution, NameLines) {
  struct Case {
    const char* first;
    const char* last;
    const char* spouseFirst;
    const char* spouseLast;
    const char* nameLine;
    const char* spouseLine;
  };
  // The joint line repeats the spouse's last name only when it differs from the taxpayer's; a
  // blank one is taken to be the same, so MARY with no last name gets "SMITH, MARY" on her own
  // line. Without a spouse's first name the spouse line is a single blank, even if a last name is
  // given. In the last case the joint line ends after 52 characters, leaving out JOHN and
  // FITZGERALD-KENNEDY, which the spouse's own line still carries.
  const Case cases[] = {
      {"JOHN", "SMITH", "MARY", "SMITH", "SMITH, JOHN & MARY", "SMITH, MARY"},
      {"JOHN", "SMITH", "MARY", "JONES", "SMITH, JOHN & MARY JONES", "JONES, MARY"},
      {"JOHN", "SMITH", "MARY", "", "SMITH, JOHN & MARY", "SMITH, MARY"},
      {"JOHN", "SMITH JR", "MARY", "SMITH", "SMITH JR, JOHN & MARY", "SMITH, MARY"},  // up to the blank
      {"JOHN", "SMITH", "", "JONES", "SMITH, JOHN", " "},
      {"JOHN", "SMITH", "   ", "", "SMITH, JOHN", " "},  // blanks are no first name
      {"ALEXANDRA MARGARET", "WORTHINGTON-SMYTHE", "BARTHOLOMEW JOHN", "FITZGERALD-KENNEDY",
       "WORTHINGTON-SMYTHE, ALEXANDRA MARGARET & BARTHOLOMEW", "FITZGERALD-KENNEDY, BARTHOLOMEW JOHN"},
  };
  for (const Case& c : cases) {
    names(c.first, c.last, c.spouseFirst, c.spouseLast);
    EXPECT_EQ(pm.s().printing.nameLine, c.nameLine) << c.spouseLast;
    // The taxpayer's own line never depends on the spouse, so it is worked out here instead of
    // being listed in the cases.
    EXPECT_EQ(pm.s().printing.taxpayerNameLine, std::string(c.last) + ", " + c.first);
    EXPECT_EQ(pm.s().printing.spouseNameLine, c.spouseLine);
    EXPECT_EQ(code("NAME"), c.nameLine);
    EXPECT_EQ(code("SNAME"), c.spouseLine);
  }
}

TEST_F(Substitution, AddressElectionsFundAndUnknownCodes) {
  RecordView m = pm.main();
  m.set(mf::street, "12 ELM ST");
  m.set(mf::city, "TRENTON");
  m.set(mf::state, "NJ");
  m.set(mf::zip, "08608");
  m.set(mf::ssn, "123-45-6789");
  EXPECT_EQ(code("ADR"), "12 ELM ST");
  // The city is followed directly by its comma, while the five digits of the ZIP code are followed
  // by five blanks, ten characters in all.
  EXPECT_EQ(code("CITY"), "TRENTON, NJ   08608     ");
  EXPECT_EQ(code("SSN"), "123-45-6789");
  // A code that is not known gives eight blanks rather than an empty text, and a known code with a
  // letter added does not count as that code.
  EXPECT_EQ(code("NAMEX"), "        ");
  EXPECT_EQ(code("name"), "        ");  // compared case by case
  struct Case {
    char status, mark, spouseMark;
    const char *yes, *no, *spouseYes, *spouseNo;
  };
  // With status '2' each person gets exactly one X: a mark puts it under yes, a blank puts it
  // under no.
  const Case cases[] = {
      {'2', 'X', ' ', "X", "", "", "X"},
      {'2', ' ', 'X', "", "X", "X", ""},
      {'1', 'X', 'X', "X", "", "", ""},  // a single filer's spouse marks print nothing
  };
  for (const Case& c : cases) {
    m.set(mf::filingStatus, c.status);
    m.set(mf::electionsFund, c.mark);
    m.set(mf::spouseElectionsFund, c.spouseMark);
    EXPECT_EQ(code("YELECTY"), c.yes);
    EXPECT_EQ(code("YELECTN"), c.no);
    EXPECT_EQ(code("SELECTY"), c.spouseYes);
    EXPECT_EQ(code("SELECTN"), c.spouseNo);
  }
}

TEST_F(Substitution, ContributionBoxes) {
  struct Case {
    Money amount;
    const char *box1, *box2, *box3;
  };
  // Amounts are in cents. 500 checks the first box and 1000 the second; another amount that is not
  // zero prints in the third, right-aligned in 11 characters, and zero leaves all three empty.
  const Case cases[] = {
      {500, "X", "", ""}, {1000, "", "X", ""}, {2500, "", "", "      25.00"}, {123456, "", "", "   1,234.56"},
      {0, "", "", ""},
  };
  RecordView m = pm.main();
  for (const Case& c : cases) {
    m.set(mf::contribution1, c.amount);
    // The second contribution differs from the first in the 500 row: there CHKB2 is empty while
    // CHKC2 has its X, which shows that the letter after CHK chooses the contribution and the
    // digit the box.
    m.set(mf::contribution2, c.amount == 500 ? 1000 : 0);
    m.set(mf::contribution3, c.amount);
    EXPECT_EQ(code("CHKB1"), c.box1) << c.amount;
    EXPECT_EQ(code("CHKB2"), c.box2) << c.amount;
    EXPECT_EQ(code("CHKB3"), c.box3) << c.amount;
    EXPECT_EQ(code("CHKD3"), c.box3) << c.amount;
    EXPECT_EQ(code("CHKC2"), c.amount == 500 ? "X" : "") << c.amount;
  }
}

TEST_F(Substitution, PreparerFromTheReturnOrFromTheSetup) {
  RecordView m = pm.main();
  Options& o = pm.s().options;
  // 'N' makes the codes read the preparer from the return itself; the setup's values come into
  // play only after the flag turns to 'Y' below.
  m.set(mf::usePreparer, 'N');
  m.set(mf::preparerSelfEmployed, 'X');
  m.set(mf::preparerFirm, "");
  m.set(mf::preparerName, "ANNE PREPARER");
  m.set(mf::preparerAddress, "1 MAIN ST");
  m.set(mf::preparerCity, "NEWARK");
  m.set(mf::preparerState, "NJ");
  m.set(mf::preparerZip, "07102");
  m.set(mf::preparerEin, "");
  m.set(mf::preparerSsn, "987-65-4321");
  EXPECT_EQ(code("PSE"), "X");
  EXPECT_EQ(trimRight(code("PNAM")), "ANNE PREPARER");  // self-employed without a firm: the name
  // The three address codes differ in their parts: PADRX has no comma and no ZIP code, PACSZ has
  // both, and PCSZ35 leaves out the street.
  EXPECT_EQ(code("PADRX"), "1 MAIN ST NEWARK NJ");
  EXPECT_EQ(code("PACSZ"), "1 MAIN ST, NEWARK NJ 07102");
  EXPECT_EQ(code("PCSZ35"), "NEWARK NJ 07102");
  EXPECT_EQ(code("PEIDorPSSN"), "987-65-4321");
  m.set(mf::preparerEin, "22-1234567");
  // Once there is an EIN it is printed in place of the SSN, with a blank added to its 10
  // characters to reach the 11 of an SSN.
  EXPECT_EQ(code("PEIDorPSSN"), "22-1234567 ");
  // A firm goes before the name even though the self-employed mark is still set.
  m.set(mf::preparerFirm, "TAX SHOP");
  EXPECT_EQ(trimRight(code("PNAM")), "TAX SHOP");

  // With the use-stored flag the setup's preparer prints, the mark as a capital.
  m.set(mf::usePreparer, 'Y');
  o.preparerSelfEmployed = 'x';
  setFixedText(o.preparerFirm, 30, "");
  setFixedText(o.preparerName, 30, "BOB STORED");
  setFixedText(o.preparerCity, 20, "A VERY LONG CITY NAME");
  setFixedText(o.preparerAddress, 30, "12345 SOME VERY LONG ROAD NAME");
  setFixedText(o.preparerState, 2, "NJ");
  EXPECT_EQ(code("PSE"), "X");
  EXPECT_EQ(trimRight(code("PNAM")), "BOB STORED");  // self-employed: a small x counts too
  // The street takes 30 characters and the blank after it one, so only nine of the city's fit into
  // the 40: the line ends in "A VERY LO" and the state is never reached.
  EXPECT_EQ(code("PADRX"),
            std::string("12345 SOME VERY LONG ROAD NAME A VERY LONG CITY NAME NJ").substr(0, 40));
}

TEST_F(Substitution, ScheduleCodesSwitchTheCurrentFormAndTheSeeScheduleTexts) {
  int b = pm.add(6);
  pm.setText(b, 0, "HOUSE");
  pm.record(0);
  // The code itself prints nothing. Its work is the switch to form 6, after which plain field
  // reads come from that schedule.
  EXPECT_EQ(code("NJB"), "");
  EXPECT_EQ(pm.s().forms.current(), 6);
  EXPECT_EQ(trimRight(std::string(cText(pm.s().forms.field(0).value, 25))), "HOUSE");
  // The switch happens even without a copy of form 5, and its fields must then read as blanks,
  // with nothing left over from another form.
  EXPECT_EQ(code("NJA"), "");  // no Schedule A in the return: its fields are empty
  EXPECT_EQ(pm.s().forms.current(), 5);
  EXPECT_TRUE(allBlank(cText(pm.s().forms.field(0).value, 15)));

  // The helper code() is bound to pm, so this second machine is asked through resolveNamedField
  // directly.
  test::PrintMachine nr(2);
  RecordView m = nr.main();
  EXPECT_EQ(print::resolveNamedField(nr.s(), "PT2"), "        ");
  m.set(mf::scheduleBRowsTotal, 100);
  // A negative net brings the text as well: the amount does not have to be above zero.
  m.set(mf::scheduleCNet, -100);
  EXPECT_EQ(print::resolveNamedField(nr.s(), "PT2"), "See Schedule B");
  EXPECT_EQ(print::resolveNamedField(nr.s(), "PT3"), "See Schedule C");
}

TEST_F(Substitution, PersonOfTheExcessContributionsCopy) {
  RecordView m = pm.main();
  m.set(mf::ssn, "111-11-1111");
  m.set(mf::spouseSsn, "222-22-2222");
  // The spouse's last name is left blank, so the '2' copy must show the name completed with the
  // taxpayer's: "SMITH, MARY".
  names("JOHN", "SMITH", "MARY", "");
  int claim = pm.add(4);
  // The mark on the copy decides whose name and number print, and both codes must agree on the
  // person; a blank mark gives eight blanks for each.
  for (char who : {'1', '2', ' '}) {
    RecordView w = pm.record(claim);
    w.set(forms::f4::personMark, who);
    std::string name = code("C1"), ssn = code("C2");
    EXPECT_EQ(name, who == '1' ? "SMITH, JOHN" : who == '2' ? "SMITH, MARY" : "        ") << who;
    EXPECT_EQ(ssn, who == '1' ? "111-11-1111" : who == '2' ? "222-22-2222" : "        ") << who;
  }
}

}  // namespace
}  // namespace nj93
