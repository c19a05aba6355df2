/*
 * Carries out the print jobs form by form through printFormInstance. For a return, marks made by
 * position in the forms list become marks per instance, and a fixed order of forms then decides
 * what is printed when; blank forms go straight from a ticked list to the printer. Marks, printed
 * flags and the output are shared in s.printing. printReturn leaves the output open for its caller
 * to close, while printBlankForms opens and closes its own.
 */
#include "print/print_run.h"

#include "compute/recalculation.h"
#include "core/text.h"
#include "entry/statements.h"
#include "forms/instances.h"
#include "forms/kept_form.h"
#include "forms/menu_screen_file.h"
#include "print/context.h"
#include "print/field_substitution.h"
#include "print/layout_interpreter.h"
#include "print/print_output.h"
#include "print/printer_setup.h"
#include "print/statements_print.h"
#include "screen/keycodes.h"
#include "screen/ticks.h"

namespace nj93::print {

namespace key = screen::key;

namespace {

constexpr int kStatements = 0;  // the attached statements' place in the print order
// The place of the statements splits the order: printReturn can leave out forms that come after it
// together with the statements. printable relies on the order too, as it looks only at forms
// placed earlier.
constexpr int kPrintOrder[] = {forms::kResidentForm,
                               forms::kNonresidentForm,
                               forms::kExcessContributionsForm,
                               forms::kOtherJurisdictionForm,
                               forms::kScheduleBForm,
                               forms::kScheduleCForm,
                               forms::kHomesteadForm,
                               kStatements,
                               forms::kEstimatedTaxForm,
                               forms::kRetirementExclusionForm,
                               forms::kPensionExclusionForm,
                               forms::kFreeFormStatementForm};
constexpr int kPrintFormsScreen = 13;
using forms::kFormsListScreen;
using screen::kTick;

const forms::FormDefinition& def(const Context& s, int form) {
  return s.forms.catalogue[static_cast<size_t>(form)];
}

// The print file and the printer's document take their name from returnFileName, so this must run
// before openPrintOutput. The name stays in the return afterwards.
void nameBlankReturn(Context& s) {
  if (allBlank(cText(s.ret.returnFileName, 8))) setFixedText(s.ret.returnFileName, 8, "TAX");
}

// The form's first instance answers for the whole form; a form without copies counts as not
// printed.
bool printedInPass(const Context& s, int form) {
  const forms::FormDefinition& d = def(s, form);
  return d.copiesInReturn > 0 && s.printing.printed[d.firstInstance] == 'Y';
}

// Forms 5, 6 and 7 share one page: it is printed once, for the first of them in the return.
bool printable(const Context& s, int form) {
  if (form == forms::kScheduleBForm) return !printedInPass(s, forms::kOtherJurisdictionForm);
  if (form == forms::kScheduleCForm)
    return !printedInPass(s, forms::kOtherJurisdictionForm) && !printedInPass(s, forms::kScheduleBForm);
  return true;
}

// The copies of a form in the return; a main form only when it is the return's.
int copiesOf(const Context& s, int form) {
  // Instance 0 holds the main form, so of the main forms only the one numbered there has a copy to
  // print.
  if (forms::isMainForm(form)) return s.ret.instances[0].formNumber == form ? 1 : 0;
  return def(s, form).copiesInReturn;
}

// The forms list the user marks (printJob "2"), or every position marked; false after Esc or F10.
bool markForms(Context& s) {
  PrintState& p = s.printing;
  entry::StatementState& st = s.statements;
  // Marks are kept by list position, not by instance. printReturn translates them through copyList
  // in every pass, so copyList and copyCount must not change before the run ends.
  p.formsListMarks.fill(' ');
  if (s.options.print.printJob == PrintJob::chosenForms) {
    int k = entry::pickFormsOfReturn(s, kPrintFormsScreen);
    if (key::leavesScreen(k)) return false;
    for (int e = 0; e < st.copyCount; ++e)
      p.formsListMarks[static_cast<size_t>(e)] = st.ticks[static_cast<size_t>(e)];
  } else {
    st.copyCount = forms::listInstances(s, st.copyList);
    for (int e = 0; e < st.copyCount; ++e) p.formsListMarks[static_cast<size_t>(e)] = kTick;
  }
  return true;
}

}  // namespace

// The setting is a character: '3' gives 3, while a blank gives 32 - 48 = -16 and so falls back to
// 1.
int copiesWanted(const Context& s) {
  int n = s.options.print.copyCount - '0';
  return n < 1 || n > 9 ? 1 : n;
}

int printReturn(Context& s) {
  PrintState& p = s.printing;
  PrintSettings& ps = s.options.print;
  int copies = copiesWanted(s);
  // These values go into the options themselves and are not put back here, so they still hold
  // after the run. Only the number of copies is changed locally.
  if (ps.dataToFile == 'Y') {
    copies = 1;
    ps.printToFile = 'Y';
    ps.mainFormMode = PrintMode::dataOnly;
    ps.otherFormsMode = PrintMode::dataOnly;
    ps.underlineLines = 'N';
  }
  // With three copies, 'N' makes three passes that print each form once; any other setting makes
  // one pass that prints each form three times in a row.
  const bool together = ps.copiesTogether != 'N';
  const int passes = together ? 1 : copies;
  const int perForm = together ? copies : 1;

  screen::Video& v = s.video;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 24, 1, 24, 51);
  // Marking comes before the output is opened, so leaving the list neither creates nor truncates a
  // print file.
  if (!markForms(s)) return 27;
  if (!openPrintOutput(s)) return 27;

  const entry::StatementState& st = s.statements;
  int result = 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Cleared for each pass, or the second set of copies would find every form already printed.
    p.printed.fill(' ');
    p.instanceMark.fill(' ');
    // If position 2 of the list is instance 7, the mark at position 2 becomes the mark of instance
    // 7.
    for (int e = 0; e < st.copyCount; ++e)
      p.instanceMark[st.copyList[static_cast<size_t>(e)]] = p.formsListMarks[static_cast<size_t>(e)];
    buildNameLines(s);
    bool statementsPast = false;
    for (int f : kPrintOrder) {
      if (f == kStatements) {
        // Forms printed earlier may have left another section chosen. The statements have no
        // instance, so no mark is tested for them here.
        p.selector = '1';
        p.selectedSection = '1';
        for (int k = 0; k < perForm; ++k) printAttachedStatements(s);
        statementsPast = true;
        continue;
      }
      // In a whole-return job without statements, the two exclusion forms and the free-form
      // statement are left out as well. In a job of chosen forms, what the user ticked is printed.
      if (statementsPast && ps.printJob == PrintJob::wholeReturn && ps.printStatements == 'N' &&
          f != forms::kEstimatedTaxForm)
        continue;
      const int count = copiesOf(s, f);
      for (int copy = 1; copy <= count; ++copy) {
        int i = forms::instanceOf(s, f, copy);
        if (i < 0 || p.instanceMark[static_cast<size_t>(i)] != kTick ||
            p.printed[static_cast<size_t>(i)] == 'Y')
          continue;
        // Keeps an underline left on by the form before from running into this one.
        p.underline = false;
        for (int k = 0; k < perForm; ++k) {
          // A form whose shared page is already out is passed over, yet it still gets its printed
          // flag below.
          if (!printable(s, f)) continue;
          result = printFormInstance(s, i);
          if (result == 27) return 27;
        }
        p.printed[static_cast<size_t>(i)] = 'Y';
      }
    }
  }
  return result;
}

void printBlankForms(Context& s) {
  screen::Keyboard& k = s.keys;
  screen::Video& v = s.video;
  nameBlankReturn(s);
  parseInitString(s);
  // When the print file cannot be created, the standard printer is already the output, and the job
  // goes on there.
  openPrintOutput(s);
  k.clearKeyAssignments();
  for (int c : {key::kEnter, key::kEsc, key::kF10}) k.addCommandKey(c);
  k.setLabel(10, 4);
  s.painter.paintKeyBar();
  s.forms.selectForm(forms::kMenuScreenSlot);

  // Static because the screen texts keep a pointer to it after this function returns.
  static const uint8_t kNoText[] = {0};
  auto [first, end] = s.forms.screenTexts(kFormsListScreen);
  int item = first + 4;
  int listed = 0;
  for (int g = forms::kResidentForm; g <= forms::kLastReturnForm; ++g) {
    const forms::FormDefinition& d = def(s, g);
    // A form is listed when it has an offset in the form file and its printFlag is 'N'; the
    // estimated tax form needs only the offset.
    if (d.formFileOffset == 0 || (d.printFlag != 'N' && g != forms::kEstimatedTaxForm) || item >= end)
      continue;
    forms::ScreenText& t = s.forms.text(item++);
    // The row is kept and the top two bits are set to 2: row 9 gives 0xA9 here, but 0x89 for the
    // unused entries below, which lack the 0x20 bit.
    t.rowAndStyle = static_cast<uint8_t>(t.row() | 0x20 | (2 << 6));
    t.text = reinterpret_cast<const uint8_t*>(d.title);
    // Leads from the list position back to the form number, by which checkMarks is read after the
    // picking.
    k.formOfItem[static_cast<size_t>(listed++)] = static_cast<uint8_t>(g);
  }
  for (; item < end; ++item) {
    forms::ScreenText& t = s.forms.text(item);
    t.rowAndStyle = static_cast<uint8_t>(t.row() | (2 << 6));
    t.text = kNoText;
  }
  k.checkMarks.fill(' ');

  v.attr = v.colours.menuColour;
  s.painter.paintScreen(0, kFormsListScreen, true);
  s.painter.paintScreen(0, kPrintFormsScreen, true);
  v.attr = v.colours.hotLetterColour;
  // Done after both screens are painted, so that this heading replaces what they put in columns 11
  // to 69.
  v.writeRepeated(4, 11, ' ', 59);
  v.writeText(4, 29, "PRINT BLANK TAX FORMS");
  v.attr = v.colours.menuColour;
  v.writeRepeated(5, 11, ' ', 59);

  k.tickMode = true;
  k.menuPosition = 0;
  int picked = listed > 0 ? k.pickForm(kFormsListScreen) : -1;
  k.tickMode = false;
  if (picked >= 0) {
    const int copies = copiesWanted(s);
    for (int n = 0; n < listed; ++n) {
      int g = k.formOfItem[static_cast<size_t>(n)];
      if (k.checkMarks[static_cast<size_t>(g)] != kTick) continue;
      for (int copy = 0; copy < copies; ++copy) {
        // The number passed here is the form's own, where printReturn passes that of an instance.
        if (printFormInstance(s, g) == 27) break;
      }
    }
  }
  s.options.print.printJob = PrintJob::wholeReturn;
  closePrintOutput(s);
}

void printCurrentReturn(Context& s, int editedInstance) {
  if (printSetupMenu(s) != kChoseJob) return;
  // The copy being edited is current again afterwards.
  const forms::KeptForm edited = forms::KeptForm::instance(s, editedInstance);
  if (checkPrinterReady(s)) {
    nameBlankReturn(s);
    // Ends an output still open from before, since openPrintOutput would overwrite its file
    // handle; with none open, this does nothing.
    closePrintOutput(s);
    parseInitString(s);
    if (s.options.print.printJob == PrintJob::blankForms) {
      printBlankForms(s);
    } else {
      printReturn(s);
      closePrintOutput(s);
    }
  }
}

}  // namespace nj93::print
