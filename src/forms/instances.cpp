/*
 * Keeps the list of form copies that make up a return. Entry 0 is the main form; the other entries
 * name their parent by form and copy number, and the copies of one form are chained through
 * nextCopy, the last pointing at itself. The parent's marks hold the index of the attached entry,
 * so adding, deleting and compacting must keep entries, chains, catalogue counts and marks in
 * step. Since copies of a form share one record, makeResident swaps them through the copy store
 * before their data is touched.
 */
#include "forms/instances.h"

#include <cstring>

#include "core/record.h"
#include "core/text.h"
#include "forms/context.h"
#include "forms/kept_form.h"
#include "forms/main_record.h"

namespace nj93::forms {

namespace {

// Form 4 has two rows for each parent, so addInstance ties it to two parent lines. Form 11 has no
// row and cannot be added.
constexpr AttachmentRow kAttachments[] = {
    {3, 1, 99}, {3, 2, 79}, {4, 1, 86},  {4, 1, 87},  {4, 2, 66},  {4, 2, 67},
    {5, 1, 74}, {6, 1, 49}, {6, 2, 106}, {7, 1, 54},  {7, 2, 110}, {8, 1, 117},
    {9, 1, 60}, {9, 2, 46}, {10, 1, 51}, {10, 2, 95}, {12, 1, 21}, {12, 2, 21},
};

FormInstance& at(Context& s, int n) {
  return s.ret.instances[static_cast<size_t>(n)];
}
FormDefinition& def(Context& s, int f) {
  return s.forms.catalogue[static_cast<size_t>(f)];
}

// The first three characters of a line's edit code, blank-padded.
void setLineCode(FormInstance& inst, const char* editCode) {
  // Four bytes are copied, the three blanks and the terminator, so a code of one character ends up
  // followed by two blanks.
  std::memcpy(inst.lineCode, "   ", 4);
  for (int k = 0; editCode && k < 3 && editCode[k]; ++k) inst.lineCode[k] = editCode[k];
}

// Clears a parent line that an instance fed: amounts and counts become 0; texts and characters stay.
void clearLine(Context& s, int field) {
  // The current form has to be the parent, with its definition loaded; an index beyond its fields
  // is left alone.
  if (field >= s.forms.fieldCount()) return;
  const uint8_t type = s.forms.field(field).typeCode();
  if (type != kTypeA && type != kTypeB && type != kTypeY) clearField(s, field);
}

// Loads the parent form of instance n and makes the parent copy resident; the parent's index or -1.
int makeParentResident(Context& s, int n) {
  const FormInstance& inst = at(s, n);
  // A main form gives 0 here; a supporting parent is found by walking its chain, so the chain must
  // still be whole.
  int p = instanceOf(s, inst.parentForm, inst.parentCopy);
  if (p < 0 || !s.forms.loadForm(inst.parentForm)) return -1;
  makeResident(s, inst.parentForm, p);
  // Selects the parent again so that field() and marks() speak of it, whatever making the copy
  // resident has selected.
  s.forms.selectForm(inst.parentForm);
  return p;
}

// Deletes entry n with its descendants and closes the gap in copy numbers, but leaves a free slot
// in the list. The order matters: children go first, the parent is looked up before n leaves its
// chain, and the entry is marked free last.
void deleteOne(Context& s, int n, bool keepParentLines = false) {
  const int f = at(s, n).formNumber;
  // Everything attached below first, depth first.  A child of the same form may come before n in its
  // chain (a return file may hold them so): deleting it numbers n and its other children down, so n's
  // copy number is read afresh for each.
  for (int j = 1; j <= s.ret.lastInstanceIndex; ++j) {
    if (j != n && at(s, j).formNumber != 0 && at(s, j).parentForm == f &&
        at(s, j).parentCopy == at(s, n).copyNumber)
      deleteOne(s, j);
  }
  const int copy = at(s, n).copyNumber;
  if (s.forms.loadForm(f)) {
    // Swaps n into the shared record first; otherwise the clearing would hit the data of another
    // copy.
    makeResident(s, f, n);
    s.forms.selectForm(f);
    clearFormData(s, f);
  }
  // Both are the same index for a form tied to a single parent line, and clearing that line twice
  // does no harm.
  const int field1 = at(s, n).parentField, field2 = at(s, n).parentField2;
  bool parentReady = makeParentResident(s, n) >= 0;
  if (parentReady && !keepParentLines) {
    clearLine(s, field1);
    clearLine(s, field2);
  }
  // Unlink n from its form's chain; the later copies move down one number, with their children.
  FormDefinition& d = def(s, f);
  // The last copy of a chain points at itself.
  const bool last = at(s, n).nextCopy == n;
  if (d.firstInstance == n) {
    d.firstInstance = last ? 0 : at(s, n).nextCopy;
    if (last) d.lastInstance = 0;
  } else {
    int pred = d.firstInstance;
    // The self-link test ends the walk when n is not in the chain; without it the loop would never
    // stop.
    while (pred != 0 && at(s, pred).nextCopy != n && at(s, pred).nextCopy != pred)
      pred = at(s, pred).nextCopy;
    if (pred != 0 && at(s, pred).nextCopy == n) {
      // When n was last, its predecessor takes over the self-link that ends the chain.
      at(s, pred).nextCopy = static_cast<uint8_t>(last ? pred : at(s, n).nextCopy);
      if (last) d.lastInstance = static_cast<uint8_t>(pred);
    }
  }
  if (!last) {
    // Of copies 1 to 4, deleting 2 turns 3 into 2 and 4 into 3. Going upward keeps children apart:
    // those of old copy 2 are gone before those of copy 3 take its number, and so on.
    for (int c = at(s, n).nextCopy;; c = at(s, c).nextCopy) {
      int oldCopy = at(s, c).copyNumber;
      at(s, c).copyNumber = static_cast<uint8_t>(oldCopy - 1);
      for (int j = 1; j <= s.ret.lastInstanceIndex; ++j) {
        FormInstance& child = at(s, j);
        if (child.formNumber != 0 && child.parentForm == f && child.parentCopy == oldCopy) {
          child.parentCopy = static_cast<uint8_t>(oldCopy - 1);
        }
      }
      if (at(s, c).nextCopy == c) break;
    }
    if (f == kExcessContributionsForm) {
      // The per-copy results of form 4 move down with their copy.
      SupportResults& r = s.ret.support;
      // There are two places, one per copy. Deleting copy 1 moves the second place to the first;
      // the second is blanked below.
      for (int k = copy; k < 2; ++k) {
        r.copyExcessUiHc[static_cast<size_t>(k - 1)] = r.copyExcessUiHc[static_cast<size_t>(k)];
        r.copyExcessDisability[static_cast<size_t>(k - 1)] = r.copyExcessDisability[static_cast<size_t>(k)];
        r.copyMark[static_cast<size_t>(k - 1)] = r.copyMark[static_cast<size_t>(k)];
      }
      r.copyExcessUiHc[1] = r.copyExcessDisability[1] = s.forms.zeroAmount;
      r.copyMark[1] = ' ';
    }
  } else if (f == kExcessContributionsForm && copy >= 1 && copy <= 2) {
    // With no later copy to move down, the deleted copy's own place is blanked.
    SupportResults& r = s.ret.support;
    r.copyExcessUiHc[static_cast<size_t>(copy - 1)] = s.forms.zeroAmount;
    r.copyExcessDisability[static_cast<size_t>(copy - 1)] = s.forms.zeroAmount;
    r.copyMark[static_cast<size_t>(copy - 1)] = ' ';
  }
  if (parentReady) {
    // The parent is still the current form here, as nothing since makeParentResident has selected
    // another.
    uint8_t* marks = s.forms.marks();
    marks[field1] = 0;
    marks[field2] = 0;
  }
  if (d.copiesInReturn > 0) --d.copiesInReturn;
  // With copies left, the first one takes over the shared record; otherwise the form has no
  // resident copy.
  if (d.copiesInReturn > 0 && s.forms.loadForm(f)) {
    makeResident(s, f, d.firstInstance);
  } else {
    d.residentInstance = 0;
  }
  // Zero marks the entry as free. It keeps its place in the list, so the indices of the others
  // hold until compactInstances runs.
  at(s, n).formNumber = 0;
}

}  // namespace

std::span<const AttachmentRow> attachmentTable() {
  return kAttachments;
}

// Gives the index of a copy by following copy - 1 links: copy 3 is two links from the first.
// Returns -1 for a number outside 1 to copiesInReturn.
int instanceOf(Context& s, int form, int copy) {
  if (isMainForm(form)) return 0;
  const FormDefinition& d = def(s, form);
  if (copy < 1 || copy > d.copiesInReturn) return -1;
  int n = d.firstInstance;
  for (int k = 1; k < copy; ++k) n = at(s, n).nextCopy;
  return n;
}

// Looks an entry up by the number it got when made, which stays with it while compaction changes
// its index. Returns -1 once it is gone.
int findInstance(const Context& s, uint32_t identity) {
  for (int n = 0; n <= s.ret.lastInstanceIndex; ++n) {
    const FormInstance& inst = s.ret.instances[static_cast<size_t>(n)];
    if (inst.formNumber != 0 && inst.identity == identity) return n;
  }
  return -1;
}

// Fills list with indices in order of form number, and within a form in order of copy, which can
// differ from their order in the list of entries. Stops at 100.
int listInstances(Context& s, std::array<uint8_t, 100>& list) {
  int count = 0;
  for (int f = kResidentForm; f <= kLastReturnForm; ++f) {
    const FormDefinition& d = def(s, f);
    if (isMainForm(f)) {
      if (at(s, 0).formNumber == f && count < 100) list[static_cast<size_t>(count++)] = 0;
      continue;
    }
    int n = d.firstInstance;
    for (int k = 0; k < d.copiesInReturn && count < 100; ++k) {
      list[static_cast<size_t>(count++)] = static_cast<uint8_t>(n);
      n = at(s, n).nextCopy;
    }
  }
  return count;
}

bool makeResident(Context& s, int f, int n) {
  FormDefinition& d = def(s, f);
  // No swap is needed when the form has a single copy at most, when none is resident or when n
  // already is.
  if (d.maxCopies <= 1 || d.residentInstance == 0 || d.residentInstance == n) {
    d.residentInstance = static_cast<uint8_t>(n);
    return true;
  }
  // The outgoing copy has to be stored before the record is cleared or overwritten for n.
  bool ok = s.copyStore().putAway(d.residentInstance);
  // An offset of -1 means n was never stored, so it starts with cleared data; clearing needs the
  // form's fields and thus its definition.
  if (at(s, n).storeOffset == -1) {
    if (s.forms.loadForm(f)) {
      s.forms.selectForm(f);
      clearFormData(s, f);
    }
  } else {
    // bringBack stands first so that it runs even if putting the other copy away failed; the
    // result still reports that failure.
    ok = s.copyStore().bringBack(n) && ok;
  }
  d.residentInstance = static_cast<uint8_t>(n);
  return ok;
}

void makeCurrent(Context& s, int i) {
  // The form's record and marks, with copy i resident; its definition is loaded only when a step
  // needs its fields.
  const int f = at(s, i).formNumber;
  // A freed entry leaves the current form as it is.
  if (f == 0) return;
  s.forms.selectForm(f);
  makeResident(s, f, i);
  s.forms.selectForm(f);
}

// Blanks the marks and values of form n. A supporting form must be loaded and current, as its
// fields are walked; a main form is cleared through its member table and needs no definition.
void clearFormData(Context& s, int n) {
  FormStore& fs = s.forms;
  std::memset(fs.marksOf(n), 0, static_cast<size_t>(kMarksSize[static_cast<size_t>(n)]));
  if (isMainForm(n)) {
    for (const forms::MainMemberInfo& m : forms::mainMembers()) {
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
          putI32(p, s.forms.zeroAmount);
          break;
      }
    }
    RecordView rec(fs.mainRecord());
    // A cleared main form is not wholly blank: these two members get starting values.
    rec.set(forms::mf::filingStatus, '1');
    rec.set(forms::mf::selfBox, 'X');
    return;
  }
  for (int i = 0; i < fs.fieldCount(); ++i) clearField(s, i);
}

void clearField(Context& s, int i) {
  FieldDefinition& f = s.forms.field(i);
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
      putI32(f.value, s.forms.zeroAmount);
      break;
  }
}

// Fills entry n as the newest copy of form f and links it in. The parent form must be loaded and
// current, because its edit code is read and its marks are written here.
void fillNewInstance(Context& s, int n, int f, int parent, int field, int field2) {
  FormDefinition& d = def(s, f);
  const FormInstance& p = at(s, parent);
  // Raised first, since the new count is also the new copy's number.
  ++d.copiesInReturn;
  FormInstance& inst = at(s, n);
  inst = FormInstance{};
  inst.formNumber = static_cast<uint8_t>(f);
  inst.copyNumber = d.copiesInReturn;
  inst.parentForm = p.formNumber;
  inst.parentCopy = p.copyNumber;
  inst.parentField = static_cast<uint8_t>(field);
  inst.parentField2 = static_cast<uint8_t>(field2);
  setLineCode(inst, field < s.forms.fieldCount() ? s.forms.field(field).editCode : nullptr);
  inst.nextCopy = static_cast<uint8_t>(n);
  inst.depth = static_cast<uint8_t>(p.depth + 1);
  inst.storeOffset = -1;
  inst.identity = ++s.ret.instancesMade;
  uint8_t* marks = s.forms.marks();
  marks[field] = static_cast<uint8_t>(n);
  marks[field2] = static_cast<uint8_t>(n);
  // The old last copy has to be linked before lastInstance is replaced below.
  if (d.copiesInReturn > 1) at(s, d.lastInstance).nextCopy = static_cast<uint8_t>(n);
  if (inst.copyNumber == 1) d.firstInstance = static_cast<uint8_t>(n);
  d.lastInstance = static_cast<uint8_t>(n);
  if (n > s.ret.lastInstanceIndex) s.ret.lastInstanceIndex = n;
}

// Attaches a new copy of form f to the main form and returns its index, or -1. A refusal message
// is set only when a limit is reached, not when the form has no place or cannot be read.
int addInstance(Context& s, int f, std::optional<Message>* refusal) {
  if (refusal != nullptr) refusal->reset();
  const int mainForm = at(s, 0).formNumber;
  int fields[2] = {-1, -1};
  int parent = 0;
  for (const AttachmentRow& row : kAttachments) {
    if (row.form != f || row.parentForm != mainForm) continue;
    parent = row.parentForm;
    if (fields[0] < 0) {
      fields[0] = row.parentField;
    } else if (fields[1] < 0) {
      fields[1] = row.parentField;
    }
  }
  if (parent == 0) return -1;  // no row for this return's main form: attached nowhere
  // With one row both fields name the same line, so later code can treat both alike.
  if (fields[1] < 0) fields[1] = fields[0];
  // Entry 0 counts towards the limit, so the highest index is kMaxInstances - 1.
  if (s.ret.lastInstanceIndex + 1 >= kMaxInstances) {
    if (refusal != nullptr) *refusal = Message::cannotSupportMoreForms;
    return -1;
  }
  if (def(s, f).copiesInReturn >= def(s, f).maxCopies) {
    if (refusal != nullptr) *refusal = Message::maxCopiesInUse;
    return -1;
  }
  // The form loaded before is loaded and current again at the end.
  const KeptForm remembered = KeptForm::loaded(s, KeptForm::Keep::Current);
  // A copy is only made of a form whose definition can be read: it must be cleared, shown and saved.
  if (!s.forms.loadForm(f) || !s.forms.loadForm(parent)) return -1;
  s.forms.selectForm(parent);
  const int n = s.ret.lastInstanceIndex + 1;
  fillNewInstance(s, n, f, 0, fields[0], fields[1]);
  s.forms.loadForm(f);
  makeResident(s, f, n);
  s.forms.selectForm(f);
  // Needed for a first copy: makeResident then merely records the index and leaves the old
  // contents in the record.
  clearFormData(s, f);
  return n;
}

// Leaves the other indices as they are, so a caller can delete several entries by index.
// compactInstances has to follow to close the gaps.
void deleteUncompacted(Context& s, int n, bool keepParentLines) {
  deleteOne(s, n, keepParentLines);
}

void deleteInstance(Context& s, int n, bool keepParentLines) {
  deleteOne(s, n, keepParentLines);
  compactInstances(s);
}

void compactInstances(Context& s) {
  // i stays put after a removal, because the entry that moved into its place may be free as well.
  for (int i = 1; i <= s.ret.lastInstanceIndex;) {
    if (at(s, i).formNumber != 0) {
      ++i;
      continue;
    }
    for (int j = i; j < s.ret.lastInstanceIndex; ++j) at(s, j) = at(s, j + 1);
    at(s, s.ret.lastInstanceIndex) = FormInstance{};
    --s.ret.lastInstanceIndex;
    // With entry 3 removed, an index of 5 becomes 4 and 2 stays. Self-links survive this way:
    // entry 4 moves to 3 and then points at 3. Parents need no change, being named by form and
    // copy number.
    auto lower = [i](uint8_t& v) {
      if (v >= i && v > 0) --v;
    };
    for (int j = 0; j <= s.ret.lastInstanceIndex; ++j) lower(at(s, j).nextCopy);
    for (int f = kResidentForm; f <= kLastReturnForm; ++f) {
      FormDefinition& d = def(s, f);
      lower(d.firstInstance);
      lower(d.lastInstance);
      lower(d.residentInstance);
    }
  }
  // Every parent line points at the new index of the instance attached to it.
  for (int i = 1; i <= s.ret.lastInstanceIndex; ++i) {
    // The marks may belong to a copy that is put away, so each parent is made resident before its
    // marks are written.
    if (makeParentResident(s, i) < 0) continue;
    uint8_t* marks = s.forms.marks();
    marks[at(s, i).parentField] = static_cast<uint8_t>(i);
    marks[at(s, i).parentField2] = static_cast<uint8_t>(i);
  }
}

void forgetReturn(Context& s) {
  // The entries above 0 keep their old contents, but the loops here end at lastInstanceIndex and
  // no longer reach them.
  s.ret.instances[0].formNumber = 0;
  s.ret.lastInstanceIndex = 0;
}

namespace {

// No form of the return has copies.
void forgetCopies(Context& s) {
  for (int n = kResidentForm; n <= kLastReturnForm; ++n) {
    FormDefinition& d = def(s, n);
    d.copiesInReturn = d.firstInstance = d.lastInstance = d.residentInstance = 0;
  }
}

}  // namespace

void clearReturn(Context& s) {
  // The main form's own count goes to zero too; loadForm sets it to 1 again.
  forgetCopies(s);
  SupportResults& r = s.ret.support;
  for (size_t k = 0; k < r.copyMark.size(); ++k) {
    r.copyExcessUiHc[k] = s.forms.zeroAmount;
    r.copyExcessDisability[k] = s.forms.zeroAmount;
    r.copyMark[k] = ' ';
  }
  setFixedText(s.ret.returnFileName, 8, "");
  setFixedText(s.ret.taxpayerName, 25, "");
}

void startReturn(Context& s, int mainForm) {
  // Has to come before loadForm, which sets the main form's copy count to 1; afterwards it would
  // wipe that count.
  forgetCopies(s);
  s.ret.lastInstanceIndex = 0;
  // Makes the load below fetch the definition afresh, and drops the claim of the old return's form
  // on the work record.
  s.forms.forgetLoaded();
  if (s.forms.loadForm(mainForm)) clearFormData(s, mainForm);
  // A fresh entry: chained to nothing, never stored.
  FormInstance& i0 = at(s, 0);
  i0 = FormInstance{};
  i0.formNumber = static_cast<uint8_t>(mainForm);
  i0.copyNumber = 1;
}

}  // namespace nj93::forms
