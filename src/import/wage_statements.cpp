/*
 * Gathers the values of each finished federal form copy into totals by person and state, and at
 * the end writes them into the return. finishFederalCopy must run once after each copy, since it
 * also empties the statement fields for the next one. Wage statements are kept in a list of
 * limited length, with overflow sums behind it. writeImportTotals must run once, after the last
 * copy: it subtracts from amounts already in the main form, so a second run would subtract again.
 * It then makes a form 4 copy for each person whose contributions pass a limit.
 */
#include "import/wage_statements.h"

#include <algorithm>
#include <string>

#include "compute/recalculation.h"
#include "compute/tax_rules.h"
#include "compute/wrapping.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/statements.h"
#include "files/context.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/main_record.h"

namespace nj93::import {

namespace {

using compute::wrapAdd;
using compute::wrapSub;

using forms::kExcessContributionsForm;
constexpr int kMaxExcessCopies = 2;

// Changes only the letters a to z; any other byte comes back as it is, whatever the locale.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool beginsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view p) { return beginsWithIgnoringCase(text, p); });
}

// The person a mark names in the totals kept by person: 0 taxpayer, 1 spouse, -1 neither.
int personIndex(char mark) {
  return mark == '1' ? 0 : mark == '2' ? 1 : -1;
}

void addFor(ByPerson& totals, char person, Money amount) {
  const int p = personIndex(person);
  // An amount whose mark is neither '1' nor '2' is not added to either person.
  if (p >= 0) totals[static_cast<size_t>(p)] = wrapAdd(totals[static_cast<size_t>(p)], amount);
}

// The wages of a wage statement go to the person's New Jersey wages or to the wages of other states.
void addWages(ImportState& st, std::string_view code, Money wages) {
  addFor(isNjState(code) ? st.njWages : st.otherStateWages, st.statement.personMark, wages);
}

// Keeps two sums for each kind, the amount as given and its counted part. The counted part is what
// is later held against the limits. A label of neither kind adds nothing.
void addBox14(ImportState& st, std::string_view label, Money amount, Money counted) {
  if (isUiHcLabel(label)) {
    st.box14UiHcAmount = wrapAdd(st.box14UiHcAmount, amount);
    st.box14UiHcCounted = wrapAdd(st.box14UiHcCounted, counted);
  }
  if (isDisabilityLabel(label)) {
    st.box14DisabilityAmount = wrapAdd(st.box14DisabilityAmount, amount);
    st.box14DisabilityCounted = wrapAdd(st.box14DisabilityCounted, counted);
  }
}

// The wage statement just finished becomes a line of the list; its employer and the box-14 totals are
// emptied for the next one.
void appendWageStatement(ImportState& st) {
  WageStatementLine line;
  line.person = st.statement.personMark;
  copyCText(line.employer, sizeof line.employer, st.employer.employer);
  copyCText(line.identifier1, sizeof line.identifier1, st.employer.identifier1);
  copyCText(line.identifier2, sizeof line.identifier2, st.employer.identifier2);
  copyCText(line.identifier3, sizeof line.identifier3, st.employer.identifier3);
  line.contributions = wrapAdd(st.box14UiHcAmount, st.box14DisabilityAmount);
  // Capping each statement means one statement alone cannot pass the limit tested in
  // writeImportTotals; it takes the sum of several. The contributions above stay uncapped.
  line.uiHc = std::min(st.box14UiHcCounted, compute::uiHcLimit);
  line.disability = std::min(st.box14DisabilityCounted, compute::disabilityLimit);
  // The count never passes kMaxWageStatements, so it is always a valid end for the loops over the
  // list.
  if (st.wageStatementCount < kMaxWageStatements) {
    st.wageStatements[static_cast<size_t>(st.wageStatementCount++)] = line;
  } else {
    // No room for the line: its counted contributions still count for its person.
    const int person = personIndex(line.person);
    // Slot 2 takes the statements of neither person, so that sumsOf can still count them.
    const size_t p = person >= 0 ? static_cast<size_t>(person) : 2;
    st.overflowUiHc[p] = wrapAdd(st.overflowUiHc[p], line.uiHc);
    st.overflowDisability[p] = wrapAdd(st.overflowDisability[p], line.disability);
  }
  st.employer = EmployerFields{};
  st.box14UiHcAmount = st.box14DisabilityAmount = 0;
  st.box14UiHcCounted = st.box14DisabilityCounted = 0;
}

// The lines of the list whose contributions count in the sums of person p ('1' the taxpayer; every
// other line counts for the spouse).  Only the person's own lines ('1' or '2') fill the person's copy.
bool countsFor(const WageStatementLine& line, char p) {
  return p == '1' ? line.person == '1' : line.person != '1';
}

struct Sums {
  Money uiHc = 0;
  Money disability = 0;
};

// Used only to decide whether a person needs a copy of form 4. It covers the list and the
// overflow, so statements past the end of the list can still bring a copy about.
Sums sumsOf(const ImportState& st, char p) {
  Sums sums;
  for (int k = 0; k < st.wageStatementCount; ++k) {
    const WageStatementLine& line = st.wageStatements[static_cast<size_t>(k)];
    if (!countsFor(line, p)) continue;
    sums.uiHc = wrapAdd(sums.uiHc, line.uiHc);
    sums.disability = wrapAdd(sums.disability, line.disability);
  }
  // Past the list: the taxpayer's own, or the spouse's and those of neither person.
  const size_t first = p == '1' ? 0 : 1, last = p == '1' ? 0 : 2;
  for (size_t i = first; i <= last; ++i) {
    sums.uiHc = wrapAdd(sums.uiHc, st.overflowUiHc[i]);
    sums.disability = wrapAdd(sums.disability, st.overflowDisability[i]);
  }
  return sums;
}

// Adds a copy of form 4 for person p and fills its employer rows from the person's wage statements.
// The message to show when no copy could be made, else empty.
std::optional<Message> fillExcessCopy(files::Context& s, const ImportState& st, char p) {
  namespace f4 = forms::f4;
  std::optional<Message> message;
  const int n = addCopyForImport(s, kExcessContributionsForm, message);
  if (n < 0) return message;
  // The new copy must be current before the work record is taken, so that the values below land in
  // it.
  compute::makeCurrent(s, n);
  RecordView w(s.forms.workRecord());
  w.set(f4::personMark, p);
  entry::describeCopy(s, kExcessContributionsForm, n);
  Money extraUiHc = 0, extraDisability = 0;
  int row = 0;
  for (int k = 0; k < st.wageStatementCount; ++k) {
    const WageStatementLine& line = st.wageStatements[static_cast<size_t>(k)];
    // Lines of the other person, and lines with no counted contributions, take up no row.
    if (line.person != p || (line.uiHc <= 0 && line.disability <= 0)) continue;
    // Once the rows are used up, later lines lose their employer details but their contributions
    // go into the extra amounts. If the form had three rows and the person five lines, the last
    // two would be added together there.
    if (row < f4::employerName.rows) {
      w.set(f4::employerName[row], cText(line.employer, kEmployerWidth));
      w.set(f4::employerId1[row], cText(line.identifier1, kIdentifierWidth));
      w.set(f4::employerId2[row], cText(line.identifier2, kIdentifierWidth));
      w.set(f4::employerId3[row], cText(line.identifier3, kIdentifierWidth));
      w.set(f4::employerWages[row], line.contributions);
      w.set(f4::uiHcWithheld[row], line.uiHc);
      w.set(f4::disabilityWithheld[row], line.disability);
      ++row;
    } else {
      extraUiHc = wrapAdd(extraUiHc, line.uiHc);
      extraDisability = wrapAdd(extraDisability, line.disability);
    }
  }
  // Takes only the person's own overflow. Statements of neither person appear in no copy, although
  // sumsOf counts them on the spouse's side.
  const size_t i = p == '1' ? 0 : 1;
  w.set(f4::extraUiHc, wrapAdd(extraUiHc, st.overflowUiHc[i]));
  w.set(f4::extraDisability, wrapAdd(extraDisability, st.overflowDisability[i]));
  return std::nullopt;
}

}  // namespace

int addCopyForImport(files::Context& s, int f, std::optional<Message>& message) {
  // Emptied first, so that a message found here after a failure comes from this attempt and not
  // from an earlier one.
  s.messages.lastMessage.reset();
  std::optional<Message> refusal;
  const int n = forms::addInstance(s, f, &refusal);
  if (n >= 0) return n;
  if (refusal) s.messages.showMessage(*refusal);
  const int mainForm = s.ret.instances[0].formNumber;
  // Tells two failures apart when no message was shown: without a row for this form under the
  // return's main form it cannot attach, otherwise it is reported as not available.
  bool attaches = false;
  for (const forms::AttachmentRow& row : forms::attachmentTable())
    attaches = attaches || (row.form == f && row.parentForm == mainForm);
  // The instance table or the copies full (the message is shown), no place in this return, or a form
  // whose definition cannot be read.
  message =
      s.messages.lastMessage.value_or(!attaches ? Message::formCannotAttach : Message::formNotAvailable);
  return -1;
}

bool beginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (upper(text[k]) != upper(prefix[k])) return false;
  }
  return true;
}

bool isNjState(std::string_view code) {
  const std::string_view c = trimRight(code);
  // The length test after trimming rejects longer codes: "nj " passes, "NJX" does not.
  return c.size() == 2 && (beginsWithIgnoringCase(c, "NJ") || beginsWithIgnoringCase(c, "XX"));
}

bool isScheduleCText(std::string_view text) {
  return beginsWithIgnoringCase(text, "Sched C, line 1");
}

bool isUiHcLabel(std::string_view label) {
  // Leading blanks are not skipped, so the label has to start with one of these texts; whatever
  // follows is ignored.
  return beginsWithAny(label, {"NJWD/HC", "SWD/HC", "WD/HC", "NJWDP", "WDP"});
}

bool isDisabilityLabel(std::string_view label) {
  return beginsWithAny(label, {"DISABILITY", "NJSDI", "SDI", "DI"});
}

void finishIncomeLine(ImportState& st) {
  IncomeLine& l = st.line;
  // Mark A alone decides for interest; mark B has no effect on it.
  if (l.interestAmount != 0 && l.markA) st.exemptInterest = wrapAdd(st.exemptInterest, l.interestAmount);
  if (l.dividendAmount != 0) {
    // Dividends need exactly one mark: A excludes the amount, B adds it, and both or neither leave
    // the totals unchanged. With 200 and only mark B, addedDividends grows by 200.
    if (l.markA && !l.markB) st.excludedDividends = wrapAdd(st.excludedDividends, l.dividendAmount);
    if (l.markB && !l.markA) st.addedDividends = wrapAdd(st.addedDividends, l.dividendAmount);
  }
  // Emptying the line makes a second call harmless, as happens when a copy ends with no line open.
  l = IncomeLine{};
}

void finishFederalCopy(ImportState& st, int federalForm) {
  StatementFields& f = st.statement;
  // On these forms a line is otherwise closed by the next line's amount, so the last line of a
  // copy has to be closed here.
  switch (federalForm) {
    case 4:
    case 38:
    case 70:
    case 71:
      finishIncomeLine(st);
      break;
    default:
      break;
  }
  const bool statement = federalForm == 43 || federalForm == 44 || federalForm == 45;
  if (statement) {
    // Uses the first state's code, so it must come before the second state overwrites it below.
    if (isNjState(f.stateCode)) addFor(st.njTaxWithheld, f.personMark, f.stateTaxWithheld);
    addBox14(st, f.label1, f.amount1, f.counted1);
    addBox14(st, f.label2, f.amount2, f.counted2);
  }
  // The distribution counts only with mark 7 set, mark 20 blank, and marks 18 and 19 not both set.
  // With 7 and 18 set it is subtracted; with 19 set as well it is not.
  if (federalForm == 44 && f.mark20 == ' ' && !(f.mark18 == 'X' && f.mark19 == 'X') && f.mark7 == 'X')
    st.pensionSubtraction = wrapAdd(st.pensionSubtraction, f.distributionAmount);
  if (federalForm == 43) {
    // With NJ wages of 300 and second-state wages of 100 under PA, the person gets 300 in njWages
    // and 100 in otherStateWages. Schedule C statements skip both wage amounts, but their tax
    // withheld still counts.
    if (!f.scheduleC) addWages(st, f.stateCode, f.stateWages);
    // The second state takes the place of the first.
    copyCText(f.stateCode, sizeof f.stateCode, f.secondStateCode);
    if (!f.scheduleC) addWages(st, f.stateCode, f.secondStateWages);
    if (isNjState(f.stateCode)) addFor(st.njTaxWithheld, f.personMark, f.secondStateTaxWithheld);
    appendWageStatement(st);
  }
  if (federalForm == 45 && isNjState(f.stateCode))
    st.njForm45Total = wrapAdd(st.njForm45Total, f.form45Amount);
  // Without this, a field missing from the next copy would keep this copy's value.
  f = StatementFields{};
}

std::optional<Message> writeImportTotals(files::Context& s, ImportState& st) {
  namespace mf = forms::mf;
  RecordView m(s.forms.mainRecord());
  m.set(mf::withholding, wrapAdd(st.njTaxWithheld[0], st.njTaxWithheld[1]));
  // Under filing status '3' the spouse's number moves to its separate field. It is copied into a
  // string first, before either field is written.
  if (m.get(mf::filingStatus) == '3') {
    const std::string spouseSsn(m.get(mf::spouseSsn));
    m.set(mf::separateSpouseSsn, spouseSsn);
    m.set(mf::spouseSsn, "");
  }
  const int mainForm = s.ret.instances[0].formNumber;
  if (mainForm == forms::kNonresidentForm) {
    Money njWages = wrapAdd(st.njWages[0], st.njWages[1]);
    // Running wages count here only when there are New Jersey wages: 1000 and 500 give 1500, but 0
    // and 500 give 0. The resident form below adds them in any case.
    if (njWages > 0) njWages = wrapAdd(njWages, st.runningWageTotal);
    m.set(mf::wagesNj, njWages);
    m.set(mf::incomeLine7Nj, st.njForm45Total);
  } else if (mainForm == forms::kResidentForm) {
    m.set(mf::wages, compute::wrapSum(st.njWages[0], st.njWages[1], st.otherStateWages[0],
                                      st.otherStateWages[1], st.runningWageTotal));
    // Works on the amount the main-form rules have already gathered. Taxable interest of 300 with
    // 500 exempt becomes 0, not -200, while the exempt field gets the full 500.
    m.set(mf::taxableInterest, std::max<Money>(wrapSub(m.get(mf::taxableInterest), st.exemptInterest), 0));
    m.set(mf::exemptInterest, st.exemptInterest);
    // The floor of zero applies before the added dividends: 100 less 150 gives 0, and 40 added
    // makes 40.
    const Money dividends = std::max<Money>(wrapSub(m.get(mf::dividends), st.excludedDividends), 0);
    m.set(mf::dividends, wrapAdd(dividends, st.addedDividends));
    m.set(mf::pensions, std::max<Money>(wrapSub(m.get(mf::pensions), st.pensionSubtraction), 0));
  }

  // The copies of form 4 are made again from this import's wage statements.
  const forms::FormDefinition& excess = s.forms.catalogue[kExcessContributionsForm];
  // Deletes the first copy each time until the form's own count reaches zero, at most twice, which
  // matches the one copy for each person made below.
  for (int k = 0; k < kMaxExcessCopies && excess.copiesInReturn > 0; ++k)
    forms::deleteInstance(s, forms::instanceOf(s, kExcessContributionsForm, 1));
  std::optional<Message> message;
  for (char p : {'1', '2'}) {
    const Sums sums = sumsOf(st, p);
    // A sum equal to its limit brings no copy; one of the two sums has to be greater.
    if (sums.disability <= compute::disabilityLimit && sums.uiHc <= compute::uiHcLimit) continue;
    const std::optional<Message> failed = fillExcessCopy(s, st, p);
    // The spouse's copy is still tried after the taxpayer's has failed, and the earlier message is
    // the one kept.
    if (!message) message = failed;
  }
  return message;
}

}  // namespace nj93::import
