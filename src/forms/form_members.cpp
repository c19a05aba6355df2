/*
 * Describes the members of each form's data record from two sources: a constant table expanded
 * from the .inc file for the supporting forms, and a list converted from mainMembers() for the
 * main forms. Main entries carry a null fieldsOf, by which fieldOfMember knows to look their
 * fields up by offset instead.
 */
#include "forms/form_members.h"

#include <vector>

#include "forms/form_numbers.h"
#include "forms/main_record.h"

namespace nj93::forms {

namespace {

constexpr FormMember kSupportMembers[] = {
#define NJ93_ONE(form, id, used, offset, kind, width, ...) \
  {#id, used, form, offset, MemberKind::kind, width, 1, 0, [](int) { return fieldIndexes(__VA_ARGS__); }},
#define NJ93_ROWS(form, id, used, offset, kind, width, rows, stride, fieldOfRow) \
  {#id, used, form, offset, MemberKind::kind, width, rows, stride, [](int r) {   \
     return fieldIndexes(fieldOfRow);                                            \
   }},
#include "forms/support_record_members.inc"
#undef NJ93_ONE
#undef NJ93_ROWS
};

std::vector<FormMember> mainFormMembers() {
  std::vector<FormMember> out;
  for (const MainMemberInfo& m : mainMembers()) {
    out.push_back({m.name, m.used, 1, m.offset, m.kind, m.width, 1, 0, nullptr});
  }
  return out;
}

}  // namespace

std::span<const FormMember> formMembers(int form) {
  // Built on the first call and kept for the run, so the spans and the pointers from findMember
  // stay valid.
  static const std::vector<FormMember> mainForm = mainFormMembers();
  if (isMainForm(form)) return mainForm;
  std::span<const FormMember> all = kSupportMembers;
  // Takes the first unbroken run of the form's entries, so the .inc must keep them together; a
  // form without entries gets an empty span.
  size_t first = 0;
  while (first < all.size() && all[first].form != form) ++first;
  size_t end = first;
  while (end < all.size() && all[end].form == form) ++end;
  return all.subspan(first, end - first);
}

int fieldOfMember(int form, const FormMember& m, int row) {
  if (m.fieldsOf != nullptr) return m.fieldsOf(row)[0];
  for (const MainMemberInfo& info : mainMembers()) {
    // The offset identifies the member, and form chooses which main form's first field index is
    // returned.
    if (info.offset == m.offset) return form == kResidentForm ? info.form1Field[0] : info.form2Field[0];
  }
  return -1;
}

const FormMember* findMember(int form, std::string_view name) {
  for (const FormMember& m : formMembers(form)) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

}  // namespace nj93::forms
