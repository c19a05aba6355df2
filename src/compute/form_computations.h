// The computations of the forms: the two main forms and the supporting forms 3 to 11.  Each works on
// the main-form record and on its own form's record in the shared work record, bringing its form's
// values into the work record first (whichever copy of the form is resident).
#pragma once

#include "core/record.h"

namespace nj93::storage {
struct Context;
}

namespace nj93::compute {

void computeResidentReturn(storage::Context& s);                       // form 1, NJ-1040
void computeNonresidentReturn(storage::Context& s);                    // form 2, NJ-1040NR
void computeEstimatedTax(storage::Context& s);                         // form 3
void computeExcessContributions(storage::Context& s, int copyNumber);  // form 4
void computeOtherStateCredit(storage::Context& s);                     // form 5
void computeScheduleB(storage::Context& s);                            // form 6
void computeScheduleC(storage::Context& s);                            // form 7
void computeHomesteadWorksheet(storage::Context& s);                   // form 8
void computeRetirementExclusion(storage::Context& s);                  // form 9
void computePensionExclusion(storage::Context& s);                     // form 10
void computeStatement(storage::Context& s, int instance);              // form 11

// The total of the rows of the Schedule B in the work record (its row gains as last computed), which
// main form 2 takes besides the schedule's net gain.
Money scheduleBRowsTotal(RecordView scheduleB);

}  // namespace nj93::compute
