/*
 * Feeds a program from one queue of keys, waits and actions, and reads the screen cells back as
 * text. keyWaiting and takeKey run the actions at the front before they look for a key; keyPending
 * runs none. The methods share typed_: takeKey clears it, keyWaiting and takeWait set it, so polls
 * between two key waits find no key unless a Wait item was taken.
 */
#include "platform/scripted_console.h"

namespace nj93::platform {

void ScriptedConsole::type(std::string_view script) {
  std::string error;
  auto items = parseKeyScript(script, &error);
  if (!items) throw std::invalid_argument("key script: " + error);
  // The whole script has been parsed by now, so a syntax error leaves the queue as it was.
  for (const ScriptItem& item : *items) queue_.push_back(item);
}

void ScriptedConsole::push(KeyStroke key) {
  queue_.push_back({ScriptItem::Kind::Key, key, 0, {}});
}

void ScriptedConsole::then(std::function<void()> action) {
  queue_.push_back({ScriptItem::Kind::Action, {}, 0, std::move(action)});
}

void ScriptedConsole::runActions() {
  while (!queue_.empty() && queue_.front().kind == ScriptItem::Kind::Action) {
    // The item leaves the queue before its action runs, because the action may itself add items to
    // the queue.
    std::function<void()> action = std::move(queue_.front().action);
    queue_.pop_front();
    action();
  }
}

bool ScriptedConsole::takeWait() {
  if (queue_.empty() || queue_.front().kind != ScriptItem::Kind::Wait) return false;
  if (clock_) clock_->advanceSeconds(queue_.front().seconds);
  queue_.pop_front();
  typed_ = true;  // the key after the wait is typed while the program works
  return true;
}

bool ScriptedConsole::keyWaiting(int /*timeoutMs*/) {
  runActions();
  endIfAsked();
  typed_ = true;  // the program waits for a key: the next key of the script is typed
  if (queue_.empty()) throw KeysExhausted();
  return !takeWait();
}

bool ScriptedConsole::keyPending() {
  endIfAsked();
  // The poll that takes a Wait still answers false; with two Waits before a key, the third poll is
  // the first to see it.
  if (takeWait()) return false;
  return typed_ && !queue_.empty() && queue_.front().kind == ScriptItem::Kind::Key;
}

KeyStroke ScriptedConsole::takeKey() {
  runActions();
  endIfAsked();
  while (!queue_.empty() && queue_.front().kind == ScriptItem::Kind::Wait) {
    if (clock_) clock_->advanceSeconds(queue_.front().seconds);
    queue_.pop_front();
  }
  if (queue_.empty()) throw KeysExhausted();
  KeyStroke k = queue_.front().key;
  queue_.pop_front();
  typed_ = false;
  return k;
}

std::string ScriptedConsole::text(int r, int firstCol, int lastCol) const {
  std::string out;
  for (int c = firstCol; c <= lastCol; ++c) out += static_cast<char>(at(r - 1, c - 1).ch);
  return out;
}

std::string ScriptedConsole::row(int r) const {
  return text(r, 1, kScreenCols);
}

std::string ScriptedConsole::screen() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += row(r);
    if (r < kScreenRows) out += '\n';
  }
  return out;
}

}  // namespace nj93::platform
