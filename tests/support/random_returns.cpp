#include "support/random_returns.h"

#include <random>
#include <string_view>

#include "app/session.h"
#include "compute/json.h"
#include "forms/form_members.h"
#include "forms/form_numbers.h"
#include "forms/instances.h"
#include "forms/main_record.h"

namespace nj93::test {

namespace {

namespace json = compute::json;
using forms::FormMember;

bool onMainForm(int form, std::string_view name) {
  for (const forms::MainMemberInfo& m : forms::mainMembers()) {
    if (name == m.name) return (form == forms::kResidentForm ? m.form1Field : m.form2Field)[0] >= 0;
  }
  return false;
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // A text of at most width characters: letters, digits and marks, now and then a character of the
  // PC's upper half; never ending in a blank, which the program does not keep.
  std::string text(int width) {
    static constexpr std::string_view kAscii = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789-/.,&'#";
    static constexpr std::string_view kUpper[] = {"É", "Ñ", "ü", "é", "£", "½", "°"};
    std::string out;
    const int n = below(width + 1);
    for (int k = 0; k < n; ++k) {
      if (chance(5)) {
        out += kUpper[below(7)];
      } else {
        char c = kAscii[static_cast<size_t>(below(static_cast<int>(kAscii.size())))];
        if (c == ' ' && k == n - 1) c = 'Z';
        out += c;
      }
    }
    return out;
  }

  void value(json::Writer& w, const FormMember& m) {
    const std::string_view name = m.name;
    switch (m.kind) {
      case MemberKind::Text:
        w.string(text(m.width));
        return;
      case MemberKind::Char: {
        if (name == "filingStatus") {
          w.string(std::string(1, static_cast<char>('1' + below(5))));
        } else if (name == "personMark") {
          w.string(below(2) == 0 ? "1" : "2");
        } else {
          static constexpr const char* kMarks[] = {"", "X", "Y", "N", "X", ""};
          w.string(kMarks[below(6)]);
        }
        return;
      }
      case MemberKind::Count:
        w.integer(chance(20) ? below(366) : below(6));
        return;
      case MemberKind::Int32:
        w.integer(below(101));
        return;
      case MemberKind::Money:
        w.integer(chance(30) ? 0 : chance(10) ? -below(100000) : below(5000000));
        return;
    }
  }

  // Every member of form's record (rows as arrays of all their rows); of the main-form record, which
  // both main forms share, the members that form has a field for.
  void members(json::Writer& w, int form) {
    w.key("members");
    w.beginObject();
    for (const FormMember& m : forms::formMembers(form)) {
      if (forms::isMainForm(form) && !onMainForm(form, m.name)) continue;
      if (chance(25)) continue;  // left as a new return has it
      w.key(m.name);
      if (m.rows == 1) {
        value(w, m);
        continue;
      }
      w.beginArray(true);
      for (int r = 0; r < m.rows; ++r) value(w, m);
      w.endArray();
    }
    w.endObject();
  }

 private:
  std::mt19937 rng_;
};

}  // namespace

RandomReturnShape shapeOfForms(Session& s, int n) {
  RandomReturnShape shape;
  shape.mainForm = n;
  for (const forms::AttachmentRow& row : forms::attachmentTable()) {
    if (row.parentForm != n || row.form == forms::kStatementForm) continue;
    bool listed = false;
    for (const auto& entry : shape.forms) listed = listed || entry.first == row.form;
    if (!listed) shape.forms.emplace_back(row.form, s.forms.catalogue[row.form].maxCopies);
  }
  if (s.forms.loadForm(n)) {
    s.forms.selectForm(n);
    for (int j = 0; j < s.forms.fieldCount(); ++j) {
      if (s.forms.field(j).supportForm == forms::kStatementForm) shape.statementLines.push_back(j);
    }
  }
  shape.statementAmountField = forms::findMember(forms::kStatementForm, "amount")->fieldsOf(0)[0];
  return shape;
}

std::string randomReturnJson(uint32_t seed, const RandomReturnShape& shape, const std::string& fileName) {
  Generator g(seed);
  std::string out;
  json::Writer w(out);
  w.beginObject();
  w.key("mainForm");
  w.integer(shape.mainForm);
  w.key("fileName");
  w.string(fileName);
  w.key("taxpayer");
  w.string("TAXPAYER " + std::to_string(seed));
  g.members(w, shape.mainForm);
  w.key("instances");
  w.beginArray();
  for (const auto& [form, most] : shape.forms) {
    const int copies = g.chance(50) ? 0 : 1 + g.below(most);
    for (int k = 0; k < copies; ++k) {
      w.beginObject();
      w.key("form");
      w.integer(form);
      g.members(w, form);
      w.endObject();
    }
  }
  // Statements behind distinct lines of the main form, and now and then one behind the first line of
  // a statement before it.
  std::vector<int> lines = shape.statementLines;
  int statements = 0;
  const int wanted = shape.maxStatements == 0 ? 0 : g.below(shape.maxStatements + 1);
  while (statements < wanted && !lines.empty()) {
    const bool nested = statements > 0 && g.chance(30);
    w.beginObject();
    w.key("form");
    w.integer(forms::kStatementForm);
    w.key("parentForm");
    if (nested) {
      // The first amount line of the statement made just before: no other statement is behind it.
      w.integer(forms::kStatementForm);
      w.key("parentCopy");
      w.integer(statements);
      w.key("parentField");
      w.integer(shape.statementAmountField);
    } else {
      const size_t pick = static_cast<size_t>(g.below(static_cast<int>(lines.size())));
      w.integer(shape.mainForm);
      w.key("parentField");
      w.integer(lines[pick]);
      lines.erase(lines.begin() + static_cast<long>(pick));
    }
    g.members(w, forms::kStatementForm);
    w.endObject();
    ++statements;
  }
  w.endArray();
  w.endObject();
  return out;
}

}  // namespace nj93::test
