// The members of every form's data record, by name: the typed members of the supporting forms
// (f3::esIncome, f4::uiHcWithheld[r], ...) for the computations, and one member table per form for
// everything that needs the description as data (the binder tables of forms 4, 6, 7, 8 and 11, the
// batch calculation's JSON, the checks of the form file).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/record.h"

namespace nj93::forms {

// A member repeated once per row of a form (rows of employers, properties, statement lines).
template <MemberKind K>
struct RowMember {
  uint16_t offset;
  uint8_t width;
  uint8_t rows;
  uint16_t stride;
  constexpr Member<K> operator[](int r) const {
    return Member<K>{static_cast<uint16_t>(offset + stride * r), width};
  }
};

// The field indexes that show one element of a member (-1 past the last).
using FieldIndexes = std::array<int16_t, 3>;
constexpr FieldIndexes fieldIndexes(int a, int b = -1, int c = -1) {
  return {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c)};
}

struct FormMember {
  const char* name;
  bool used;  // false for the members no computation uses
  uint8_t form;
  uint16_t offset;
  MemberKind kind;
  uint8_t width;                      // Text: characters (width + 1 bytes); Char: bytes taken
  uint8_t rows;                       // 1 for a single member
  uint16_t stride;                    // bytes from one row's element to the next
  FieldIndexes (*fieldsOf)(int row);  // the fields showing row r's element; null for the main forms

  int bytes() const { return kind == MemberKind::Text ? width + 1 : width; }
  uint16_t offsetOf(int row) const { return static_cast<uint16_t>(offset + stride * row); }
};

// The members of form 1-12 in offset order.  For the main forms 1 and 2: every member of the main-form
// record, which the two forms share.
std::span<const FormMember> formMembers(int form);
// The member of a form by name, or null.
const FormMember* findMember(int form, std::string_view name);
// The field of form (1-12) that shows row r of member m of formMembers(form), or -1 when the form shows
// it nowhere (a member of the other main form).
int fieldOfMember(int form, const FormMember& m, int row);

// The typed members of the supporting forms: namespace f3 to f12.
#define NJ93_ONE(form, id, used, offset, kind, width, ...)       \
  namespace f##form {                                            \
    inline constexpr Member<MemberKind::kind> id{offset, width}; \
  }
#define NJ93_ROWS(form, id, used, offset, kind, width, rows, stride, fieldOfRow)  \
  namespace f##form {                                                             \
    inline constexpr RowMember<MemberKind::kind> id{offset, width, rows, stride}; \
  }
#include "forms/support_record_members.inc"
#undef NJ93_ONE
#undef NJ93_ROWS

}  // namespace nj93::forms
