/*
 * Maps each target named in the general import table to the working field that holds it. slotOf
 * returns a small descriptor, built by the helpers below, whose kind tells which of its pointers
 * is set; the caller compares that kind with what its action writes before it uses a pointer.
 */
#include "import/import_state.h"

namespace nj93::import {

namespace {

// The slot points into the caller's ImportState, so a write through it changes the state directly,
// and it must not outlive that state.
Slot amount(Money& m) {
  Slot s;
  s.kind = TargetKind::amount;
  s.amount = &m;
  return s;
}
Slot character(char& c) {
  Slot s;
  s.kind = TargetKind::character;
  s.character = &c;
  return s;
}
// The width comes from the array size less the closing zero byte: stateCode has 3 chars, so its
// width is 2.
template <size_t N>
Slot text(char (&t)[N]) {
  Slot s;
  s.kind = TargetKind::text;
  s.text = t;
  s.width = static_cast<int>(N - 1);
  return s;
}

}  // namespace

Slot slotOf(ImportState& st, ImportTarget target) {
  StatementFields& f = st.statement;
  using T = ImportTarget;
  switch (target) {
    // These two have no working field; the slot keeps kind none and null pointers.
    case T::none:
    case T::njField:
      return {};
    case T::personMark:
      return character(f.personMark);
    case T::scheduleCFlag: {
      Slot s;
      s.kind = TargetKind::flag;
      s.flag = &f.scheduleC;
      return s;
    }
    case T::stateCode:
      return text(f.stateCode);
    case T::stateWages:
      return amount(f.stateWages);
    case T::stateTaxWithheld:
      return amount(f.stateTaxWithheld);
    case T::secondStateCode:
      return text(f.secondStateCode);
    case T::secondStateWages:
      return amount(f.secondStateWages);
    case T::secondStateTaxWithheld:
      return amount(f.secondStateTaxWithheld);
    case T::box14Label1:
      return text(f.label1);
    case T::box14Amount1:
      return amount(f.amount1);
    case T::box14Counted1:
      return amount(f.counted1);
    case T::box14Label2:
      return text(f.label2);
    case T::box14Amount2:
      return amount(f.amount2);
    case T::box14Counted2:
      return amount(f.counted2);
    case T::distributionAmount:
      return amount(f.distributionAmount);
    case T::distributionMark7:
      return character(f.mark7);
    case T::distributionMark18:
      return character(f.mark18);
    case T::distributionMark19:
      return character(f.mark19);
    case T::distributionMark20:
      return character(f.mark20);
    case T::form45Amount:
      return amount(f.form45Amount);
    case T::interestDividendLine: {
      Slot s;
      s.kind = TargetKind::line;
      return s;
    }
  }
  return {};
}

}  // namespace nj93::import
