// Placeholder bodies until the tax engine lands; replaced whole by it.
#include "compute/form_computations.h"

namespace nj93::compute {

void computeResidentReturn(Session&) {}
void computeNonresidentReturn(Session&) {}
void computeEstimatedTax(Session&) {}
void computeExcessContributions(Session&, int) {}
void computeOtherStateCredit(Session&) {}
void computeScheduleB(Session&) {}
void computeScheduleC(Session&) {}
void computeHomesteadWorksheet(Session&) {}
void computeRetirementExclusion(Session&) {}
void computePensionExclusion(Session&) {}
void computeStatement(Session&, int) {}

}  // namespace nj93::compute
