// A whole resident return computed by the batch calculation on the shipped data files: the supporting
// forms are loaded from the shipped form file, so their lines are bound as the shipped screens bind
// them, and every result is compared with values worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "app/batch.h"
#include "compute/json.h"
#include "flow/batch_checks.h"
#include "support/test_machine.h"

namespace nj93::test {
namespace {

// A single taxpayer born in 1928 (65 at the end of 1993) with wages from two employers, interest, a
// pension, a Schedule B whose two dispositions give a net gain and whose line 2 is itemised on a
// statement, the pension exclusion worksheet and the NJ-2450.
const char* kReturn = R"({
  "mainForm": 1,
  "members": {
    "firstName": "ANNA", "lastName": "SENIOR", "filingStatus": "1", "birthDate": "03/10/28",
    "selfAge65": "X", "wages": 2500000, "taxableInterest": 120000, "pensions": 900000,
    "withholding": 70000
  },
  "instances": [
    {"form": 6, "members": {
      "propertyDescription": ["100 SH XYZ CORP", "LAND LOT 7"],
      "dateAcquired": ["01/15/85", "04/01/90"], "dateSold": ["06/30/93", "09/15/93"],
      "salesPrice": [1500000, 300000], "costBasis": [1000000, 420000]}},
    {"form": 11, "parentForm": 6, "parentField": 60, "members": {
      "statementNote": "CAPITAL GAIN DISTRIBUTIONS",
      "description": ["FUND A", "FUND B"], "amount": [12345, 10055]}},
    {"form": 10, "members": {"taxpayerQualifies": "N"}},
    {"form": 4, "members": {
      "personMark": "1", "employerName": ["ACME CORP", "BETA INC"],
      "employerWages": [1500000, 1000000], "uiHcWithheld": [12000, 9000],
      "disabilityWithheld": [6000, 5000]}}
  ]
})";

// Worked by hand:
// - Schedule B: rows 15,000.00 - 10,000.00 = 5,000.00 and 3,000.00 - 4,200.00 = -1,200.00; line 2 is
//   the statement's 123.45 + 100.55 = 224.00; net gain 3,800.00 + 224.00 = 4,024.00 (line 17).
// - Pension exclusion: 65 is at least 62, so line 1 becomes Y whatever was typed; the spouse's line is
//   N (no joint return) and line 4 is 0; 9,000.00 of pensions, limited to 7,500.00 filing single
//   (line 18b); taxable pensions 1,500.00.
// - NJ-2450: the first employer's 120.00 of UI/HC counts as the limit 100.63; 100.63 + 90.00 = 190.63,
//   excess 90.00; disability 60.00 + 50.00 = 110.00, excess 110.00 - 80.50 = 29.50.
// - Total income 25,000.00 + 1,200.00 + 1,500.00 + 4,024.00 = 31,724.00, no other retirement
//   exclusion (earned income above 3,000.00); exemptions: the taxpayer and age 65, 2 x 1,000.00.
// - Taxable income 29,724.00; tax 400.00 + 2.5% of 9,724.00 = 643.10.
// - Payments 700.00 + 90.00 + 29.50 = 819.50; overpayment and refund 819.50 - 643.10 = 176.40.
const char* kExpected = R"({
  "mainForm": 1,
  "members": {
    "propertyGains": 402400, "pensionExclusion": 750000, "taxablePensions": 150000,
    "totalIncome": 3172400, "otherRetirementExclusion": 0, "grossIncome": 3172400,
    "regularCount": 1, "age65Count": 1, "baseExemptionCount": 2, "dependentExemptionCount": 0,
    "monthsResident": 12, "totalExemptions": 200000, "medicalDeduction": 0, "totalDeductions": 200000,
    "taxableIncome": 2972400, "tax": 64310, "taxAfterCredit": 64310, "totalTax": 64310,
    "excessUiHcContributions": 9000, "excessDisabilityContributions": 2950, "totalPayments": 81950,
    "overpayment": 17640, "refund": 17640, "balanceDue": 0,
    "homesteadApplication": "Y", "homesteadGrossIncome": 3172400
  },
  "instances": [
    {"index": 0, "form": 1},
    {"index": 1, "form": 6, "copy": 1, "parentForm": 1, "parentCopy": 1, "parentField": 49,
     "parentField2": 49, "members": {
       "rowGain": [500000, -120000, 0, 0, 0, 0, 0, 0, 0, 0],
       "extraGain1": 22400, "extraGain2": 0, "netGain": 402400,
       "propertyDescription": ["100 SH XYZ CORP", "LAND LOT 7", "", "", "", "", "", "", "", ""]}},
    {"index": 2, "form": 11, "copy": 1, "parentForm": 6, "parentCopy": 1, "parentField": 60,
     "parentField2": 60, "members": {"statementTotal": 22400, "statementNote": "CAPITAL GAIN DISTRIBUTIONS"}},
    {"index": 3, "form": 10, "copy": 1, "parentForm": 1, "parentField": 51, "members": {
       "taxpayerQualifies": "Y", "spouseQualifies": "N", "taxpayerPensions": 900000,
       "spousePensions": 0, "allowedPensionExclusion": 750000}},
    {"index": 4, "form": 4, "copy": 1, "parentForm": 1, "parentField": 86, "parentField2": 87,
     "members": {
       "personMark": "1", "uiHcWithheld": [10063, 9000, 0, 0, 0],
       "disabilityWithheld": [6000, 5000, 0, 0, 0], "totalUiHc": 19063, "totalDisability": 11000,
       "excessUiHc": 9000, "excessDisability": 2950}}
  ]
})";

// The batch calculation of a return's JSON, on a machine of its own.
app::batch::Outcome calculated(const std::string& input, const app::batch::OutputStyle& style = {}) {
  ShippedMachine m;
  return app::batch::calculateJson(m.s(), input, nullptr, style);
}

TEST(BatchOnShippedForms, ComputesAResidentReturnWithItsSupportingForms) {
  const app::batch::Outcome o = calculated(kReturn);
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  const Value expected = parsed(kExpected);
  expectHolds(doc, expected, "return");
  // Nothing else was added: the other retirement income worksheet does not apply.
  const Value* instances = doc.find("instances");
  ASSERT_NE(instances, nullptr);
  EXPECT_EQ(instances->items.size(), 5u);
}

// --labels: beside each "members" the form line and the label of each member, read off the shipped
// screens; the members the form has no field for (those of the other main form) are left out.  The
// output with them reads back to the same output, and without --labels the output has neither.
TEST(BatchOnShippedForms, TellsTheLineAndLabelOfEachMemberWithLabels) {
  app::batch::OutputStyle style;
  style.labels = true;
  const app::batch::Outcome o = calculated(kReturn, style);
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  expectTexts(
      at(doc, "lines"),
      {{"wages", "13"}, {"pensionExclusion", "18b"}, {"firstName", ""}, {"homesteadGrossIncome", "H1"}});
  expectTexts(
      at(doc, "labels"),
      {{"wages", "Wages, salaries, tips, etc."},
       {"firstName", "Taxpayer: First name"},
       {"electionsFundNo", "Taxpayer: Gubernatorial Elections Fund: $1 of your tax to this fund?, No"}});
  EXPECT_EQ(at(doc, "lines").find("wagesAll"), nullptr);
  EXPECT_EQ(at(doc, "lines").keys.size(), at(doc, "labels").keys.size());
  const Value& scheduleB = at(doc, "instances").items[1];
  ASSERT_EQ(at(scheduleB, "form").integer, 6);
  const Value& rows = at(at(scheduleB, "labels"), "salesPrice");
  ASSERT_EQ(rows.items.size(), 10u);
  EXPECT_EQ(rows.items[9].text, "(d) Gross sales price");
  expectTexts(at(scheduleB, "lines"), {{"netGain", "4"}, {"extraGain1", "2"}});
  const Value& statement = at(doc, "instances").items[2];
  EXPECT_EQ(at(at(statement, "lines"), "amount").items[44].text, "45");
  EXPECT_EQ(at(at(statement, "labels"), "amount").items[0].text, "Amount");

  const app::batch::Outcome back = calculated(o.output, style);
  ASSERT_EQ(back.status, 0) << back.error;
  EXPECT_EQ(back.output, o.output);
  const app::batch::Outcome without = calculated(o.output);
  ASSERT_EQ(without.status, 0) << without.error;
  EXPECT_EQ(parsed(without.output).find("lines"), nullptr);
  EXPECT_EQ(without.output.find("\"labels\""), std::string::npos);
}

// --text: form by form, the fields that hold a value, each with the form's title, its line and label
// as the screens give them, and the value as it is printed.
TEST(BatchOnShippedForms, PrintsTheReturnAsTextFormByFormAndLineByLine) {
  app::batch::OutputStyle style;
  style.text = true;
  const app::batch::Outcome o = calculated(kReturn, style);
  ASSERT_EQ(o.status, 0) << o.error;
  const char* expected[] = {
      "NJ-1040 RESIDENT RETURN  Taxpayer: First name  ANNA\n",
      "NJ-1040 RESIDENT RETURN  7  Age 65 or over, Yourself  X\n",
      "NJ-1040 RESIDENT RETURN  13  Wages, salaries, tips, etc.  25,000.00\n",
      "NJ-1040 RESIDENT RETURN  18b  Excludable pensions (worksheet)  7,500.00\n",
      "NJ-1040 RESIDENT RETURN  29  Tax on line 28 (Tax Table or Tax Rate Schedules)  643.10\n",
      "NJ-1040 RESIDENT RETURN  44  Refund (line 40 minus line 43)  176.40\n",
      "SCHEDULE B  row 1  (a) Kind of property and description  100 SH XYZ CORP\n",
      "SCHEDULE B  row 2  (f) Gain or (loss)  -1,200.00\n",
      "SCHEDULE B  4  Net gains (column (f) and lines 2 and 3; a loss is 0)  4,024.00\n",
      "SUPPORTING STATEMENT 1  2  Description  FUND B\n",
      "SUPPORTING STATEMENT 1  2  Amount  100.55\n",
      "PENSION EXCLUSION WORKSHEET  1  Were you 62 or older, or disabled, in 1993? (Y/N)  YES\n",
      "NJ-2450 EXCESS CONTRIBUTIONS 1  2  Employer's name  BETA INC\n",
      "NJ-2450 EXCESS CONTRIBUTIONS 1  9  Excess (line 7 minus line 8)  90.00\n",
  };
  size_t from = 0;
  for (const char* line : expected) {
    const size_t at = o.output.find(line);
    EXPECT_NE(at, std::string::npos) << line << o.output;
    // The forms come in the order of the return's instances.
    if (at != std::string::npos) {
      EXPECT_GE(at, from) << line;
      from = at;
    }
  }
  // A field that holds nothing has no line.
  EXPECT_EQ(o.output.find("Spouse (joint return): First name"), std::string::npos);
  EXPECT_EQ(o.output.find("  Dividends"), std::string::npos);
}

}  // namespace
}  // namespace nj93::test
