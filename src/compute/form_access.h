// Small helpers the computations share: the records they work on, whether a supporting form is in the
// return, and the clamps that store the clamped value back.
#pragma once

#include "compute/members.h"
#include "core/record.h"
#include "storage/context.h"

namespace nj93::compute {

inline RecordView mainRecord(storage::Context& s) {
  return RecordView(s.forms.mainRecord());
}

// Brings form n's values into the shared work record (whichever copy of it is resident) and gives them.
inline RecordView bringIn(storage::Context& s, int n) {
  s.forms.selectForm(n);
  return RecordView(s.forms.workRecord());
}

// The main form of the return (1 or 2; 0 when the return has none).
inline int mainFormOf(const storage::Context& s) {
  return s.ret.instances[0].formNumber;
}

// A supporting form is present when the return holds a copy of it.
inline bool present(const storage::Context& s, int form) {
  return s.forms.catalogue[static_cast<size_t>(form)].copiesInReturn != 0;
}

// Sets a member to 0 when it is negative; gives the value it then has.
inline Money clampAtZero(RecordView rec, MoneyMember m) {
  Money v = rec.get(m);
  if (v < 0) rec.set(m, 0);
  return v < 0 ? 0 : v;
}
inline int16_t clampAtZero(RecordView rec, CountMember m) {
  int16_t v = rec.get(m);
  if (v < 0) rec.set(m, 0);
  return v < 0 ? int16_t(0) : v;
}
// Stores v into a member, or 0 when v is negative; gives the stored value.
inline Money setAtLeastZero(RecordView rec, MoneyMember m, Money v) {
  rec.set(m, v < 0 ? 0 : v);
  return v < 0 ? 0 : v;
}

}  // namespace nj93::compute
