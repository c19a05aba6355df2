// The main-form record: every value of the main form (NJ-1040 or NJ-1040NR) at a fixed offset of one
// record of 1,160 bytes, which exists once for the run and is never swapped out.
#pragma once

#include <cstdint>
#include <span>

#include "core/record.h"

namespace nj93::forms {

inline constexpr int kMainRecordBytes = 1160;

struct MainMemberInfo {
  const char* name;
  bool used;  // false for the members no computation uses (kept, saved, printed and in the JSON)
  uint16_t offset;
  MemberKind kind;
  uint8_t width;
  int16_t form1Field[2];
  int16_t form2Field[2];
};

// Every member, in offset order.
std::span<const MainMemberInfo> mainMembers();

// The members by name: mf::wages, mf::filingStatus, ...
namespace mf {
#define NJ93_MEMBER(id, used, offset, kind, width, a, b, c, d) \
  inline constexpr Member<MemberKind::kind> id{offset, width};
#include "forms/main_record_members.inc"
#undef NJ93_MEMBER
}  // namespace mf

}  // namespace nj93::forms
