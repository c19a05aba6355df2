// The import tables of the federal import against the main-form record and the shipped main forms:
// every rule of a main-form table names a field its main form has, of the kind its action works on,
// and every rule of the general table fills a working field of the kind its action writes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/session.h"
#include "forms/main_record.h"
#include "import/import_state.h"
#include "import/prime_tables.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

using import::PrimeRule;

// The main-form member shown in field i of main form n, or null.
const forms::MainMemberInfo* memberOf(int n, int field) {
  for (const forms::MainMemberInfo& m : forms::mainMembers()) {
    const int16_t* fields = n == 1 ? m.form1Field : m.form2Field;
    if (fields[0] == field || fields[1] == field) return &m;
  }
  return nullptr;
}

// The member kind each main-form action works on.
MemberKind kindFor(uint8_t action) {
  switch (action) {
    case 'A':
      return MemberKind::Text;
    case 'B':
    case 'Y':
      return MemberKind::Char;
    case 'I':
      return MemberKind::Count;
    default:
      return MemberKind::Money;  // the amount letters, 'M' and 'R'
  }
}

TEST(PrimeTables, EachMainFormTableHasItsRules) {
  const import::PrimeTables& t = import::primeTables();
  EXPECT_EQ(t.mainForm1.size(), 136u);
  EXPECT_EQ(t.mainForm2.size(), 112u);
  EXPECT_EQ(t.forMainForm(1).data(), t.mainForm1.data());
  EXPECT_EQ(t.forMainForm(2).data(), t.mainForm2.data());
}

TEST(PrimeTables, EveryMainFormRuleNamesAFieldOfItsMainFormOfItsActionsKind) {
  const std::set<uint8_t> statementActions = {'P', 'E', 'F', 'G', 'H'};
  for (int n : {1, 2}) {
    for (const PrimeRule& r : import::primeTables().forMainForm(n)) {
      SCOPED_TRACE("main form " + std::to_string(n) + ", federal " + std::to_string(r.federalForm) + "." +
                   std::to_string(r.federalField));
      EXPECT_EQ(r.njForm, n);
      EXPECT_NE(import::mainFormActionValue(r.action), import::ValueKind::undefined);
      EXPECT_LT(r.federalForm, 99);
      if (statementActions.count(r.action) != 0) {
        EXPECT_EQ(r.njField, import::kNoField);
        EXPECT_EQ(r.target, import::ImportTarget::none);
        continue;
      }
      EXPECT_EQ(r.target, import::ImportTarget::njField);
      const forms::MainMemberInfo* m = memberOf(n, r.njField);
      ASSERT_NE(m, nullptr) << "field " << r.njField;
      EXPECT_EQ(m->kind, kindFor(r.action)) << m->name;
    }
  }
}

// The shipped form file: each field a rule names exists, with a type letter its action works on.
TEST(PrimeTables, TheShippedMainFormsHaveEveryFieldTheRulesName) {
  test::TestMachine m;
  m.installData();
  m.startUp();
  Session& s = m.s();
  for (int n : {1, 2}) {
    ASSERT_TRUE(s.forms.loadForm(n));
    s.forms.selectForm(n);
    for (const PrimeRule& r : import::primeTables().forMainForm(n)) {
      if (r.njField == import::kNoField) continue;
      ASSERT_LT(r.njField, s.forms.fieldCount()) << "main form " << n;
      const char letter = s.forms.field(r.njField).letter();
      EXPECT_TRUE(test::letterFitsKind(letter, kindFor(r.action)))
          << "main form " << n << " field " << r.njField << " is " << letter << ", action " << r.action;
    }
  }
}

TEST(PrimeTables, EveryGeneralRuleFillsAWorkingFieldOfItsActionsKind) {
  const std::set<int> forms = {4, 38, 43, 44, 45, 70, 71};
  std::set<std::pair<int, int>> seen;
  import::ImportState st;
  for (const PrimeRule& r : import::primeTables().general) {
    SCOPED_TRACE("federal " + std::to_string(r.federalForm) + "." + std::to_string(r.federalField));
    EXPECT_EQ(forms.count(r.federalForm), 1u);
    EXPECT_EQ(r.njField, import::kNoField);
    const import::TargetKind writes = import::generalActionWrites(r.action);
    ASSERT_NE(writes, import::TargetKind::none) << int(r.action);
    EXPECT_NE(import::generalActionValue(r.action), import::ValueKind::undefined);
    EXPECT_EQ(import::slotOf(st, r.target).kind, writes);
    // One rule per federal field: no working field is filled twice from one value.
    EXPECT_TRUE(seen.insert({r.federalForm, r.federalField}).second);
  }
}

// The interest and dividend forms hold their lines from field 0 on, three fields to a line.
TEST(PrimeTables, TheInterestAndDividendFormsHoldTheirLines) {
  for (const import::LineForm& f : import::kLineForms) {
    int amounts = 0, interestMarks = 0, dividendMarks = 0, top = -1;
    for (const PrimeRule& r : import::primeTables().general) {
      if (r.federalForm != f.form) continue;
      top = std::max(top, int(r.federalField));
      if (r.federalField % 3 == 0) {
        EXPECT_EQ(r.action, import::action::kLineAmount);
        ++amounts;
      } else if (r.action == import::action::kInterestMarkA || r.action == import::action::kInterestMarkB) {
        ++interestMarks;
      } else {
        EXPECT_TRUE(r.action == import::action::kDividendMarkA || r.action == import::action::kDividendMarkB);
        ++dividendMarks;
      }
    }
    EXPECT_EQ(amounts, f.interestLines + f.dividendLines) << f.form;
    EXPECT_EQ(interestMarks, 2 * f.interestLines) << f.form;
    EXPECT_EQ(dividendMarks, 2 * f.dividendLines) << f.form;
    EXPECT_EQ(top, 3 * (f.interestLines + f.dividendLines) - 1) << f.form;
  }
}

TEST(PrimeTables, ActionsOutsideTheTablesAreUndefined) {
  for (uint8_t action : {uint8_t('Q'), uint8_t(0), uint8_t(99), uint8_t(136), uint8_t(255)}) {
    EXPECT_EQ(import::mainFormActionValue(action), import::ValueKind::undefined) << int(action);
    EXPECT_EQ(import::generalActionWrites(action), import::TargetKind::none) << int(action);
  }
  // The statement actions belong to the main-form tables only, the numeric ones to the general table.
  EXPECT_EQ(import::generalActionWrites('E'), import::TargetKind::none);
  EXPECT_EQ(import::mainFormActionValue(import::action::kLineAmount), import::ValueKind::undefined);
}

}  // namespace
}  // namespace nj93
