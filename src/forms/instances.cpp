#include "forms/instances.h"

#include <cstring>

#include "compute/main_record.h"
#include "core/record.h"
#include "core/session.h"

namespace nj93::forms {

void clearFormData(Session& s, int n) {
  FormStore& fs = s.forms;
  uint8_t* marks = fs.marksOf(n);
  std::memset(marks, 0, static_cast<size_t>(kMarksSize[static_cast<size_t>(n)]));
  if (n == 1 || n == 2) {
    RecordView rec(fs.mainRecord());
    for (const compute::MainMemberInfo& m : compute::mainMembers()) {
      uint8_t* p = fs.mainRecord() + m.offset;
      switch (m.kind) {
        case MemberKind::Text:
          std::memset(p, ' ', m.width);
          p[m.width] = 0;
          break;
        case MemberKind::Char:
          p[0] = ' ';
          break;
        case MemberKind::Count:
          putI16(p, 0);
          break;
        default:
          putI32(p, s.proc.zeroAmount);
          break;
      }
    }
    rec.set(compute::mf::filingStatus, '1');
    rec.set(compute::mf::selfBox, 'X');
    return;
  }
  for (int i = 0; i < fs.fieldCount(); ++i) {
    FieldDefinition& f = fs.field(i);
    switch (f.typeCode()) {
      case kTypeA:
        std::memset(f.value, ' ', f.width);
        f.value[f.width] = 0;
        break;
      case kTypeB:
      case kTypeY:
        f.value[0] = ' ';
        break;
      case kTypeI:
        putI16(f.value, 0);
        break;
      default:
        putI32(f.value, s.proc.zeroAmount);
        break;
    }
  }
}

}  // namespace nj93::forms
