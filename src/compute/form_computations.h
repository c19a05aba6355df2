// The computations of the forms: the two main forms and the supporting forms 3 to 11.  Each works on
// the main-form record and on its own form's record in the shared work record, bringing its form's
// values into the work record first (whichever copy of the form is resident).
#pragma once

#include "core/record.h"

namespace nj93 {
class Session;
}

namespace nj93::compute {

void computeResidentReturn(Session& s);                       // form 1, NJ-1040
void computeNonresidentReturn(Session& s);                    // form 2, NJ-1040NR
void computeEstimatedTax(Session& s);                         // form 3
void computeExcessContributions(Session& s, int copyNumber);  // form 4
void computeOtherStateCredit(Session& s);                     // form 5
void computeScheduleB(Session& s);                            // form 6
void computeScheduleC(Session& s);                            // form 7
void computeHomesteadWorksheet(Session& s);                   // form 8
void computeRetirementExclusion(Session& s);                  // form 9
void computePensionExclusion(Session& s);                     // form 10
void computeStatement(Session& s, int instance);              // form 11

// The total of the rows of the Schedule B in the work record (its row gains as last computed), which
// main form 2 takes besides the schedule's net gain.
Money scheduleBRowsTotal(RecordView scheduleB);

}  // namespace nj93::compute
