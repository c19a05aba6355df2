// The supporting statement (form 11): the total of its lines, written into the line of the parent form
// it is attached to, whatever that parent is (a main form, a worksheet, a Schedule B copy, another
// statement).
#include "compute/form_access.h"
#include "compute/form_computations.h"
#include "compute/recalculation.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "forms/instances.h"
#include "forms/kept_form.h"

namespace nj93::compute {

namespace {
using forms::kStatementForm;
}

void computeStatement(storage::Context& s, int i) {
  RecordView st = bringIn(s, kStatementForm);
  Money total = 0;
  bool empty = true;
  for (int r = 0; r < f11::amount.rows; ++r) {
    const Money amount = st.get(f11::amount[r]);
    total = wrapAdd(total, amount);
    // Empty: every amount 0 and every description 30 blanks.
    if (empty && amount != 0) empty = false;
    if (empty) {
      const uint8_t* d = st.bytes() + f11::description[r].offset;
      for (int k = 0; k < f11::description.width && empty; ++k) empty = d[k] == ' ';
    }
  }
  st.set(f11::statementTotal, total);
  // An empty statement leaves the line it is attached to as it is.
  if (empty) return;

  const forms::FormInstance self = s.ret.instances[static_cast<size_t>(i)];
  // A statement behind a line of another statement passes its total on in cents.
  const Money t = self.parentForm == kStatementForm ? total : Rules(s).roundToDollars(total);
  const int parent = forms::instanceOf(s, self.parentForm, self.parentCopy);
  if (parent < 0) return;
  // The parent's line is reached through its field definition; then the statement, its own definition
  // and its copy, is current again.
  const forms::KeptForm statement = forms::KeptForm::instance(s, i);
  s.forms.loadForm(self.parentForm);
  makeCurrent(s, parent);
  if (s.forms.loadedForm() == self.parentForm && self.parentField < s.forms.fieldCount()) {
    forms::FieldDefinition& line = s.forms.field(self.parentField);
    // Only a 32-bit line takes the total; a shorter line would be overrun.
    if (forms::valueSize(line.kind, line.width) == 4) putI32(line.value, t);
  }
}

}  // namespace nj93::compute
