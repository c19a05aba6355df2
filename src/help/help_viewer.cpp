/*
 * Runs the help menu and pages loaded help through a framed window. The menu's answer selects a
 * file and topic, loadHelp fills a HelpText, and the viewing loop redraws a page for each accepted
 * key. Paging rests on two pool offsets: the start of the top line and the position after the last
 * line drawn, which each drawing returns. The HelpText only points into the slot-0 text pool, so
 * it must be viewed before that pool is filled again.
 */
#include "help/help_viewer.h"

#include "screen/context.h"
#include "screen/keycodes.h"

namespace nj93::help {

namespace {

namespace key = screen::key;

constexpr int kTop = 2, kLeft = 22, kBottom = 23, kRight = 80;
constexpr int kFirstRow = 3, kLastRow = 22;
constexpr int kEndNoticeColumn = 42;
constexpr uint8_t kArrowUp = 0x1E, kArrowDown = 0x1F, kPositionMark = 0xB2;

// The row of the position mark on the frame's left edge: 4 while the page starts at the start of the
// text, further down as the part of the text after the page shrinks, 21 on the last page.
int markRow(const HelpText& text, int first, int after) {
  if (first <= 0 || text.end <= 0) return 4;
  const double rest = static_cast<double>(text.end - after) / static_cast<double>(text.end);
  // With text.end 1000 and after 400, rest is 0.6 and the row is 8 + 3 = 11; on the last page rest
  // is 0, which gives 24 and is held at 21.
  const int row = static_cast<int>((1.0 - rest) * 21.0) + 3;
  return row < 4 ? 4 : row > 21 ? 21 : row;
}

}  // namespace

int showHelpPage(screen::Context& s, const HelpText& text, int p) {
  screen::Video& v = s.video;
  const screen::ColourScheme& cs = v.colours;
  v.drawDoubleFrame(kTop, kLeft, kBottom, kRight);
  const int first = p;
  bool hot = false;  // every page starts in the menu colour
  for (int row = kFirstRow; row <= kLastRow && p < text.end; ++row) {
    walkHelpLine(text.line(p), s.dictionary, hot, [&](int cell, uint8_t ch, bool inHot) {
      // Only the drawing is skipped: the walk runs to the line's end, so a colour switch past the
      // frame still sets the colour the next line starts in.
      if (cell >= kLineCells) return;  // a line too long for the window stops at the frame
      v.attr = inHot ? cs.hotLetterColour : cs.menuColour;
      v.writeChar(row, kFirstColumn + cell, ch);
    });
    p = text.lineAfter(p);
  }
  v.attr = cs.frameColour;
  v.writeChar(kFirstRow, kLeft, kArrowUp);
  v.writeChar(kLastRow, kLeft, kArrowDown);
  v.writeChar(markRow(text, first, p), kLeft, kPositionMark);
  if (p >= text.end) v.writeText(kBottom, kEndNoticeColumn, " END OF HELP TOPIC ");
  return p;
}

int viewHelp(screen::Context& s, const HelpText& text, int topic) {
  screen::CursorGuard guard(s.video);
  int p = text.start(topic);
  if (p > text.end) p = text.end;
  int after = showHelpPage(s, text, p);
  for (;;) {
    const int k = s.keys.readKey();
    int q = p;
    bool refused = false;
    switch (k) {
      case key::kEsc:
      case key::kF2:
      case key::kF10:
        return k;
      case key::kHome:
        q = 0;
        break;
      case key::kUp:
        refused = p <= 0;
        q = text.lineBefore(p);
        break;
      case key::kDown:
        q = text.lineAfter(p);
        // The last line may become the top one, but moving down stops there instead of showing an
        // empty page.
        refused = q >= text.end;
        break;
      case key::kPgUp:
        refused = p <= 0;
        q = text.linesBefore(p, kPageLines);
        break;
      case key::kPgDn:
        refused = after >= text.end;
        q = after;
        break;
      case key::kEnd:
        // A text of 50 lines gets its 31st at the top, which fills all 20 rows; one of fewer than
        // 20 lines starts at 0.
        q = text.linesBefore(text.end, kPageLines);
        break;
      default:
        refused = true;
        break;
    }
    // p and after keep their values, so they still describe the page on the screen.
    if (refused) {
      s.pf.console.bell();
      continue;
    }
    p = q;
    after = showHelpPage(s, text, p);
  }
}

void helpKey(screen::Context& s, int screen, const std::function<void()>& review) {
  screen::Keyboard& k = s.keys;
  k.clearKeyAssignments();
  k.setLabel(10, 4);
  k.addCommandKey(key::kEsc);
  s.keys.pageKeys = false;
  s.keys.wrapKey = 0;
  const int form = s.forms.loadedForm();
  if (!s.forms.useScreenFile("NJSCRN3.S93")) {
    // The menu screen file of the help menu cannot be read.
    s.messages.showMessage(Message::programDiskNotInstalled);
  } else {
    s.painter.paintKeyBar();
    s.forms.selectForm(forms::kMenuScreenSlot);
    s.painter.paintScreen(0, kHelpMenuScreen, true);
    k.menuPosition = 0;
    const int answer = k.menu(kHelpMenuScreen);
    HelpText text;
    const MenuTopic* topic = nullptr;
    for (const MenuTopic& t : kMenuTopics) {
      if (t.answer == answer) topic = &t;
    }
    if (key::leavesMenu(answer)) {
      // nothing
    } else if (answer == '1') {
      // To loadHelp section 0 means a file without sections, and it would read this file's offset
      // table as help; without a form the load must not start.
      if (form <= 0) {
        s.messages.showMessage(Message::helpNotAvailable);
      } else if (loadHelp(s, form, "DU93.H93", text)) {
        viewHelp(s, text, screen);
      }
    } else if (answer == '2') {
      review();
    } else if (topic != nullptr) {
      // Answer '6', for one, views topic 4 of NJSCRN2.H93, read from the file's start. A failed
      // load has already shown its message.
      if (loadHelp(s, 0, topic->file, text)) viewHelp(s, text, topic->topic);
    } else {
      s.messages.showMessage(Message::invalidValue);
    }
  }
  s.forms.useScreenFile("NJSCRN1.S93");
}

}  // namespace nj93::help
