#include "forms/binder.h"

namespace nj93::forms {

bool usesPackedBinding(int form) { return form == 3 || form == 5 || form == 9 || form == 10 || form == 12; }

std::span<const MemberBinding> binderTable(int /*form*/) { return {}; }

}  // namespace nj93::forms
