// Where each field of a form keeps its value.  Forms 3, 5, 9, 10 and 12 pack their fields in index order
// into the shared work record; forms 1, 2, 4, 6, 7, 8 and 11 have binder tables that name, for each
// field index, the member of the form's data record that holds it.
#pragma once

#include <cstdint>
#include <span>

namespace nj93::forms {

// One field's place in its form's data record.
struct MemberBinding {
  uint16_t offset = 0;
  char letter = 'A';  // the type letter the field must have ('$' stands for every 32-bit letter)
  uint8_t width = 0;  // for 'A': the text's width (the member holds width + 1 bytes)
};

// The binder table of a form, or an empty span for a packed form (and for a form whose table the
// program does not have).
std::span<const MemberBinding> binderTable(int form);

// True for the forms whose fields are bound by the packed rule.
bool usesPackedBinding(int form);

}  // namespace nj93::forms
