/*
 * Imports a federal .R93 return in two passes: the file is read, parsed and checked against the
 * rule tables first, and only then are its records replayed in order. A form-start record closes
 * the copy before it, and each field record runs through the main-form rules and then the general
 * rules. Main-form rules mostly write straight into form fields, while general rules collect
 * values in the shared ImportState. Closing a copy turns those values into totals, which go into
 * the return after the last record and before the recalculation.
 */
#include "import/prime.h"

#include <cstring>
#include <string>
#include <vector>

#include "compute/recalculation.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "core/bytes.h"
#include "core/program_exit.h"
#include "core/record.h"
#include "core/text.h"
#include "files/context.h"
#include "files/return_picker.h"
#include "forms/instances.h"
#include "forms/join_path.h"
#include "forms/kept_form.h"
#include "forms/main_record.h"
#include "import/federal_check.h"
#include "import/federal_file.h"
#include "import/import_state.h"
#include "import/wage_statements.h"

namespace nj93::import {

namespace {

using compute::wrapAdd;
using compute::wrapSub;
using forms::FieldDefinition;
namespace mf = forms::mf;

constexpr int kUndefinedActionStatus = 3;

using forms::isMainForm;

bool holdsAmount(const FieldDefinition* f) {
  if (f == nullptr) return false;
  switch (f->typeCode()) {
    case forms::kTypeA:
    case forms::kTypeB:
    case forms::kTypeY:
    case forms::kTypeI:
      return false;
    default:
      return true;
  }
}

bool holdsCharacter(const FieldDefinition* f) {
  return f != nullptr && (f->typeCode() == forms::kTypeB || f->typeCode() == forms::kTypeY);
}

// The type letters that add an amount to their target.
bool addsAmount(uint8_t act) {
  return act == '$' || act == '%' || act == '@' || act == 'N' || act == 'Z';
}

// Good for one run only: the totals in st_ and the pending message are never reset, so
// importReturnFile makes a new object for each file. The context and the tables are held by
// reference and must outlive it.
class Import {
 public:
  // The form number of instance 0 chooses the main-form table here, so the return must have its
  // main form before the object is made.
  Import(files::Context& s, const PrimeTables& tables)
      : s_(s), tables_(tables), mainRules_(tables.forMainForm(s.ret.instances[0].formNumber)) {}

  int run();

 private:
  void clearNamedFields();
  void applyField(const FederalValue& v);
  bool prepareForm(int njForm);
  void applyMainRule(const PrimeRule& r, const FederalValue& v);
  void applyGeneralRule(const PrimeRule& r, const FederalValue& v);
  bool matches(const PrimeRule& r, const FederalValue& v) const { return ruleMatches(r, st_.federalForm, v); }
  Money rounded(Money v) const { return compute::roundToDollars(v, s_.options.roundToWholeDollars); }
  [[noreturn]] void stop(const std::string& line);

  files::Context& s_;
  const PrimeTables& tables_;
  std::span<const PrimeRule> mainRules_;
  ImportState st_;
  std::optional<Message> pendingMessage_;  // a value whose form could not be added to the return
};

// Every field a rule of the main-form table names, in a form the return holds, starts empty: an import
// done again gives the same values.
void Import::clearNamedFields() {
  // Emptying matters because the amount letters and 'I' add to what the field holds: 100 left by
  // an earlier import would become 200. A named field is cleared even when no record of the file
  // fills it again.
  for (const PrimeRule& r : mainRules_) {
    if (r.njField == kNoField) continue;
    if (!isMainForm(r.njForm) && s_.forms.catalogue[r.njForm].copiesInReturn == 0) continue;
    if (!s_.forms.loadForm(r.njForm)) continue;
    s_.forms.selectForm(r.njForm);
    if (r.njField < s_.forms.fieldCount()) forms::clearField(s_, r.njField);
  }
}

// Leaves by exception and never returns, which run relies on. It is called before the first record
// is applied.
void Import::stop(const std::string& line) {
  s_.messages.standardOutput += line;
  throw ProgramExit{kUndefinedActionStatus};
}

// The form that receives a main-form rule's value, added to the return when it has no copy yet, loaded
// and selected.  False when it cannot be.
bool Import::prepareForm(int njForm) {
  if (!forms::isReturnForm(njForm)) return false;
  if (!isMainForm(njForm) && s_.forms.catalogue[static_cast<size_t>(njForm)].copiesInReturn == 0) {
    std::optional<Message> message;
    if (addCopyForImport(s_, njForm, message) < 0) {
      // Only the first refusal is kept. Later values for the same form try again, and run shows
      // this message at the end unless writing the totals gave one of its own.
      if (!pendingMessage_) pendingMessage_ = message;
      return false;
    }
  }
  if (!s_.forms.loadForm(njForm)) return false;
  s_.forms.selectForm(njForm);
  return true;
}

void Import::applyMainRule(const PrimeRule& r, const FederalValue& v) {
  const uint8_t act = r.action;
  if (mainFormActionValue(act) == ValueKind::undefined) return;  // the check stopped on it already
  // The form must be selected before the field is looked up, because fieldCount and field work on
  // the selected form. Actions that write only working fields are skipped too when their form
  // cannot be had.
  if (!prepareForm(r.njForm)) return;
  // Stays null when the rule names no field or an index past the form's last one; the cases that
  // write to the field then do nothing.
  FieldDefinition* f =
      r.njField != kNoField && r.njField < s_.forms.fieldCount() ? &s_.forms.field(r.njField) : nullptr;
  RecordView main(s_.forms.mainRecord());
  switch (act) {
    case 'A':
      if (f != nullptr && f->typeCode() == forms::kTypeA) setFixedText(f->value, f->width, v.text());
      break;
    case 'B':
    case 'Y':
      if (holdsCharacter(f)) f->value[0] = static_cast<uint8_t>(v.character());
      break;
    case 'I':
      // Counts add up over the records, so 2 followed by 1 leaves 3, in a two-byte field.
      if (f != nullptr && f->typeCode() == forms::kTypeI) putI16(f->value, getI16(f->value) + v.count());
      break;
    // Belongs to the current federal copy and is emptied when that copy is finished. The employer
    // texts below live longer, until a wage statement is appended to the list.
    case action::kPersonMark:
      st_.statement.personMark = v.character();
      break;
    case action::kEmployer:
      setFixedText(st_.employer.employer, kEmployerWidth, v.text());
      break;
    case action::kIdentifier1:
      setFixedText(st_.employer.identifier1, kIdentifierWidth, v.text());
      break;
    case action::kIdentifier2:
      setFixedText(st_.employer.identifier2, kIdentifierWidth, v.text());
      break;
    case action::kIdentifier3:
      setFixedText(st_.employer.identifier3, kIdentifierWidth, v.text());
      break;
    // Taken off the main form unrounded, unlike the amount letters, and without using the rule's
    // field.
    case action::kSubtractBusiness:
      main.set(mf::businessIncome, wrapSub(main.get(mf::businessIncome), v.amount()));
      break;
    case action::kRunningWages:
      st_.runningWageTotal = wrapAdd(st_.runningWageTotal, v.amount());
      break;
    // The state is read from the main form at this moment, so a record that fills it must come
    // earlier in the file. The amount replaces the field's value, unrounded.
    case action::kHomestead:
      // Only a New Jersey homeowner applies for the rebate.
      if (isNjState(main.get(mf::state)) && holdsAmount(f)) {
        putI32(f->value, v.amount());
        main.set(mf::homesteadOwnerMark, 'X');
        main.set(mf::homesteadApplication, 'Y');
      }
      break;
    // Each value is rounded before it is added, so the field holds a sum of rounded amounts, which
    // can differ from the rounded sum.
    default:  // the amount letters
      if (holdsAmount(f)) putI32(f->value, wrapAdd(getI32(f->value), rounded(v.amount())));
      break;
  }
}

void Import::applyGeneralRule(const PrimeRule& r, const FederalValue& v) {
  const uint8_t act = r.action;
  const TargetKind writes = generalActionWrites(act);
  if (writes == TargetKind::none) return;  // the check stopped on it already
  const Slot slot = slotOf(st_, r.target);
  if (slot.kind != writes) return;  // the tables give every rule a target of its action's kind
  IncomeLine& line = st_.line;
  switch (writes) {
    case TargetKind::amount:
      // Counts and the adding letters accumulate, while other actions replace. Rounded values of
      // 100 and then 50 leave 150 with '$' but 50 with an action outside those letters.
      if (act == 'I') {
        *slot.amount = wrapAdd(*slot.amount, v.count());
      } else if (addsAmount(act)) {
        *slot.amount = wrapAdd(*slot.amount, rounded(v.amount()));
      } else {
        *slot.amount = rounded(v.amount());
      }
      break;
    case TargetKind::character:
      *slot.character = v.character();
      break;
    case TargetKind::text:
      setFixedText(slot.text, static_cast<size_t>(slot.width), v.text());
      break;
    // The flag is only ever set here, so a later text cannot undo it; it falls back when the copy
    // is finished.
    case TargetKind::flag:
      if (isScheduleCText(v.text())) *slot.flag = true;
      break;
    case TargetKind::line:
      // An amount closes the line before it and opens a new one, so it must precede its marks. For
      // example, 500 followed by 'X' for interest mark A puts 500 in interestAmount, and the next
      // amount sends it to the exempt interest. A line without marks adds nothing to the totals.
      if (act == action::kLineAmount) {
        finishIncomeLine(st_);
        line.lineAmount = v.amount();
      } else if (v.character() == 'X') {
        const bool markA = act == action::kInterestMarkA || act == action::kDividendMarkA;
        (markA ? line.markA : line.markB) = true;
        const bool interest = act == action::kInterestMarkA || act == action::kInterestMarkB;
        (interest ? line.interestAmount : line.dividendAmount) = line.lineAmount;
      }
      break;
    case TargetKind::none:
      break;
  }
}

// Applies the rules matching a field record: the main-form table's, then the general table's.
void Import::applyField(const FederalValue& v) {
  // The loops do not stop at a match: one value may feed several targets, in table order.
  for (const PrimeRule& r : mainRules_) {
    if (matches(r, v)) applyMainRule(r, v);
  }
  for (const PrimeRule& r : tables_.general) {
    if (matches(r, v)) applyGeneralRule(r, v);
  }
}

int Import::run() {
  platform::DosFileSystem& dos = s_.pf.dos;
  const std::string path =
      forms::joinPath(s_.options.federalDataPath, cText(s_.ret.returnFileName, 8), ".R93");
  const int h = dos.open(path, "rb");
  if (h < 0) {
    s_.messages.showMessage(Message::diskDriveError);
    return kImportFailed;
  }
  std::vector<uint8_t> bytes;
  const bool read = dos.readToEnd(h, bytes);
  dos.close(h);
  // The whole file is read and checked before anything of it is imported: a file that is refused
  // leaves the return as it was.
  const FederalFile file = parseFederalFile(bytes);
  const FederalCheck checked = checkFederalFile(file, mainRules_, tables_.general);
  const std::string action(1, static_cast<char>(checked.action));
  if (checked.result == FederalCheck::Result::undefinedMain)
    stop("\nVODAZOZ TYPE UNKNOWN - " + action + "\n");
  if (checked.result == FederalCheck::Result::undefinedGeneral)
    stop("\nPRIMEST TYPE UNKNOWN - " + action + " (" + std::to_string(checked.action) + ")\n");
  // The read result is tested only now, so an undefined action found in the bytes that did arrive
  // stops the program first.
  if (checked.result == FederalCheck::Result::refused || !read) {
    s_.messages.showMessage(Message::errorLoadingReturn);
    return kImportFailed;
  }
  // The form loaded before comes back with its copy, found by its number: the import adds copies.
  forms::KeptForm loaded = forms::KeptForm::loaded(s_, forms::KeptForm::Keep::CopyNumber);
  clearNamedFields();
  bool copyOpen = false;
  for (const FederalRecord& r : file.records) {
    switch (r.type) {
      case FederalRecord::Type::header:
        // The name must supply kHeaderNameWidth bytes, and the terminator takes one more in the
        // return.
        std::memcpy(s_.ret.taxpayerName, r.name.data(), kHeaderNameWidth);
        s_.ret.taxpayerName[kHeaderNameWidth] = '\0';
        break;
      case FederalRecord::Type::formStart:
        // The copy before is finished under its own form number, so this must come before
        // federalForm changes. Later field records are matched against the new number.
        if (copyOpen) finishFederalCopy(st_, st_.federalForm);
        st_.federalForm = r.form;
        copyOpen = true;
        break;
      case FederalRecord::Type::field:
        applyField(r.value);
        break;
    }
  }
  // No form start follows the last copy, so it is closed here; otherwise its values would miss the
  // totals.
  if (copyOpen) finishFederalCopy(st_, st_.federalForm);
  std::optional<Message> message = writeImportTotals(s_, st_);
  compute::recalculateAll(s_);
  loaded.putBack();
  // A message from the totals goes before one about a form that could not be added. Either way the
  // import counts as done.
  if (!message) message = pendingMessage_;
  if (message) s_.messages.showMessage(*message);
  return kImported;
}

}  // namespace

int importReturnFile(files::Context& s, const PrimeTables& tables) {
  Import import(s, tables);
  return import.run();
}

int importFederalReturn(files::Context& s) {
  // The picker fills the shared directory list with .R93 returns, so the list is marked stale on
  // both sides of its use.
  s.directory.stale = 1;
  const int chosen =
      files::chooseReturns(s, s.options.federalDataPath, sizeof s.options.federalDataPath, ".R93", 'M');
  int result = kNothingChosen;
  if (chosen == 1) {
    for (int i = 0; i < s.directory.count; ++i) {
      if (!s.directory.marked(i)) continue;
      // The return takes the federal return's name, unless the import fails: then nothing changes.
      char before[sizeof s.ret.returnFileName];
      std::memcpy(before, s.ret.returnFileName, sizeof before);
      // Must be set before the call, because run builds the path of the federal file from this
      // name.
      setFixedText(s.ret.returnFileName, 8, s.directory.entries[static_cast<size_t>(i)].name);
      result = importReturnFile(s, primeTables());
      if (result == kImportFailed) std::memcpy(s.ret.returnFileName, before, sizeof before);
      break;
    }
  }
  s.directory.stale = 1;
  return result;
}

}  // namespace nj93::import
