// The fields that the program expects of a form of the form file: one entry per field index, with the
// type letters its member takes, its width (text fields: the width of the member), the member's name
// and its place in the form's data record.  The data compiler checks every form source against it.
#pragma once

#include <span>
#include <string>

namespace nj93::forms {

struct FormFieldSpec {
  std::string letters;  // type letters the member takes; empty: any (the binder has no member there)
  int width = 0;        // text fields: the member's width; 0: any
  std::string member;   // the member's name, when it has one
  int offset = -1;      // the member's byte offset in the form's data record; -1 when unbound
};

// The expected fields of form 1-12, or an empty list for a form the program has no description of.
// Forms 1, 2, 4, 6, 7, 8 and 11 follow their binder tables; the packed forms 3, 5, 9, 10 and 12 follow
// their records' members in field order, each member at the offset the packed binding gives it.
std::span<const FormFieldSpec> formFieldContract(int form);

}  // namespace nj93::forms
