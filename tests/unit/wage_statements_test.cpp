// Finishing the federal form copies read by the import: the wage-statement line with its box-14
// contributions, the totals by person and by state, the pension subtraction and the interest and
// dividend lines.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "import/import_state.h"
#include "import/wage_statements.h"

namespace nj93 {
namespace {

using import::ImportState;

// Taking the array by reference makes the compiler refuse a buffer of any other size, so the width
// handed on leaves one character of the array free.
void setLabel(char (&label)[import::kLabelWidth + 1], std::string_view text) {
  setFixedText(label, import::kLabelWidth, text);
}

void setCode(char (&code)[import::kStateCodeWidth + 1], std::string_view text) {
  setFixedText(code, import::kStateCodeWidth, text);
}

// NJSDI counts as disability, so its 9500 is cut to 8050; NJWD/HC counts as UI/HC, so its 12000 is
// cut to 10063. The contributions figure is not cut: 9500 + 12000 = 21500.
TEST(WageStatements, Box14ContributionsAreCountedUpToTheLimits) {
  ImportState st;
  st.statement.personMark = '1';
  setFixedText(st.employer.employer, import::kEmployerWidth, "ACME TOOL CO");
  setLabel(st.statement.label1, "NJSDI");
  st.statement.amount1 = st.statement.counted1 = 9500;
  setLabel(st.statement.label2, "NJWD/HC");
  st.statement.amount2 = st.statement.counted2 = 12000;
  import::finishFederalCopy(st, 43);
  // ASSERT ends the test here when no line was added, so the checks below never look at a line
  // that was not filled.
  ASSERT_EQ(st.wageStatementCount, 1);
  const import::WageStatementLine& line = st.wageStatements[0];
  EXPECT_EQ(line.person, '1');
  EXPECT_EQ(cText(line.employer, 25), "ACME TOOL CO             ");
  EXPECT_EQ(line.disability, 8050);
  EXPECT_EQ(line.uiHc, 10063);
  EXPECT_EQ(line.contributions, 21500);
  // The next wage statement starts from nothing: employer, box-14 totals and statement fields.
  EXPECT_EQ(cText(st.employer.employer, 25), std::string(25, ' '));
  EXPECT_EQ(st.box14UiHcCounted, 0);
  EXPECT_EQ(st.statement.personMark, ' ');
  EXPECT_EQ(cText(st.statement.label1, 15), std::string(15, ' '));
}

TEST(WageStatements, LabelKinds) {
  struct Case {
    const char* label;
    bool uiHc;
    bool disability;
  };
  // The rows pin matching on how a label begins, in capitals or small letters: DIFFERENT counts as
  // disability just as Disability does, and text after the match, as in WD/HC 2, does no harm. A
  // blank in front or inside, as in ' NJSDI' and 'NJ SDI', defeats the match, and HC alone belongs
  // to neither kind.
  const Case cases[] = {
      {"NJWD/HC", true, false}, {"swd/hc", true, false},  {"WD/HC 2", true, false},
      {"NJWDP", true, false},   {"WDP", true, false},     {"DIFFERENT", false, true},
      {"njsdi", false, true},   {"SDI", false, true},     {"Disability", false, true},
      {"FICA", false, false},   {"HC", false, false},     {"", false, false},
      {" NJSDI", false, false}, {"NJ SDI", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(import::isUiHcLabel(c.label), c.uiHc) << c.label;
    EXPECT_EQ(import::isDisabilityLabel(c.label), c.disability) << c.label;
  }
}

TEST(WageStatements, StateCodesOfNewJersey) {
  // XX is accepted as New Jersey too, and a trailing blank is ignored, but a third letter as in
  // NJX is not.
  for (const char* code : {"NJ", "nj", "Nj", "XX", "xx", "NJ "}) EXPECT_TRUE(import::isNjState(code)) << code;
  for (const char* code : {"NY", "N", "", "  ", "NJX", "XJ"}) EXPECT_FALSE(import::isNjState(code)) << code;
}

// Wages by the state code and the second state code, tax withheld only for New Jersey, nothing for a
// statement of neither person, no wages for Schedule C income.
TEST(WageStatements, WagesAndWithholdingByStateAndPerson) {
  struct Case {
    const char* what;
    char person;
    const char* code;
    const char* secondCode;
    bool scheduleC;
    Money njWages, otherWages, njWithheld;
  };
  // Each state is judged by itself. With NY first and NJ second, the 100000 goes to other states,
  // and New Jersey gets the second state's 20000 and 500. Schedule C drops the wages of both
  // states but keeps the tax, 3000 + 500 = 3500.
  const Case cases[] = {
      {"NJ", '1', "NJ", "", false, 100000, 0, 3000},
      {"other state", '1', "NY", "", false, 0, 100000, 0},
      {"XX in small letters", '1', "xx", "", false, 100000, 0, 3000},
      {"second state NJ", '1', "NY", "NJ", false, 20000, 100000, 500},
      {"second state other", '1', "NJ", "PA", false, 100000, 20000, 3000},
      {"Schedule C", '1', "NJ", "NJ", true, 0, 0, 3500},
      {"neither person", ' ', "NJ", "NJ", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportState st;
    st.statement.personMark = c.person;
    st.statement.scheduleC = c.scheduleC;
    setCode(st.statement.stateCode, c.code);
    setCode(st.statement.secondStateCode, c.secondCode);
    st.statement.stateWages = 100000;
    st.statement.stateTaxWithheld = 3000;
    // Rows without a second code leave the second amounts at zero, so their expected totals rest
    // on the first state's 100000 and 3000 alone.
    if (*c.secondCode != 0) {
      st.statement.secondStateWages = 20000;
      st.statement.secondStateTaxWithheld = 500;
    }
    import::finishFederalCopy(st, 43);
    EXPECT_EQ(st.njWages[0], c.njWages);
    EXPECT_EQ(st.otherStateWages[0], c.otherWages);
    EXPECT_EQ(st.njTaxWithheld[0], c.njWithheld);
    // Index 0 belongs to person '1' and index 1 to person '2'. No row carries mark '2', so
    // anything found here was booked to the wrong person.
    EXPECT_EQ(st.njWages[1] + st.otherStateWages[1] + st.njTaxWithheld[1], 0);
  }
}

// Forms 44 and 45 add tax withheld but no wages and leave no wage-statement line; their box-14 amounts
// wait for the next wage statement.
TEST(WageStatements, StatementFormsOtherThanTheWageStatement) {
  ImportState st;
  st.statement.personMark = '2';
  setCode(st.statement.stateCode, "NJ");
  st.statement.stateTaxWithheld = 1200;
  st.statement.stateWages = 50000;
  setLabel(st.statement.label1, "SDI");
  st.statement.counted1 = 2000;
  import::finishFederalCopy(st, 44);
  EXPECT_EQ(st.njTaxWithheld[1], 1200);
  EXPECT_EQ(st.njWages[1], 0);
  EXPECT_EQ(st.wageStatementCount, 0);
  // Form 44 adds no line that could take the 2000, so it stays in the running total of the import
  // state.
  EXPECT_EQ(st.box14DisabilityCounted, 2000);

  st.statement.personMark = '2';
  setLabel(st.statement.label1, "SDI");
  st.statement.counted1 = 1000;
  import::finishFederalCopy(st, 43);
  ASSERT_EQ(st.wageStatementCount, 1);
  // The 2000 left waiting by form 44 plus this statement's own 1000, still under the 8050 limit.
  EXPECT_EQ(st.wageStatements[0].disability, 3000);

  st.statement.personMark = '1';
  setCode(st.statement.stateCode, "NJ");
  st.statement.form45Amount = 4400;
  import::finishFederalCopy(st, 45);
  // The New York copy must add nothing: the total stays at 4400 instead of growing to 5400.
  setCode(st.statement.stateCode, "NY");
  st.statement.form45Amount = 1000;
  import::finishFederalCopy(st, 45);
  EXPECT_EQ(st.njForm45Total, 4400);
}

TEST(WageStatements, PensionSubtractionByTheDistributionMarks) {
  struct Case {
    char mark7, mark18, mark19, mark20;
    Money subtracted;
  };
  // A capital X in mark7 is needed for any subtraction; a small x does not count. mark18 alone
  // changes nothing, but with mark19 set beside it, or with '7' in mark20, the 70000 is no longer
  // subtracted.
  const Case cases[] = {
      {'X', ' ', ' ', ' ', 70000}, {' ', ' ', ' ', ' ', 0}, {'X', 'X', ' ', ' ', 70000},
      {'X', 'X', 'X', ' ', 0},     {'X', ' ', ' ', '7', 0}, {'x', ' ', ' ', ' ', 0},
  };
  for (const Case& c : cases) {
    ImportState st;
    st.statement.distributionAmount = 70000;
    st.statement.mark7 = c.mark7;
    st.statement.mark18 = c.mark18;
    st.statement.mark19 = c.mark19;
    st.statement.mark20 = c.mark20;
    import::finishFederalCopy(st, 44);
    EXPECT_EQ(st.pensionSubtraction, c.subtracted) << c.mark7 << c.mark18 << c.mark19 << c.mark20;
  }
  // Only a distribution statement subtracts.
  ImportState st;
  // The same amount and mark as the first row of the table, which form 44 does subtract; only the
  // form number differs.
  st.statement.distributionAmount = 70000;
  st.statement.mark7 = 'X';
  import::finishFederalCopy(st, 45);
  EXPECT_EQ(st.pensionSubtraction, 0);
}

TEST(WageStatements, InterestAndDividendLinesByTheirMarks) {
  struct Case {
    const char* what;
    bool markA, markB, dividend;
    Money exempt, excluded, added;
  };
  // Interest and dividends read the marks differently. For interest, mark A alone decides and mark
  // B has no effect. For dividends, A excludes and B adds, but only when the other is absent: with
  // both or neither, the 5000 goes to no total.
  const Case cases[] = {
      {"exempt interest", true, false, false, 5000, 0, 0},
      {"interest with mark B", false, true, false, 0, 0, 0},
      {"interest with both", true, true, false, 5000, 0, 0},
      {"excluded dividend", true, false, true, 0, 5000, 0},
      {"added dividend", false, true, true, 0, 0, 5000},
      {"dividend with both", true, true, true, 0, 0, 0},
      {"dividend with neither", false, false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportState st;
    st.line.lineAmount = 5000;
    st.line.markA = c.markA;
    st.line.markB = c.markB;
    (c.dividend ? st.line.dividendAmount : st.line.interestAmount) = 5000;
    import::finishFederalCopy(st, 4);
    EXPECT_EQ(st.exemptInterest, c.exempt);
    EXPECT_EQ(st.excludedDividends, c.excluded);
    EXPECT_EQ(st.addedDividends, c.added);
    // The call also has to empty the line, or the next copy finished on the same state would
    // inherit its amount and marks.
    EXPECT_EQ(st.line.lineAmount, 0);
    EXPECT_FALSE(st.line.markA || st.line.markB);
  }
}

// Past the 25 lines of the list, a wage statement's counted contributions are kept by person.
TEST(WageStatements, StatementsBeyondTheListAreCountedForTheirPerson) {
  ImportState st;
  // The first 25 statements (k from 0 to 24) fill the list, k = 25 is the one that spills over for
  // person '1', and k = 26 the one for person '2'. Each overflow total therefore holds a single
  // statement: 1000 for UI/HC, and 9000 cut to 8050 for disability, which shows that the limit
  // also applies to statements that get no line.
  for (int k = 0; k < 27; ++k) {
    st.statement.personMark = k == 26 ? '2' : '1';
    setLabel(st.statement.label1, "NJWD/HC");
    st.statement.amount1 = st.statement.counted1 = 1000;
    setLabel(st.statement.label2, "NJSDI");
    st.statement.amount2 = st.statement.counted2 = 9000;
    import::finishFederalCopy(st, 43);
  }
  EXPECT_EQ(st.wageStatementCount, import::kMaxWageStatements);
  EXPECT_EQ(st.overflowUiHc[0], 1000);
  EXPECT_EQ(st.overflowDisability[0], 8050);
  EXPECT_EQ(st.overflowUiHc[1], 1000);
  EXPECT_EQ(st.overflowDisability[1], 8050);
}

}  // namespace
}  // namespace nj93
