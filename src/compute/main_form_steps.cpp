/*
 * Carries a main-form computation through the steps that reach beyond a single line: it brings
 * worksheets into the return and runs them, and turns tax and payments into a balance due or a
 * refund. The steps hand values on through the main record and s.ret.support, so their order
 * matters. The excess contributions must be stored before the caller sums the payments, and the
 * total tax and that sum before the balance is settled. Running a worksheet can leave its form
 * selected, so the caller restores its own selection.
 */
#include "compute/main_form_steps.h"

#include <algorithm>
#include <cctype>

#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/members.h"
#include "compute/recalculation.h"
#include "compute/wrapping.h"
#include "core/text.h"
#include "forms/instances.h"

namespace nj93::compute {

bool computeIfPresent(storage::Context& s, int form) {
  if (!present(s, form)) return false;
  // Copy 1 and instance -1 are only fillers: computeForm reads the copy for form 4 and the
  // instance for form 11 alone.
  computeForm(s, form, 1, -1);
  return true;
}

void medicalDeduction(const Rules& rules, RecordView m, MoneyMember expenses, Money gross, MoneyMember floor,
                      MoneyMember deduction) {
  if (m.get(expenses) == 0) {
    m.set(floor, 0);
    m.set(deduction, 0);
    return;
  }
  m.set(floor, rules.percentOf(gross, medicalFloorRate));
  // With a floor of 100000 cents, expenses of 150000 give a deduction of 50000, and expenses of
  // 80000 give 0.
  setAtLeastZero(m, deduction, wrapSub(m.get(expenses), m.get(floor)));
}

namespace {

// Adds a worksheet the return calls for.  When the return is full the worksheet is not added: the user
// is told at once, and the computation goes on.
void addWorksheet(storage::Context& s, int form) {
  std::optional<Message> refusal;
  if (forms::addInstance(s, form, &refusal) < 0 && refusal) s.report.message(*refusal);
}

}  // namespace

void pensionWorksheet(storage::Context& s, Money pensions, const Ages& ages) {
  if (!present(s, forms::kPensionExclusionForm) && pensions > 0 && ages.eitherSenior())
    addWorksheet(s, forms::kPensionExclusionForm);
  // Presence is tested again here, so a worksheet just added is computed at once and a refused one
  // is skipped.
  computeIfPresent(s, forms::kPensionExclusionForm);
}

bool retirementWorksheet(storage::Context& s, Money earned, const Ages& ages) {
  if (!present(s, forms::kRetirementExclusionForm) && earned > 0 && earned <= otherRetirementIncomeLimit &&
      ages.eitherSenior())
    addWorksheet(s, forms::kRetirementExclusionForm);
  return computeIfPresent(s, forms::kRetirementExclusionForm);
}

void excessContributions(storage::Context& s, MoneyMember uiHc, MoneyMember disability) {
  if (!present(s, forms::kExcessContributionsForm)) return;
  const forms::SupportResults& r = s.ret.support;
  // The catalogue's count is capped at the size of copyMark, which keeps the loop within that
  // array.
  const int copies = std::min<int>(s.forms.catalogue[forms::kExcessContributionsForm].copiesInReturn,
                                   static_cast<int>(r.copyMark.size()));
  Money ui = 0, dis = 0;
  for (int k = 0; k < copies; ++k) {
    ui = wrapAdd(ui, r.copyExcessUiHc[static_cast<size_t>(k)]);
    dis = wrapAdd(dis, r.copyExcessDisability[static_cast<size_t>(k)]);
  }
  RecordView m = mainRecord(s);
  m.set(uiHc, ui);
  m.set(disability, dis);
}

void settleBalance(storage::Context& s, MoneyMember totalPaymentsMember, MoneyMember applied) {
  RecordView m = mainRecord(s);
  const Money totalTax = m.get(mf::totalTax);
  const Money payments = m.get(totalPaymentsMember);
  // Payments equal to the tax count as an overpayment of 0, so positive uses are cut to 0 below.
  if (payments < totalTax) {
    // The contributions are added to what is owed as they were entered.
    m.set(mf::balanceDue,
          wrapSum(wrapSub(totalTax, payments), m.get(mf::contribution1), m.get(mf::contribution2),
                  m.get(mf::contribution3), m.get(mf::balanceDueAddition)));
    m.set(mf::overpayment, 0);
    m.set(mf::creditForward, 0);
    m.set(mf::refund, 0);
    m.set(applied, 0);
    return;
  }
  const Money overpayment = wrapSub(payments, totalTax);
  m.set(mf::overpayment, overpayment);
  // Each use takes at most what the uses before it left.
  Money left = overpayment;
  Money used = 0;
  // The order sets the priority: an overpayment of 10000 with a credit forward of 6000 and a first
  // contribution of 5000 stores 6000 and 4000, leaving nothing for later contributions or the
  // refund.
  for (MoneyMember use : {mf::creditForward, mf::contribution1, mf::contribution2, mf::contribution3}) {
    const Money v = std::min(m.get(use), left);
    m.set(use, v);
    left = wrapSub(left, v);
    used = wrapAdd(used, v);
  }
  m.set(applied, used);
  m.set(mf::refund, wrapSub(overpayment, used));
  m.set(mf::balanceDue, 0);
}

void copyPreparer(storage::Context& s) {
  RecordView m = mainRecord(s);
  // A blank answer is stored as yes; any answer other than 'Y' leaves the block as it stands.
  if (m.get(mf::usePreparer) == ' ') m.set(mf::usePreparer, 'Y');
  if (m.get(mf::usePreparer) != 'Y') return;
  const Options& o = s.options;
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char above 0x7F can have.
  m.set(mf::preparerSelfEmployed,
        static_cast<char>(std::toupper(static_cast<unsigned char>(o.preparerSelfEmployed))));
  m.set(mf::preparerFirm, cText(o.preparerFirm, sizeof o.preparerFirm));
  m.set(mf::preparerEin, cText(o.preparerEin, sizeof o.preparerEin));
  m.set(mf::preparerName, cText(o.preparerName, sizeof o.preparerName));
  m.set(mf::preparerAddress, cText(o.preparerAddress, sizeof o.preparerAddress));
  m.set(mf::preparerCity, cText(o.preparerCity, sizeof o.preparerCity));
  m.set(mf::preparerState, cText(o.preparerState, sizeof o.preparerState));
  m.set(mf::preparerZip, cText(o.preparerZip, sizeof o.preparerZip));
  m.set(mf::preparerSsn, cText(o.preparerSsn, sizeof o.preparerSsn));
  m.set(mf::preparerPhone, cText(o.preparerPhone, sizeof o.preparerPhone));
  m.set(mf::preparerOther, cText(o.preparerOther, sizeof o.preparerOther));
}

}  // namespace nj93::compute
