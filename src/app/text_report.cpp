/*
 * Writes the return in memory as UTF-8 lines, leaving out the fields that hold nothing. Captions
 * are gathered first for the return forms present; then each instance is made current and its form
 * loaded and selected, because the field values are read through the session's selected form. A
 * line gets its number from the caption, or else a row number from the form's repeated members.
 * Titles, labels and values are converted from code page 437 as they are appended.
 */
#include "app/text_report.h"

#include <map>
#include <vector>

#include "app/session.h"
#include "compute/recalculation.h"
#include "core/bytes.h"
#include "core/text.h"
#include "forms/form_members.h"
#include "forms/form_numbers.h"
#include "platform/cp437.h"
#include "print/value_format.h"

namespace nj93::app {

namespace {

// The program's text (code page 437) as UTF-8.
void appendText(std::string& out, std::string_view cp437) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char c : cp437) platform::appendUtf8(out, platform::cp437ToUnicode(static_cast<uint8_t>(c)));
}

// True when a field holds nothing: a blank text or character, a zero.
bool holdsNothing(const forms::FieldDefinition& f) {
  // Tested first, as the cases below read through the value pointer.
  if (f.value == nullptr || f.width == 0) return true;
  switch (f.typeCode()) {
    case forms::kTypeA:
      return allBlank(cText(f.value, f.width));
    case forms::kTypeB:
    case forms::kTypeY:
      return f.value[0] == ' ' || f.value[0] == '_' || f.value[0] == 0;
    case forms::kTypeI:
      return getI16(f.value) == 0;
    default:
      return getI32(f.value) == 0;
  }
}

// The row of a member repeated per row that each field of a form shows (-1: none), to tell the rows of
// a table apart where the screen numbers no line.
std::vector<int> rowsOfFields(int form, int fields) {
  std::vector<int> rows(static_cast<size_t>(fields), -1);
  for (const forms::FormMember& m : forms::formMembers(form)) {
    if (m.rows <= 1) continue;
    for (int r = 0; r < m.rows; ++r) {
      // The field found may lie outside the form's fields, hence the range test; r counts from 0.
      const int j = forms::fieldOfMember(form, m, r);
      if (j >= 0 && j < fields) rows[static_cast<size_t>(j)] = r;
    }
  }
  return rows;
}

}  // namespace

void readCaptionsOfReturn(Session& s, ReturnCaptions& captions) {
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    const int f = s.ret.instances[static_cast<size_t>(i)].formNumber;
    // The count test reads a form with several copies only once.
    if (forms::isReturnForm(f) && captions.count(f) == 0) captions[f] = screen::fieldCaptions(s, f);
  }
}

std::string returnAsText(Session& s) {
  ReturnCaptions captions;
  readCaptionsOfReturn(s, captions);
  std::string out;
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    const forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(i)];
    const int f = inst.formNumber;
    if (!forms::isReturnForm(f)) continue;
    compute::makeCurrent(s, i);
    // A form that cannot be loaded adds no lines, and the report goes on with the next instance.
    if (!s.forms.loadForm(f)) continue;
    s.forms.selectForm(f);
    const forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(f)];
    std::string title(trimRight(d.title));
    if (d.maxCopies > 1) title += " " + std::to_string(inst.copyNumber);
    const std::vector<screen::FieldCaption>& caption = captions[f];
    const std::vector<int> rows = rowsOfFields(f, s.forms.fieldCount());
    for (int j = 0; j < s.forms.fieldCount(); ++j) {
      const forms::FieldDefinition& field = s.forms.field(j);
      if (holdsNothing(field)) continue;
      std::string line = static_cast<size_t>(j) < caption.size() ? caption[static_cast<size_t>(j)].line : "";
      // Row index 0 is shown as "row 1".
      if (line.empty() && rows[static_cast<size_t>(j)] >= 0)
        line = "row " + std::to_string(rows[static_cast<size_t>(j)] + 1);
      appendText(out, title);
      if (!line.empty()) out += "  " + line;
      out += "  ";
      if (static_cast<size_t>(j) < caption.size()) appendText(out, caption[static_cast<size_t>(j)].label);
      out += "  ";
      std::string value = print::formatFieldForPrint(s, j);
      const size_t first = value.find_first_not_of(' ');
      // An all-blank value needs its own case, since substr with npos would throw.
      appendText(out, first == std::string::npos ? std::string_view()
                                                 : trimRight(std::string_view(value).substr(first)));
      out += '\n';
    }
  }
  return out;
}

}  // namespace nj93::app
