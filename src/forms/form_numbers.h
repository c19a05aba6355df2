// The forms by number, the slots of the catalogue: slot 0 holds the menu screen file in use, slots 1 and
// 2 the main forms (a return has one of them), 3 to 12 the supporting forms, and slot 13 an entry of the
// form file that is never loaded.  The instance table and the return file keep a form's number as a byte.
#pragma once

#include <cstdint>

namespace nj93::forms {

enum FormNumber : uint8_t {
  kMenuScreenSlot = 0,           // the menu screen file in use
  kResidentForm = 1,             // NJ-1040
  kNonresidentForm = 2,          // NJ-1040NR
  kEstimatedTaxForm = 3,         // estimated tax worksheet for next year
  kExcessContributionsForm = 4,  // excess contributions worksheet, a copy per person
  kOtherJurisdictionForm = 5,    // credit for taxes paid to other jurisdictions
  kScheduleBForm = 6,            // Schedule B
  kScheduleCForm = 7,            // Schedule C
  kHomesteadForm = 8,            // homestead rebate worksheet
  kRetirementExclusionForm = 9,  // other retirement income exclusion worksheet
  kPensionExclusionForm = 10,    // pension exclusion worksheet
  kStatementForm = 11,           // supporting statement
  kFreeFormStatementForm = 12,   // free-form statement
  kUnloadedForm = 13,            // an entry of the form file without data, never loaded
};

// The forms a return may hold run from the first main form to the last supporting form.
inline constexpr int kFirstSupportingForm = kEstimatedTaxForm;
inline constexpr int kLastReturnForm = kFreeFormStatementForm;

constexpr bool isMainForm(int f) {
  return f == kResidentForm || f == kNonresidentForm;
}
constexpr bool isSupportingForm(int f) {
  return f >= kFirstSupportingForm && f <= kLastReturnForm;
}
constexpr bool isReturnForm(int f) {
  return f >= kResidentForm && f <= kLastReturnForm;
}

}  // namespace nj93::forms
