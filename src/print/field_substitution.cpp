/*
 * Turns the field codes named in a print layout into text. buildNameLines composes the three name
 * lines from the main-form record into the print state, and resolveNamedField reads them back, so
 * they must be built for the return before its forms print. resolveNamedField offers a code to the
 * preparer's block first and then compares the others one by one. NJA, NJB and NJC change the
 * current form instead of giving text, and C1 and C2 then depend on that form's first field.
 */
#include "print/field_substitution.h"

#include <cctype>

#include "core/record.h"
#include "core/text.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "print/context.h"
#include "print/value_format.h"
#include "screen/painter.h"

namespace nj93::print {

namespace {

namespace mf = forms::mf;

// The widths are not applied by the functions below: the cuts to 52, 40 and 35 characters are
// written out where the texts are built, so a changed width has to be changed there too. A form
// other than 0 tells the blank-page test that the code switches forms and must be run during the
// test.
constexpr NamedFieldCode kCodes[] = {
    // The return.
    {"NAME", 52, 0},
    {"YNAME", 42, 0},
    {"SNAME", 42, 0},
    {"CITY", 42, 0},
    {"ADR", 35, 0},
    {"SSN", 11, 0},
    {"SS2", 11, 0},
    {"YELECTY", 1, 0},
    {"YELECTN", 1, 0},
    {"SELECTY", 1, 0},
    {"SELECTN", 1, 0},
    {"NJA", 0, 5},
    {"NJB", 0, 6},
    {"NJC", 0, 7},
    {"C1", 42, 0},
    {"C2", 11, 0},
    {"CHKB1", 1, 0},
    {"CHKB2", 1, 0},
    {"CHKB3", 11, 0},
    {"CHKC1", 1, 0},
    {"CHKC2", 1, 0},
    {"CHKC3", 11, 0},
    {"CHKD1", 1, 0},
    {"CHKD2", 1, 0},
    {"CHKD3", 11, 0},
    {"PT2", 14, 0},
    {"PT3", 14, 0},
    // The paid preparer.
    {"PSE", 1, 0},
    {"PSSN", 11, 0},
    {"PNAM", 30, 0},
    {"PADR", 30, 0},
    {"PADRX", 40, 0},
    {"PCTY", 20, 0},
    {"PZIP", 10, 0},
    {"PEID", 11, 0},
    {"PEIDorPSSN", 11, 0},
    {"PST", 2, 0},
    {"PPH", 12, 0},
    {"PACSZ", 66, 0},
    {"PCSZ35", 35, 0},
};

const std::string kEightBlanks(8, ' ');

std::string trimmed(std::string_view s) {
  return std::string(trimRight(s));
}

std::string cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// A zero byte counts as unmarked just as a blank does, so either one gives YELECTN its X. A mark
// that is neither blank nor X checks neither box.
bool blankMark(char c) {
  return c == ' ' || c == '\0';
}

// A last name's length up to its first comma, else its first blank, else all of it.
size_t nameLength(std::string_view name) {
  // The comma is looked for first, so "DE LA CRUZ, JR" gives 10 while "DE LA CRUZ" gives 2. A name
  // that begins with a blank gives 0, which buildNameLines takes as no last name.
  size_t comma = name.find(',');
  if (comma != std::string_view::npos) return comma;
  size_t blank = name.find(' ');
  return blank != std::string_view::npos ? blank : name.size();
}

// The preparer's items, from the stored data of the setup or from the return's preparer block.
struct Preparer {
  char selfEmployed;
  std::string ssn, firm, name, address, city, state, zip, ein, phone;
};

// Only 'Y' in the main record selects the setup's preparer; any other character takes the block
// stored in the return. The texts are copied, so the result does not depend on the record
// afterwards.
Preparer preparerOf(Context& s) {
  RecordView main(s.forms.mainRecord());
  const Options& o = s.options;
  if (main.get(mf::usePreparer) == 'Y') {
    // Upper case, because the PNAM code compares this mark with a capital X.
    return Preparer{static_cast<char>(std::toupper(static_cast<unsigned char>(o.preparerSelfEmployed))),
                    std::string(cText(o.preparerSsn, 11)),
                    std::string(cText(o.preparerFirm, 30)),
                    std::string(cText(o.preparerName, 30)),
                    std::string(cText(o.preparerAddress, 30)),
                    std::string(cText(o.preparerCity, 20)),
                    std::string(cText(o.preparerState, 2)),
                    std::string(cText(o.preparerZip, 10)),
                    std::string(cText(o.preparerEin, 11)),
                    std::string(cText(o.preparerPhone, 12))};
  }
  return Preparer{main.get(mf::preparerSelfEmployed),         std::string(main.get(mf::preparerSsn)),
                  std::string(main.get(mf::preparerFirm)),    std::string(main.get(mf::preparerName)),
                  std::string(main.get(mf::preparerAddress)), std::string(main.get(mf::preparerCity)),
                  std::string(main.get(mf::preparerState)),   std::string(main.get(mf::preparerZip)),
                  std::string(main.get(mf::preparerEin)),     std::string(main.get(mf::preparerPhone))};
}

bool preparerCode(Context& s, std::string_view code, std::string& out) {
  // PT2 and PT3 begin with P but are the schedule notes, so they are left to resolveNamedField.
  // The last branch below takes whatever the table still holds: a new P code needs its own branch,
  // or it would print as PCSZ35.
  if (code.empty() || code[0] != 'P' || code == "PT2" || code == "PT3") return false;
  const NamedFieldCode* known = findNamedFieldCode(code);
  if (known == nullptr) return false;
  Preparer p = preparerOf(s);
  if (code == "PSE") {
    // A zero byte becomes a blank so that the text is one printable character.
    out = std::string(1, p.selfEmployed == '\0' ? ' ' : p.selfEmployed);
  } else if (code == "PSSN") {
    out = p.ssn;
  } else if (code == "PNAM") {
    // The person's name stands in for the firm only when the preparer is self-employed and the
    // firm field begins with a blank.
    out = p.selfEmployed == 'X' && !p.firm.empty() && p.firm[0] == ' ' ? p.name : p.firm;
  } else if (code == "PADR") {
    out = p.address;
  } else if (code == "PADRX") {
    // With the setup's lengths the parts can reach 30 + 1 + 20 + 1 + 2 = 54 characters, so the cut
    // takes the end of the city and the state when the address is long.
    out = cut(trimmed(p.address) + " " + trimmed(p.city) + " " + p.state, 40);
  } else if (code == "PCTY") {
    out = p.city;
  } else if (code == "PZIP") {
    out = p.zip;
  } else if (code == "PEID") {
    out = p.ein;
  } else if (code == "PEIDorPSSN") {
    out = allBlank(p.ein) ? p.ssn : p.ein;
  } else if (code == "PST") {
    out = p.state;
  } else if (code == "PPH") {
    out = p.phone;
  } else if (code == "PACSZ") {
    // Full parts of the setup's lengths give 30 + 2 + 20 + 1 + 2 + 1 + 10 = 66, the width in the
    // table, so no cut is needed.
    out = trimmed(p.address) + ", " + trimmed(p.city) + " " + trimmed(p.state) + " " + trimmed(p.zip);
  } else {  // PCSZ35
    out = cut(trimmed(p.city) + " " + trimmed(p.state) + " " + trimmed(p.zip), 35);
  }
  return true;
}

// The check box texts of a contribution: "X" for $5.00 (box 1) or $10.00 (box 2), the amount itself
// in box 3 when it is any other amount but zero.
std::string contributionBox(Money amount, char box) {
  switch (box) {
    case '1':
      return amount == 500 ? "X" : "";
    case '2':
      return amount == 1000 ? "X" : "";
    default:
      // 500 and 1000 are left out so that an amount shows in one box only: 1000 gives an X in box
      // 2 and nothing here, 2500 shows only here.
      if (amount == 0 || amount == 500 || amount == 1000) return "";
      return insertThousandsCommas(screen::formatAmount(amount, 10, 2));
  }
}

// Makes form 5, 6 or 7 current with its first copy's values, or emptied when the return has none.
void makeScheduleCurrent(Context& s, int form) {
  if (!s.forms.loadForm(form)) return;
  const forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(form)];
  if (d.copiesInReturn > 0) {
    forms::makeResident(s, form, d.firstInstance);
    s.forms.selectForm(form);
  } else {
    // With no copy in the return the form is emptied, so that values left in it cannot print as
    // this return's.
    s.forms.selectForm(form);
    forms::clearFormData(s, form);
  }
}

// The first character of the current form's first field.
char firstFieldChar(Context& s) {
  // A form without fields, or a first field without a value, gives a blank, and C1 and C2 then
  // print eight blanks.
  if (s.forms.fieldCount() == 0) return ' ';
  const forms::FieldDefinition& f = s.forms.field(0);
  return f.value != nullptr ? static_cast<char>(f.value[0]) : ' ';
}

}  // namespace

const NamedFieldCode* findNamedFieldCode(std::string_view code) {
  for (const NamedFieldCode& c : kCodes) {
    if (code == c.code) return &c;
  }
  return nullptr;
}

void buildNameLines(Context& s) {
  RecordView main(s.forms.mainRecord());
  std::string_view last = main.get(mf::lastName);
  std::string_view first = main.get(mf::firstName);
  std::string_view spouseFirst = main.get(mf::spouseFirstName);
  std::string_view spouseLast = main.get(mf::spouseLastName);
  PrintState& p = s.printing;

  // SMITH, JOHN with a spouse MARY SMITH gives "SMITH, JOHN & MARY"; with MARY JONES it gives
  // "SMITH, JOHN & MARY JONES".
  std::string name = trimmed(trimmed(last) + ", " + std::string(first));
  if (!allBlank(spouseFirst)) {
    name = trimmed(name + " & " + std::string(spouseFirst)) + " ";
    size_t spouseLength = nameLength(spouseLast);
    size_t length = nameLength(last);
    // Only the parts before the comma or blank are compared, so "SMITH, JR" and "SMITH" count as
    // the same name and it is not repeated.
    if (spouseLength > 0 &&
        (spouseLength != length || last.substr(0, length) != spouseLast.substr(0, length)))
      name += spouseLast;
  }
  p.nameLine = cut(trimmed(name), 52);
  p.taxpayerNameLine = trimmed(trimmed(last) + ", " + std::string(first));
  if (!allBlank(spouseFirst)) {
    // A blank last name for the spouse means the taxpayer's own.
    std::string_view lastOfSpouse = allBlank(spouseLast) ? last : spouseLast;
    p.spouseNameLine = trimmed(trimmed(lastOfSpouse) + ", " + std::string(spouseFirst));
  } else {
    // The print state outlasts one return, so the line is overwritten here rather than keeping an
    // earlier spouse's name.
    p.spouseNameLine.assign(1, ' ');
  }
}

std::string resolveNamedField(Context& s, std::string_view code) {
  std::string out;
  if (preparerCode(s, code, out)) return out;
  RecordView main(s.forms.mainRecord());
  const PrintState& p = s.printing;
  // For any other filing status both spouse boxes stay empty; without this test a blank spouse
  // mark would give SELECTN an X.
  const bool joint = main.get(mf::filingStatus) == '2';
  if (code == "NAME") return p.nameLine;
  if (code == "YNAME") return p.taxpayerNameLine;
  if (code == "SNAME") return p.spouseNameLine;
  if (code == "CITY") {
    return trimmed(main.get(mf::city)) + ", " + std::string(main.get(mf::state)) + "   " +
           std::string(main.get(mf::zip));
  }
  if (code == "ADR") return trimmed(main.get(mf::street));
  if (code == "SSN") return std::string(main.get(mf::ssn));
  if (code == "SS2") return std::string(main.get(mf::spouseSsn));
  if (code == "YELECTY") return main.get(mf::electionsFund) == 'X' ? "X" : "";
  if (code == "YELECTN") return blankMark(main.get(mf::electionsFund)) ? "X" : "";
  if (code == "SELECTY") return joint && main.get(mf::spouseElectionsFund) == 'X' ? "X" : "";
  if (code == "SELECTN") return joint && blankMark(main.get(mf::spouseElectionsFund)) ? "X" : "";
  if (code == "NJA" || code == "NJB" || code == "NJC") {
    // The switch is not undone here: the field commands that follow in the layout read the new
    // form until another code switches again.
    makeScheduleCurrent(s, code == "NJA" ? 5 : code == "NJB" ? 6 : 7);
    return "";
  }
  if (code == "C1" || code == "C2") {
    char who = firstFieldChar(s);
    if (who == '1') return code == "C1" ? p.taxpayerNameLine : std::string(main.get(mf::ssn));
    if (who == '2') return code == "C1" ? p.spouseNameLine : std::string(main.get(mf::spouseSsn));
    return kEightBlanks;
  }
  // The length is tested before the single characters are read. The letter picks the contribution
  // and the digit the box: CHKC2 is box 2 of contribution2.
  if (code.size() == 5 && code.substr(0, 3) == "CHK" && code[3] >= 'B' && code[3] <= 'D' && code[4] >= '1' &&
      code[4] <= '3') {
    MoneyMember m = code[3] == 'B'   ? mf::contribution1
                    : code[3] == 'C' ? mf::contribution2
                                     : mf::contribution3;
    return contributionBox(main.get(m), code[4]);
  }
  // Any total but zero gives the note, a negative one included.
  if (code == "PT2") return main.get(mf::scheduleBRowsTotal) != 0 ? "See Schedule B" : kEightBlanks;
  if (code == "PT3") return main.get(mf::scheduleCNet) != 0 ? "See Schedule C" : kEightBlanks;
  return kEightBlanks;
}

}  // namespace nj93::print
