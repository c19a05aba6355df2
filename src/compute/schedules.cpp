// The schedules: the credit for taxes paid to other jurisdictions (form 5), Schedule B (form 6),
// Schedule C (form 7) and the homestead rebate worksheet (form 8).
#include <algorithm>

#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/members.h"
#include "compute/real_arithmetic.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"

namespace nj93::compute {

namespace {

// Limits a member to lo..hi (stored back); gives the value it then has.
template <MemberKind K>
auto limitTo(RecordView rec, Member<K> m, int32_t lo, int32_t hi) {
  auto v = rec.get(m);
  if (v < lo) v = static_cast<decltype(v)>(lo);
  if (v > hi) v = static_cast<decltype(v)>(hi);
  rec.set(m, v);
  return v;
}

// The totals of one part of the homestead worksheet (owners or tenants), and the main form's lines
// for them on a resident return (the days at most a year).
struct HomesteadPart {
  CountMember daysTotal;
  MoneyMember amountTotal, shareTotal;
  CountMember mainDays;
  MoneyMember mainAmount, mainShare;
};

void storeTotals(RecordView h, RecordView m, bool resident, const HomesteadPart& part, int16_t days,
                 Money amount, Money share) {
  h.set(part.daysTotal, days);
  h.set(part.amountTotal, amount);
  h.set(part.shareTotal, share);
  if (!resident) return;
  m.set(part.mainDays, std::min<int>(days, daysInYear));
  m.set(part.mainAmount, amount);
  m.set(part.mainShare, share);
}

}  // namespace

void computeOtherStateCredit(storage::Context& s) {
  RecordView a = bringIn(s, forms::kOtherJurisdictionForm);
  if (mainFormOf(s) != forms::kResidentForm) return;  // the credit is a line of the resident return only
  RecordView m = mainRecord(s);
  const Rules rules(s);
  const Money base = wrapAdd(m.get(mf::totalIncome), m.get(mf::pensionExclusion));
  const Money njTax = m.get(mf::tax);
  a.set(f5::creditBaseIncome, base);
  a.set(f5::njTax, njTax);
  // The share of the income that the other jurisdiction taxed too; not capped at 100%.
  const Real share =
      base == 0 ? Real::single(0.0f) : (Real::of(a.get(f5::otherStateIncome)) / Real::of(base)).toSingle();
  const Money maximum = rules.roundToDollars((Real::of(njTax) * share).toSingle().truncated());
  a.set(f5::maximumCredit, maximum);
  const Money allowed = std::min(maximum, a.get(f5::otherStateTax));
  a.set(f5::allowedCredit, allowed);
  m.set(mf::otherJurisdictionCredit, allowed);
}

void computeScheduleB(storage::Context& s) {
  RecordView b = bringIn(s, forms::kScheduleBForm);
  for (int r = 0; r < f6::rowGain.rows; ++r)
    b.set(f6::rowGain[r], wrapSub(b.get(f6::salesPrice[r]), b.get(f6::costBasis[r])));
  setAtLeastZero(b, f6::netGain,
                 wrapSum(scheduleBRowsTotal(b), b.get(f6::extraGain1), b.get(f6::extraGain2)));
}

Money scheduleBRowsTotal(RecordView b) {
  Money total = 0;
  for (int r = 0; r < f6::rowGain.rows; ++r) total = wrapAdd(total, b.get(f6::rowGain[r]));
  return total;
}

void computeScheduleC(storage::Context& s) {
  RecordView c = bringIn(s, forms::kScheduleCForm);
  constexpr RowMember<MemberKind::Money> kColumns[] = {f7::columnAmount1, f7::columnAmount2,
                                                       f7::columnAmount3, f7::columnAmount4};
  constexpr MoneyMember kTotals[] = {f7::columnTotal1, f7::columnTotal2, f7::columnTotal3, f7::columnTotal4};
  Money net = 0;
  for (int col = 0; col < 4; ++col) {
    Money total = 0;
    for (int r = 0; r < kColumns[col].rows; ++r) total = wrapAdd(total, c.get(kColumns[col][r]));
    c.set(kTotals[col], total);
    net = wrapAdd(net, total);
  }
  setAtLeastZero(c, f7::netIncome, net);
}

void computeHomesteadWorksheet(storage::Context& s) {
  RecordView h = bringIn(s, forms::kHomesteadForm);
  RecordView m = mainRecord(s);
  const Rules rules(s);
  const bool resident = mainFormOf(s) == forms::kResidentForm;

  int16_t ownerDays = 0;
  Money propertyTax = 0, ownerShare = 0;
  for (int r = 0; r < f8::ownerDays.rows; ++r) {
    const int16_t days = limitTo(h, f8::ownerDays[r], 0, daysInYear);
    const int32_t first = limitTo(h, f8::firstPercent[r], 0, 100);
    const int32_t second = limitTo(h, f8::secondPercent[r], 0, 100);
    const int32_t percent = second != 0 ? second : first;
    const Money tax = h.get(f8::propertyTax[r]);
    // The owner's percentage of the property tax, in single precision, cents truncated.
    const Money share = (Real::of(percent) * Real::of(tax) * Real::single(0.01f)).toSingle().truncated();
    h.set(f8::ownerShare[r], share);
    ownerDays = add16(ownerDays, days);
    propertyTax = wrapAdd(propertyTax, tax);
    ownerShare = wrapAdd(ownerShare, share);
  }
  storeTotals(h, m, resident,
              {f8::ownerDaysTotal, f8::propertyTaxTotal8, f8::ownerShareTotal, mf::homeownerDays,
               mf::propertyTaxTotal, mf::homeownerShareTotal},
              ownerDays, propertyTax, ownerShare);

  int16_t tenantDays = 0;
  Money rent = 0, rentShare = 0;
  for (int r = 0; r < f8::tenantDays8.rows; ++r) {
    const int16_t days = limitTo(h, f8::tenantDays8[r], 0, daysInYear);
    if (days > 0 && h.get(f8::tenantCount[r]) < 1) h.set(f8::tenantCount[r], 1);
    const int16_t tenants = h.get(f8::tenantCount[r]);
    const Money paid = h.get(f8::rent[r]);
    // The rent divided among the tenants, in single precision, cents truncated.
    const Money share =
        tenants > 0 ? rules.roundToDollars((Real::of(paid) / Real::of(tenants)).toSingle().truncated()) : 0;
    h.set(f8::rentShare[r], share);
    tenantDays = add16(tenantDays, days);
    rent = wrapAdd(rent, paid);
    rentShare = wrapAdd(rentShare, share);
  }
  storeTotals(h, m, resident,
              {f8::tenantDaysTotal, f8::rentTotal8, f8::rentShareTotal, mf::tenantDays, mf::rentTotal,
               mf::tenantShareTotal},
              tenantDays, rent, rentShare);
}

}  // namespace nj93::compute
