/*
 * Makes small catalogue and form files for tests, so that they need not use the shipped data.
 * Field lists come from the binder table or from a short spec, and both go through place, which
 * spreads them over screens; setSupport can then alter one field, and formFileBytes packs the
 * lists behind a table of offsets. Items keep the order of their index, which setSupport counts on
 * to find a field.
 */
#include "support/fixture_files.h"

#include <cstring>
#include <sstream>

#include "core/bytes.h"
#include "forms/binder.h"
#include "support/test_machine.h"

namespace nj93::test {

namespace {

constexpr int kPerScreen = 18;

// Index 20 goes to screen 2, row 5, since 20 / 18 + 1 = 2 and 3 + 20 % 18 = 5. A screen is started
// only at a multiple of 18, so callers must place the fields in order from 0.
void place(std::vector<forms::BlockItem>& out, int index, char letter, int width) {
  if (index % kPerScreen == 0) out.push_back(block::startScreen(index / kPerScreen + 1));
  int row = 3 + index % kPerScreen;
  out.push_back(block::text(row, 2, "Line " + std::to_string(index)));
  out.push_back(block::field(row, 30, letter, width));
}

}  // namespace

std::string catalogueText(const std::map<int, int>& copiesOverride) {
  static const char* kLines[14] = {
      "MENUS,Menus,N,1,System menus,",
      "NJ1040,NJ-1040 RESIDENT RETURN,N,1,Resident return,",
      "NJ1040NR,NJ-1040NR NONRESIDENT RETURN,N,1,Nonresident return,",
      "NJ1040ES,ESTIMATED TAX WORKSHEET,Y,1,Estimated tax,",
      "NJ2450,NJ-2450 EXCESS CONTRIBUTIONS,N,2,Excess contributions,",
      "NJA,SCHEDULE A,N,1,Credit for taxes paid elsewhere,",
      "NJB,SCHEDULE B,N,1,Disposition of property,",
      "NJC,SCHEDULE C,N,1,Rents and royalties,",
      "HOMESTED,HOMESTEAD REBATE WORKSHEET,Y,1,Homestead,",
      "RETEXCL,OTHER RETIREMENT INCOME WKS,Y,1,Other retirement income,",
      "PENEXCL,PENSION EXCLUSION WORKSHEET,Y,1,Pension exclusion,",
      "STMT,SUPPORTING STATEMENT,Y,50,Statement,",
      "FREEFORM,FREE-FORM STATEMENT,Y,1,Free-form statement,",
      "INFO,(no data),N,0,(never listed),",
  };
  std::ostringstream out;
  for (int slot = 0; slot < 14; ++slot) {
    std::string line = kLines[slot];
    auto it = copiesOverride.find(slot);
    if (it != copiesOverride.end()) {
      // The fourth field is the copy limit.
      size_t at = 0;
      // Each pass moves at just behind the next comma, so after three it stands on the copy limit.
      // With {12, 60} the 1 in the FREEFORM line becomes 60.
      for (int comma = 0; comma < 3; ++comma) at = line.find(',', at) + 1;
      size_t end = line.find(',', at);
      line.replace(at, end - at, std::to_string(it->second));
    }
    out << line << "\n";
  }
  return out.str();
}

std::string formFileBytes(const std::map<int, std::vector<forms::BlockItem>>& blocks) {
  // Room for 13 four-byte offsets, so form numbers must be 1 to 13. A form without a block keeps
  // the offset 0.
  std::string header(13 * 4, '\0');
  std::string body;
  for (const auto& [form, items] : blocks) {
    // Offsets count from the start of the file and are taken before the block is appended: the
    // first block lies at 52, and the next at 52 plus the first one's size.
    uint32_t offset = static_cast<uint32_t>(header.size() + body.size());
    putI32(reinterpret_cast<uint8_t*>(&header[4 * size_t(form - 1)]), offset);
    body += block::bytes(items);
  }
  return header + body;
}

std::vector<forms::BlockItem> fieldsFromBinder(int form, int count) {
  std::vector<forms::BlockItem> out;
  auto table = forms::binderTable(form);
  // Stops at the end of the table when count asks for more fields than it holds.
  for (int i = 0; i < count && i < int(table.size()); ++i) {
    const forms::MemberBinding& b = table[size_t(i)];
    char letter = b.letter;
    // Only text members take their width from the table; amounts get 12 columns, counts 4 and
    // other letters 1.
    int width = letter == 'A' ? b.width : letter == '$' ? 12 : letter == 'I' ? 4 : 1;
    place(out, i, letter, width);
  }
  return out;
}

void setSupport(std::vector<forms::BlockItem>& items, int index, int form, const std::string& lineCode) {
  int n = 0;
  for (forms::BlockItem& item : items) {
    // n goes up only for fields, because the kind is tested first; index therefore counts fields
    // from 0 and passes over the texts and screen starts between them.
    if (item.kind != forms::BlockItem::Kind::Field || n++ != index) continue;
    item.hasSupportByte = true;
    item.supportForm = static_cast<uint8_t>(form);
    item.editCode = lineCode;
  }
}

std::vector<forms::BlockItem> packedFields(const std::string& spec) {
  std::vector<forms::BlockItem> out;
  std::istringstream in(spec);
  std::string word;
  for (int i = 0; in >> word; ++i) {
    char letter = word[0];
    // Digits after the letter give the width: "A20" is a text of 20. Without them B and Y get 1
    // column and other letters 12, so a bare "I" is wider here than in fieldsFromBinder.
    int width = word.size() > 1 ? std::stoi(word.substr(1)) : (letter == 'B' || letter == 'Y' ? 1 : 12);
    place(out, i, letter, width);
  }
  return out;
}

bool letterFitsKind(char letter, MemberKind kind) {
  switch (kind) {
    case MemberKind::Text:
      return letter == 'A';
    case MemberKind::Char:
      return letter == 'B' || letter == 'Y';
    case MemberKind::Count:
      return letter == 'I';
    // Kinds not named above share the same set of letters, so a new kind would be accepted with
    // those letters until it gets a case of its own.
    default:
      return std::strchr("N$%Z@X", letter) != nullptr;
  }
}

}  // namespace nj93::test
