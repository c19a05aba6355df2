#include "forms/form_contract.h"

#include <array>
#include <vector>

#include "forms/binder.h"
#include "forms/form_members.h"
#include "forms/form_numbers.h"
#include "forms/main_record.h"

namespace nj93::forms {

namespace {

// The type letters a member takes: a one-character member either one-character type, a 32-bit member
// every 32-bit type.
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

char bindingLetterOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Text:
      return 'A';
    case MemberKind::Char:
      return 'B';
    case MemberKind::Count:
      return 'I';
    default:
      return '$';
  }
}

// Gives each field of a supporting form the name of the member (and row element) it shows; with
// describe set, also its letters, width and offset from the member.
void nameSupportFields(int form, std::vector<FormFieldSpec>& out, bool describe) {
  for (const forms::FormMember& m : forms::formMembers(form)) {
    for (int r = 0; r < m.rows; ++r) {
      for (int16_t field : m.fieldsOf(r)) {
        if (field < 0) continue;
        if (out.size() <= static_cast<size_t>(field)) out.resize(static_cast<size_t>(field) + 1);
        FormFieldSpec& spec = out[static_cast<size_t>(field)];
        spec.member = m.name;
        if (!describe) continue;
        spec.letters = lettersOf(bindingLetterOf(m.kind));
        spec.width = m.kind == MemberKind::Text ? m.width : 0;
        spec.offset = m.offsetOf(r);
      }
    }
  }
}

std::vector<FormFieldSpec> contractOf(int form) {
  if (usesPackedBinding(form)) {
    std::vector<FormFieldSpec> out;
    nameSupportFields(form, out, true);
    return out;
  }
  std::span<const MemberBinding> table = binderTable(form);
  std::vector<FormFieldSpec> out(table.size());
  std::vector<bool> bound(table.size(), !isMainForm(form));
  if (isMainForm(form)) {
    // The main forms' tables come from the members of the main-form record, which also give the names.
    for (const forms::MainMemberInfo& m : forms::mainMembers()) {
      for (int16_t field : form == kResidentForm ? m.form1Field : m.form2Field) {
        if (field < 0 || static_cast<size_t>(field) >= out.size()) continue;
        bound[static_cast<size_t>(field)] = true;
        out[static_cast<size_t>(field)].member = m.name;
      }
    }
  } else if (!table.empty()) {
    nameSupportFields(form, out, false);
  }
  for (size_t i = 0; i < table.size(); ++i) {
    if (!bound[i]) continue;
    out[i].letters = lettersOf(table[i].letter);
    out[i].width = table[i].letter == 'A' ? table[i].width : 0;
    out[i].offset = table[i].offset;
  }
  return out;
}

}  // namespace

std::span<const FormFieldSpec> formFieldContract(int form) {
  static const std::array<std::vector<FormFieldSpec>, 13> contracts = [] {
    std::array<std::vector<FormFieldSpec>, 13> all;
    for (int f = kResidentForm; f <= kLastReturnForm; ++f) all[static_cast<size_t>(f)] = contractOf(f);
    return all;
  }();
  if (!isReturnForm(form)) return {};
  return contracts[static_cast<size_t>(form)];
}

}  // namespace nj93::forms
