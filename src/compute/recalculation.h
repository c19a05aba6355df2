// The recalculation driver: which form instances are computed, in what order, with each instance's
// values made current before its form's computation runs.
#pragma once

#include "forms/instances.h"

namespace nj93::storage {
struct Context;
}

namespace nj93::compute {

// Runs the computation of instance i's form; the caller has made the instance current.
void computeInstance(storage::Context& s, int i);
// The computation of a form on whichever copy of it is resident: copyNumber is form 4's copy, instance
// the statement's instance (form 11).  Form 12 and forms without a computation do nothing.
void computeForm(storage::Context& s, int form, int copyNumber, int instance);
// Recomputes instance a and every instance above it up to the main form, then makes a current again.
// Returns a's index afterwards: a computation may delete a form listed before it (the homestead
// worksheet), which moves a down; -1 when a itself is gone.
int recalculateChain(storage::Context& s, int a);
// Recomputes every instance of the return: a backward pass, then a forward pass, told as the activity
// of recalculating.
void recalculateAll(storage::Context& s);
// Makes instance i current (the forms layer's, named here for the computations that step through the
// instances).
using forms::makeCurrent;

}  // namespace nj93::compute
