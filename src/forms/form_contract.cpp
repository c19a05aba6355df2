#include "forms/form_contract.h"

namespace nj93::forms {

// No binder table is built yet: every form is accepted as its source gives it.  Each binder table of
// forms 1, 2, 4, 6, 7, 8 and 11 answers here for its form once it exists.
std::span<const FormFieldSpec> formFieldContract(int /*form*/) {
  return {};
}

}  // namespace nj93::forms
