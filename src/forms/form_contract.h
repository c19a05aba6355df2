// The fields that the program's binder tables expect of a form of the form file: one entry per field
// index, with its type letter, its width (text fields: the width of the record member) and the name of
// the member it is bound to.  The data compiler checks every form source against it when it is there.
#pragma once

#include <span>

namespace nj93::forms {

struct FormFieldSpec {
  char letter;          // type letter
  unsigned char width;  // 0: any width
  const char* member;   // record member the binder gives the field, or nullptr
};

// The expected fields of form 1-12, or an empty list when the program has no binder table for it
// (the packed forms 3, 5, 9, 10 and 12 have none: their fields are bound by position).
std::span<const FormFieldSpec> formFieldContract(int form);

}  // namespace nj93::forms
