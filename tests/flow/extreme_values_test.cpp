// Returns whose every amount and count holds an extreme value (as no field editor lets a user type, but
// a damaged or hand-made file may hold): the computations wrap around as 32-bit and 16-bit registers do
// and still keep the lines they limit within their limits.
#include <gtest/gtest.h>

#include <cstdint>

#include "compute/tax_rules.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"

namespace nj93::test {
namespace {

namespace mf = forms::mf;

// Walks the form's member list and writes every row of each numeric member directly at its offset,
// so no editor check limits the value. Members of other kinds, such as text and marks, keep what
// they held.
void fill(RecordView rec, int form, int32_t amount, int16_t count) {
  for (const forms::FormMember& m : forms::formMembers(form)) {
    for (int r = 0; r < m.rows; ++r) {
      const uint16_t at = m.offsetOf(r);
      switch (m.kind) {
        case MemberKind::Money:
        case MemberKind::Int32:
          rec.set(Int32Member{at, m.width}, amount);
          break;
        case MemberKind::Count:
          rec.set(CountMember{at, m.width}, count);
          break;
        default:
          break;
      }
    }
  }
}

TEST(ExtremeValues, WrapAroundAndKeepTheLimitedLinesInTheirLimits) {
  struct Extremes {
    int32_t amount;
    int16_t count;
  };
  for (int mainForm : {1, 2}) {
    // The last pair joins a near-maximum amount, 2147483640, with 12, a count already within the
    // month limit, so amounts are also strained while a count is ordinary.
    for (Extremes e : {Extremes{INT32_MAX, INT16_MAX}, Extremes{INT32_MIN, INT16_MIN}, Extremes{-1, -1},
                       Extremes{INT32_MAX - 7, 12}}) {
      SCOPED_TRACE("main form " + std::to_string(mainForm) + ", amounts " + std::to_string(e.amount));
      TaxFixture t(mainForm);
      t.roundToWholeDollars('Y');
      std::vector<int> instances;
      for (int form : {3, 4, 4, 5, 6, 7, 8, 9, 10, 12}) {
        if (mainForm == 2 && (form == 5 || form == 8)) continue;
        instances.push_back(t.add(form));
      }
      instances.push_back(t.attach(11, 0, mainForm == 1 ? 44 : 80));
      // The parent here is the index pushed one line above, so this copy of form 11 hangs from the
      // other one and the two calls cannot change places.
      instances.push_back(t.attach(11, instances.back(), 4));
      RecordView m = t.main();
      fill(m, mainForm, e.amount, e.count);
      // fill skips members that are not numeric, so the birth date and the filing status are given
      // here.
      m.set(mf::birthDate, "01/01/20");
      m.set(mf::filingStatus, '2');
      for (int i : instances)
        fill(t.record(i), t.s().ret.instances[static_cast<size_t>(i)].formNumber, e.amount, e.count);
      t.recalculateAll();
      // The second pass starts from the results of the first, so the limits must also hold when
      // computed lines are fed back in.
      t.recalculateAll();
      if (mainForm == 1) {
        EXPECT_GE(m.get(mf::grossIncome), 0);
        EXPECT_GE(m.get(mf::taxableIncome), 0);
        EXPECT_GE(m.get(mf::medicalDeduction), 0);
        EXPECT_GE(m.get(mf::taxAfterCredit), 0);
        // A resident return keeps at least 1 month, while main form 2 may go down to 0; the upper
        // limit of 12 is shared and checked after the branch.
        EXPECT_GE(m.get(mf::monthsResident), 1);
        EXPECT_LE(m.get(mf::homeownerDays), 365);
      } else {
        EXPECT_GE(m.get(mf::grossIncomeAll), 0);
        EXPECT_GE(m.get(mf::grossIncomeNj), 0);
        EXPECT_GE(m.get(mf::nrTaxableIncome), 0);
        EXPECT_LE(m.get(mf::incomePercentage), 10000);
        EXPECT_LE(m.get(mf::totalDays), 366);
        EXPECT_GE(m.get(mf::daysInNj), 0);
        EXPECT_GE(m.get(mf::monthsResident), 0);
      }
      EXPECT_LE(m.get(mf::monthsResident), 12);
      // Amounts rounded to whole dollars stay whole dollars, wrapped or not.
      EXPECT_EQ(m.get(mainForm == 1 ? mf::tax : mf::totalTax) % 100, 0);
      const int estimated = forms::instanceOf(t.s(), 3, 1);
      EXPECT_LE(t.record(estimated).get(forms::f3::esMonths), 12);
      const int excess = forms::instanceOf(t.s(), 4, 1);
      // Each row is held to the limit by itself, not just their sum. There is no lower bound, so
      // rows filled with negative amounts pass.
      for (int r = 0; r < 5; ++r)
        EXPECT_LE(t.record(excess).get(forms::f4::uiHcWithheld[r]), compute::uiHcLimit);
    }
  }
}

}  // namespace
}  // namespace nj93::test
