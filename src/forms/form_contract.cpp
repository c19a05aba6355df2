#include "forms/form_contract.h"

#include <array>
#include <vector>

#include "compute/main_record.h"
#include "forms/binder.h"

namespace nj93::forms {

namespace {

// The type letters a member of a binder table takes: a one-character member either one-character type,
// a 32-bit member every 32-bit type.
std::string lettersOf(char binding) {
  switch (binding) {
    case 'B':
      return "BY";
    case '$':
      return "N$%Z@X";
    default:
      return std::string(1, binding);
  }
}

std::vector<FormFieldSpec> contractOf(int form) {
  std::span<const MemberBinding> table = binderTable(form);
  std::vector<FormFieldSpec> out(table.size());
  std::vector<bool> bound(table.size(), form != 1 && form != 2);
  if (form == 1 || form == 2) {
    // The main forms' tables come from the members of the main-form record, which also give the names.
    for (const compute::MainMemberInfo& m : compute::mainMembers()) {
      for (int16_t field : form == 1 ? m.form1Field : m.form2Field) {
        if (field < 0 || static_cast<size_t>(field) >= out.size()) continue;
        bound[static_cast<size_t>(field)] = true;
        if (m.named) out[static_cast<size_t>(field)].member = m.name;
      }
    }
  }
  for (size_t i = 0; i < table.size(); ++i) {
    if (!bound[i]) continue;
    out[i].letters = lettersOf(table[i].letter);
    out[i].width = table[i].letter == 'A' ? table[i].width : 0;
  }
  return out;
}

}  // namespace

std::span<const FormFieldSpec> formFieldContract(int form) {
  static const std::array<std::vector<FormFieldSpec>, 13> contracts = [] {
    std::array<std::vector<FormFieldSpec>, 13> all;
    for (int f = 1; f <= 12; ++f) all[static_cast<size_t>(f)] = contractOf(f);
    return all;
  }();
  if (form < 1 || form > 12) return {};
  return contracts[static_cast<size_t>(form)];
}

}  // namespace nj93::forms
