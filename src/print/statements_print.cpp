/*
 * Prints the chosen statements one after another as plain text, several to a page where they fit.
 * A pass first clears the printed marks of the statements, then walks the return's instances and
 * prints those marked for the run. Each one is made resident and its form selected before its
 * fields are formatted, because the formatting reads the current form. The printed-line counter in
 * the print state ties the steps together: it decides when a page starts and whether a sheet must
 * be ejected first.
 */
#include "print/statements_print.h"

#include <string>

#include "core/bytes.h"
#include "core/text.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "print/context.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "print/value_format.h"
#include "screen/ticks.h"

namespace nj93::print {

namespace {

using forms::kStatementForm;
constexpr int kTotalField = 1;
constexpr int kFirstTitleField = 0;
constexpr int kSecondTitleField = 2;
constexpr uint16_t kFirstPage = 99;  // the printed-line counter before the first statement page
constexpr size_t kTextIndex = 5;
constexpr size_t kAmountIndex = 46;
constexpr size_t kSsnIndex = 64;

// A line of 80 blanks with texts put in at their indexes.
class ComposedLine {
 public:
  ComposedLine& put(size_t index, std::string_view text) {
    // Characters past the 80th are dropped, and a later text overwrites an earlier one: a
    // description put at 5 has 41 places before the amount at 46 covers it.
    for (size_t k = 0; k < text.size() && index + k < line_.size(); ++k) line_[index + k] = text[k];
    return *this;
  }
  // The reference points into the object, so a line built as a temporary must be used within the
  // same statement, as the sendLine calls here do.
  const std::string& text() const { return line_; }

 private:
  std::string line_ = std::string(size_t(kPrintLineWidth), ' ');
};

void waitForKeyAt13(Context& s) {
  screen::Video& v = s.video;
  v.writeText(13, 26, "Strike any key when ready...");
  s.keys.readKey();
}

// A form feed, and with the page pause the paper change.
void endPaper(Context& s) {
  outputByte(s, 12);
  if (s.options.print.pauseEachPage != 'Y') return;
  screen::Video& v = s.video;
  // The form feed and the lines before it have to leave the buffer before the user is asked to
  // change the paper.
  flushPrintOutput(s);
  v.attr = v.colours.messageColour;
  // The trailing blanks wipe out the end of the longer "Printing Attaching Statements", which
  // stands at the same place.
  v.writeText(11, 26, "Change paper...                         ");
  waitForKeyAt13(s);
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 11, 1, 13, 80);
}

void separator(Context& s) {
  sendLine(s, "");
  sendLine(s, std::string(size_t(kPrintLineWidth), '='));
}

void startPage(Context& s) {
  PrintState& p = s.printing;
  // At 99 no page has been started, so there is no sheet to eject.
  if (p.printedLines != kFirstPage) endPaper(s);
  for (int k = 0; k < 3; ++k) sendLine(s, "");
  sendLine(s, "(1993)  Other Supporting Detail");
  // Counts the three empty lines and the title just sent, replacing the 99 or the count of the
  // page before.
  p.printedLines = 4;
  sendLine(s, "");
  RecordView main(s.forms.mainRecord());
  sendLine(s, ComposedLine().put(kTextIndex, p.nameLine).put(kSsnIndex, main.get(forms::mf::ssn)).text());
  separator(s);
}

void titleLines(Context& s) {
  sendLine(s, "");
  sendLine(s, formatFieldForPrint(s, kSecondTitleField));
  sendLine(s, formatFieldForPrint(s, kFirstTitleField));
}

bool pairEmpty(Context& s, int f) {
  const forms::FieldDefinition& d = s.forms.field(f);
  const forms::FieldDefinition& a = s.forms.field(f + 1);
  return allBlank(cText(d.value, d.width)) && (a.value == nullptr || getI32(a.value) == 0);
}

void printStatement(Context& s, int instance) {
  PrintState& p = s.printing;
  if (!s.forms.loadForm(kStatementForm)) return;
  forms::makeResident(s, kStatementForm, instance);
  s.forms.selectForm(kStatementForm);
  // The limit is lower than the 55 for detail lines, so that a statement does not begin at the
  // very foot of a page. The starting value 99 exceeds it too, which gives the first statement its
  // page.
  if (p.printedLines > 50) startPage(s);
  sendLine(s, "");
  titleLines(s);
  p.printed[static_cast<size_t>(instance)] = 'Y';
  const int fields = s.forms.fieldCount();
  // Text and amount alternate: 3 and 4, 5 and 6, up to 31 and 32. At 33 the index jumps to 36, and
  // the pairs then run on even indexes up to 64 and 65; at 66 it jumps to 69.
  for (int f = 3; f + 1 < fields; f += 2) {
    if (f == 33 || f == 66) f += 3;  // the title and total shown again on pages 2 and 3
    // The jump can pass the last field, so the loop's bound is tested again before the pair is
    // read.
    if (f + 1 >= fields) break;
    if (p.printedLines > 55) {
      startPage(s);
      titleLines(s);
    }
    if (pairEmpty(s, f)) continue;
    sendLine(s, ComposedLine()
                    .put(kTextIndex, formatFieldForPrint(s, f))
                    .put(kAmountIndex, formatFieldForPrint(s, f + 1))
                    .text());
  }
  // No page test from here on: the total and the separator stay on the page of the last detail
  // line.
  sendLine(s, "");
  sendLine(
      s,
      ComposedLine().put(kTextIndex, "TOTAL").put(kAmountIndex, formatFieldForPrint(s, kTotalField)).text());
  separator(s);
}

}  // namespace

void printAttachedStatements(Context& s) {
  PrintState& p = s.printing;
  screen::Video& v = s.video;
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    // A mark left from an earlier pass would make the loop below skip the statement.
    if (s.ret.instances[static_cast<size_t>(i)].formNumber == kStatementForm &&
        p.printed[static_cast<size_t>(i)] == 'Y')
      p.printed[static_cast<size_t>(i)] = ' ';
  }
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 3, 1, 22, 80);
  v.attr = v.colours.messageColour;
  v.writeText(11, 26, "Printing Attaching Statements");
  if (s.options.print.pauseEachPage == 'Y') {
    waitForKeyAt13(s);
    v.attr = v.colours.screenColour;
    v.clearWindow(0, 13, 1, 13, 80);
  }
  if (s.options.print.printJob == PrintJob::wholeReturn && s.options.print.printStatements == 'N') return;
  p.printedLines = kFirstPage;
  bool any = false;
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (s.ret.instances[at].formNumber != kStatementForm || p.printed[at] == 'Y' ||
        p.instanceMark[at] != screen::kTick)
      continue;
    printStatement(s, i);
    any = true;
  }
  // startPage ejects only the page before the one it starts, so the last page is ejected here.
  if (any) endPaper(s);
}

}  // namespace nj93::print
