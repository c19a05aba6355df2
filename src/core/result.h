// The result of an operation of a layer below the screen that does not show its failure itself: done,
// or not done with the message that tells the user why, which the caller shows.
#pragma once

#include <optional>

#include "core/message.h"

namespace nj93 {

class Result {
 public:
  static Result done() { return Result(std::nullopt); }
  static Result failed(Message message) { return Result(message); }

  explicit operator bool() const { return !message_.has_value(); }
  // The message of a failure; only for a result that is not done.
  Message message() const { return *message_; }

 private:
  explicit Result(std::optional<Message> message) : message_(message) {}
  std::optional<Message> message_;
};

}  // namespace nj93
