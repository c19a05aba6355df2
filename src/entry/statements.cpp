/*
 * Finds, creates, lists and deletes the copies of supporting forms that stand behind the lines of
 * a return. Opening a line either follows the line's mark to its one copy or shows a pick list,
 * and both ways end in attachNewCopy when a new copy is wanted. The lists are drawn on screens of
 * the menu slot, with their texts and instance indexes kept in s.statements. A list therefore
 * leaves another form selected, and its caller must select its own form again. Functions that give
 * a copy return its instance index, or a negative number when there is none to open.
 */
#include "entry/statements.h"

#include <cstdio>
#include <cstring>

#include "core/bytes.h"
#include "core/record.h"
#include "core/text.h"
#include "entry/context.h"
#include "forms/instances.h"
#include "forms/kept_form.h"
#include "forms/main_record.h"
#include "forms/menu_screen_file.h"
#include "screen/keycodes.h"
#include "screen/ticks.h"
#include "storage/temp_store.h"

namespace nj93::entry {

namespace {

namespace key = screen::key;
using forms::FormDefinition;
using forms::FormInstance;

using forms::kCopyListScreen;
constexpr int kFormsListHeading = 10;
using forms::kHeaderScreen;
constexpr int kCopyPage = 13;
constexpr int kFormsPage = 14;
constexpr int kMaxListed = 50;
using forms::kStatementForm;
// The statement's own title, typed by the user; its first 20 characters describe the copy.
constexpr TextMember kStatementOwnTitle{46, 40};

// n is an index into the return's instances, not a copy number; forms::instanceOf turns a form and
// copy number into such an index. The range is not checked here.
FormInstance& inst(Context& s, int n) {
  return s.ret.instances[static_cast<size_t>(n)];
}
FormDefinition& def(Context& s, int f) {
  return s.forms.catalogue[static_cast<size_t>(f)];
}

// The current entry of a list shown in pages: moving one entry, or a page back or on; the page
// follows the entry when it leaves the page.
struct PagedCursor {
  int cur;
  int page;
  int last;  // index of the last entry
  int size;  // entries per page

  bool entriesFollow() const { return last >= page + size; }
  void next() {
    if (cur < last) ++cur;
    // The new page begins with the entry that left the old one, so the list turns a page instead
    // of scrolling. With 13 entries per page, going on from entry 12 makes 13 the top.
    if (cur >= page + size) page = cur;
  }
  void previous() {
    if (cur > 0) --cur;
    // Moving back puts the entry at the top, so pages need not start at multiples of the size:
    // from a page starting at 13, one step back starts it at 12.
    if (cur < page) page = cur;
  }
  void pageUp() {
    if (page == 0) return;
    // Page and entry go back by the same amount, each stopping at 0. With page 5, entry 7 and 13
    // per page, both become 0.
    page = page - size < 0 ? 0 : page - size;
    cur = cur - size < 0 ? 0 : cur - size;
  }
  void pageDown() {
    // The entry goes to the top of the new page. The test guarantees that page + size is still an
    // entry of the list.
    if (entriesFollow()) page = cur = page + size;
  }
};

// The blank cells before and after a field that mark the current entry.
void markCells(Context& s, int fieldIndex, uint8_t attribute) {
  const forms::FieldDefinition& f = s.forms.field(fieldIndex);
  s.video.attr = attribute;
  s.video.writeChar(f.row, f.column - 1, ' ');
  s.video.writeChar(f.row, f.column + f.width, ' ');
}

// The copy pick list over copyList[0..listed) and newEntries "New Copy" entries: the chosen entry, or
// -1 for Esc and F10.
int copyPickList(Context& s, int g, int listed, int newEntries) {
  StatementState& st = s.statements;
  screen::Keyboard& k = s.keys;
  // The limit covers copies and new entries together: 45 copies with room for 20 more give 50
  // entries, 5 of them "New Copy".
  const int total = listed + newEntries < kMaxListed ? listed + newEntries : kMaxListed;
  const int last = total - 1;
  if (last < 0) return -1;
  // The remembered position is shared by the lists of different forms, so it can lie beyond the
  // end of this one; the list then starts at the top. A position past the first page becomes the
  // top of the page shown.
  const int start = st.rememberedPosition > last ? 0 : st.rememberedPosition;
  PagedCursor list{start, start < kCopyPage ? 0 : start, last, kCopyPage};
  const int& cur = list.cur;
  const int& page = list.page;
  int shownPage = -1;
  for (;;) {
    if (page != shownPage) {
      k.clearKeyAssignments();
      k.setLabel(10, 4);
      s.forms.selectForm(forms::kMenuScreenSlot);
      auto [first, end] = s.forms.screenFields(kCopyListScreen);
      copyCText(st.title, sizeof st.title, def(s, g).title);
      if (first < end) s.forms.bindHolder(first, st.title, sizeof st.title);
      for (int row = 0; row < kCopyPage; ++row) {
        int e = page + row;
        // The remainder keeps the number to two digits, which with the full stop fill the three
        // places of the field.
        std::snprintf(st.numbers[row], sizeof st.numbers[row], "%2d.", (e + 1) % 100);
        const char* text = "";
        if (e < listed) {
          text = inst(s, st.copyList[static_cast<size_t>(e)]).description;
        } else if (e <= last) {
          text = "New Copy";
        }
        if (e > last) setFixedText(st.numbers[row], 3, "");
        setFixedText(st.entries[row], 20, text);
        // The heading is the screen's first field, followed by a number and a text for each row.
        // Row 2 has its number at first + 5 and its text at first + 6. Rows for which the screen
        // has no fields are left out.
        int field = first + 1 + 2 * row;
        if (field + 1 < end) {
          s.forms.bindHolder(field, st.numbers[row], sizeof st.numbers[row]);
          s.forms.bindHolder(field + 1, st.entries[row], sizeof st.entries[row]);
        }
      }
      s.painter.paintKeyBar();
      s.painter.paintScreen(0, kCopyListScreen, true);
      s.video.attr = s.video.colours.menuColour;
      if (page > 0) s.video.writeText(22, 22, "PGUP");
      if (list.entriesFollow()) s.video.writeText(22, 28, "PGDN");
      shownPage = page;
    }
    auto [first, end] = s.forms.screenFields(kCopyListScreen);
    int entryField = first + 2 + 2 * (cur - page);
    bool haveField = entryField < end;
    if (haveField) markCells(s, entryField, s.video.colours.selectionColour);
    int c = k.readKey();
    // The mark is taken off before the key is handled, because cur and page may change below and
    // the old field could no longer be worked out.
    if (haveField && c != key::kEnter) markCells(s, entryField, s.video.colours.hotLetterColour);
    switch (c) {
      case key::kTab:
      case key::kDown:
        list.next();
        break;
      case key::kShiftTab:
      case key::kUp:
        list.previous();
        break;
      case key::kPgUp:
        list.pageUp();
        break;
      case key::kPgDn:
        list.pageDown();
        break;
      case key::kEsc:
      case key::kF10:
        return -1;
      case key::kEnter:
        // The next list opens one entry further on, so that copies can be worked through with
        // Enter alone. After the last entry it starts again at 0: of four entries, choosing 1
        // remembers 2 and choosing 3 remembers 0.
        st.rememberedPosition = cur < last ? cur + 1 : 0;
        return cur;
      default:
        break;
    }
  }
}

}  // namespace

// Opens the copy behind line i of instance a, creating it if needed. The form of instance a must
// be selected on entry, since the line is looked up in the current form, and it is selected again
// before the normal return.
int openSupportingForm(Context& s, int a, int i) {
  const forms::FieldDefinition& line = s.forms.field(i);
  const int g = line.supportForm;
  if (g == 0) {
    s.messages.showMessage(Message::noSupportingDetail);
    return -2;
  }
  if (!forms::isSupportingForm(
          g)) {  // a form file naming a form that is not a supporting form of this program
    s.messages.showMessage(Message::formNotAvailable);
    return -2;
  }
  int result;
  // The statement form can have many copies, but a line holds one of them at most, so it goes by
  // the mark like a form of a single copy. Other forms may have several copies on one line and
  // need the list.
  if (def(s, g).maxCopies == 1 || g == kStatementForm) {
    result = forms::attachedInstance(s.forms.marks()[i]);
    // A mark opens only a copy of the line's form attached to this line of this copy; one that names
    // no such instance (a damaged file) holds nothing, and the line gets a copy of its own.
    if (result > s.ret.lastInstanceIndex) result = 0;
    // Result 0 stands for no attached copy. The checks below set it back to 0 when the mark does
    // not fit, which leads on to a new copy.
    if (result != 0) {
      const FormInstance& held = inst(s, result);
      if (held.formNumber != g || held.parentForm != inst(s, a).formNumber ||
          forms::instanceOf(s, held.parentForm, held.parentCopy) != a ||
          (held.parentField != i && held.parentField2 != i)) {
        result = 0;
      }
    }
    // Only a line that needs a new statement is refused when every statement is in use.
    if (result == 0 && g == kStatementForm && def(s, g).copiesInReturn >= def(s, g).maxCopies) {
      s.messages.showMessage(Message::maxCopiesInUse);
      return -1;
    }
    if (result == 0) result = attachNewCopy(s, g, a, i);
  } else {
    result = pickCopyOfLine(s, g, a, i);
  }
  const int f = inst(s, a).formNumber;
  // The pick list leaves the menu slot selected, so the form is selected again before field i is
  // read for its code.
  s.forms.selectForm(f);
  if (result >= 0 && i < s.forms.fieldCount()) {
    const char* code = s.forms.field(i).editCode;
    // Four bytes are three blanks and the terminator. A shorter code stays padded with blanks:
    // "5A" is kept as "5A ".
    std::memcpy(inst(s, result).lineCode, "   ", 4);
    for (int k = 0; code && k < 3 && code[k]; ++k) inst(s, result).lineCode[k] = code[k];
  }
  return result;
}

int pickCopyOfLine(Context& s, int g, int a, int i) {
  StatementState& st = s.statements;
  if (def(s, g).formFileOffset == 0) {
    s.messages.showMessage(Message::formNotAvailable);
    return -2;
  }
  const FormInstance& parent = inst(s, a);
  st.copyCount = 0;
  for (int copy = 1; copy <= def(s, g).copiesInReturn; ++copy) {
    int n = forms::instanceOf(s, g, copy);
    const FormInstance& c = inst(s, n);
    // A copy can be attached to two lines of its parent, so a match with either one lists it.
    if (c.parentForm == parent.formNumber && c.parentCopy == parent.copyNumber &&
        (c.parentField == i || c.parentField2 == i)) {
      st.copyList[static_cast<size_t>(st.copyCount++)] = static_cast<uint8_t>(n);
    }
  }
  // The room left is counted over the whole return, not for this line: with 20 copies allowed and
  // 12 in use, 8 new entries are offered even if the line has none yet.
  int free = def(s, g).maxCopies - def(s, g).copiesInReturn;
  int entry = copyPickList(s, g, st.copyCount, free > 0 ? free : 0);
  if (entry < 0) return -1;
  // The list puts existing copies first, so an entry from copyCount on is a "New Copy", and it
  // makes no difference which of them was chosen.
  if (entry < st.copyCount) return st.copyList[static_cast<size_t>(entry)];
  // A refused new copy keeps its message, but the list was painted over the form: the caller repaints.
  const int added = attachNewCopy(s, g, a, i);
  return added == -2 ? -1 : added;
}

int pickCopyOfForm(Context& s, int g) {
  StatementState& st = s.statements;
  if (def(s, g).formFileOffset == 0) {
    s.messages.showMessage(Message::formNotAvailable);
    return -1;
  }
  st.copyCount = 0;
  for (int copy = 1; copy <= def(s, g).copiesInReturn; ++copy) {
    st.copyList[static_cast<size_t>(st.copyCount++)] = static_cast<uint8_t>(forms::instanceOf(s, g, copy));
  }
  // No new entries are offered here, so a form without copies gives an empty list, which returns
  // -1 without being painted.
  int entry = copyPickList(s, g, st.copyCount, 0);
  return entry < 0 ? -1 : st.copyList[static_cast<size_t>(entry)];
}

int attachNewCopy(Context& s, int g, int b, int i) {
  // Later tests replace earlier ones, so when several apply the last is the one reported. Nothing
  // has been changed by then, and the refusal leaves the return as it was.
  std::optional<Message> refusal;
  if (def(s, g).formFileOffset == 0) refusal = Message::formNotAvailable;
  if (def(s, g).maxCopies > 1 && s.temp.driveFreeBytes() < 20000) refusal = Message::notEnoughTempSpace;
  // The new copy takes the index after the last, which must stay below kMaxInstances.
  if (s.ret.lastInstanceIndex + 1 >= forms::kMaxInstances) refusal = Message::cannotSupportMoreForms;
  if (inst(s, b).depth >= forms::kMaxDepth) refusal = Message::cannotChainMoreForms;
  if (refusal) {
    s.messages.showMessage(*refusal);
    return -2;
  }
  const int parentForm = inst(s, b).formNumber;
  int lines[2] = {-1, -1};
  // The attachment table may tie the form to two lines of this parent, and the copy is then
  // attached to both, whichever was opened. Rows for fields 12 and 30 give 12 and 30; a single row
  // for 12 gives 12 twice; with no row, line i is used twice. Further rows are ignored.
  for (const forms::AttachmentRow& row : forms::attachmentTable()) {
    if (row.form != g || row.parentForm != parentForm) continue;
    if (lines[0] < 0) {
      lines[0] = row.parentField;
    } else if (lines[1] < 0) {
      lines[1] = row.parentField;
    }
  }
  if (lines[0] < 0) lines[0] = i;
  if (lines[1] < 0) lines[1] = lines[0];
  s.forms.selectForm(parentForm);
  const int n = s.ret.lastInstanceIndex + 1;
  forms::fillNewInstance(s, n, g, b, lines[0], lines[1]);
  s.ret.returnSaved = false;  // the return has a form more, and its line is now fed by it
  // The new copy starts empty, whatever the form's record held before; then the parent's copy is
  // resident and current again.
  const forms::KeptForm parent(s, forms::KeptForm::Keep::Copy, parentForm, b);
  if (s.forms.loadForm(g)) {
    forms::makeResident(s, g, n);
    s.forms.selectForm(g);
    forms::clearFormData(s, g);
  }
  return n;
}

// Shows the forms of the return for ticking, together with the caller's own screen, and returns
// the key that ended it: Enter, Esc or F10. The ticks stay in st.ticks, in step with st.copyList.
// After Esc or F10 they are still there, so the caller must go by the key.
int pickFormsOfReturn(Context& s, int screen) {
  StatementState& st = s.statements;
  screen::Keyboard& k = s.keys;
  screen::Video& v = s.video;
  st.copyCount = forms::listInstances(s, st.copyList);
  // Ticks are kept by position in the list, and the same position may stand for another form than
  // last time, so old ones must be wiped.
  st.ticks.fill(' ');
  st.ticks.back() = 0;
  const int last = st.copyCount - 1;
  PagedCursor list{0, 0, last, kFormsPage};
  int& cur = list.cur;
  int& page = list.page;
  int shownPage = -1;
  for (;;) {
    s.forms.selectForm(forms::kMenuScreenSlot);
    const auto [first, end] = s.forms.screenFields(kFormsListHeading);
    const int headingField = first;
    // There are five fields to an entry after the heading: entry 3 on a page starting at 0 has its
    // tick at headingField + 16.
    auto tickField = [&](int entry) { return headingField + 1 + 5 * (entry - page); };
    if (page != shownPage) {
      k.clearKeyAssignments();
      k.setLabel(10, 4);
      copyCText(st.heading, sizeof st.heading, cText(s.ret.returnFileName, 8));
      if (first < end) s.forms.bindHolder(first, st.heading, sizeof st.heading);
      for (int row = 0; row < kFormsPage; ++row) {
        int e = page + row;
        bool has = e <= last;
        const FormInstance* in = has ? &inst(s, st.copyList[static_cast<size_t>(e)]) : nullptr;
        // The mark is taken from st.ticks when a page is built, so ticks set on other pages are
        // still there on coming back.
        setFixedText(st.tickMarks[row], 1, has ? std::string(1, char(st.ticks[static_cast<size_t>(e)])) : "");
        setFixedText(st.titles[row], 40, has ? def(s, in->formNumber).title : "");
        // The main form stands first in the list and has no parent, so its layout and line code
        // stay blank.
        bool main = has && e == 0;
        setFixedText(st.layouts[row], 8, has && !main ? def(s, in->parentForm).layoutName : "");
        setFixedText(st.lineCodes[row], 3, has && !main ? std::string_view(in->lineCode, 3) : "");
        setFixedText(st.descriptions[row], 20, has ? std::string_view(in->description, 20) : "");
        int field = first + 1 + 5 * row;
        if (field + 4 >= end) continue;
        s.forms.bindHolder(field, st.tickMarks[row], sizeof st.tickMarks[row]);
        s.forms.bindHolder(field + 1, st.titles[row], sizeof st.titles[row]);
        s.forms.bindHolder(field + 2, st.layouts[row], sizeof st.layouts[row]);
        s.forms.bindHolder(field + 3, st.lineCodes[row], sizeof st.lineCodes[row]);
        s.forms.bindHolder(field + 4, st.descriptions[row], sizeof st.descriptions[row]);
        uint8_t& kind = s.forms.field(field).kind;
        // The bit has to be cleared as well as set: the field definitions outlive the page, and a
        // row left empty before may now hold an entry.
        kind = static_cast<uint8_t>(has ? kind & ~forms::kKindDisplayOnly : kind | forms::kKindDisplayOnly);
      }
      s.painter.paintKeyBar();
      v.attr = v.colours.screenColour;
      v.clearWindow(0, 3, 1, 22, 80);
      s.painter.paintScreen(0, kHeaderScreen, true);
      s.painter.paintScreen(0, kFormsListHeading, true);
      s.painter.paintScreen(0, screen, true);
      v.attr = v.colours.menuColour;
      if (page > 0) v.writeText(22, 11, "PGUP");
      if (list.entriesFollow()) v.writeText(22, 17, "PGDN");
      shownPage = page;
    }
    int field = tickField(cur);
    bool haveField = last >= 0 && field < end;
    if (haveField) markCells(s, field, v.colours.selectionColour);
    int c = k.readKey();
    if (haveField && c != key::kEnter) markCells(s, field, v.colours.hotLetterColour);
    switch (c) {
      case ' ':
      case '+':
      case '-': {
        if (last < 0) break;
        uint8_t& t = st.ticks[static_cast<size_t>(cur)];
        t = screen::tickAfterKey(t, c);
        if (haveField) {
          const forms::FieldDefinition& fd = s.forms.field(field);
          v.attr = v.colours.hotLetterColour;
          v.writeChar(fd.row, fd.column, t);
          // The page is not rebuilt after a tick, so the holder is changed along with the screen
          // cell and the tick array to keep the three alike. Moving on afterwards lets repeated
          // presses tick one entry after another.
          st.tickMarks[cur - page][0] = static_cast<char>(t);
        }
        list.next();
        break;
      }
      case key::kTab:
      case key::kDown:
        list.next();
        break;
      case key::kShiftTab:
      case key::kUp:
        list.previous();
        break;
      case key::kHome:
        cur = page = 0;
        break;
      case key::kEnd:
        cur = last < 0 ? 0 : last;
        // If the last entry is beyond the page, it becomes the top: with 20 entries seen from page
        // 0, entry 19 is shown alone.
        if (cur >= page + kFormsPage) page = cur;
        break;
      case key::kPgUp:
        list.pageUp();
        break;
      case key::kPgDn:
        list.pageDown();
        break;
      case key::kEsc:
      case key::kF10:
        return c;
      case key::kEnter: {
        // The span ends with the last listed entry, so unused places of the array do not count. An
        // empty list has no current entry to tick and is passed over.
        if (last >= 0)
          screen::tickWhenNoneTicked(std::span(st.ticks).first(static_cast<size_t>(last) + 1),
                                     static_cast<size_t>(cur));
        return c;
      }
      default:
        break;
    }
  }
}

// Gives a copy the text by which the lists show it. For the two forms described here, the text
// depends on the work record, which must therefore hold copy a at the time of the call.
void describeCopy(Context& s, int f, int a) {
  const forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(f)];
  if (d.maxCopies <= 1 || (f != forms::kExcessContributionsForm && f != kStatementForm)) return;
  FormInstance& inst = s.ret.instances[static_cast<size_t>(a)];
  RecordView work(s.forms.workRecord());
  RecordView main(s.forms.mainRecord());
  std::string_view text;
  if (f == kStatementForm) {
    text = work.get(kStatementOwnTitle);
  } else {
    // The first character of the record chooses the name: '1' takes the taxpayer's, and anything
    // else the spouse's.
    bool taxpayer = s.forms.workRecord()[0] == '1';
    text = main.get(taxpayer ? forms::mf::firstName : forms::mf::spouseFirstName);
  }
  setFixedText(inst.description, 20, text.substr(0, text.size() < 20 ? text.size() : 20));
}

bool deleteMarkedForms(Context& s, const std::array<uint8_t, 100>& list, int count, const uint8_t* marks) {
  // The main form is instance 0 and is looked for in the first entry alone, so the list must have
  // it there. A tick on it refuses the whole deletion, the other ticked forms included, before the
  // question is asked.
  if (count > 0 && marks[0] == screen::kTick && list[0] == 0) {
    s.messages.showMessage(Message::cannotDeleteMainForm);
    return false;
  }
  bool any = false;
  for (int k = 0; k < count; ++k) any = any || marks[k] == screen::kTick;
  if (!any || !s.messages.confirm("Are you sure you want to delete?")) return false;
  bool deleted = false;
  for (int k = 0; k < count; ++k) {
    int n = list[static_cast<size_t>(k)];
    // Deleting one form may already have emptied a later entry, such as a copy attached to it;
    // form number 0 marks such an entry, and it is passed over.
    if (marks[k] != screen::kTick || inst(s, n).formNumber == 0) continue;
    s.messages.showProgress("Deleting forms...");
    forms::deleteUncompacted(s, n);
    deleted = true;
  }
  if (deleted) {
    // Compacting waits until the loop is done because it moves instances, and the indexes in list
    // would then point at other forms. After a true result the caller must build its list anew.
    forms::compactInstances(s);
    s.messages.clearProgress();
  }
  return deleted;
}

}  // namespace nj93::entry
