// The return in memory: a tree of at most 100 form instances, instance 0 the main form, with the
// return-level items that are saved besides the forms.
#pragma once

#include <array>
#include <cstdint>

namespace nj93::forms {

inline constexpr int kMaxInstances = 100;
inline constexpr int kMaxDepth = 9;

struct FormInstance {
  uint8_t formNumber = 0;  // 0 marks an entry being deleted
  uint8_t copyNumber = 0;
  uint8_t parentForm = 0;
  uint8_t parentCopy = 0;
  uint8_t parentField = 0;
  uint8_t parentField2 = 0;
  char lineCode[4] = "   ";
  uint8_t nextCopy = 0;
  uint8_t depth = 0;
  char description[21] = "                    ";
  uint8_t spare = 0;
  int32_t storeOffset = -1;  // place of the copy's values in the temporary storage file; -1: never stored
  // Not saved: tells this instance apart from every other one made in the run, while deletions move it
  // to a lower index and number it down among its form's copies.
  uint32_t identity = 0;
};

// Results of supporting forms that the main form uses, kept outside the forms' records.
struct SupportResults {
  int32_t retirementExclusionResult = 0;          // form 9
  std::array<int32_t, 2> copyExcessUiHc{};        // form 4, copies 1 and 2
  std::array<int32_t, 2> copyExcessDisability{};  // form 4, copies 1 and 2
  std::array<char, 2> copyMark{' ', ' '};         // form 4, copies 1 and 2
};

struct TaxReturn {
  std::array<FormInstance, kMaxInstances> instances{};
  int lastInstanceIndex = 0;
  SupportResults support;
  char returnFileName[9] = "        ";
  char taxpayerName[26] = "                         ";
  uint32_t instancesMade = 0;       // the identity of the last instance made or loaded
  bool recalculatedOnLoad = false;  // the last load recalculated the return (its header asked for it)
  bool returnSaved = false;         // nothing changed since the return was saved or loaded
};

}  // namespace nj93::forms
