#include "compute/recalculation.h"

#include "compute/form_computations.h"
#include "forms/instances.h"
#include "storage/context.h"

namespace nj93::compute {

void computeForm(storage::Context& s, int form, int copyNumber, int instance) {
  switch (form) {
    case 1:
      computeResidentReturn(s);
      break;
    case 2:
      computeNonresidentReturn(s);
      break;
    case 3:
      computeEstimatedTax(s);
      break;
    case 4:
      computeExcessContributions(s, copyNumber);
      break;
    case 5:
      computeOtherStateCredit(s);
      break;
    case 6:
      computeScheduleB(s);
      break;
    case 7:
      computeScheduleC(s);
      break;
    case 8:
      computeHomesteadWorksheet(s);
      break;
    case 9:
      computeRetirementExclusion(s);
      break;
    case 10:
      computePensionExclusion(s);
      break;
    case 11:
      computeStatement(s, instance);
      break;
    default:
      break;  // form 12 is only brought into the work record
  }
}

void computeInstance(storage::Context& s, int i) {
  const forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(i)];
  computeForm(s, inst.formNumber, inst.copyNumber, i);
}

int recalculateChain(storage::Context& s, int a) {
  const uint32_t identity = s.ret.instances[static_cast<size_t>(a)].identity;
  int b = a;
  // A chain is at most as long as the return has instances; the bound guards against a damaged table.
  for (int step = 0; step <= forms::kMaxInstances && b >= 0 && b <= s.ret.lastInstanceIndex; ++step) {
    // The parent is read before the computation, which may change the instance table.
    const forms::FormInstance inst = s.ret.instances[static_cast<size_t>(b)];
    makeCurrent(s, b);
    computeInstance(s, b);
    if (forms::isMainForm(inst.formNumber) || inst.formNumber == 0) break;
    b = forms::instanceOf(s, inst.parentForm, inst.parentCopy);
  }
  const forms::FormInstance& same = s.ret.instances[static_cast<size_t>(a)];
  if (a > s.ret.lastInstanceIndex || same.formNumber == 0 || same.identity != identity)
    a = forms::findInstance(s, identity);
  if (a >= 0) {
    s.forms.loadForm(s.ret.instances[static_cast<size_t>(a)].formNumber);
    makeCurrent(s, a);
  }
  return a;
}

void recalculateAll(storage::Context& s) {
  s.report.begin(Activity::recalculating);
  // The number of instances is read afresh at every step: a computation may add or delete copies.
  for (int i = s.ret.lastInstanceIndex; i >= 0; --i) {
    if (i > s.ret.lastInstanceIndex) continue;
    makeCurrent(s, i);
    computeInstance(s, i);
  }
  for (int i = 1; i <= s.ret.lastInstanceIndex; ++i) {
    makeCurrent(s, i);
    computeInstance(s, i);
  }
  s.report.end(Activity::recalculating);
}

}  // namespace nj93::compute
