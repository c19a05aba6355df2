#include "forms/binder.h"

#include <array>
#include <vector>

#include "compute/main_record.h"

namespace nj93::forms {

namespace {

MemberBinding bindingOf(const compute::MainMemberInfo& m) {
  switch (m.kind) {
    case MemberKind::Text:
      return {m.offset, 'A', m.width};
    case MemberKind::Char:
      return {m.offset, 'B', 0};
    case MemberKind::Count:
      return {m.offset, 'I', 0};
    default:
      return {m.offset, '$', 0};
  }
}

// Forms 1 and 2 bind each field index to its member of the main-form record.
std::vector<MemberBinding> mainFormTable(int form) {
  std::vector<MemberBinding> table;
  for (const compute::MainMemberInfo& m : compute::mainMembers()) {
    for (int16_t field : form == 1 ? m.form1Field : m.form2Field) {
      if (field < 0) continue;
      if (table.size() <= size_t(field)) table.resize(size_t(field) + 1);
      table[size_t(field)] = bindingOf(m);
    }
  }
  return table;
}

}  // namespace

bool usesPackedBinding(int form) {
  return form == 3 || form == 5 || form == 9 || form == 10 || form == 12;
}

std::span<const MemberBinding> binderTable(int form) {
  static const std::vector<MemberBinding> form1 = mainFormTable(1);
  static const std::vector<MemberBinding> form2 = mainFormTable(2);
  switch (form) {
    case 1:
      return form1;
    case 2:
      return form2;
    default:
      return {};
  }
}

}  // namespace nj93::forms
