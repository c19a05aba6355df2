/*
 * Drives the editing of a tax return form copy in a loop: paint the screen, edit one field, check
 * it, then move on or carry out a command. Keys and menu letters are looked up in one command
 * table, and the After value an action returns tells editForm whether to repaint, stay or leave.
 * Opening another form calls editForm again inside the action, so open editors sit on the call
 * stack, and the shared unwind value makes them close one after another. Recalculating or deleting
 * can renumber instances, so an editor recognises its copy by identity and corrects its index
 * before painting.
 */
#include "editor/form_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/recalculation.h"
#include "core/bytes.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/calculator.h"
#include "entry/statements.h"
#include "entry/validation.h"
#include "files/file_utilities.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "forms/kept_form.h"
#include "forms/main_record.h"
#include "forms/menu_screen_file.h"
#include "help/help_viewer.h"
#include "import/prime.h"
#include "print/context.h"
#include "print/print_run.h"
#include "review/review_report.h"
#include "screen/keycodes.h"
#include "screen/ticks.h"
#include "setup/setup_menu.h"

namespace nj93::editor {

namespace {

namespace key = screen::key;
using forms::FormInstance;
using forms::KeptForm;
using Keep = forms::KeptForm::Keep;

using forms::kHeaderScreen;
constexpr int kEditorMenuScreen = 16;
using forms::kFormsListScreen;
constexpr int kDeleteScreen = 11;
constexpr int kJumpScreen = 24;
using forms::kStatementForm;
// Used both as the loop bound and in the record layout below, so the count and the two offsets
// must change together.
constexpr int kStatementLines = 45;

using forms::isMainForm;

// The statement form's record: the title text, the total, a second text, 45 descriptions and 45 amounts.
constexpr TextMember kStatementTitle{0, 41};
// A description takes 31 bytes, 30 of them text, so 45 of them fill 87 to 1481 and the amounts
// start at 87 + 45 * 31 = 1482.
constexpr int kStatementDescriptions = 87;
constexpr int kStatementAmounts = 1482;

// No line holds a description or an amount, and no line has a statement of its own behind it (whose
// items would go with this one).
bool statementEmpty(const uint8_t* rec, const uint8_t* marks, int fields) {
  // The marks are checked first: a line can look blank and still have a statement attached, and
  // deleting this form would take that one with it.
  for (int i = 0; i < fields; ++i) {
    if (forms::attachedInstance(marks[i]) != 0) return false;
  }
  for (int k = 0; k < kStatementLines; ++k) {
    if (getI32(rec + kStatementAmounts + 4 * k) != 0) return false;
    const uint8_t* d = rec + kStatementDescriptions + 31 * k;
    for (int c = 0; c < 30; ++c) {
      // Blanks and zero bytes both count as empty, so a description that was typed and then
      // blanked does not keep the statement alive.
      if (d[c] != ' ' && d[c] != 0) return false;
    }
  }
  return true;
}

// The calculator on field i of form f: a $, X or Z field takes its result, an N field the result divided
// by 100; a line that a supporting statement fills takes nothing.
void calculatorOnField(print::Context& s, int f, int i) {
  // The calculator takes its starting value from field i of the selected form, so form f must be
  // current before it runs.
  s.forms.selectForm(f);
  Money result = 0;
  KeptForm current(s, Keep::Selection, f);  // the calculator is a screen of form 0
  if (!entry::runCalculator(s, i, result)) {
    current.dismiss();
    return;
  }
  // The calculator leaves form 0 selected. Without this step field(i) and marks() below would read
  // that form instead of form f.
  current.putBack();
  const forms::FieldDefinition& fd = s.forms.field(i);
  const char letter = fd.letter();
  // Field types that hold no number are passed over without a message; this test comes before the
  // one that can refuse the entry.
  if (letter != '$' && letter != 'X' && letter != 'Z' && letter != 'N') return;
  if (forms::filledBySupport(s.forms.marks()[i])) {
    s.messages.showMessage(Message::entryNotPermitted);
    return;
  }
  // The result is in cents. For 12.99 it is 1299: an amount field stores 1299, an N field stores
  // 1299 / 100 = 12 and drops the cents.
  putI32(fd.value, letter == 'N' ? result / 100 : result);
  // runCalculator puts returnSaved back as it found it, so the change to the field has to be
  // recorded here.
  s.ret.returnSaved = false;
}

}  // namespace

// Both lookups take the first row that matches, so a key or menu letter belongs in one row. The
// table is static, which keeps the returned span and the Command pointers taken from it valid.
std::span<const FormEditor::Command> FormEditor::commands() {
  using E = FormEditor;
  static constexpr Command kCommands[] = {
      {{key::kF1}, 1, 0, false, &E::helpCommand},
      {{key::kF2}, 5, '3', true, &E::saveCommand},
      {{key::kF3}, 22, 'P', false, &E::importCommand},
      {{key::kF4}, 8, 0, false, &E::recalculateCommand},
      {{key::kF5}, 9, 0, false, &E::menuCommand},
      {{key::kF6}, 7, 0, false, &E::supportCommand},
      {{key::kF7}, 21, '4', false, &E::printCommand},
      {{key::kF8}, 6, '1', false, &E::formsListCommand},
      {{key::kF9}, 10, 0, false, &E::overrideCommand},
      {{key::kF10, key::kEsc}, 4, 0, false, &E::leaveCommand},
      {{'+'}, 0, '5', true, &E::calculatorCommand},
      {{key::kAltQ}, 0, 'Q', false, &E::quitCommand},
      {{key::kAltD}, 0, '2', false, &E::deleteCommand},
      {{key::kAltR}, 0, '9', false, &E::statementListCommand},
      {{key::kAltF}, 0, '8', true, &E::fileUtilitiesCommand},
      {{key::kAltK}, 0, 'K', false, &E::reviewCommand},
      {{key::kAltT}, 0, '6', true, &E::summaryCommand},
      {{key::kAltS}, 0, '7', true, &E::setupCommand},
  };
  return kCommands;
}

// --- The commands' actions ---------------------------------------------------------------------------------

FormEditor::After FormEditor::helpCommand(Place& p, Via) {
  // Help can start the review through the callback, so the form's definition is kept here just as
  // reviewCommand keeps it.
  KeptForm kept(s_, Keep::Definition, p.form);
  help::helpKey(s_, p.screen, [this] { review::reviewReturn(s_); });
  return After::Repaint;
}

FormEditor::After FormEditor::saveCommand(Place& p, Via) {
  // The saved figures must be current. If this finds the copy gone, the save still goes ahead, and
  // the repaint then ends the editor because findAgain fails.
  recalculate(p.instance);
  // A dialog that ends without saving leaves the return marked as unsaved.
  s_.ret.returnSaved = save();
  return After::Repaint;
}

FormEditor::After FormEditor::importCommand(Place&, Via) {
  // Cleared without waiting for the outcome of the import, so an import that stops halfway still
  // counts as a change.
  s_.ret.returnSaved = false;
  import::importFederalReturn(s_);
  return After::Repaint;
}

FormEditor::After FormEditor::recalculateCommand(Place&, Via) {
  return After::RepaintValues;  // the repaint recalculates
}

FormEditor::After FormEditor::menuCommand(Place& p, Via) {
  // Whatever else the menu's command asked for becomes a full repaint, because the menu has drawn
  // over the form.
  return editorMenu(p) ? After::Leave : After::Repaint;
}

FormEditor::After FormEditor::supportCommand(Place& p, Via) {
  s_.statements.rememberedPosition = 0;  // a new F6 starts the copy list on its first entry
  return supportingStatement(p.form, p.instance, p.identity, p.screen, p.field) ? After::Repaint
                                                                                : After::Stay;
}

FormEditor::After FormEditor::printCommand(Place& p, Via) {
  // Printing needs an instance that still exists, so nothing is printed when the recalculation
  // removed this copy.
  if (recalculate(p.instance)) print(p.instance);
  return After::Repaint;
}

FormEditor::After FormEditor::formsListCommand(Place& p, Via via) {
  // The menu opens the list as it is; the key describes the copy first.
  if (via == Via::Key && recalculate(p.instance)) entry::describeCopy(s_, p.form, p.instance);
  formsList(p.form);
  return After::Repaint;
}

FormEditor::After FormEditor::overrideCommand(Place& p, Via) {
  override(p.field);
  // The repaint recalculates with the new mark. The fixed texts can stay, since override has
  // already rewritten the letter beside the field.
  return After::RepaintValues;
}

FormEditor::After FormEditor::leaveCommand(Place& p, Via) {
  return leave(p.form, p.instance) ? After::Leave : After::Repaint;
}

FormEditor::After FormEditor::calculatorCommand(Place& p, Via) {
  calculatorOnField(s_, p.form, p.field);
  return After::Repaint;
}

FormEditor::After FormEditor::quitCommand(Place& p, Via via) {
  // The answer is Repaint and not Leave on purpose: with unwind set, editForm skips the painting
  // and acts as if F10 had been pressed, so each editor goes through leave() and the main form can
  // still ask about saving.
  unwind = 2;
  if (via == Via::Key) recalculate(p.instance);
  return After::Repaint;
}

FormEditor::After FormEditor::deleteCommand(Place& p, Via) {
  // When the edited copy was among those deleted, the editor ends at once without going through
  // leave(), which would work on a form that is gone.
  return deleteForms(p.form, p.identity, p.instance) ? After::Leave : After::Repaint;
}

FormEditor::After FormEditor::statementListCommand(Place& p, Via) {
  jumpToForm(p.form);
  return After::Repaint;
}

FormEditor::After FormEditor::fileUtilitiesCommand(Place&, Via) {
  files::fileUtilitiesMenu(s_);
  return After::Repaint;
}

FormEditor::After FormEditor::reviewCommand(Place& p, Via) {
  KeptForm kept(s_, Keep::Definition, p.form);
  review::reviewReturn(s_);
  return After::Repaint;
}

FormEditor::After FormEditor::summaryCommand(Place&, Via) {
  setup::summaryScreen(s_);
  return After::Repaint;
}

FormEditor::After FormEditor::setupCommand(Place&, Via) {
  setup::setupMenu(s_);
  return After::Repaint;
}

const FormEditor::Command* FormEditor::commandOfKey(int k) {
  for (const Command& c : commands()) {
    for (int ck : c.keys) {
      // A row with one key has 0 in its second place; the test keeps a key code of 0 from matching
      // it.
      if (ck != 0 && ck == k) return &c;
    }
  }
  return nullptr;
}

const FormEditor::Command* FormEditor::commandOfMenuItem(int answer) {
  for (const Command& c : commands()) {
    // Rows that are not on the menu hold 0 here, so an answer of 0 must not match them.
    if (c.menuItem != 0 && c.menuItem == answer) return &c;
  }
  return nullptr;
}

// Runs again at each editor repaint, because menus and dialogs replace the key assignments with
// their own. It leaves the menu slot of form 0 selected, so the caller has to select its own form
// afterwards.
void FormEditor::setUpEditorKeys() {
  screen::Keyboard& k = s_.keys;
  k.clearKeyAssignments();
  // The function keys are commands by their labels; the other keys of the commands are listed.
  for (const Command& c : commands()) {
    for (int ck : c.keys) {
      if (ck == 0) continue;
      if (key::isFunctionKey(ck)) {
        // Relies on consecutive function key codes: F3 gives place 3 on the key bar, which gets
        // label 22 from the table.
        k.setLabel(ck - key::kF1 + 1, c.label);
      } else {
        k.addCommandKey(ck);
      }
    }
  }
  // Alt-1 to Alt-0, Alt-minus and Alt-equals go to screens 1 to 12.
  for (int c = key::kAlt1; c <= key::kAltEquals; ++c) k.addCommandKey(c);
  // The menus switch this off, so it has to be switched on again here.
  s_.keys.pageKeys = true;
  s_.keys.wrapKey = 0;
  s_.painter.paintKeyBar();
  k.showIndicators(true);
  s_.fieldEditor.showInsertMode();
  s_.forms.selectForm(forms::kMenuScreenSlot);
  s_.painter.paintScreen(0, kHeaderScreen, true);
}

void FormEditor::writeResultLine() {
  screen::Video& v = s_.video;
  // The figures come from the main form's record, whichever form is on the screen.
  RecordView rec(s_.forms.mainRecord());
  v.attr = v.colours.screenColour;
  // Clearing stops at column 53 so that the page number at column 69 survives. The longest line, a
  // balance due, ends at 41 + 10 - 1 = 50.
  v.clearWindow(0, 24, 1, 24, 53);
  v.attr = v.colours.messageColour;
  v.writeText(24, 4, "TAX = ");
  v.writeText(24, 15, screen::formatAmount(rec.get(forms::mf::totalTax), 10, 2));
  Money over = rec.get(forms::mf::overpayment);
  // An overpayment of zero falls to the other branch, so a return that comes out even shows a
  // balance due of 0.
  if (over > 0) {
    v.writeText(24, 25, " OVERPAID = ");
    v.writeText(24, 38, screen::formatAmount(over, 10, 2));
  } else {
    v.writeText(24, 25, " BALANCE DUE = ");
    v.writeText(24, 41, screen::formatAmount(rec.get(forms::mf::balanceDue), 10, 2));
  }
}

bool FormEditor::recalculate(int& a) {
  // The chain returns the copy's index after the computation, or a negative number when the copy
  // is gone. In that case the caller's index is left as it was.
  const int found = compute::recalculateChain(s_, a);
  if (found < 0) return false;
  a = found;
  return true;
}

void FormEditor::paintEditor(int& a, int f, int screen, bool withTexts) {
  screen::Video& v = s_.video;
  const screen::ColourScheme& cs = v.colours;
  // Comes before the painting, so the screen shows the new values and the index is current.
  recalculate(a);
  v.attr = cs.screenColour;
  if (withTexts) {
    v.clearWindow(0, 1, 1, 23, 80);
    v.clearWindow(0, 25, 1, 25, 80);
  }
  // A message still being shown occupies row 24. It is left there, and the result line is held
  // back below for the same reason.
  if (!s_.messages.shown) v.clearWindow(0, 24, 1, 24, 80);
  setUpEditorKeys();
  v.forgetClock();
  // setUpEditorKeys has just selected form 0 for the header, so the form must be selected again
  // before its screen is painted.
  s_.forms.selectForm(f);
  s_.painter.paintScreen(f, screen, withTexts);
  v.attr = cs.emphasisColour;
  std::string_view title = s_.forms.catalogue[static_cast<size_t>(f)].title;
  // Centres the title on 80 columns: one of 30 characters starts at column (80 - 30) / 2 = 25.
  v.writeText(1, (80 - static_cast<int>(title.size())) / 2, title);
  v.writeText(1, 55, "[");
  v.writeText(1, 56, cText(s_.ret.returnFileName, 8));
  v.writeText(1, 64, "]");
  char page[16];
  std::snprintf(page, sizeof page, "PG %2d of %2d", screen % 100, s_.forms.lastScreen() % 100);
  v.attr = cs.statusColour;
  v.writeText(24, 69, page);
  if (!s_.messages.shown) writeResultLine();
}

void FormEditor::showStatementTotal(int f) {
  // Field 1 is the statement's total, so at least two fields must exist before it is looked up.
  if (f != kStatementForm || s_.forms.fieldCount() < 2) return;
  const uint8_t* rec = s_.forms.data();
  int64_t total = 0;
  // Summed straight from the record and written to the screen alone, so the total follows the
  // typing without waiting for a recalculation.
  for (int k = 0; k < kStatementLines; ++k) total += getI32(rec + kStatementAmounts + 4 * k);
  const forms::FieldDefinition& fd = s_.forms.field(1);
  s_.video.attr = s_.video.colours.fieldColour;
  s_.video.writeText(fd.row, fd.column, screen::formatAmount(static_cast<int32_t>(total), fd.width, 2));
}

void FormEditor::override(int i) {
  screen::Video& v = s_.video;
  const forms::FieldDefinition& fd = s_.forms.field(i);
  // The screen itself tells whether the field can be overridden: a C or O stands three columns to
  // its left. The form must therefore be on display, which holds because this command has no item
  // on the menu.
  uint8_t mark = v.readChar(fd.row, fd.column - 3);
  if (mark == 'C' || mark == 'O') {
    uint8_t& m = s_.forms.marks()[i];
    m = forms::toggledOverride(m);
    s_.ret.returnSaved = false;  // the mark is saved with the line
    // The letter is rewritten at once, as the following repaint leaves the fixed texts alone and
    // the next F9 reads this letter again.
    if (forms::isOverridden(m)) {
      v.attr = v.colours.emphasisColour;
      v.writeChar(fd.row, fd.column - 3, 'O');
    } else {
      v.attr = v.colours.textColour;
      v.writeChar(fd.row, fd.column - 3, 'C');
    }
  }
}

bool FormEditor::save() {
  return files::saveReturnDialog(s_);
}

void FormEditor::print(int a) {
  print::printCurrentReturn(s_, a);
}

bool FormEditor::deleteForms(int f, uint32_t identity, int a) {
  KeptForm kept(s_, Keep::Definition, f);
  entry::describeCopy(s_, f, a);
  int k = entry::pickFormsOfReturn(s_, kDeleteScreen);
  bool changed = false;
  // Leaving the list with another key deletes nothing, whatever has been ticked.
  if (k == key::kEnter) {
    changed = entry::deleteMarkedForms(s_, s_.statements.copyList, s_.statements.copyCount,
                                       s_.statements.ticks.data());
  }
  if (changed) {
    s_.ret.returnSaved = false;
    // Totals elsewhere may have used the deleted forms, so the whole return is computed again and
    // not just one chain.
    compute::recalculateAll(s_);
  }
  // The copy being edited is followed by its identity: the copy that took its index or its number
  // is another one.
  if (forms::findInstance(s_, identity) >= 0) return false;
  // The caller leaves the editor of this form, so its definition is not needed again.
  kept.dismiss();
  return true;
}

void FormEditor::jumpToForm(int f) {
  int k = entry::pickFormsOfReturn(s_, kJumpScreen);
  if (k != key::kEnter) return;
  KeptForm kept(s_, Keep::Definition, f);
  for (int n = 0; n < s_.statements.copyCount; ++n) {
    // The first ticked copy is the one opened; further ticks are ignored.
    if (s_.statements.ticks[static_cast<size_t>(n)] != screen::kTick) continue;
    editForm(s_.statements.copyList[static_cast<size_t>(n)]);
    break;
  }
}

void FormEditor::editNested(int n, int f) {
  KeptForm kept(s_, Keep::Definition, f);
  editForm(n);
}

// Returns true when the editor may close and false when editing goes on. The main form's editor is
// the one that asks about an unsaved return; the others close without a question.
bool FormEditor::leave(int f, int& a) {
  if (f == kStatementForm && statementEmpty(s_.forms.data(), s_.forms.marks(), s_.forms.fieldCount())) {
    // An empty statement never wrote into its line: the line keeps what the user had typed there.
    forms::deleteInstance(s_, a, /*keepParentLines=*/true);
    compute::recalculateAll(s_);
    return true;
  }
  // The recalculation removed this copy, so there is nothing left to describe or to keep open.
  if (!recalculate(a)) return true;
  entry::describeCopy(s_, f, a);
  if (!isMainForm(f) || s_.ret.returnSaved) return true;
  // Ends a running quit before the question is put. If the user then neither gives up the changes
  // nor completes the save, the false below returns to normal editing.
  unwind = 0;
  if (s_.messages.confirm("OK to quit without saving tax return?")) {
    s_.messages.clearProgress();
    return true;
  }
  compute::recalculateChain(s_, a);
  // A save that does not go through keeps the main form open, so the changes are not lost.
  if (save()) {
    s_.ret.returnSaved = true;
    s_.messages.clearProgress();
    return true;
  }
  return false;
}

bool FormEditor::findAgain(int& a, int f, uint32_t identity) {
  const FormInstance& inst = s_.ret.instances[static_cast<size_t>(a)];
  // The index alone proves nothing: once instance 3 is deleted, another copy of the same form may
  // sit at 3. The identity tells them apart.
  if (a <= s_.ret.lastInstanceIndex && inst.formNumber == f && inst.identity == identity) return true;
  a = forms::findInstance(s_, identity);
  if (a < 0) return false;
  // Another form may have been loaded or made resident meanwhile, so both are redone for this
  // copy, the definition first.
  s_.forms.loadForm(f);
  forms::makeResident(s_, f, a);
  return true;
}

bool FormEditor::supportingStatement(int f, int& a, uint32_t identity, int screen, int i) {
  // Each round opens one supporting form. With a limit of 5 and 2 copies in the return the list
  // comes up again; at 5 of 5, or once the editors unwind, the loop ends.
  for (;;) {
    if (!recalculate(a)) return true;
    entry::describeCopy(s_, f, a);
    int r = entry::openSupportingForm(s_, a, i);
    if (r == -2) return false;  // refused: the message stays and the screen is as it was
    // Nothing was opened, but the list may have covered the form, so true asks for a repaint.
    if (r < 0) return true;
    // Read before the nested editor runs, because index r may belong to another copy, or to none,
    // afterwards.
    int g = s_.ret.instances[static_cast<size_t>(r)].formNumber;
    editNested(r, f);
    const forms::FormDefinition& d = s_.forms.catalogue[static_cast<size_t>(g)];
    // Another copy is offered only of a form that may have several: a single-copy form falls short of
    // its copy only when it was deleted from its own editor, and must not come back at once.
    if (!(d.maxCopies > 1 && d.maxCopies > d.copiesInReturn && unwind == 0 && g != kStatementForm))
      return true;
    // The form of the line is shown again before the list offers another copy over it.
    if (!findAgain(a, f, identity)) return true;
    paintEditor(a, f, screen, true);
  }
}

int FormEditor::editForm(int a) {
  screen::Video& v = s_.video;
  // Form number and identity stay fixed for this editor while index a may change, so they are
  // taken once at the start.
  const int f = s_.ret.instances[static_cast<size_t>(a)].formNumber;
  const uint32_t identity = s_.ret.instances[static_cast<size_t>(a)].identity;
  // A newly opened editor starts in normal editing, whatever an earlier one left behind.
  unwind = 0;
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 1, 1, 25, 80);
  if (!s_.forms.loadForm(f)) {
    // A form whose definition cannot be read: the form file is damaged or missing.
    s_.messages.showMessage(Message::programDiskNotInstalled);
    return 0;
  }
  if (!isMainForm(f) && s_.forms.catalogue[static_cast<size_t>(f)].residentInstance == 0)
    s_.forms.bindFields(f);
  forms::makeResident(s_, f, a);
  s_.forms.selectForm(f);
  if (f == kStatementForm) {
    const FormInstance& inst = s_.ret.instances[static_cast<size_t>(a)];
    std::string title = s_.forms.catalogue[inst.parentForm].title;
    title += " Line ";
    title += std::string_view(inst.lineCode, 3);
    RecordView(s_.forms.data()).set(kStatementTitle, title);
  }
  entry::FieldEditor& fe = s_.fieldEditor;
  int screen = 1;
  int i = fe.firstField(1);
  bool repaint = true, withTexts = true;
  for (;;) {
    // Commands may have made another form current (dialogs are screens of form 0).
    s_.forms.selectForm(f);
    auto [first, end] = s_.forms.screenFields(screen);
    // The screen follows the field. Moving to a field outside the range first to end - 1 switches
    // to its screen and forces a full repaint, which is why the move itself need not ask for one.
    if (i < first || i >= end) {
      screen = fe.screenOfField(i);
      repaint = withTexts = true;
    }
    // Instance 0 is the main form, where an unwind of 1 stops. An unwind of 2 passes by and closes
    // this editor too.
    if (unwind == 1 && a == 0) {
      unwind = 0;
      repaint = withTexts = true;
    }
    if (repaint && unwind == 0) {
      // A command may have deleted or renumbered copies, so the copy is looked up before each
      // repaint; without it the editor ends here.
      if (!findAgain(a, f, identity)) return 0;
      paintEditor(a, f, screen, withTexts);
      repaint = false;
    }
    s_.forms.selectForm(f);  // the repaint painted the header screen of form 0
    const bool unwinding = unwind != 0;
    // While unwinding no key is read. F10 is supplied instead, so the editor closes through
    // leaveCommand with its recalculation and save question.
    int k = unwinding ? key::kF10 : fe.editField(i);
    // A value that cannot pass its check must not hold the editors back while they unwind.
    if (!unwinding && k != -key::kF1 && !fe.checkField(screen, i)) continue;
    showStatementTotal(f);
    // A negative code stands for the same command as the positive one. The sign matters just
    // above, where a negative F1 skips the field check so that help can open over an invalid
    // value.
    const int command = k < 0 ? -k : k;
    repaint = true;
    withTexts = true;
    std::optional<int> to = fe.fieldAfterKey(screen, i, command);
    // Alt-1 to Alt-0, Alt-minus and Alt-equals go to the first field of screens 1 to 12.
    if (command >= key::kAlt1 && command <= key::kAltEquals)
      to = fe.firstField(std::min(command - key::kAlt1 + 1, s_.forms.lastScreen()));
    // A plain move needs no repaint here; the top of the loop adds one if the new field lies on
    // another screen.
    if (to) {
      i = *to;
      repaint = false;
      continue;
    }
    const Command* c = commandOfKey(command);
    if (c == nullptr) {
      s_.pf.console.bell();
      repaint = false;
      continue;
    }
    // The Place refers to a itself, so an action that follows a renumbered copy updates this
    // editor's index as well.
    Place p{f, identity, screen, i, a};
    switch ((this->*c->act)(p, Via::Key)) {
      case After::Leave:
        return 0;
      case After::RepaintValues:
        withTexts = false;
        break;
      case After::Stay:
        repaint = false;
        break;
      case After::Repaint:
        break;
    }
  }
}

bool FormEditor::editorMenu(Place& p) {
  screen::Video& v = s_.video;
  screen::Keyboard& k = s_.keys;
  // Rows 3 to 22 are 20 rows of 80 cells with 2 bytes each, 3200 bytes in all. The size must match
  // the rectangle saved and restored below.
  uint8_t saved[20 * 80 * 2];
  for (;;) {
    v.saveRect(3, 1, 22, 80, saved);
    k.clearKeyAssignments();
    k.setLabel(10, 4);
    k.addCommandKey(key::kEnter);
    k.addCommandKey(key::kEsc);
    k.addShortcutKeys();  // a command's key picks its item
    s_.keys.wrapKey = 0;
    s_.keys.pageKeys = false;
    s_.painter.paintKeyBar();
    s_.forms.selectForm(forms::kMenuScreenSlot);
    s_.painter.paintScreen(0, kEditorMenuScreen, true);
    k.menuPosition = 0;
    const int answer = k.menu(kEditorMenuScreen);
    if (key::leavesScreen(answer)) return false;
    const Command* c = commandOfMenuItem(answer);
    if (c == nullptr) {
      s_.messages.showMessage(Message::invalidValue);
      continue;
    }
    // Done before the action starts, so commands that draw over the form find its rows and not the
    // menu behind them.
    if (c->menuRestoresRows) v.restoreRect(3, 1, 22, 80, saved);
    return (this->*c->act)(p, Via::Menu) == After::Leave;
  }
}

// --- Forms list --------------------------------------------------------------------------------------------

bool FormEditor::parentReachable(int g) const {
  // Climbs the attachment table from form g through its parents. A main form at the top counts
  // when it is the one this return has, so a form that belongs under a different main form is
  // refused. The recursion needs a table in which no form leads back to itself.
  const int mainForm = s_.ret.instances[0].formNumber;
  for (const forms::AttachmentRow& row : forms::attachmentTable()) {
    if (row.form != g) continue;
    if (isMainForm(row.parentForm) ? row.parentForm == mainForm : parentReachable(row.parentForm))
      return true;
  }
  return false;
}

std::optional<Message> FormEditor::attachmentCheck(int g) const {
  if (isMainForm(g)) {
    if (s_.ret.instances[0].formNumber == g) return std::nullopt;
    return Message::startNewReturnFromMainMenu;
  }
  bool hasRow = false;
  for (const forms::AttachmentRow& row : forms::attachmentTable()) hasRow = hasRow || row.form == g;
  // Tested before the parents are followed, so a form without a row gets the advice to use F6 and
  // not the message that it cannot attach.
  if (!hasRow) return Message::accessFormUsingF6;
  if (parentReachable(g)) return std::nullopt;
  return Message::formCannotAttach;
}

void FormEditor::addCopyThroughList(int f, int g) {
  const int mainForm = s_.ret.instances[0].formNumber;
  int line = -1;
  for (const forms::AttachmentRow& row : forms::attachmentTable()) {
    if (row.form == g && row.parentForm == mainForm) {
      // The first row that ties the form directly to the main form decides the line on which the
      // copies are added.
      line = row.parentField;
      break;
    }
  }
  if (line < 0) return;
  for (;;) {
    // Loaded again in each round, because editNested brings back the definition of form f, from
    // which the list was opened.
    if (!s_.forms.loadForm(mainForm)) return;
    s_.forms.selectForm(mainForm);
    int r = entry::openSupportingForm(s_, 0, line);
    if (r < 0) return;
    editNested(r, f);
    const forms::FormDefinition& d = s_.forms.catalogue[static_cast<size_t>(g)];
    // Offers another copy while the form allows several and has room. An unwind started in the
    // nested editor ends the offers.
    if (d.maxCopies < 2 || unwind != 0 || d.copiesInReturn >= d.maxCopies) return;
  }
}

void FormEditor::openPicked(int f, int g, bool& leaveList) {
  const forms::FormDefinition& d = s_.forms.catalogue[static_cast<size_t>(g)];
  // The main form is held when its number matches instance 0; other forms are held when their copy
  // count is above zero.
  const bool held = isMainForm(g) ? s_.ret.instances[0].formNumber == g : d.copiesInReturn > 0;
  const std::optional<Message> refusal = attachmentCheck(g);
  auto openSingle = [&]() {
    if (isMainForm(g)) {
      // The main form's editor is already open at the bottom of the stack, so the editors above it
      // are closed down to it and no second one is opened.
      unwind = 1;
    } else {
      KeptForm kept(s_, Keep::Definition, f);
      const int n = forms::instanceOf(s_, g, 1);
      if (n >= 0) editForm(n);
    }
    leaveList = true;
  };
  if (held) {
    if (d.maxCopies <= 1) {
      openSingle();
    } else if (refusal) {
      // No further copy can be attached, but those already in the return stay open to editing, so
      // one of them is picked.
      int n = entry::pickCopyOfForm(s_, g);
      if (n >= 0) editNested(n, f);
      leaveList = unwind != 0;
    } else {
      addCopyThroughList(f, g);
      leaveList = unwind != 0;
    }
    return;
  }
  // The form is not in the return and may not be added, so the message is shown and the list stays
  // open.
  if (refusal) {
    s_.messages.showMessage(*refusal);
    return;
  }
  if (d.maxCopies <= 1) {
    std::optional<Message> full;
    // A negative result means no copy was added; full then holds the message to show, if there is
    // one.
    if (forms::addInstance(s_, g, &full) >= 0) {
      s_.ret.returnSaved = false;
      openSingle();
    } else if (full) {
      s_.messages.showMessage(*full);
    }
  } else {
    addCopyThroughList(f, g);
    // Forms with several copies return to the list, unless the editors are unwinding and the list
    // has to close as well.
    leaveList = unwind != 0;
  }
}

void FormEditor::formsList(int f) {
  screen::Keyboard& k = s_.keys;
  s_.statements.rememberedPosition = 0;
  // The item picked last in this visit; a list opened from a form edited from here keeps its own.
  int listItem = 0;
  for (bool leaveList = false; !leaveList;) {
    // Set up afresh in each round, since an editor opened from the list has put its own
    // assignments in place.
    k.clearKeyAssignments();
    k.setLabel(10, 4);
    for (int c : {key::kEnter, key::kEsc, key::kF10}) k.addCommandKey(c);
    s_.keys.wrapKey = 0;
    s_.keys.pageKeys = false;
    s_.painter.paintKeyBar();
    s_.forms.selectForm(forms::kMenuScreenSlot);
    auto [first, end] = s_.forms.screenTexts(kFormsListScreen);
    // The first four texts of the screen are not list items, so the form titles start at the
    // fifth.
    int item = first + 4;
    int n = 0;
    for (int g = forms::kResidentForm; g <= forms::kLastReturnForm; ++g) {
      const forms::FormDefinition& d = s_.forms.catalogue[static_cast<size_t>(g)];
      // Forms without a place in the form file are not listed, and titles beyond the last text of
      // the screen are dropped.
      if (d.formFileOffset == 0 || item >= end) continue;
      forms::ScreenText& t = s_.forms.text(item++);
      bool held = isMainForm(g) ? s_.ret.instances[0].formNumber == g : d.copiesInReturn > 0;
      // The row keeps the low bits and the style takes the top two. For row 5 a held form gives 5
      // + 0x20 + 0xC0 = 0xE5, another one 0xA5, so forms in the return stand out.
      t.rowAndStyle = static_cast<uint8_t>(t.row() | 0x20 | ((held ? 3 : 2) << 6));
      t.text = reinterpret_cast<const uint8_t*>(d.title);
      // Skipped forms make item numbers and form numbers drift apart, so the form behind each item
      // is noted for the lookup after the pick.
      k.formOfItem[static_cast<size_t>(n++)] = static_cast<uint8_t>(g);
    }
    // Texts left over after the last title lose the 0x20 bit that the listed forms carry: row 5
    // becomes 0x85.
    for (; item < end; ++item) {
      forms::ScreenText& t = s_.forms.text(item);
      t.rowAndStyle = static_cast<uint8_t>(t.row() | (2 << 6));
    }
    s_.painter.paintScreen(0, kFormsListScreen, true);
    k.tickMode = false;
    k.menuPosition = static_cast<uint16_t>(listItem);
    int picked = k.pickForm(kFormsListScreen);
    // Kept so that the next round opens the list on the item picked last.
    listItem = k.menuPosition;
    if (picked < 0) return;
    // The pick comes back as a number on the screen. Taking off the first item's number gives the
    // place in formOfItem: with a first item of 4, a pick of 6 reads entry 2.
    int g = k.formOfItem[static_cast<size_t>(picked - k.firstItem(kFormsListScreen))];
    openPicked(f, g, leaveList);
  }
}

}  // namespace nj93::editor
