// The result of an operation of a layer below the screen that does not show its failure itself: done,
// or not done with the number of the message that tells the user why, which the caller shows.
#pragma once

namespace nj93 {

class Result {
 public:
  static Result done() { return Result(-1); }
  static Result failed(int message) { return Result(message); }

  explicit operator bool() const { return message_ < 0; }
  // The message of a failure; -1 when done.
  int message() const { return message_; }

 private:
  explicit Result(int message) : message_(message) {}
  int message_;
};

}  // namespace nj93
