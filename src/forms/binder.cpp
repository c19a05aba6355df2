#include "forms/binder.h"

#include <array>
#include <mutex>
#include <vector>

#include "forms/form_members.h"
#include "forms/form_numbers.h"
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
    for (int16_t field : form == kResidentForm ? m.form1Field : m.form2Field)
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
  return form == kEstimatedTaxForm || form == kOtherJurisdictionForm || form == kRetirementExclusionForm ||
         form == kPensionExclusionForm || form == kFreeFormStatementForm;
}

std::span<const MemberBinding> binderTable(int form) {
  if (!isReturnForm(form)) return {};
  // Each table is made the first time its form is bound (a run of the batch modes binds only the forms
  // of its returns), once for all the threads of a batch run.
  struct Table {
    std::once_flag made;
    std::vector<MemberBinding> bindings;
  };
  static std::array<Table, kLastReturnForm + 1> tables;
  Table& t = tables[size_t(form)];
  std::call_once(t.made, [&t, form] {
    if (form == kResidentForm || form == kNonresidentForm) {
      t.bindings = mainFormTable(form);
    } else if (form == kExcessContributionsForm || form == kScheduleBForm || form == kScheduleCForm ||
               form == kHomesteadForm || form == kStatementForm) {
      t.bindings = supportFormTable(form);
    }
  });
  return t.bindings;
}

}  // namespace nj93::forms
