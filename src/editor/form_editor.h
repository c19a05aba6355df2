// The form editor: one copy of one form shown screen by screen, its fields edited and checked, and the
// function keys and Alt shortcuts turned into the program's commands.  Supporting forms are edited by
// calling the editor again for their instance, so the editors nest as the user descends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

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
  // Picks a form of the return from the forms list and edits it.
  void formsList(int f);
  // Empty when a form may be opened from the forms list, else the message that refuses it.
  std::optional<Message> attachmentCheck(int g) const;

  // 1: every nested editor leaves until the main form's editor is reached; 2: all leave (quit).
  int unwind = 0;

 private:
  // Where a command finds the editor: the copy being edited (form, identity and instance index, which
  // follows the copy when instances are renumbered), its screen and field.
  struct Place {
    int form;
    uint32_t identity;
    int screen;
    int field;
    int& instance;
  };
  // Whether a command came by its key in the form or by its item on the editor's menu.
  enum class Via : uint8_t { Key, Menu };
  // What the editor does after a command.
  enum class After : uint8_t { Repaint, RepaintValues, Stay, Leave };
  // One command of the editor: the keys that give it in the form, the key bar's label of its function
  // key, the letter of its item on the editor's menu, and what it does.
  struct Command {
    std::array<int, 2> keys;  // 0: no key
    int label;                // 0: no function key
    char menuItem;            // 0: not on the menu
    bool menuRestoresRows;    // the menu puts rows 3 to 22 back before the command works over them
    After (FormEditor::*act)(Place& p, Via via);
  };
  // The commands, one row each, read by the keys of the form and by the editor's menu alike.
  static std::span<const Command> commands();
  static const Command* commandOfKey(int key);
  static const Command* commandOfMenuItem(int answer);

  // The commands' actions, in the order of the table.
  After helpCommand(Place& p, Via via);
  After saveCommand(Place& p, Via via);
  After importCommand(Place& p, Via via);
  After recalculateCommand(Place& p, Via via);
  After menuCommand(Place& p, Via via);
  After supportCommand(Place& p, Via via);
  After printCommand(Place& p, Via via);
  After formsListCommand(Place& p, Via via);
  After overrideCommand(Place& p, Via via);
  After leaveCommand(Place& p, Via via);
  After calculatorCommand(Place& p, Via via);
  After quitCommand(Place& p, Via via);
  After deleteCommand(Place& p, Via via);
  After statementListCommand(Place& p, Via via);
  After fileUtilitiesCommand(Place& p, Via via);
  After reviewCommand(Place& p, Via via);
  After summaryCommand(Place& p, Via via);
  After setupCommand(Place& p, Via via);

  // The editor's menu (F5); true when the instance being edited has gone.
  bool editorMenu(Place& p);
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
  // Edits instance n (nested), form f's definition loaded again afterwards.
  void editNested(int n, int f);
  void openPicked(int f, int g, bool& leaveList);
  void addCopyThroughList(int f, int g);
  bool parentReachable(int g) const;
  print::Context& s_;
};

}  // namespace nj93::editor
