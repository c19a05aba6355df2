#include "support/tax_fixture.h"

#include <stdexcept>

#include "compute/batch.h"
#include "compute/form_members.h"
#include "compute/main_record.h"
#include "compute/recalculation.h"
#include "core/bytes.h"
#include "core/session.h"
#include "entry/statements.h"
#include "forms/instances.h"

namespace nj93::test {

namespace {

FixtureField fieldFor(MemberKind kind, int width) {
  switch (kind) {
    case MemberKind::Text:
      return {'A', width};
    case MemberKind::Char:
      return {'B', 1};
    case MemberKind::Count:
      return {'I', 4};
    case MemberKind::Money:
      return {'$', 11};
    case MemberKind::Int32:
      return {'N', 6};
  }
  return {'A', 1};
}

void place(std::vector<FixtureField>& fields, int index, FixtureField f) {
  if (index < 0) return;
  if (fields.size() <= size_t(index)) fields.resize(size_t(index) + 1, FixtureField{'?', 0});
  fields[size_t(index)] = f;
}

}  // namespace

std::vector<FixtureField> fixtureFields(int form) {
  std::vector<FixtureField> fields;
  if (form == 1 || form == 2) {
    for (const compute::MainMemberInfo& m : compute::mainMembers()) {
      for (int16_t index : form == 1 ? m.form1Field : m.form2Field)
        place(fields, index, fieldFor(m.kind, m.width));
    }
  } else {
    for (const compute::FormMember& m : compute::formMembers(form)) {
      for (int r = 0; r < m.rows; ++r) {
        for (int16_t index : m.fieldsOf(r)) place(fields, index, fieldFor(m.kind, m.width));
      }
    }
  }
  for (const FixtureField& f : fields) {
    if (f.letter == '?')
      throw std::logic_error("form " + std::to_string(form) + " has a field without a member");
  }
  return fields;
}

std::vector<forms::BlockItem> fixtureBlock(int form) {
  std::vector<forms::BlockItem> items;
  if (form < 1 || form > 12) return items;
  const std::vector<FixtureField> fields = fixtureFields(form);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i % 18 == 0) {
      items.push_back(block::startScreen(int(i / 18) + 1));
      items.push_back(block::text(1, 2, "FORM " + std::to_string(form)));
    }
    items.push_back(block::field(3 + int(i % 18), 40, fields[i].letter, fields[i].width));
  }
  return items;
}

std::string fixtureCatalogue(const CopyLimits& copies) {
  std::string out;
  for (int n = 0; n <= 13; ++n) {
    int limit = n == 13 ? 0 : n == 4 ? 2 : n == 11 ? 50 : 1;
    if (auto it = copies.find(n); it != copies.end()) limit = it->second;
    out += "FORM" + std::to_string(n) + ",FORM " + std::to_string(n) + ",Y," + std::to_string(limit) +
           ",Form " + std::to_string(n) + ",\n";
  }
  return out;
}

std::string fixtureFormFile() {
  std::string body;
  uint8_t offsets[13 * 4];
  for (int n = 1; n <= 13; ++n) {
    putI32(offsets + 4 * (n - 1), int64_t(52 + body.size()));
    body += block::bytes(fixtureBlock(n));
  }
  return std::string(reinterpret_cast<const char*>(offsets), sizeof offsets) + body;
}

void installFixtureFiles(const TempDir& drive, const CopyLimits& copies) {
  drive.write("DU93/NJFORMS.S93", fixtureCatalogue(copies));
  drive.write("DU93/DU93.S93", fixtureFormFile());
  drive.write("DU93/NJSCRN1.S93", block::bytes({block::startScreen(1), block::text(1, 1, "MENU")}));
}

TaxFixture::TaxFixture(int mainForm, const CopyLimits& copies) {
  installFixtureFiles(m.drive, copies);
  m.startUp();
  if (!compute::batch::startBlankReturn(s(), mainForm)) throw std::runtime_error("the return did not start");
}

RecordView TaxFixture::main() {
  return RecordView(s().forms.mainRecord());
}

RecordView TaxFixture::record(int instance) {
  compute::makeCurrent(s(), instance);
  return RecordView(s().forms.workRecord());
}

uint8_t* TaxFixture::marks(int instance) {
  compute::makeCurrent(s(), instance);
  return s().forms.marks();
}

int TaxFixture::add(int form) {
  int n = forms::addInstance(s(), form);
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
