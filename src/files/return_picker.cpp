/*
 * Lets the user choose files from a directory list with a key loop: each pass repaints the page
 * when that is asked for, highlights the current entry, reads one key and lets it change the
 * position, the marks or the search text. The chosen files go back to the caller as marks in the
 * shared directory list, while the returned key code tells how the picker ended. The outer loop
 * reads the directory first, then runs a new Picker over it, and after F3 does both again, so
 * position, marks and search text start afresh for the new directory.
 */
#include "files/return_picker.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/text.h"
#include "entry/validation.h"
#include "files/context.h"
#include "files/path_field.h"
#include "forms/join_path.h"
#include "screen/keycodes.h"
#include "screen/ticks.h"

namespace nj93::files {

namespace {

namespace key = screen::key;

constexpr int kListScreen = 8;
constexpr int kSeveralFilesScreen = 22;
constexpr int kChangeDirectoryScreen = 29;
constexpr int kFieldsPerRow = 5;  // mark, name, date, time, display name
constexpr int kNameWidth = 8;
constexpr int kDisplayNameWidth = 25;
// The display name occupies bytes 16 to 40 of the header, so 16 + 25 = 41 bytes must be read to
// have it whole.
constexpr int kHeaderBytes = 41;
constexpr int kSearchRow = 4;
// The label is written from column 35 and its text up to and including the bracket takes 14 cells,
// so the first search cell is 35 + 14 = 49.
constexpr int kSearchColumn = 49;
constexpr int kSearchWidth = 8;

// The panel that tells the user what the chosen files are for.
int modeScreen(char mode) {
  switch (mode) {
    case 'M':
      return 9;
    case 'P':
      return 23;
    case 'O':
      return 19;
    case 'D':
      return 20;
    case 'R':
      return 21;
    default:
      return 18;  // 'C'
  }
}

bool marksSeveral(char mode) {
  return mode == 'P' || mode == 'O' || mode == 'D' || mode == 'R';
}

// Decides both the F9 label in setUpPage and whether run obeys the key; the two must agree.
bool marksAll(char mode) {
  return mode == 'P' || mode == 'O' || mode == 'R';
}

// While keys are handled, current_ stays within 0 to count_ - 1, and d_.rows holds the texts of
// the page that starts at top_. Whatever changes top_ must lead to a setUpPage before the next
// drawing, because the drawing methods find their row as current_ - top_. The path buffer belongs
// to the caller and is edited in place.
class Picker {
 public:
  Picker(Context& s, int count, char* path, size_t capacity, char mode)
      : s_(s), d_(s.directory), count_(count), path_(path), capacity_(capacity), mode_(mode) {}

  int run();

 private:
  void setUpPage();
  void fillRow(int row, int index);
  void readDisplayName(int index, char* out);
  // The field k (0 mark, 1 name, ...) of list row r of screen 8, or nullptr when the screen has none.
  forms::FieldDefinition* rowField(int r, int k);
  void drawCurrentName(uint8_t attribute);
  void drawCurrentMark();
  void moveDown();
  void moveUp();
  void search();
  void showPageHints();
  int changeDirectory();
  bool onPage(int index) const { return index >= top_ && index < top_ + kPageRows; }

  Context& s_;
  DirectoryList& d_;
  const int count_;
  char* path_;
  const size_t capacity_;
  const char mode_;
  // Not necessarily a multiple of kPageRows: moveUp, search and End can start a page at any entry.
  int top_ = 0;
  int current_ = 0;
  bool redraw_ = true;
  // Padded with blanks; the first blank ends the prefix that search compares.
  char search_[kSearchWidth + 1] = "        ";
  int searchPos_ = 0;
};

forms::FieldDefinition* Picker::rowField(int r, int k) {
  auto [first, end] = s_.forms.screenFields(kListScreen);
  // The screen's first field is the path, so the rows start one later: the name (k = 1) of row 2
  // is field first + 1 + 2 * 5 + 1 = first + 12.
  int i = first + 1 + r * kFieldsPerRow + k;
  return i < end ? &s_.forms.field(i) : nullptr;
}

void Picker::readDisplayName(int index, char* out) {
  std::memset(out, ' ', kDisplayNameWidth);
  out[kDisplayNameWidth] = '\0';
  const bool federal = mode_ == 'M';
  const std::string file =
      forms::joinPath(federal ? s_.options.federalDataPath : path_,
                      d_.entries[static_cast<size_t>(index)].name, federal ? ".R93" : ".NJ3");
  platform::DosFileSystem& dos = s_.pf.dos;
  // 0xFF means no disk error. It is set before the file is touched, so that another value
  // afterwards belongs to this read; a file that merely fails to open or has a different header
  // leaves the name blank without a message.
  s_.criticalErrorCode = 0xFF;
  int h = dos.open(file, "rb");
  if (h >= 0) {
    uint8_t header[kHeaderBytes];
    if (dos.read(h, header, kHeaderBytes) == kHeaderBytes && header[2] == 'H') {
      for (int k = 0; k < kDisplayNameWidth; ++k) {
        uint8_t c = header[16 + k];
        out[k] = c == 0 ? ' ' : static_cast<char>(c);
      }
    }
    dos.close(h);
  }
  if (s_.criticalErrorCode != 0xFF) s_.messages.showMessage(Message::diskDriveError);
}

void Picker::fillRow(int r, int index) {
  VisibleRow& row = d_.rows[static_cast<size_t>(r)];
  forms::FieldDefinition* mark = rowField(r, 0);
  if (index < count_) {
    const DirectoryEntry& e = d_.entries[static_cast<size_t>(index)];
    row.mark[0] = static_cast<char>(d_.marks[static_cast<size_t>(index)]);
    setFixedText(row.name, kNameWidth, cText(e.name, sizeof e.name));
    copyCText(row.date, sizeof row.date, formatFileDate(e.date));
    copyCText(row.time, sizeof row.time, formatFileTime(e.time));
    // With names on, each filled row opens its file, and this happens again whenever the page is
    // set up.
    if (s_.options.showNames == 'Y') {
      readDisplayName(index, row.displayName);
    } else {
      setFixedText(row.displayName, kDisplayNameWidth, "");
    }
    // The same field definitions serve every page, so a row that was empty on a short page must be
    // made editable again here.
    if (mark) mark->kind = static_cast<uint8_t>(mark->kind & ~forms::kKindDisplayOnly);
  } else {
    // On the last page the index can run past the end of the marks array, not just past count_.
    if (index < kMaxListed) d_.marks[static_cast<size_t>(index)] = screen::kNoTick;
    row.mark[0] = static_cast<char>(screen::kNoTick);
    row.name[0] = row.date[0] = row.time[0] = row.displayName[0] = '\0';
    if (mark) mark->kind = static_cast<uint8_t>(mark->kind | forms::kKindDisplayOnly);
  }
  row.mark[1] = '\0';
  auto [first, end] = s_.forms.screenFields(kListScreen);
  const int base = first + 1 + r * kFieldsPerRow;
  char* holders[kFieldsPerRow] = {row.mark, row.name, row.date, row.time, row.displayName};
  const size_t sizes[kFieldsPerRow] = {sizeof row.mark, sizeof row.name, sizeof row.date, sizeof row.time,
                                       sizeof row.displayName};
  // The fields are bound to the texts in d_.rows, which outlive the Picker; the bound at end keeps
  // a screen with fewer fields from binding those of another screen.
  for (int k = 0; k < kFieldsPerRow && base + k < end; ++k)
    s_.forms.bindHolder(base + k, holders[k], sizes[k]);
}

void Picker::setUpPage() {
  screen::Keyboard& keys = s_.keys;
  screen::Video& v = s_.video;
  keys.clearKeyAssignments();
  keys.setLabel(3, 3);
  keys.setLabel(10, 4);
  keys.setLabel(9, marksAll(mode_) ? 13 : 0);
  s_.forms.selectForm(forms::kMenuScreenSlot);
  auto [first, end] = s_.forms.screenFields(kListScreen);
  if (first < end) s_.forms.bindHolder(first, path_, capacity_);
  for (int r = 0; r < kPageRows; ++r) fillRow(r, top_ + r);
  // Every page starts from a clear list area, so that nothing of the page before stays in rows that
  // now have no entry.
  v.attr = v.colours.screenColour;
  v.clearWindow(0, 3, 1, 22, 80);
  s_.painter.paintKeyBar();
  s_.forms.selectForm(forms::kMenuScreenSlot);
  s_.painter.paintScreen(0, kListScreen, true);
  if (marksSeveral(mode_)) s_.painter.paintScreen(0, kSeveralFilesScreen, true);
  s_.painter.paintScreen(0, modeScreen(mode_), true);
}

void Picker::drawCurrentName(uint8_t attribute) {
  const forms::FieldDefinition* f = rowField(current_ - top_, 1);
  if (!f) return;
  screen::Video& v = s_.video;
  v.attr = attribute;
  // The blanks on both sides widen the highlight by one cell each way, hence the start at column -
  // 1.
  std::string text = " ";
  text += d_.rows[static_cast<size_t>(current_ - top_)].name;
  text += ' ';
  v.writeText(f->row, f->column - 1, text);
}

void Picker::drawCurrentMark() {
  const forms::FieldDefinition* f = rowField(current_ - top_, 0);
  // The row's copy of the mark is what a later painting of the field uses, so it is kept in step
  // with the list even when no field is there to draw.
  d_.rows[static_cast<size_t>(current_ - top_)].mark[0] =
      static_cast<char>(d_.marks[static_cast<size_t>(current_)]);
  if (!f) return;
  screen::Video& v = s_.video;
  v.attr = v.colours.hotLetterColour;
  v.writeChar(f->row, f->column, d_.marks[static_cast<size_t>(current_)]);
}

void Picker::moveDown() {
  if (current_ < count_ - 1) ++current_;
  if (!onPage(current_)) {
    // Stepping off the last row turns a whole page: the next entry becomes the top row.
    top_ = current_;
    redraw_ = true;
  }
}

void Picker::moveUp() {
  if (current_ > 0) --current_;
  if (!onPage(current_)) {
    // Stepping off the top row shifts the list by a single entry, with the previous one now on
    // top.
    top_ = current_;
    redraw_ = true;
  }
}

// The first name that begins with the typed prefix; failing that, the first name above it.
void Picker::search() {
  // With nothing typed the length is 0 and strncmp matches the first entry, so erasing the whole
  // text goes back to the top of the list. Typing B with ADAMS and CLARK listed finds no prefix
  // and lands on CLARK; typing Z finds nothing and the selection stays.
  size_t length = 0;
  while (length < kSearchWidth && search_[length] != ' ') ++length;
  int found = -1;
  for (int i = 0; i < count_ && found < 0; ++i) {
    if (std::strncmp(d_.entries[static_cast<size_t>(i)].name, search_, length) == 0) found = i;
  }
  for (int i = 0; i < count_ && found < 0; ++i) {
    if (std::strncmp(d_.entries[static_cast<size_t>(i)].name, search_, length) > 0) found = i;
  }
  if (found < 0) return;
  current_ = found;
  if (!onPage(current_)) {
    top_ = current_;
    redraw_ = true;
  }
}

void Picker::showPageHints() {
  screen::Video& v = s_.video;
  v.attr = v.colours.menuColour;
  // The same tests as for PgUp and PgDn in run, so a hint shows just when its key would turn the
  // page.
  if (top_ > 0) v.writeText(22, 11, "PGUP");
  if (count_ - 1 >= top_ + kPageRows) v.writeText(22, 17, "PGDN");
}

// F3: the user edits the path in place on screen 29; the new directory is listed afresh.
int Picker::changeDirectory() {
  // Marks the list as out of date before the path can change.
  d_.stale = 1;
  screen::Keyboard& keys = s_.keys;
  keys.clearKeyAssignments();
  keys.setLabel(2, 2);
  keys.setLabel(10, 4);
  s_.painter.paintKeyBar();
  s_.forms.selectForm(forms::kMenuScreenSlot);
  auto [first, end] = s_.forms.screenFields(kChangeDirectoryScreen);
  if (first < end) {
    bindPathField(s_, first, path_, capacity_);
    s_.painter.paintScreen(0, kChangeDirectoryScreen, true);
    s_.keys.pageKeys = false;
    // A path the field's edit code refuses is edited again; F10 takes the path as it stands.
    for (;;) {
      // The editor reports F10 as a negative key code. It is tested first, so the path check is
      // skipped for it.
      int k = s_.fieldEditor.editField(first);
      if (k == -key::kF10 || entry::checkScreenField(s_, first, kChangeDirectoryScreen)) break;
    }
    // The field leaves the path blank-padded to its width; the setting keeps the path alone.
    const std::string edited(trimRight(cText(path_, capacity_)));
    // The trimmed text was copied into a string of its own, because path_ is both its source and
    // its target.
    copyCText(path_, capacity_, edited);
  }
  s_.video.hideCursor();
  // Returned even when F10 ended the edit; chooseReturns takes it as the order to read the
  // directory again.
  return key::kF3;
}

int Picker::run() {
  screen::Video& v = s_.video;
  const screen::ColourScheme& cs = v.colours;
  // Clears marks left from an earlier pick, which would otherwise count as chosen on Enter.
  d_.clearMarks();
  v.attr = cs.screenColour;
  v.clearWindow(0, 3, 1, 22, 80);
  if (count_ < 1) return key::kEsc;
  const bool several = marksSeveral(mode_);
  for (;;) {
    if (redraw_) {
      setUpPage();
      redraw_ = false;
    }
    v.attr = cs.hotLetterColour;
    v.writeText(kSearchRow, 35, "File Search: [        ]");
    v.attr = cs.menuColour;
    v.writeText(kSearchRow, kSearchColumn, std::string_view(search_, kSearchWidth));
    drawCurrentName(cs.selectionColour);
    showPageHints();
    v.setCursor(kSearchRow, kSearchColumn + searchPos_);
    v.showCursor();
    const int k = s_.keys.readKey();
    // The highlight must go before the key moves current_, while the old row can still be found.
    // On Enter it stays on the chosen entry.
    if (k != key::kEnter) drawCurrentName(cs.hotLetterColour);
    const int oldTop = top_;
    // Bound to the entry current before the key acts, so the cases below must use it before they
    // move.
    uint8_t& mark = d_.marks[static_cast<size_t>(current_)];
    switch (k) {
      case key::kDown:
      case key::kTab:
        moveDown();
        break;
      case key::kUp:
      case key::kShiftTab:
        moveUp();
        break;
      case key::kPgDn:
        if (count_ - 1 >= top_ + kPageRows) top_ = current_ = top_ + kPageRows;
        break;
      case key::kPgUp:
        // A page can start anywhere, so the step back is held at 0: were kPageRows 10, a top_ of 3
        // would otherwise become -7.
        if (top_ > 0) top_ = current_ = top_ - kPageRows < 0 ? 0 : top_ - kPageRows;
        break;
      case key::kHome:
        top_ = current_ = 0;
        break;
      case key::kEnd:
        // A last entry beyond this page becomes the top row of a new one; if it is already
        // visible, the selection just moves to it.
        if (count_ - 1 >= top_ + kPageRows) {
          top_ = current_ = count_ - 1;
        } else {
          current_ = count_ - 1;
        }
        break;
      case key::kSpace:
      case '+':
      case '-':
        // Modes C and M ignore the marking keys, so Enter's own tick leaves them exactly one
        // marked entry.
        if (!several) break;
        mark = screen::tickAfterKey(mark, k);
        drawCurrentMark();
        moveDown();
        break;
      case key::kF9:
        if (!marksAll(mode_)) break;
        for (int i = 0; i < count_; ++i) d_.marks[static_cast<size_t>(i)] = screen::kTick;
        redraw_ = true;
        break;
      case key::kEnter:
        // Without any marks Enter takes the highlighted entry, so a result of 0 means at least one
        // is marked.
        if (!d_.anyMarked()) mark = screen::kTick;
        v.hideCursor();
        return 0;
      case key::kEsc:
      case key::kF10:
        v.hideCursor();
        return k;
      case key::kF3:
        return changeDirectory();
      case key::kBackspace:
      case key::kLeft:
        if (searchPos_ > 0) --searchPos_;
        search_[searchPos_] = ' ';
        search();
        break;
      default:
        if (k > ' ' && k < 127) {
          char c = static_cast<char>(k);
          // strncmp in search tells upper from lower case, so typed letters are raised first.
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
          search_[searchPos_] = c;
          // The position stops at the last cell, where a ninth character replaces the eighth.
          if (searchPos_ < kSearchWidth - 1) ++searchPos_;
          search();
        }
        break;
    }
    // The paging keys, Home and End change top_ without setting redraw_ themselves; this catches
    // them.
    if (top_ != oldTop) redraw_ = true;
  }
}

}  // namespace

int returnPicker(Context& s, int count, char* path, size_t capacity, char mode) {
  // The marks array has kMaxListed places, and the picker indexes it by entry.
  if (count > kMaxListed) count = kMaxListed;
  return Picker(s, count, path, capacity, mode).run();
}

int chooseReturns(Context& s, char* path, size_t capacity, const char* extension, char mode) {
  // The path as first given, not the one before the latest F3: after several changes an empty
  // directory still leads back to this one.
  const std::string kept(cText(path, capacity));
  for (;;) {
    const int count = readDirectory(s, path, extension);
    if (count == 0) {
      const bool unchanged = trimRight(cText(path, capacity)) == trimRight(kept);
      copyCText(path, capacity, kept);
      if (unchanged) return 0;
      // The result 1 with no marks tells the caller that nothing was chosen, so marks of the
      // former list must not remain.
      s.directory.clearMarks();
      return 1;
    }
    const int k = returnPicker(s, count, path, capacity, mode);
    if (key::leavesScreen(k)) return 27;
    if (k != key::kF3) return 1;
  }
}

}  // namespace nj93::files
