// The federal import of a return saved by the federal program, run on a return of the fixture forms:
// names, address, filing status and exemptions; amounts and their rounding; the wage statements into
// the copies of form 4; the interest, dividend and pension lines; reading that stops, damaged files
// and the faults of an import table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "core/record.h"
#include "core/text.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "import/prime.h"
#include "import/prime_tables.h"
#include "startup/program.h"
#include "storage/return_file.h"
#include "support/federal_return.h"
#include "support/tax_fixture.h"

namespace nj93 {
namespace {

namespace mf = forms::mf;
namespace f4 = forms::f4;
using import::PrimeTables;
using test::FederalReturn;
using test::WageStatement;

// A return of the fixture forms on a main form, and the federal data directory C:\FED.
class Federal {
 public:
  explicit Federal(int mainForm = 1) : t(mainForm) {
    t.m.drive.makeDirectory("FED");
    copyCText(s().options.federalDataPath, sizeof s().options.federalDataPath, "C:\\FED");
  }
  Session& s() { return t.s(); }
  RecordView main() { return t.main(); }

  // Writes the federal return as C:\FED\SMITH.R93 and imports it.
  int import(const FederalReturn& r, const PrimeTables& tables = import::primeTables()) {
    t.m.drive.write("FED/SMITH.R93", r.bytes());
    setFixedText(s().ret.returnFileName, 8, "SMITH");
    s().messages.lastMessage.reset();
    return import::importReturnFile(s(), tables);
  }
  int copiesOf(int form) { return s().forms.catalogue[static_cast<size_t>(form)].copiesInReturn; }
  // Copy k of form 4 made current; its record.
  RecordView excessCopy(int k) { return t.record(forms::instanceOf(s(), 4, k)); }

  test::TaxFixture t;
};

std::string text(RecordView r, TextMember m) {
  return std::string(trimRight(r.get(m)));
}

// The header and federal form 1 of a joint return.
FederalReturn jointReturn() {
  FederalReturn r;
  r.header("JOHN AND MARY SMITH").form(1);
  r.text(0, "JOHN").text(1, "SMITH").text(2, "123-45-6789").text(5, "03/04/30");
  r.text(9, "MARY").text(10, "SMITH").text(11, "987-65-4321");
  r.text(18, "12 ELM STREET").text(19, "TRENTON").text(20, "NJ").text(21, "08601");
  r.character(22, '2').character(152, 'X').character(155, 'X');
  r.count(79, 1).count(80, 2).count(81, 1);
  return r;
}

TEST(FederalImport, NamesAddressFilingStatusAndExemptions) {
  Federal f;
  ASSERT_EQ(f.import(jointReturn()), import::kImported);
  RecordView m = f.main();
  EXPECT_EQ(cText(f.s().ret.taxpayerName, 25), "JOHN AND MARY SMITH      ");
  EXPECT_EQ(text(m, mf::firstName), "JOHN");
  EXPECT_EQ(text(m, mf::lastName), "SMITH");
  EXPECT_EQ(text(m, mf::ssn), "123-45-6789");
  EXPECT_EQ(text(m, mf::birthDate), "03/04/30");
  EXPECT_EQ(text(m, mf::spouseFirstName), "MARY");
  EXPECT_EQ(text(m, mf::spouseSsn), "987-65-4321");
  EXPECT_EQ(text(m, mf::street), "12 ELM STREET");
  EXPECT_EQ(text(m, mf::city), "TRENTON");
  EXPECT_EQ(text(m, mf::state), "NJ");
  EXPECT_EQ(text(m, mf::zip), "08601");
  EXPECT_EQ(m.get(mf::filingStatus), '2');
  EXPECT_EQ(m.get(mf::selfAge65), 'X');
  EXPECT_EQ(m.get(mf::spouseBlind), 'X');
  EXPECT_EQ(m.get(mf::spouseAge65), ' ');
  // Two federal lines add into one count; the recalculation then counts the exemptions.
  EXPECT_EQ(m.get(mf::dependentChildren), 3);
  EXPECT_EQ(m.get(mf::otherDependents), 1);
  EXPECT_EQ(m.get(mf::regularCount), 2);
  EXPECT_EQ(m.get(mf::baseExemptionCount), 4);
  EXPECT_EQ(m.get(mf::dependentExemptionCount), 4);
}

// The other federal main-form variant on a nonresident return: its own field numbers.
TEST(FederalImport, TheFederalShortFormOnANonresidentReturn) {
  Federal f(2);
  FederalReturn r;
  r.header("ANN LEE").form(76).text(0, "ANN").text(1, "LEE").character(20, '4').amount(25, 4500000);
  r.text(16, "1 MAIN ST").text(18, "PA").amount(26, 12000);
  ASSERT_EQ(f.import(r), import::kImported);
  RecordView m = f.main();
  EXPECT_EQ(text(m, mf::firstName), "ANN");
  EXPECT_EQ(m.get(mf::filingStatus), '4');
  EXPECT_EQ(text(m, mf::street), "1 MAIN ST");
  EXPECT_EQ(text(m, mf::state), "PA");
  EXPECT_EQ(m.get(mf::wagesAll), 4500000);
  EXPECT_EQ(m.get(mf::interestAll), 12000);
}

TEST(FederalImport, ImportedAmountsAreRoundedWhenWholeDollarsAreAsked) {
  struct Case {
    char option;
    Money federal, expected;
  };
  const Case cases[] = {
      {'Y', 123449, 123400}, {'Y', 123450, 123500}, {'Y', -123450, -123500},
      {'N', 123449, 123449}, {'N', 123450, 123450},
  };
  for (const Case& c : cases) {
    Federal f;
    f.t.roundToWholeDollars(c.option);
    FederalReturn r;
    r.header("SMITH").form(1).amount(144, c.federal);
    ASSERT_EQ(f.import(r), import::kImported);
    EXPECT_EQ(f.main().get(mf::otherDeduction), c.expected) << c.option << " " << c.federal;
  }
  // Each value is rounded as it arrives: 1,234.49 and 0.49 on one line make 1,234.00.
  Federal f;
  f.t.roundToWholeDollars('Y');
  FederalReturn r;
  r.header("SMITH").form(1).amount(104, 123449).amount(107, 49);
  ASSERT_EQ(f.import(r), import::kImported);
  EXPECT_EQ(f.main().get(mf::taxableInterest), 123400);
}

// Every field a rule names is emptied before the values are added: a second import of the same file
// leaves the return as the first did, with its copies of form 4 made again.
TEST(FederalImport, ImportingTheSameReturnTwiceGivesTheSameValues) {
  Federal f;
  FederalReturn r = jointReturn();
  r.amount(104, 250000).amount(108, 40000);
  for (int k = 0; k < 2; ++k) {
    WageStatement w;
    w.stateWages = 3000000;
    w.stateTaxWithheld = 60000;
    w.label1 = "NJWD/HC";
    w.amount1 = w.counted1 = 6000;
    test::addWageStatement(r, w, k + 1);
  }
  r.form(43, 17).amount(17, 2500);
  ASSERT_EQ(f.import(r), import::kImported);
  const std::vector<uint8_t> first(f.s().forms.mainRecord(), f.s().forms.mainRecord() + 1160);
  const int instances = f.s().ret.lastInstanceIndex;
  ASSERT_EQ(f.copiesOf(4), 1);
  EXPECT_EQ(f.main().get(mf::wages), 6002500);
  EXPECT_EQ(f.main().get(mf::withholding), 120000);

  ASSERT_EQ(f.import(r), import::kImported);
  const std::vector<uint8_t> second(f.s().forms.mainRecord(), f.s().forms.mainRecord() + 1160);
  EXPECT_EQ(first, second);
  EXPECT_EQ(f.s().ret.lastInstanceIndex, instances);
  EXPECT_EQ(f.copiesOf(4), 1);
  EXPECT_EQ(f.excessCopy(1).get(f4::uiHcWithheld[1]), 6000);
  EXPECT_EQ(f.excessCopy(1).get(f4::uiHcWithheld[2]), 0);
}

// A second import of a return without wage statements takes the copies of form 4 away again, and
// the lines they fed.
TEST(FederalImport, AnImportWithoutWageStatementsLeavesNoCopyOfForm4) {
  Federal f;
  FederalReturn withStatements = jointReturn();
  for (char person : {'1', '2'}) {
    for (int k = 0; k < 2; ++k) {
      WageStatement w;
      w.person = person;
      w.label1 = "SDI";
      w.amount1 = w.counted1 = 5000;
      test::addWageStatement(withStatements, w);
    }
  }
  ASSERT_EQ(f.import(withStatements), import::kImported);
  ASSERT_EQ(f.copiesOf(4), 2);
  ASSERT_EQ(f.import(jointReturn()), import::kImported);
  EXPECT_EQ(f.copiesOf(4), 0);
  EXPECT_EQ(f.s().ret.lastInstanceIndex, 0);
  EXPECT_EQ(f.main().get(mf::excessDisabilityContributions), 0);
  EXPECT_EQ(f.s().forms.marksOf(1)[86], 0);
  EXPECT_EQ(f.s().forms.marksOf(1)[87], 0);
}

TEST(FederalImport, WageStatementsOfTaxpayerAndSpouseGoToTheirCopiesOfForm4) {
  Federal f;
  FederalReturn r = jointReturn();
  const char* employers[] = {"ACME TOOL CO", "BAKER BROS", "CITY OF TRENTON", "DELTA LABS"};
  for (int k = 0; k < 4; ++k) {
    WageStatement w;
    w.person = k < 2 ? '1' : '2';
    w.employer = employers[k];
    w.stateWages = 2000000;
    w.stateTaxWithheld = 30000;
    w.label1 = k < 2 ? "NJWD/HC" : "NJSDI";
    w.amount1 = w.counted1 = k < 2 ? 6000 : 5000;
    test::addWageStatement(r, w, k + 1);
  }
  ASSERT_EQ(f.import(r), import::kImported);
  ASSERT_EQ(f.copiesOf(4), 2);
  RecordView taxpayer = f.excessCopy(1);
  EXPECT_EQ(taxpayer.get(f4::personMark), '1');
  EXPECT_EQ(text(taxpayer, f4::employerName[0]), "ACME TOOL CO");
  EXPECT_EQ(text(taxpayer, f4::employerName[1]), "BAKER BROS");
  EXPECT_EQ(text(taxpayer, f4::employerId1[0]), "22-1234567");
  EXPECT_EQ(text(taxpayer, f4::employerName[2]), "");
  EXPECT_EQ(taxpayer.get(f4::employerWages[0]), 6000);
  EXPECT_EQ(taxpayer.get(f4::uiHcWithheld[0]), 6000);
  EXPECT_EQ(taxpayer.get(f4::uiHcWithheld[1]), 6000);
  EXPECT_EQ(taxpayer.get(f4::disabilityWithheld[0]), 0);
  EXPECT_EQ(taxpayer.get(f4::excessUiHc), 1937);
  RecordView spouse = f.excessCopy(2);
  EXPECT_EQ(spouse.get(f4::personMark), '2');
  EXPECT_EQ(text(spouse, f4::employerName[0]), "CITY OF TRENTON");
  EXPECT_EQ(spouse.get(f4::disabilityWithheld[1]), 5000);
  EXPECT_EQ(spouse.get(f4::excessDisability), 1950);
  // Each copy is described by its person's first name, and both feed the lines of the main form.
  const int first = forms::instanceOf(f.s(), 4, 1), second = forms::instanceOf(f.s(), 4, 2);
  EXPECT_EQ(trimRight(f.s().ret.instances[static_cast<size_t>(first)].description), "JOHN");
  EXPECT_EQ(trimRight(f.s().ret.instances[static_cast<size_t>(second)].description), "MARY");
  EXPECT_EQ(f.s().forms.marksOf(1)[86], second);
  RecordView m = f.main();
  EXPECT_EQ(m.get(mf::excessUiHcContributions), 1937);
  EXPECT_EQ(m.get(mf::excessDisabilityContributions), 1950);
  EXPECT_EQ(m.get(mf::wages), 8000000);
  EXPECT_EQ(m.get(mf::withholding), 120000);
}

TEST(FederalImport, AStatementOf120DollarsAloneMakesNoCopyButTwoOf60Do) {
  for (int statements : {1, 2}) {
    Federal f;
    FederalReturn r = jointReturn();
    for (int k = 0; k < statements; ++k) {
      WageStatement w;
      w.label1 = "NJWD/HC";
      w.amount1 = w.counted1 = 12000 / statements;
      test::addWageStatement(r, w, k + 1);
    }
    ASSERT_EQ(f.import(r), import::kImported);
    EXPECT_EQ(f.copiesOf(4), statements - 1) << statements;
  }
}

// Five rows take the first five statements with contributions; the others go into the extra lines.
// A statement without contributions takes no row.
TEST(FederalImport, SevenQualifyingStatementsFillFiveRowsAndTheExtraLines) {
  Federal f;
  FederalReturn r = jointReturn();
  for (int k = 0; k < 8; ++k) {
    WageStatement w;
    w.employer = "EMPLOYER " + std::to_string(k);
    if (k != 1) {
      w.label1 = "NJWD/HC";
      w.amount1 = w.counted1 = 2000 + k;
      w.label2 = "NJSDI";
      w.amount2 = w.counted2 = 1000;
    }
    test::addWageStatement(r, w, k + 1);
  }
  ASSERT_EQ(f.import(r), import::kImported);
  ASSERT_EQ(f.copiesOf(4), 1);
  RecordView c = f.excessCopy(1);
  const int rows[] = {0, 2, 3, 4, 5};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(text(c, f4::employerName[row]), "EMPLOYER " + std::to_string(rows[row]));
    EXPECT_EQ(c.get(f4::uiHcWithheld[row]), 2000 + rows[row]);
    EXPECT_EQ(c.get(f4::disabilityWithheld[row]), 1000);
    EXPECT_EQ(c.get(f4::employerWages[row]), 3000 + rows[row]);
  }
  EXPECT_EQ(c.get(f4::extraUiHc), 2006 + 2007);
  EXPECT_EQ(c.get(f4::extraDisability), 2000);
}

// A wage statement of neither person counts toward the spouse's sums, which decide whether the
// spouse's copy of form 4 is made, but takes no part in that copy: neither a row nor, past the 25
// statements of the list, the extra lines.
TEST(FederalImport, AStatementOfNeitherPersonCountsForTheSpouseButIsNotOnTheSpousesCopy) {
  for (int fillers : {0, 24}) {
    SCOPED_TRACE(fillers);
    Federal f;
    FederalReturn r = jointReturn();
    WageStatement spouse, neither, filler;
    spouse.person = '2';
    spouse.label1 = neither.label1 = "NJWD/HC";
    spouse.amount1 = spouse.counted1 = neither.amount1 = neither.counted1 = 6000;
    neither.person = ' ';
    neither.employer = "BAKER BROS";
    test::addWageStatement(r, spouse);
    for (int k = 0; k < fillers; ++k) test::addWageStatement(r, filler);
    test::addWageStatement(r, neither);
    ASSERT_EQ(f.import(r), import::kImported);
    ASSERT_EQ(f.copiesOf(4), 1);
    RecordView c = f.excessCopy(1);
    EXPECT_EQ(c.get(f4::personMark), '2');
    EXPECT_EQ(text(c, f4::employerName[0]), "ACME TOOL CO");
    EXPECT_EQ(c.get(f4::uiHcWithheld[0]), 6000);
    EXPECT_EQ(text(c, f4::employerName[1]), "");
    EXPECT_EQ(c.get(f4::uiHcWithheld[1]), 0);
    EXPECT_EQ(c.get(f4::extraUiHc), 0);
    EXPECT_EQ(c.get(f4::excessUiHc), 0);
  }
}

// The wage statements past the 25 of the list still count in the extra lines of their person's copy.
TEST(FederalImport, MoreThan25WageStatements) {
  Federal f;
  FederalReturn r = jointReturn();
  for (int k = 0; k < 27; ++k) {
    WageStatement w;
    w.stateWages = 100000;
    w.label1 = "WDP";
    w.amount1 = w.counted1 = 1000;
    test::addWageStatement(r, w, k + 1);
  }
  ASSERT_EQ(f.import(r), import::kImported);
  ASSERT_EQ(f.copiesOf(4), 1);
  EXPECT_EQ(f.excessCopy(1).get(f4::extraUiHc), 22 * 1000);
  EXPECT_EQ(f.excessCopy(1).get(f4::totalUiHc), 27 * 1000);
  EXPECT_EQ(f.main().get(mf::wages), 27 * 100000);
}

// A New York statement adds its wages but not its tax; a Schedule C statement adds no wages but its
// New Jersey tax.  The running wage total of federal field 43.17 is added to the wages.
TEST(FederalImport, WagesAndWithholdingOfAResidentReturn) {
  Federal f;
  FederalReturn r = jointReturn();
  WageStatement nj, ny, schedC;
  nj.stateWages = 5000000;
  nj.stateTaxWithheld = 100000;
  ny.stateCode = "NY";
  ny.stateWages = 3000000;
  ny.stateTaxWithheld = 90000;
  schedC.stateWages = 2000000;
  schedC.stateTaxWithheld = 40000;
  test::addWageStatement(r, nj, 1);
  test::addWageStatement(r, ny, 2);
  test::addWageStatement(r, schedC, 3).text(1, "SCHED C, LINE 1 - CONSULTING").amount(17, 25000);
  ASSERT_EQ(f.import(r), import::kImported);
  EXPECT_EQ(f.main().get(mf::wages), 5000000 + 3000000 + 25000);
  EXPECT_EQ(f.main().get(mf::withholding), 100000 + 40000);
}

TEST(FederalImport, NewJerseyWagesOfANonresidentReturn) {
  struct Case {
    Money njWages;
    Money expected;
  };
  for (const Case& c : {Case{0, 0}, Case{1500000, 1525000}}) {
    Federal f(2);
    FederalReturn r;
    r.header("ANN LEE").form(1).text(0, "ANN").text(20, "PA");
    WageStatement w;
    w.stateCode = c.njWages > 0 ? "NJ" : "PA";
    w.stateWages = c.njWages > 0 ? c.njWages : 800000;
    test::addWageStatement(r, w).amount(17, 25000);
    r.form(45).character(0, '1').text(17, "nj").amount(18, 3300).amount(5, 77700);
    ASSERT_EQ(f.import(r), import::kImported);
    EXPECT_EQ(f.main().get(mf::wagesNj), c.expected) << c.njWages;
    EXPECT_EQ(f.main().get(mf::incomeLine7Nj), 77700);
    EXPECT_EQ(f.main().get(mf::withholding), 3300);
  }
}

TEST(FederalImport, MarriedFilingSeparatelyMovesTheSpousesNumber) {
  Federal f;
  FederalReturn r;
  r.header("JOHN SMITH")
      .form(1)
      .text(0, "JOHN")
      .character(22, '3')
      .text(23, "MARY SMITH")
      .text(11, "987-65-4321");
  ASSERT_EQ(f.import(r), import::kImported);
  EXPECT_EQ(text(f.main(), mf::separateSpouseSsn), "987-65-4321");
  EXPECT_EQ(text(f.main(), mf::spouseSsn), "");
  EXPECT_EQ(text(f.main(), mf::separateSpouseName), "MARY SMITH");
}

// Interest and dividend lines of federal forms 4, 70 and 71 by their marks; pensions less the
// distributions of form 44 routed to the subtraction; business income less federal field 6.56.
TEST(FederalImport, InterestDividendPensionAndBusinessLines) {
  Federal f;
  FederalReturn r = jointReturn();
  r.amount(104, 100000).amount(108, 80000).amount(119, 500000).amount(111, 100000);
  r.form(4).amount(0, 20000).character(1, 'X').character(2, ' ');  // exempt interest
  r.amount(3, 5000).character(5, 'X');                             // mark B: stays taxable
  r.amount(6, 9000);                                               // no mark: no trace
  r.amount(18, 10000).character(19, 'X');                          // excluded dividend
  r.amount(21, 4000).character(22, 'X').character(23, 'X');        // both marks: no trace
  r.form(70).amount(123, 700).character(124, 'X');                 // the last interest line
  r.form(71).amount(6, 3000).character(8, 'X');                    // added dividend
  r.form(44).character(0, '1').amount(8, 200000).character(25, 'X');
  r.form(44, 2).character(0, '1').amount(8, 100000).character(25, 'X').character(20, 'X').character(21, 'X');
  r.form(6).amount(56, 30000);
  ASSERT_EQ(f.import(r), import::kImported);
  RecordView m = f.main();
  EXPECT_EQ(m.get(mf::exemptInterest), 20700);
  EXPECT_EQ(m.get(mf::taxableInterest), 100000 - 20700);
  EXPECT_EQ(m.get(mf::dividends), 80000 - 10000 + 3000);
  EXPECT_EQ(m.get(mf::pensions), 500000 - 200000);
  EXPECT_EQ(m.get(mf::businessIncome), 70000);
}

// The homeowner's share goes to the homestead lines only for a New Jersey address.
TEST(FederalImport, TheHomesteadShareOnlyForANewJerseyAddress) {
  for (const char* state : {"NJ", "xx", "NY"}) {
    Federal f;
    FederalReturn r;
    r.header("SMITH").form(1).text(20, state).form(3).amount(11, 150000);
    ASSERT_EQ(f.import(r), import::kImported);
    const bool nj = std::string(state) != "NY";
    EXPECT_EQ(f.main().get(mf::homeownerShareTotal), nj ? 150000 : 0) << state;
    EXPECT_EQ(f.main().get(mf::homesteadOwnerMark), nj ? 'X' : ' ') << state;
    EXPECT_EQ(f.main().get(mf::homesteadApplication), 'Y') << state;
  }
}

class StopRecord : public ::testing::TestWithParam<char> {};

TEST_P(StopRecord, EndsTheReadingEvenWhenMoreRecordsFollow) {
  Federal f;
  FederalReturn r;
  r.header("SMITH").form(1).text(0, "JOHN");
  r.record(std::string(1, GetParam()));
  r.form(1).text(1, "SMITH");
  ASSERT_EQ(f.import(r), import::kImported);
  EXPECT_EQ(text(f.main(), mf::firstName), "JOHN");
  EXPECT_EQ(text(f.main(), mf::lastName), "");
}
INSTANTIATE_TEST_SUITE_P(FederalImport, StopRecord, ::testing::Values('S', 'I', 'B'));

// Every byte of the return: the taxpayer's name, the supporting results, and for each instance its entry
// in the table (the run's own store offset and identity left out), its form's record and its marks.
std::string returnBytes(Federal& f) {
  Session& s = f.s();
  std::string out(cText(s.ret.taxpayerName, 25));
  const forms::SupportResults& r = s.ret.support;
  for (int32_t v : {r.retirementExclusionResult, r.copyExcessUiHc[0], r.copyExcessUiHc[1],
                    r.copyExcessDisability[0], r.copyExcessDisability[1]})
    out += std::to_string(v) + ",";
  out += std::string(r.copyMark.begin(), r.copyMark.end());
  out += std::to_string(s.ret.lastInstanceIndex);
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    const forms::FormInstance in = s.ret.instances[static_cast<size_t>(i)];
    for (uint8_t b : {in.formNumber, in.copyNumber, in.parentForm, in.parentCopy, in.parentField,
                      in.parentField2, in.nextCopy, in.depth})
      out += static_cast<char>(b);
    out.append(in.lineCode, sizeof in.lineCode);
    out.append(in.description, sizeof in.description);
    f.t.record(i);  // made current: its values in the form's record
    out.append(reinterpret_cast<const char*>(s.forms.data()), static_cast<size_t>(s.forms.dataSize()));
    out.append(reinterpret_cast<const char*>(s.forms.marks()),
               static_cast<size_t>(forms::kMarksSize[in.formNumber]));
  }
  return out;
}

// A return with values in the lines an import clears and fills, an overridden line, and a copy of form
// 4, which an import makes again.
void fillReturn(Federal& f) {
  f.main().set(mf::firstName, "MARY");
  f.main().set(mf::lastName, "JONES");
  f.main().set(mf::taxableInterest, 70000);
  f.main().set(mf::wages, 5000000);
  f.main().set(mf::totalTax, 12345);
  f.t.marks(0)[44] = 0x80;
  const int copy = f.t.add(4);
  f.t.record(copy).set(f4::personMark, '1');
  f.t.record(copy).set(f4::uiHcWithheld[0], 15000);
  setFixedText(f.s().ret.taxpayerName, 25, "MARY JONES");
}

// A federal return that is damaged, holds no federal form, or holds values of kinds that the federal
// forms' fields do not have (a New Jersey return renamed, say): message 28, the file is closed, and the
// return is exactly as it was, values, marks, copies and name.
TEST(FederalImport, AFailedImportChangesNothing) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto damaged = [](const std::string& damage) {
    FederalReturn r;
    r.header("SMITH").form(1).text(0, "JOHN").amount(104, 123400).raw(damage).text(1, "SMITH");
    return r.bytes();
  };
  auto fields = [](const FederalReturn& values) {
    FederalReturn r;
    r.header("SMITH").form(1).text(0, "JOHN").raw(values.bytes()).text(1, "SMITH");
    return r.bytes();
  };
  const std::string le258("\x02\x01", 2);
  const Case cases[] = {
      {"an empty file", ""},
      {"a header alone", FederalReturn().header("SMITH").bytes()},
      {"a stop before any form", FederalReturn().header("SMITH").record("S").form(1).text(0, "JOHN").bytes()},
      {"a length above 257", damaged(le258 + std::string(256, 'D'))},
      {"a length below 2", damaged(std::string("\x01\x00", 2))},
      {"a record cut short by the end",
       FederalReturn().header("SMITH").form(1).text(0, "JOHN").bytes() + std::string("\x14\x00"
                                                                                     "D\x00",
                                                                                     4)},
      {"a lone byte at the end", FederalReturn().header("SMITH").form(1).text(0, "JOHN").bytes() + "\x05"},
      {"a header too short for the name", damaged(FederalReturn().record("H04/10/94").bytes())},
      {"a form record without its copy number", damaged(FederalReturn().record("F\x01").bytes())},
      {"a field record without its mark",
       damaged(FederalReturn().record(std::string("D\x68\x00\x05", 4)).bytes())},
      {"an amount of two bytes", fields(FederalReturn().field(104, 5, "\x10\x27"))},
      {"a count of one byte", fields(FederalReturn().field(79, 3, "\x01"))},
      {"a character without its byte", fields(FederalReturn().field(22, 1, ""))},
      {"a text where an amount is read", fields(FederalReturn().text(104, "1234"))},
      {"an amount where a text is read", fields(FederalReturn().amount(18, 1234))},
      {"a character where a count is read", fields(FederalReturn().character(79, '1'))},
      {"a count where a character is read", fields(FederalReturn().count(22, 2))},
      {"a text where a general rule reads a character", fields(FederalReturn().form(43).text(0, "1"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Federal f;
    fillReturn(f);
    const std::string before = returnBytes(f);
    const int open = f.t.m.dos.openCount();  // the temporary storage file
    FederalReturn r;
    r.raw(c.bytes);
    EXPECT_EQ(f.import(r), import::kImportFailed);
    EXPECT_EQ(f.s().messages.lastMessage, Message::errorLoadingReturn);
    EXPECT_EQ(f.t.m.dos.openCount(), open);
    EXPECT_EQ(returnBytes(f), before);
  }

  // A New Jersey return saved by this program and renamed .R93: the spouse's elections-fund box stands
  // where the federal form holds the spouse's birth date.
  Federal nj;
  nj.main().set(mf::firstName, "JOHN");
  nj.main().set(mf::spouseFirstName, "MARY");
  nj.main().set(mf::spouseElectionsFund, 'X');
  nj.main().set(mf::wages, 4000000);
  ASSERT_TRUE(storage::writeReturnFile(nj.s(), "C:\\FED\\JOHN.NJ3"));
  Federal f;
  fillReturn(f);
  const std::string before = returnBytes(f);
  FederalReturn renamed;
  renamed.raw(nj.t.m.drive.read("FED/JOHN.NJ3").value_or(""));
  EXPECT_EQ(f.import(renamed), import::kImportFailed);
  EXPECT_EQ(f.s().messages.lastMessage, Message::errorLoadingReturn);
  EXPECT_EQ(returnBytes(f), before);
}

// An empty record and a short value that no rule reads are no damage.
TEST(FederalImport, RecordsThatNoRuleReadsNeedNoValue) {
  Federal f;
  FederalReturn r;
  r.header("SMITH").form(1).text(0, "JOHN").record("").field(999, 5, "").form(99).field(104, 5, "");
  r.form(1).text(1, "SMITH");
  EXPECT_EQ(f.import(r), import::kImported);
  EXPECT_EQ(text(f.main(), mf::lastName), "SMITH");
}

TEST(FederalImport, AFileThatCannotBeOpenedChangesNothing) {
  Federal f;
  fillReturn(f);
  const std::string before = returnBytes(f);
  setFixedText(f.s().ret.returnFileName, 8, "NOSUCH");
  EXPECT_EQ(import::importReturnFile(f.s()), import::kImportFailed);
  EXPECT_EQ(f.s().messages.lastMessage, Message::diskDriveError);
  EXPECT_EQ(returnBytes(f), before);
}

// Tables made for the cases: a rule on a form the return lacks, rules applied in table order, and
// actions a table does not define.
struct TestTables {
  std::vector<import::PrimeRule> main1, main2, general;
  PrimeTables tables() const { return {main1, main2, general}; }
};

constexpr import::PrimeRule njRule(uint16_t form, uint16_t field, uint8_t action, uint16_t njForm,
                                   uint16_t njField) {
  return {form, field, action, njForm, njField, import::ImportTarget::njField};
}

TEST(FederalImport, AValueForAFormTheReturnLacksMakesItsCopyFirst) {
  Federal f;
  TestTables t;
  t.main1 = {njRule(1, 0, 'A', 1, 0), njRule(1, 200, '$', 3, 16)};
  FederalReturn r;
  r.header("SMITH").form(1).text(0, "JOHN").amount(200, 76500);
  ASSERT_EQ(f.copiesOf(3), 0);
  ASSERT_EQ(f.import(r, t.tables()), import::kImported);
  ASSERT_EQ(f.copiesOf(3), 1);
  EXPECT_EQ(f.t.record(forms::instanceOf(f.s(), 3, 1)).get(forms::f3::esWithholding), 76500);

  // A form that cannot attach to the return is told after the import; the other values arrive.
  Federal nonresident(2);
  t.main2 = {njRule(1, 0, 'A', 2, 0), njRule(1, 200, '$', 5, 5)};
  ASSERT_EQ(nonresident.import(r, t.tables()), import::kImported);
  EXPECT_EQ(nonresident.copiesOf(5), 0);
  EXPECT_EQ(nonresident.s().messages.lastMessage, Message::formCannotAttach);
  EXPECT_EQ(text(nonresident.main(), mf::firstName), "JOHN");
}

// Rules on one federal field are applied in table order: the homestead action stores its value and the
// amount letter adds to it, so the order decides the result.
TEST(FederalImport, SeveralRulesOnOneFieldInTableOrder) {
  struct Case {
    std::vector<import::PrimeRule> rules;
    Money expected;
  };
  const import::PrimeRule state = njRule(1, 20, 'A', 1, 18);
  const Case cases[] = {
      {{state, njRule(3, 11, 'R', 1, 118), njRule(3, 11, '$', 1, 118)}, 200000},
      {{state, njRule(3, 11, '$', 1, 118), njRule(3, 11, 'R', 1, 118)}, 100000},
  };
  for (const Case& c : cases) {
    Federal f;
    TestTables t;
    t.main1 = c.rules;
    FederalReturn r;
    r.header("SMITH").form(1).text(20, "NJ").form(3).amount(11, 100000);
    ASSERT_EQ(f.import(r, t.tables()), import::kImported);
    EXPECT_EQ(f.main().get(mf::homeownerShareTotal), c.expected);
  }
}

TEST(FederalImport, AnUndefinedActionEndsTheProgramWithStatus3) {
  struct Case {
    const char* what;
    TestTables tables;
    std::string line;
  };
  TestTables mainFault, generalFault;
  mainFault.main1 = {njRule(1, 0, 'A', 1, 0), njRule(1, 1, 'Q', 1, 1)};
  generalFault.general = {{43, 0, 99, 0, import::kNoField, import::ImportTarget::personMark}};
  const Case cases[] = {
      {"main-form table", mainFault, "\nVODAZOZ TYPE UNKNOWN - Q\n"},
      {"general table", generalFault, "\nPRIMEST TYPE UNKNOWN - c (99)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Federal f;
    const int open = f.t.m.dos.openCount();
    FederalReturn r;
    r.header("SMITH").form(1).text(0, "JOHN").text(1, "SMITH").form(43).character(0, '1');
    int status = -1;
    try {
      f.import(r, c.tables.tables());
    } catch (const ProgramExit& e) {
      status = e.status;
    }
    EXPECT_EQ(status, 3);
    EXPECT_EQ(f.s().messages.standardOutput, c.line);
    EXPECT_EQ(f.t.m.dos.openCount(), open);
  }
  // A rule that no value meets is never applied.
  Federal f;
  FederalReturn r;
  r.header("SMITH").form(1).text(0, "JOHN");
  EXPECT_EQ(f.import(r, mainFault.tables()), import::kImported);
  EXPECT_EQ(f.s().messages.standardOutput, "");
}

}  // namespace
}  // namespace nj93
