/*
 * Builds a federal return by appending framed records to one string. The typed field calls encode
 * their value and pass through field() to record(), which adds the length, while raw() skips the
 * framing. Calls chain on the same object and their order is the order of the bytes, so fields
 * must follow the form() they belong to.
 */
#include "support/federal_return.h"

namespace nj93::test {

namespace {

constexpr uint8_t kKindA = 0, kKindB = 1, kKindI = 3, kKindMoney = 5;

// Cuts as well as pads: "09:30:15" at width 5 becomes "09:30".
std::string padded(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

// Low byte first: 300 (0x012C) becomes 2C 01.
std::string le16(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

}  // namespace

FederalReturn& FederalReturn::header(std::string_view name, std::string_view date, std::string_view time) {
  std::string content = "H";
  content += padded(date, 8);
  content += padded(time, 5);
  content += padded(name, 25);
  return record(content);
}

FederalReturn& FederalReturn::form(int number, int copy) {
  std::string content = "F";
  content += static_cast<char>(number);
  content += static_cast<char>(copy);
  content += std::string(35, '\0');  // the rest of the federal program's form record
  return record(content);
}

FederalReturn& FederalReturn::text(int index, std::string_view value) {
  std::string bytes(value);
  // A string_view carries no terminator, so the zero byte is added here and counted in the record
  // length.
  bytes += '\0';
  return field(index, kKindA, bytes);
}

FederalReturn& FederalReturn::character(int index, char value) {
  return field(index, kKindB, std::string(1, value));
}

FederalReturn& FederalReturn::count(int index, int16_t value) {
  return field(index, kKindI, le16(value));
}

FederalReturn& FederalReturn::amount(int index, int32_t cents) {
  return field(index, kKindMoney, le32(cents));
}

FederalReturn& FederalReturn::field(int index, uint8_t kind, std::string_view valueBytes) {
  std::string content = "D";
  content += le16(index);
  content += static_cast<char>(kind);
  content += '\0';  // the field's mark
  content += valueBytes;
  return record(content);
}

FederalReturn& FederalReturn::record(std::string_view content) {
  // A one-character field has 6 content bytes, so 8 is stored. The length has 16 bits, which
  // limits the content to 65533 bytes.
  bytes_ += le16(static_cast<int>(content.size()) + 2);
  bytes_ += content;
  return *this;
}

FederalReturn& FederalReturn::raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

FederalReturn& addWageStatement(FederalReturn& r, const WageStatement& w, int copy) {
  r.form(43, copy).character(0, w.person).text(2, w.employer).text(5, "22-1234567");
  // Empty texts and zero amounts write no record at all, so the field is absent and not zero.
  if (!w.stateCode.empty()) r.text(38, w.stateCode);
  if (w.stateWages != 0) r.amount(40, w.stateWages);
  if (w.stateTaxWithheld != 0) r.amount(41, w.stateTaxWithheld);
  // A label brings both its amounts along, even when they are zero; without a label neither is
  // written.
  if (!w.label1.empty()) r.text(46, w.label1).amount(47, w.amount1).amount(48, w.counted1);
  if (!w.label2.empty()) r.text(49, w.label2).amount(50, w.amount2).amount(51, w.counted2);
  return r;
}

}  // namespace nj93::test
