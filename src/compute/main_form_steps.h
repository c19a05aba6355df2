// The steps that the resident and the nonresident computations share: the worksheets they add to the
// return by themselves, the excess contributions of the form 4 copies, the balance due or the
// overpayment and its uses, and the paid preparer's block.
#pragma once

#include "compute/tax_rules.h"
#include "core/record.h"

namespace nj93::storage {
struct Context;
}

namespace nj93::compute {

// Adds a pension exclusion worksheet (form 10) when the return has none, pensions are positive and the
// taxpayer or the joint spouse is at least seniorAge; then, when the return has one, computes it.
void pensionWorksheet(storage::Context& s, Money pensions, const Ages& ages);
// Adds an other retirement income worksheet (form 9) when the return has none, earned income is
// positive and at most otherRetirementIncomeLimit and someone is at least seniorAge; then, when the
// return has one, computes it.  True when the worksheet is in the return (its result then stands in
// the support results).
bool retirementWorksheet(storage::Context& s, Money earned, const Ages& ages);
// When the return has form 4 copies: the sums of their per-copy excess contributions into the two
// members; otherwise both keep their values.
void excessContributions(storage::Context& s, MoneyMember uiHc, MoneyMember disability);
// The balance due, or the overpayment limited into its uses in order (credit forward, the three
// contributions) and the refund.  applied receives the total of the uses (0 on a balance due).
void settleBalance(storage::Context& s, MoneyMember totalPayments, MoneyMember applied);
// Fills the paid preparer's block from the options when the return uses the preparer.
void copyPreparer(storage::Context& s);
// Runs a supporting form's computation (of forms 3, 5 to 10) when the return has that form; true when
// it did.
bool computeIfPresent(storage::Context& s, int form);
// Medical expenses above the floor of 2% of gross income; both lines 0 when no expenses are entered.
void medicalDeduction(const Rules& rules, RecordView m, MoneyMember expenses, Money gross, MoneyMember floor,
                      MoneyMember deduction);

}  // namespace nj93::compute
