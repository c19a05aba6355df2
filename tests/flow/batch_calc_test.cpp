// The batch calculation: whole returns given as JSON and saved returns computed without a screen,
// compared member by member with values worked out by hand; the messages for input it cannot use; and
// the program run as a whole process with --calc-json and --calc.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/batch.h"
#include "compute/json.h"
#include "core/text.h"
#include "flow/batch_checks.h"
#include "forms/main_record.h"
#include "storage/return_file.h"
#include "support/program_run.h"
#include "support/tax_fixture.h"
#include "support/temp_dir.h"

namespace nj93::test {
namespace {

// Amounts are whole cents. Forms 6 and 4 name no parent and are attached by the program, while the
// statement, form 11, has to say which line it supports. Several tests share this return, also in
// its saved form, so a changed amount moves the expected figures in all of them.
const char* kResidentReturn = R"({
  "mainForm": 1,
  "members": {
    "firstName": "JOHN", "lastName": "Q PUBLIC", "ssn": "123-45-6789", "filingStatus": "2",
    "spouseFirstName": "JANE", "birthDate": "05/05/50", "spouseBirthDate": "07/07/52",
    "dependentChildren": 2, "collegeDependents": 1,
    "wages": 6543210, "taxableInterest": 123456, "exemptInterest": 99999, "dividends": 50000,
    "medicalExpenses": 250000, "withholding": 150000, "otherPayment1": 20000,
    "creditForward": 10000, "contribution1": 500
  },
  "instances": [
    {"form": 6, "members": {"salesPrice": [1000000], "costBasis": [600000], "propertyDescription": ["STOCK"]}},
    {"form": 11, "parentForm": 1, "parentField": 57,
     "members": {"description": ["PRIZE", "REFUND"], "amount": [12345, 655]}},
    {"form": 4, "members": {"personMark": "1", "uiHcWithheld": [9000, 8000]}}
  ]
})";

// Follows one return through the main form and three attached forms. The total income is wages
// 6543210 + interest 123456 + dividends 50000 + gains 400000 + other income 13000 = 7129666; the
// exempt interest of 99999 stays out of it.
TEST(BatchCalculation, ComputesAWholeResidentReturn) {
  BatchMachine b;
  app::batch::Outcome o = b.json(kResidentReturn);
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  expectIntegers(doc, {{"mainForm", 1}});
  const Value& m = at(doc, "members");
  // The exemptions are 3 x 100000 + 2 x 150000 = 600000. The medical floor is 2% of 7129666, or
  // 142593, which leaves 250000 - 142593 = 107407 to deduct, and 7129666 - 707407 = 6422259 is
  // taxed. Payments are 150000 + 20000 + 6937 = 176937, so 176937 - 164779 = 12158 is overpaid;
  // the credit of 10000 and the contribution of 500 come off it and 1658 is refunded.
  expectIntegers(m, {
                        {"regularCount", 2},
                        {"baseExemptionCount", 3},
                        {"dependentExemptionCount", 2},
                        {"monthsResident", 12},
                        {"propertyGains", 400000},
                        {"otherIncome3", 13000},
                        {"otherIncomeTotal", 13000},
                        {"totalIncome", 7129666},
                        {"grossIncome", 7129666},
                        {"baseExemptionAmount", 300000},
                        {"dependentExemptionAmount", 300000},
                        {"totalExemptions", 600000},
                        {"medicalFloor", 142593},
                        {"medicalDeduction", 107407},
                        {"totalDeductions", 707407},
                        {"taxableIncome", 6422259},
                        {"tax", 164779},
                        {"totalTax", 164779},
                        {"otherPaymentsTotal", 20000},
                        {"excessUiHcContributions", 6937},
                        {"excessDisabilityContributions", 0},
                        {"totalPayments", 176937},
                        {"overpayment", 12158},
                        {"creditForward", 10000},
                        {"contribution1", 500},
                        {"overpaymentApplied", 10500},
                        {"refund", 1658},
                        {"balanceDue", 0},
                        {"homesteadGrossIncome", 7129666},
                        {"homesteadTotalIncome", 7129666},
                    });
  // Apart from the first name, none of these is in the input: they are marks and answers the
  // program fills in itself, and texts nobody gave, which are written as empty strings instead of
  // being left out.
  expectTexts(m, {{"firstName", "JOHN"},
                  {"spouseBox", "X"},
                  {"selfBox", "X"},
                  {"homesteadApplication", "Y"},
                  {"homesteadAnswer1", "N"},
                  {"homesteadOtherIncomeMark", ""},
                  {"usePreparer", "Y"},
                  {"preparerName", ""},
                  {"residentTo", ""}});

  const Value& instances = at(doc, "instances");
  // The main form is an instance too, at index 0, so three instances in the input become four in
  // the output, in the order they were given.
  ASSERT_EQ(instances.items.size(), 4u);
  expectIntegers(instances.items[0], {{"index", 0}, {"form", 1}, {"copy", 1}, {"parentForm", 0}});
  expectIntegers(at(instances.items[0], "members"), {{"tax", 164779}});
  // The input gave form 6 no parent; the output shows the line it was attached to, 49 of form 1.
  expectIntegers(
      instances.items[1],
      {{"index", 1}, {"form", 6}, {"copy", 1}, {"parentForm", 1}, {"parentCopy", 1}, {"parentField", 49}});
  const Value& scheduleB = at(instances.items[1], "members");
  // The gain is 1000000 - 600000 = 400000, the figure that reaches the main form as propertyGains.
  expectIntegers(scheduleB, {{"netGain", 400000}});
  // The input filled one row, yet the output holds the whole table of ten, with an empty text in
  // each description not given, as the second one shows.
  EXPECT_EQ(at(scheduleB, "rowGain").items.size(), 10u);
  EXPECT_EQ(at(scheduleB, "rowGain").items[0].integer, 400000);
  EXPECT_EQ(at(scheduleB, "propertyDescription").items[0].text, "STOCK");
  EXPECT_EQ(at(scheduleB, "propertyDescription").items[1].text, "");
  // A statement supports a single line, so both parent fields hold 57. Its total, 12345 + 655 =
  // 13000, is what the main form shows as otherIncome3.
  expectIntegers(instances.items[2],
                 {{"form", 11}, {"parentForm", 1}, {"parentField", 57}, {"parentField2", 57}});
  expectIntegers(at(instances.items[2], "members"), {{"statementTotal", 13000}});
  // This form serves two lines of the main form at once, 86 and 87, and therefore has two
  // different parent fields. Of the 9000 + 8000 = 17000 withheld, 6937 is excess, which leaves
  // 10063 as the part that is not given back.
  expectIntegers(instances.items[3], {{"form", 4}, {"parentField", 86}, {"parentField2", 87}});
  expectIntegers(at(instances.items[3], "members"), {{"totalUiHc", 17000}, {"excessUiHc", 6937}});
  expectTexts(at(instances.items[3], "members"), {{"personMark", "1"}});
}

// The nonresident return carries two columns, income from everywhere and the New Jersey part of
// it. Wages are split by days: 260 - 10 = 250 worked, 250 - 100 = 150 of them in the state, and
// 8000000 x 150 / 250 = 4800000.
TEST(BatchCalculation, ComputesAWholeNonresidentReturn) {
  BatchMachine b;
  app::batch::Outcome o = b.json(R"({"mainForm": 2, "members": {
      "filingStatus": "1", "nonresidentLocality": "NEW YORK",
      "wagesAll": 8000000, "wagesToAllocate": 8000000, "totalDays": 260, "nonWorkingDays": 10,
      "daysOutsideNj": 100, "interestAll": 200000, "interestNj": 10000, "withholding": 200000}})");
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  expectIntegers(doc, {{"mainForm", 2}});
  const Value& m = at(doc, "members");
  // Tax is first worked out on all income, 8200000 - 100000 = 8100000, and then cut to the state's
  // share. 4810000 / 8200000 is kept as 5866, in hundredths of a percent, and 372000 x 0.5866
  // gives 218215. Less the 200000 withheld, 18215 is due. Rounding the percentage before it is
  // used matters to the last digits.
  expectIntegers(m, {{"daysWorked", 250},
                     {"daysInNj", 150},
                     {"allocatedWages", 4800000},
                     {"wagesNj", 4800000},
                     {"sumAll", 8200000},
                     {"sumNj", 4810000},
                     {"grossIncomeAll", 8200000},
                     {"grossIncomeNj", 4810000},
                     {"monthsResident", 0},
                     {"nrTotalExemptions", 100000},
                     {"nrTaxableIncome", 8100000},
                     {"taxOnAllIncome", 372000},
                     {"incomePercentage", 5866},
                     {"totalTax", 218215},
                     {"nrTotalPayments", 200000},
                     {"balanceDue", 18215},
                     {"nrOverpaymentApplied", 0}});
  expectTexts(m, {{"nonresidentLocality", "NEW YORK"}});
  // No form was listed, so the main form is the only instance.
  EXPECT_EQ(at(doc, "instances").items.size(), 1u);
}

// The output has to be valid input, computed members included, and computing it again must change
// nothing. The texts are compared whole, so a difference in the order of keys, the format or one
// figure fails the test. The second machine starts fresh, so nothing can carry over from the
// first.
TEST(BatchCalculation, ReadsItsOwnOutputBackToTheSameReturn) {
  BatchMachine first;
  app::batch::Outcome once = first.json(kResidentReturn);
  ASSERT_EQ(once.status, 0) << once.error;
  BatchMachine second;
  app::batch::Outcome twice = second.json(once.output);
  ASSERT_EQ(twice.status, 0) << twice.error;
  EXPECT_EQ(twice.output, once.output);
}

// Field 1 of the worksheet is marked as overridden, so its earned wages stay at the 100 given
// although the main form has wages of 250000, and the total of the worksheet follows the typed
// amount.
TEST(BatchCalculation, MarksOverriddenLines) {
  BatchMachine b;
  app::batch::Outcome o = b.json(R"({"mainForm": 1, "members": {"wages": 250000, "birthDate": "01/01/25"},
      "instances": [{"form": 9, "overrides": [1], "members": {"earnedWages": 100}}]})");
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  // Item 1, because the main form takes item 0.
  const Value& worksheet = at(at(doc, "instances").items[1], "members");
  expectIntegers(worksheet, {{"earnedWages", 100}, {"earnedTotal", 100}, {"retirementExclusion", 750000}});
  expectTexts(worksheet, {{"seniorMark", "X"}, {"socialSecurityEligible", "Y"}});
}

// Texts are UTF-8 on both sides: the characters the PC has become its bytes (code page 437) in the
// return, and come back out as the same characters; a text's width counts characters, not bytes.
TEST(BatchCalculation, ReadsAndWritesTextsAsUtf8) {
  BatchMachine b;
  app::batch::Outcome o = b.json(R"({"mainForm": 1, "members": {"firstName": "JOSÉ", "lastName": "MUÑOZ-PEÑA",
      "street": "1 CAFÉ \u00a3 \u2591\u2500", "city": "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "filingStatus": "1",
      "occupation": "CTRL\u0001\u007F"}})");
  ASSERT_EQ(o.status, 0) << o.error;
  // Looks at the record itself, before anything is turned back into UTF-8; otherwise two
  // conversions with the same mistake could cancel each other out. Fields are trimmed because
  // their texts may be padded on the right.
  RecordView m(b.m.s().forms.mainRecord());
  EXPECT_EQ(std::string(trimRight(m.get(forms::mf::firstName))), "JOS\x90");
  // The literal is split before the last A because a hexadecimal escape takes every hex digit that
  // follows: \xA5A would be read as one number.
  EXPECT_EQ(std::string(trimRight(m.get(forms::mf::lastName))),
            "MU\xA5OZ-PE\xA5"
            "A");
  EXPECT_EQ(std::string(trimRight(m.get(forms::mf::street))), "1 CAF\x90 \x9C \xB0\xC4");
  // One byte for each character: 25 times 0x90, the code page's É.
  EXPECT_EQ(std::string(trimRight(m.get(forms::mf::city))), std::string(25, '\x90'));
  EXPECT_EQ(std::string(trimRight(m.get(forms::mf::occupation))), "CTRL\x01\x7F");
  const Value doc = parsed(o.output);
  expectTexts(at(doc, "members"), {{"firstName", "JOSÉ"},
                                   {"lastName", "MUÑOZ-PEÑA"},
                                   {"street", "1 CAFÉ £ ░─"},
                                   {"occupation", "CTRL\x01\x7F"}});
  // The control bytes stay escapes of the byte in the output.
  EXPECT_NE(o.output.find(R"("occupation": "CTRL\u0001\u007F")"), std::string::npos);
  // Letters outside ASCII are written as themselves, unlike the control bytes.
  EXPECT_NE(o.output.find(R"("firstName": "JOSÉ")"), std::string::npos);
}

// Overridden lines are listed in the output ("overrides", by field index, for the main form and each
// instance) and read back: the pension lines of the pension worksheet keep the amounts typed over
// them instead of taking the main form's pensions again.
TEST(BatchCalculation, ListsOverriddenLinesAndReadsThemBack) {
  // The two typed amounts add up to the main form's pensions, 700000 + 500000 = 1200000, so what
  // the test sees is how they are divided between taxpayer and spouse.
  const char* input = R"({"mainForm": 1, "members": {"filingStatus": "2", "birthDate": "01/01/25",
      "spouseBirthDate": "01/01/60", "pensions": 1200000},
      "instances": [{"form": 10, "overrides": [2, 3],
                     "members": {"taxpayerPensions": 700000, "spousePensions": 500000}}]})";
  BatchMachine first;
  app::batch::Outcome once = first.json(input);
  ASSERT_EQ(once.status, 0) << once.error;
  const Value doc = parsed(once.output);
  // The list is written even when it is empty, so its type is checked before its length.
  EXPECT_EQ(at(doc, "overrides").type, Value::Type::Array);
  EXPECT_TRUE(at(doc, "overrides").items.empty());
  const Value& worksheet = at(doc, "instances").items[1];
  const Value& marks = at(worksheet, "overrides");
  ASSERT_EQ(marks.items.size(), 2u);
  EXPECT_EQ(marks.items[0].integer, 2);
  EXPECT_EQ(marks.items[1].integer, 3);
  expectIntegers(at(worksheet, "members"),
                 {{"taxpayerPensions", 700000}, {"allowedPensionExclusion", 700000}});
  // Only the taxpayer's 700000 is excluded, which leaves 1200000 - 700000 = 500000 taxable. An
  // exclusion of another size would mean the division was lost.
  expectIntegers(at(doc, "members"), {{"pensionExclusion", 700000}, {"taxablePensions", 500000}});
  // The main form's line attached to the worksheet is no override: the instance list implies it.
  EXPECT_TRUE(at(at(doc, "instances").items[0], "overrides").items.empty());

  // Reading the output again keeps the marks, or the second text would differ from the first.
  BatchMachine second;
  app::batch::Outcome twice = second.json(once.output);
  ASSERT_EQ(twice.status, 0) << twice.error;
  EXPECT_EQ(twice.output, once.output);

  // Without the marks the worksheet takes the pensions of the main form again.
  std::string unmarked = once.output;
  // The pattern is 19 characters long, the count given to replace. The search goes on from the
  // place just changed, where the pattern no longer matches, so the loop comes to an end. Inside
  // it, the variable hides the helper function of the same name.
  for (size_t at = 0; (at = unmarked.find("\"overrides\": [2, 3]", at)) != std::string::npos;)
    unmarked.replace(at, 19, "\"overrides\": []");
  BatchMachine third;
  app::batch::Outcome plain = third.json(unmarked);
  ASSERT_EQ(plain.status, 0) << plain.error;
  // The members still carry 700000 and 500000, but without marks they do not hold: the exclusion
  // becomes 1000000 instead of 700000. This shows that the marks, and not the amounts alone, carry
  // the override.
  expectIntegers(at(parsed(plain.output), "members"), {{"pensionExclusion", 1000000}});
}

// One input with a part of the message it must give; a null error means the input has to be
// accepted.
struct BadInput {
  const char* json;
  const char* error;
};

// Faults in the JSON text itself are told by line and column, counted from 1, and faults in the
// return by the path of the member, such as instances[0].parentField. The accepted cases stand
// beside the refusals they border on: a zero on a line of the other main form loses nothing and
// passes, while 100 there is refused.
TEST(BatchCalculation, RefusesInputItCannotUseWithOneLine) {
  // A position points at the character that cannot be used: in 2:24 it is the decimal point of 1.5
  // on the second line, and in 1:44 the byte 0xC3, which begins a two-byte character that the
  // closing quote cuts off.
  const BadInput cases[] = {
      {"{", "1:2: expected a key in double quotes, found the end of the text"},
      {"", "1:1: expected a JSON value, found the end of the text"},
      {R"({"mainForm": 1, "members": {}} x)", "1:32: unexpected text after the JSON value"},
      {R"({"mainForm": 1})", "members: missing (an object of main-form members)"},
      {R"({"members": {}})", "mainForm: missing (1 for NJ-1040, 2 for NJ-1040NR)"},
      {R"({"mainForm": 3, "members": {}})", "mainForm: expected 1 (NJ-1040) or 2 (NJ-1040NR)"},
      {R"({"mainForm": 1, "members": {}, "extra": 1})", "extra: not a key of a return"},
      {"{\"mainForm\": 1,\n \"members\": {\"wages\": 1.5}}",
       "2:24: only whole numbers are allowed (amounts are written in cents)"},
      {R"({"mainForm": 1, "mainForm": 1, "members": {}})", "1:17: the key \"mainForm\" appears twice"},
      {R"({"mainForm": 1, "members": {"wages": 99999999999}})",
       "members.wages: expected a number from -2147483648 to 2147483647, found 99999999999"},
      {R"({"mainForm": 1, "members": {"nosuch": 1}})", "members.nosuch: form 1 has no member of that name"},
      {R"({"mainForm": 1, "members": {"occupation": "TEACHER", "telephone": "609-555-1234", "electionsFundNo": "X"}})",
       nullptr},
      // The main forms share one record; a value on a line only the other main form has would be lost.
      {R"({"mainForm": 1, "members": {"wagesAll": 100}})",
       "members.wagesAll: the NJ-1040 has no line for it (a line of the NJ-1040NR)"},
      {R"({"mainForm": 2, "members": {"municipalityCode": "1111"}})",
       "members.municipalityCode: the NJ-1040NR has no line for it (a line of the NJ-1040)"},
      {R"({"mainForm": 1, "members": {"wagesAll": 0, "wages": 100}})", nullptr},
      {R"({"mainForm": 1, "members": {"firstName": "ABCDEFGHIJKLMNOPQRSTU"}})",
       "members.firstName: expected a text of at most 20 characters, found 21"},
      {R"({"mainForm": 1, "members": {"filingStatus": "12"}})",
       "members.filingStatus: expected one character"},
      {R"({"mainForm": 1, "members": {"dependentChildren": 40000}})",
       "members.dependentChildren: expected a number from -32768 to 32767, found 40000"},
      {R"({"mainForm": 1, "members": {"wages": [1]}})",
       "members.wages: expected an amount in cents, found an array"},
      {R"({"mainForm": 1, "members": {"firstName": "\u0100"}})",
       "members.firstName: \"\u0100\" has no place in the DOS character set"},
      {R"({"mainForm": 1, "members": {"lastName": "名"}})",
       "members.lastName: \"名\" has no place in the DOS character set"},
      {R"({"mainForm": 1, "members": {"filingStatus": "€"}})",
       "members.filingStatus: \"€\" has no place in the DOS character set"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 44,
          "members": {"description": ["RENT", "CAF\u00c9 名"]}}]})",
       "instances[0].members.description[1]: \"名\" has no place in the DOS character set"},
      {"{\"mainForm\": 1, \"members\": {\"firstName\": \"J\xC3\"}}", "1:44: a string that is not UTF-8 text"},
      {R"({"mainForm": 1, "members": {}, "overrides": [300]})",
       "overrides: expected field indexes from 0 to 135"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 4, "members": {"uiHcWithheld": [1, 2, 3, 4, 5, 6]}}]})",
       "instances[0].members.uiHcWithheld: expected an array of at most 5 values"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11}]})",
       "instances[0]: a statement needs parentForm, parentCopy and parentField"},
      {R"({"mainForm": 2, "members": {}, "instances": [{"form": 5}]})",
       "instances[0]: Supporting form cannot attach to this tax return (form 5)"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 6}, {"form": 6}]})",
       "instances[1]: Max number of copies in use"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 6, "parentField": 3}]})",
       "instances[0]: the return has no copy 1 of form 6"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 0}]})",
       "instances[0].parentField: a statement supports an amount line"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 300}]})",
       "instances[0].parentField: expected a number from 0 to 255"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 140}]})",
       "instances[0].parentField: form 1 has fields 0 to 135"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 44},
          {"form": 11, "parentForm": 1, "parentField": 44}]})",
       "instances[1]: line 44 of form 1 already has a supporting form"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 2}]})",
       "instances[0].form: the return's main form is 1"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 6, "parentForm": 1, "parentField": 50}]})",
       "instances[0]: form 6 attaches to line 49 of form 1"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 11, "parentForm": 1, "parentField": 45},
          {"form": 4, "parentForm": 11, "parentField": 4}]})",
       "instances[1]: form 4 attaches to line 86 or 87 of form 1"},
      {R"({"mainForm": 2, "members": {}, "instances": [{"form": 8, "parentForm": 2, "parentField": 117}]})",
       "instances[0]: Supporting form cannot attach to this tax return (form 8)"},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 4, "parentForm": 1, "parentField": 87},
          {"form": 4, "parentForm": 1, "parentField": 86}]})",
       nullptr},
      {R"({"mainForm": 1, "members": {}, "instances": [{"form": 3, "colour": 1}]})",
       "instances[0].colour: not a key of an instance"},
      // A name quoted back keeps its control characters escaped, so the refusal stays one line.
      {R"({"mainForm": 1, "members": {"pen\nsions": 1}})", "members.pen\\u000Asions: form 1 has no member"},
      {R"({"mainForm": 1, "members": {}, "a\u0007\rb": 1})", "a\\u0007\\u000Db: not a key of a return"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.json);
    // A new machine for each case, so that a return partly built by one refused input cannot
    // influence the next.
    BatchMachine b;
    app::batch::Outcome o = b.json(c.json);
    if (c.error == nullptr) {
      EXPECT_EQ(o.status, 0) << o.error;
      // An accepted case ends here; the checks below are for refusals.
      continue;
    }
    EXPECT_EQ(o.status, 1);
    // A refusal gives no partial output, only the error.
    EXPECT_TRUE(o.output.empty());
    // Searched for as a part of the message, so a case may leave out the end of a long one.
    EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
    // Holds even where the input has a line break inside a key, because the message quotes it in
    // escaped form.
    EXPECT_EQ(o.error.find('\n'), std::string::npos);
  }
}

// A saved return: the resident return of the JSON test, computed and saved as SAVED.NJ3.
std::string savedReturnBytes() {
  BatchMachine b;
  app::batch::Outcome o = b.json(kResidentReturn);
  // EXPECT and not ASSERT: the fatal checks of GoogleTest return without a value and do not
  // compile in a function that returns a string.
  EXPECT_EQ(o.status, 0) << o.error;
  EXPECT_TRUE(storage::writeReturnFile(b.m.s(), "C:\\DU93\\SAVED.NJ3"));
  // The drive is read by its host path, the same file as C:\DU93\SAVED.NJ3 above. If it is
  // missing, the result is empty and the tests that use it fail on loading.
  return b.m.drive.read("DU93/SAVED.NJ3").value_or("");
}

// Three machines cover a good file, a missing one and a damaged one. The good file lies outside
// the program's directory to show that the directory given is the one used.
TEST(BatchCalculation, ComputesASavedReturnAndTellsTheLoadersMessage) {
  const std::string saved = savedReturnBytes();
  BatchMachine b;
  b.m.drive.makeDirectory("RETURNS");
  b.m.drive.write("RETURNS/SAVED.NJ3", saved);
  app::batch::Outcome o = app::batch::calculateSavedReturn(b.m.s(), "C:\\RETURNS", "SAVED");
  ASSERT_EQ(o.status, 0) << o.error;
  const Value doc = parsed(o.output);
  expectIntegers(at(doc, "members"), {{"tax", 164779}, {"refund", 1658}, {"propertyGains", 400000}});
  EXPECT_EQ(at(doc, "instances").items.size(), 4u);
  // The directory of the return remains set as the data path after the calculation.
  EXPECT_STREQ(b.m.s().options.dataPath, "C:\\RETURNS");

  BatchMachine missing;
  o = app::batch::calculateSavedReturn(missing.m.s(), "C:\\DU93", "NOTHERE");
  EXPECT_EQ(o.status, 1);
  // The message is checked both as the loader reported it and as the text handed to the caller.
  EXPECT_EQ(missing.m.s().messages.lastMessage, Message::diskDriveError);
  EXPECT_EQ(o.error, "Disk drive error");  // the loader's own message

  BatchMachine damaged;
  // A single missing byte at the very end is enough to refuse the file, although the records
  // before it can still be read.
  damaged.m.drive.write("DU93/BROKEN.NJ3", saved.substr(0, saved.size() - 1));  // the last record cut
  o = app::batch::calculateSavedReturn(damaged.m.s(), "C:\\DU93", "BROKEN");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.error, "Error loading tax return");
}

// Counts the recalculations of the whole return.
struct RecalculationCounter : Reporter::Sink {
  // The comparison adds 1 for a recalculation and 0 for any other activity.
  void begin(Activity a) override { recalculations += a == Activity::recalculating; }
  void end(Activity) override {}
  void message(Message) override {}
  int recalculations = 0;
};

// A saved return whose header asks for a recalculation (as the federal program writes it) is computed
// as it is loaded, and not a second time for the output.
TEST(BatchCalculation, ComputesASavedReturnOnceWhenItsHeaderAsksForIt) {
  std::string saved = savedReturnBytes();
  // The plain header has to come first: the change to the saved bytes is not undone between the
  // rounds.
  for (bool asks : {false, true}) {
    SCOPED_TRACE(asks ? "header asks" : "plain header");
    // The date begins at offset 3 of the file, after two bytes of length and the type byte H. The
    // new text has the same length as the old, so the record's length stays right.
    if (asks) saved.replace(3, 3, "TAX");
    BatchMachine b;
    b.m.drive.write("DU93/ASKS.NJ3", saved);
    RecalculationCounter counter;
    b.m.s().report.connect(counter);
    app::batch::Outcome o = app::batch::calculateSavedReturn(b.m.s(), "C:\\DU93", "ASKS");
    ASSERT_EQ(o.status, 0) << o.error;
    // One in both rounds: the plain file is computed for the output, the other while it is loaded.
    // A count of 2 would mean that the output computed it again.
    EXPECT_EQ(counter.recalculations, 1);
    expectIntegers(at(parsed(o.output), "members"), {{"tax", 164779}});
  }
}

// Runs the real program as a process, so exit status, standard output and standard error are
// checked as a caller sees them: the return alone on the one, or a single line on the other with
// status 1.
TEST(BatchProgram, PrintsTheComputedReturnOfAJsonFile) {
  TempDir drive;
  drive.makeDirectory("DU93");
  installFixtureFiles(drive);
  drive.write("return.json", kResidentReturn);
  // The DOS drive C: is mapped to the temporary directory, while the JSON file is named by its
  // host path.
  ProgramRun r =
      runProgram(drive, {"--drive", "C=" + drive.path(), "--calc-json", drive.file("return.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  expectIntegers(at(parsed(r.out), "members"), {{"tax", 164779}, {"refund", 1658}});
  // The run leaves neither a temporary storage file nor an options file behind.
  EXPECT_FALSE(drive.exists("DU93/TEMP!.S93"));
  EXPECT_FALSE(drive.exists("DU93/DU93.OPT"));

  drive.write("bad.json", "{\"mainForm\": 1,\n \"members\": [}");
  r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc-json", drive.file("bad.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty());
  // Compared whole, with the program's name, the file and the position. The fault is at 2:14, the
  // brace right after the opening bracket in column 13.
  EXPECT_EQ(r.err, "nj93: " + drive.file("bad.json") + ": 2:14: expected a JSON value, found '}'\n");

  r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc-json", drive.file("none.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: " + drive.file("none.json") + ": cannot read the file\n");

  // An input far beyond any return is refused unread (so is a device that never ends).
  drive.write("huge.json", "");
  // Makes the file one byte larger than 16 MB, 16777216 + 1, without writing its content from
  // here.
  std::filesystem::resize_file(drive.file("huge.json"), (size_t(16) << 20) + 1);
  r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc-json", drive.file("huge.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: " + drive.file("huge.json") + ": larger than a return can be (more than 16 MB)\n");
}

// The saved file lies in a directory that is not part of the DOS drive and has a name in lower
// case; both have to work when it is given by its host path.
TEST(BatchProgram, PrintsTheComputedReturnOfASavedFile) {
  const std::string saved = savedReturnBytes();
  TempDir drive;
  drive.makeDirectory("DU93");
  installFixtureFiles(drive);
  TempDir elsewhere;
  elsewhere.write("saved.nj3", saved);
  ProgramRun r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc", elsewhere.file("saved.nj3")});
  ASSERT_EQ(r.status, 0) << r.err;
  expectIntegers(at(parsed(r.out), "members"), {{"tax", 164779}, {"excessUiHcContributions", 6937}});

  // The header takes 2 + 39 = 41 bytes with its length, so 40 bytes end inside the first record
  // and no instance is ever reached.
  elsewhere.write("broken.nj3", saved.substr(0, 40));
  r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc", elsewhere.file("broken.nj3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj93: " + elsewhere.file("broken.nj3") + ": Error loading tax return\n");

  // This file was never created, and the message is still about its name: the name is checked
  // before the file is looked for.
  r = runProgram(drive, {"--drive", "C=" + drive.path(), "--calc", elsewhere.file("my return.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a saved return is named NAME.NJ3"), std::string::npos) << r.err;

  // Without the program's data files the start-up stops as it always does.
  TempDir empty;
  empty.makeDirectory("DU93");
  r = runProgram(empty, {"--drive", "C=" + empty.path(), "--calc", elsewhere.file("saved.nj3")});
  // A failed start-up has a status of its own, 8, apart from the 1 of an input that was refused.
  // The saved return given here is the good one, so only the absent data files can be the cause.
  EXPECT_EQ(r.status, 8);
  EXPECT_EQ(r.err, "nj93: Program disk not in B: or not installed\n");
}

}  // namespace
}  // namespace nj93::test
