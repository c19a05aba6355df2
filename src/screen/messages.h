// Short feedback on row 24: the numbered messages (with or without the bell), progress texts while a
// slow operation runs, and the yes/no confirmation box in the middle of the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/message.h"
#include "core/reporter.h"

namespace nj93::screen {

struct Context;

// The text of a message without its level character, and whether it sounds the bell.
std::string_view messageText(Message m);
bool messageBeeps(Message m);

class Messages final : public Reporter::Sink {
 public:
  explicit Messages(Context& s) : s_(s) {}

  void showMessage(Message n);
  void showProgress(std::string_view text);
  // A text of the program's own in the place of the messages on row 24 (columns 3 to 53, clear of the
  // editor's results), kept until the next key like a message; cut at the place's end.
  static constexpr size_t kNoticeWidth = 51;
  void showNotice(std::string_view text);
  void clearProgress();
  // The yes/no box on screen 6 of the menu screen file in use; true for yes.
  bool confirm(std::string_view question);

  // What the layers below the screen tell: "Working. Please wait..." while a definition is read (as a
  // progress text), "Saving tax return..." when a return file is written, "Re-calculating.." while the
  // return is computed again; and a numbered message at once.
  void begin(Activity activity) override;
  void end(Activity activity) override;
  void message(Message m) override { showMessage(m); }

  // Set whenever a numbered message is shown; cleared (with row 24) by the next key.
  bool shown = false;
  // The last message shown (none yet: empty), for the batch modes that report on stderr.
  std::optional<Message> lastMessage;
  // What the run tells on the terminal once the screen is gone: the message a fatal stop showed (on the
  // standard error), and the line of a stop on a fault of an import table (on the standard output).
  std::string fatalMessage;
  std::string standardOutput;

 private:
  Context& s_;
  std::string question_;
};

}  // namespace nj93::screen
