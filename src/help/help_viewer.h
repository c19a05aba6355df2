// The help menu behind F1 (screen 10 of NJSCRN3.S93) and the help viewer: a scrolling window on the
// right of the screen that shows loaded help, 20 lines at a time.  Viewing a topic starts at the
// topic and runs on into the ones after it: the topics of a section form one text.
#pragma once

#include <array>
#include <functional>

#include "help/help_file.h"

namespace nj93::screen {
struct Context;
}

namespace nj93::help {

inline constexpr int kHelpMenuScreen = 10;
inline constexpr int kPageLines = 20;  // rows 3-22

// The help menu's choices that view a topic of a help file without sections.
struct MenuTopic {
  char answer;
  const char* file;
  int topic;
};
inline constexpr std::array<MenuTopic, 6> kMenuTopics = {{
    {'3', "NJSCRN1.H93", 1},
    {'4', "NJSCRN1.H93", 2},
    {'5', "NJSCRN1.H93", 3},
    {'6', "NJSCRN2.H93", 4},
    {'7', "NJSCRN1.H93", 5},
    {'8', "NJSCRN1.H93", 6},
}};

// The help key: runs the help menu for screen (the caller's screen number) of the form whose
// definition is loaded, then makes NJSCRN1.S93 the menu screen file again.  The menu's item 2, the
// review of the return, runs review (the review shows its report in the viewer of this layer).
void helpKey(screen::Context& s, int screen, const std::function<void()>& review);

// Draws the page of text from line position p in the frame of rows 2-23, columns 22-80, with the
// scroll arrows and the position mark on the frame's left edge; returns the position after the last
// line drawn (text.end when the page reached the end of the text).
int showHelpPage(screen::Context& s, const HelpText& text, int p);

// Shows text from the start of topic and pages through it until Esc, F2 or F10, which it returns.
int viewHelp(screen::Context& s, const HelpText& text, int topic);

}  // namespace nj93::help
