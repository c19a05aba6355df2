/*
 * Builds the constant table of main-form members by expanding each entry of the shared member list
 * into one row.
 */
#include "forms/main_record.h"

namespace nj93::forms {

namespace {
constexpr MainMemberInfo kMembers[] = {
#define NJ93_MEMBER(id, used, offset, kind, width, a, b, c, d) \
  {#id, used, offset, MemberKind::kind, width, {a, b}, {c, d}},
#include "forms/main_record_members.inc"
#undef NJ93_MEMBER
};
}  // namespace

std::span<const MainMemberInfo> mainMembers() {
  return kMembers;
}

}  // namespace nj93::forms
