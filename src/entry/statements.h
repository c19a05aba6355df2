// Supporting statements and copies: F6 on a line opens (or creates) the supporting form behind it, the
// copy pick list chooses among a multi-copy form's copies or asks for a new one, and the return's forms
// list with tick marks serves deleting forms, jumping to a form and choosing forms to print.
#pragma once

#include <array>
#include <cstdint>

namespace nj93::entry {

struct Context;

struct StatementState {
  std::array<uint8_t, 100> copyList{};
  int copyCount = 0;
  int rememberedPosition = 0;  // the entry after the one last chosen in the copy pick list
  std::array<uint8_t, 101> ticks{};
  // Holders of the fields of the list screens.
  char title[42] = "";
  char numbers[13][5] = {};
  char entries[13][26] = {};
  char heading[9] = "";
  char tickMarks[14][2] = {};
  char titles[14][41] = {};
  char layouts[14][9] = {};
  char lineCodes[14][4] = {};
  char descriptions[14][21] = {};
};
// The widths the screen contracts (forms/screen_contract.cpp) give the fields bound to these holders.
static_assert(sizeof(StatementState::heading) == 8 + 1 && sizeof(StatementState::tickMarks[0]) == 1 + 1 &&
              sizeof(StatementState::titles[0]) == 40 + 1 && sizeof(StatementState::layouts[0]) == 8 + 1 &&
              sizeof(StatementState::lineCodes[0]) == 3 + 1 &&
              sizeof(StatementState::descriptions[0]) == 20 + 1);
static_assert(sizeof(StatementState::title) == 41 + 1 && sizeof(StatementState::numbers[0]) == 4 + 1 &&
              sizeof(StatementState::entries[0]) == 25 + 1);

// The instance to edit for line i of instance a; -1 when cancelled or no copy is left, or when a new
// copy chosen from the copy pick list was refused (the message stays and the form must be painted
// again over the list); -2 when refused with a message before anything was shown over the form.
int openSupportingForm(Context& s, int a, int i);
int pickCopyOfLine(Context& s, int g, int a, int i);
// A copy of form g chosen from all its copies, or -1.
int pickCopyOfForm(Context& s, int g);
// A new copy of form g attached to line i of instance b; -2 when refused with a message.
int attachNewCopy(Context& s, int g, int b, int i);
// The return's forms list on screen s of form 0 (11, 24, or the print run's): Enter, Esc or F10; the
// ticks tell which listed instances were chosen.
int pickFormsOfReturn(Context& s, int screen);
// Fills the description of instance a, a copy of form f, from its own values (forms 4 and 11, when
// they may have several copies): the statement's own title, the first name of form 4's person.
void describeCopy(Context& s, int f, int a);
// Deletes the instances whose places in the forms list are ticked, with everything attached
// below them, after asking; refuses the main form (cannotDeleteMainForm).  True when the return was changed.
bool deleteMarkedForms(Context& s, const std::array<uint8_t, 100>& list, int count, const uint8_t* marks);

}  // namespace nj93::entry
