// The fields that the program's binder tables expect of a form of the form file: one entry per field
// index, with the type letters its member takes, its width (text fields: the width of the member) and
// the member's name.  The data compiler checks every form source against it.
#pragma once

#include <span>
#include <string>

namespace nj93::forms {

struct FormFieldSpec {
  std::string letters;  // type letters the member takes; empty: any (the binder has no member there)
  int width = 0;        // text fields: the member's width; 0: any
  std::string member;   // the member's name, when it has one
};

// The expected fields of form 1-12 from its binder table, or an empty list when the form has none (the
// packed forms 3, 5, 9, 10 and 12, whose fields are bound by position, and forms whose table the
// program does not have yet).
std::span<const FormFieldSpec> formFieldContract(int form);

}  // namespace nj93::forms
