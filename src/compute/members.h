// The members of the forms' records under the names the computations use: mf:: for the main-form
// record, f3:: to f12:: for the supporting forms' records, as the forms layer lays them out.
#pragma once

#include "forms/form_members.h"
#include "forms/main_record.h"

namespace nj93::compute {

namespace mf = forms::mf;
namespace f3 = forms::f3;
namespace f4 = forms::f4;
namespace f5 = forms::f5;
namespace f6 = forms::f6;
namespace f7 = forms::f7;
namespace f8 = forms::f8;
namespace f9 = forms::f9;
namespace f10 = forms::f10;
namespace f11 = forms::f11;
namespace f12 = forms::f12;
using forms::FormMember;
using forms::RowMember;

}  // namespace nj93::compute
