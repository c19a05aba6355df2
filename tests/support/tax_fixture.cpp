/*
 * Generates a form file from the program's own binder and member tables, starts the program over
 * it and opens a blank return. Packed forms have their fields spelled as a string of type letters,
 * the others take them from the binder table. The calls that take an instance or a parent make it
 * the session's current one first, so even reading a record moves the session.
 */
#include "support/tax_fixture.h"

#include <map>
#include <stdexcept>

#include "app/batch.h"
#include "app/session.h"
#include "compute/recalculation.h"
#include "core/bytes.h"
#include "entry/statements.h"
#include "forms/binder.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "support/fixture_files.h"

namespace nj93::test {

namespace {

// The packed fields of a form from its members in field order: "B $ $ I ... A15".
std::string packedLetters(int form) {
  // Keyed by field number, so the letters come out in field order whatever the order of the
  // members. A text member of width 15 gives "A15", an amount "$"; where two members name the same
  // field, the later one's letter stands.
  std::map<int, std::string> byField;
  for (const forms::FormMember& m : forms::formMembers(form)) {
    for (int r = 0; r < m.rows; ++r) {
      const char* letter = m.kind == MemberKind::Text    ? "A"
                           : m.kind == MemberKind::Char  ? "B"
                           : m.kind == MemberKind::Count ? "I"
                           : m.kind == MemberKind::Int32 ? "N"
                                                         : "$";
      std::string word = letter;
      if (m.kind == MemberKind::Text) word += std::to_string(m.width);
      for (int16_t f : m.fieldsOf(r)) {
        // A negative number marks a place with no field on the form.
        if (f >= 0) byField[f] = word;
      }
    }
  }
  std::string letters;
  for (const auto& [field, word] : byField) letters += word + " ";
  return letters;
}

}  // namespace

std::vector<forms::BlockItem> fixtureBlock(int form) {
  if (forms::usesPackedBinding(form)) return packedFields(packedLetters(form));
  return fieldsFromBinder(form, static_cast<int>(forms::binderTable(form).size()));
}

std::string fixtureFormFile() {
  std::map<int, std::vector<forms::BlockItem>> blocks;
  for (int form = 1; form <= 12; ++form) blocks[form] = fixtureBlock(form);
  return formFileBytes(blocks);
}

void installFixtureFiles(const TempDir& drive, const CopyLimits& copies) {
  drive.write("DU93/NJFORMS.S93", catalogueText(copies));
  drive.write("DU93/DU93.S93", fixtureFormFile());
  drive.write("DU93/NJSCRN1.S93", block::bytes({block::startScreen(1), block::text(1, 1, "MENU")}));
}

TaxFixture::TaxFixture(int mainForm, const CopyLimits& copies) {
  // The machine's constructor has already made DU93, so the files can be written here; they must
  // be in place before the start-up runs over them.
  installFixtureFiles(m.drive, copies);
  m.startUp();
  if (!app::batch::startBlankReturn(s(), mainForm)) throw std::runtime_error("the return did not start");
}

RecordView TaxFixture::main() {
  return RecordView(s().forms.mainRecord());
}

RecordView TaxFixture::record(int instance) {
  // The work record is asked for without an instance number, so the instance has to be current
  // before the call.
  compute::makeCurrent(s(), instance);
  return RecordView(s().forms.workRecord());
}

uint8_t* TaxFixture::marks(int instance) {
  compute::makeCurrent(s(), instance);
  return s().forms.marks();
}

int TaxFixture::add(int form) {
  int n = forms::addInstance(s(), form);
  // Throwing ends the test here, before a negative index can be used as an instance.
  if (n < 0) throw std::runtime_error("form " + std::to_string(form) + " was not added");
  return n;
}

int TaxFixture::attach(int form, int parent, int field) {
  compute::makeCurrent(s(), parent);
  int n = entry::attachNewCopy(s(), form, parent, field);
  if (n < 0) throw std::runtime_error("form " + std::to_string(form) + " was not attached");
  return n;
}

void TaxFixture::recalculateAll() {
  compute::recalculateAll(s());
}

void TaxFixture::recalculateChain(int instance) {
  compute::recalculateChain(s(), instance);
}

void TaxFixture::roundToWholeDollars(char option) {
  s().options.roundToWholeDollars = option;
}

}  // namespace nj93::test
