// Federal returns (.R93) for the tests of the federal import, written record by record as the federal
// program frames them: a 16-bit length counting itself, then the content, whose first byte names the
// record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nj93::test {

class FederalReturn {
 public:
  // The header: type 'H', an 8-character date, a 5-character time and the 25-character name.
  FederalReturn& header(std::string_view name, std::string_view date = "04/10/94",
                        std::string_view time = "09:30");
  // Starts federal form copy number copy of a form.
  FederalReturn& form(int number, int copy = 1);
  // Field values of the form copy begun last, with the kinds the federal program gives them: a text
  // with its zero byte ('A'), one character ('B'), a 16-bit count ('I') and an amount in cents ('$').
  FederalReturn& text(int field, std::string_view value);
  FederalReturn& character(int field, char value);
  FederalReturn& count(int field, int16_t value);
  FederalReturn& amount(int field, int32_t cents);
  // A field record of any kind with the value bytes given.
  FederalReturn& field(int field, uint8_t kind, std::string_view valueBytes);
  // A record of the content given (the type byte first), its length put before it.
  FederalReturn& record(std::string_view content);
  // Bytes as they are, framing and all.
  FederalReturn& raw(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A federal wage statement (federal form 43) of one person.
struct WageStatement {
  char person = '1';
  std::string employer = "ACME TOOL CO";
  std::string stateCode = "NJ";
  int32_t stateWages = 0;
  int32_t stateTaxWithheld = 0;
  std::string label1;
  int32_t amount1 = 0;
  int32_t counted1 = 0;
  std::string label2;
  int32_t amount2 = 0;
  int32_t counted2 = 0;
};
// Appends the copy of federal form 43 with the fields of a wage statement.
FederalReturn& addWageStatement(FederalReturn& r, const WageStatement& w, int copy = 1);

}  // namespace nj93::test
