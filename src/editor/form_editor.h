// The form editor: one copy of one form shown screen by screen, its fields edited and checked, and the
// function keys and Alt shortcuts turned into the program's commands.  Supporting forms are edited by
// calling the editor again for their instance, so the editors nest as the user descends.
#pragma once

#include <cstdint>
#include <optional>

#include "core/message.h"

namespace nj93::print {
struct Context;
}

namespace nj93::editor {

class FormEditor {
 public:
  explicit FormEditor(print::Context& s) : s_(s) {}

  // Edits instance a until the user leaves it.
  int editForm(int a);
  // The editor's key assignments, key bar, indicators and the header screen.
  void setUpEditorKeys();
  // The editor's menu (F5); true when the instance being edited has gone.
  bool editorMenu(int f, uint32_t identity, int field, int& a);
  // Picks a form of the return from the forms list and edits it.
  void formsList(int f);
  // Empty when a form may be opened from the forms list, else the message that refuses it.
  std::optional<Message> attachmentCheck(int g) const;

  // 1: every nested editor leaves until the main form's editor is reached; 2: all leave (quit).
  int unwind = 0;

 private:
  void paintEditor(int& a, int f, int screen, bool withTexts);
  void writeResultLine();
  void showStatementTotal(int f);
  void override(int i);
  bool deleteForms(int f, uint32_t identity, int a);
  bool leave(int f, int& a);
  // Recalculates the chain of instance a (as the commands do before they act); a follows its copy
  // when the computation deleted a form before it.  False when the copy itself is gone.
  bool recalculate(int& a);
  // F6 on line i of instance a (form f, of this identity, shown on this screen); false when refused
  // with a message, so that the screen is not repainted.  a follows the copy when instances are
  // renumbered.
  bool supportingStatement(int f, int& a, uint32_t identity, int screen, int i);
  // Finds instance a of form f again by its identity after instances were renumbered, and makes it
  // resident; false when the copy is gone.
  bool findAgain(int& a, int f, uint32_t identity);
  // True when the return was saved.
  bool save();
  // The print setup and the print run for the return; instance a is made current again after it.
  void print(int a);
  void jumpToForm(int f);
  void openPicked(int f, int g, bool& leaveList);
  void addCopyThroughList(int f, int g);
  bool parentReachable(int g) const;
  print::Context& s_;
};

}  // namespace nj93::editor
