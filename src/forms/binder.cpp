#include "forms/binder.h"

#include <array>
#include <vector>

#include "forms/form_members.h"
#include "forms/main_record.h"

namespace nj93::forms {

namespace {

MemberBinding bindingOf(uint16_t offset, MemberKind kind, uint8_t width) {
  switch (kind) {
    case MemberKind::Text:
      return {offset, 'A', width};
    case MemberKind::Char:
      return {offset, 'B', 0};
    case MemberKind::Count:
      return {offset, 'I', 0};
    default:
      return {offset, '$', 0};
  }
}

void bind(std::vector<MemberBinding>& table, int field, MemberBinding b) {
  if (field < 0) return;
  if (table.size() <= size_t(field)) table.resize(size_t(field) + 1);
  table[size_t(field)] = b;
}

// Forms 1 and 2 bind each field index to its member of the main-form record.
std::vector<MemberBinding> mainFormTable(int form) {
  std::vector<MemberBinding> table;
  for (const forms::MainMemberInfo& m : forms::mainMembers()) {
    for (int16_t field : form == 1 ? m.form1Field : m.form2Field)
      bind(table, field, bindingOf(m.offset, m.kind, m.width));
  }
  return table;
}

// Forms 4, 6, 7, 8 and 11 bind the fields of each screen row to the row's element of the record's
// column-by-column members; form 11 binds its title fields of all three pages to the same members.
std::vector<MemberBinding> supportFormTable(int form) {
  std::vector<MemberBinding> table;
  for (const forms::FormMember& m : forms::formMembers(form)) {
    for (int r = 0; r < m.rows; ++r) {
      for (int16_t field : m.fieldsOf(r)) bind(table, field, bindingOf(m.offsetOf(r), m.kind, m.width));
    }
  }
  return table;
}

}  // namespace

bool usesPackedBinding(int form) {
  return form == 3 || form == 5 || form == 9 || form == 10 || form == 12;
}

std::span<const MemberBinding> binderTable(int form) {
  static const std::array<std::vector<MemberBinding>, 13> tables = [] {
    std::array<std::vector<MemberBinding>, 13> all;
    all[1] = mainFormTable(1);
    all[2] = mainFormTable(2);
    for (int f : {4, 6, 7, 8, 11}) all[size_t(f)] = supportFormTable(f);
    return all;
  }();
  if (form < 1 || form > 12) return {};
  return tables[size_t(form)];
}

}  // namespace nj93::forms
