// How the layers below the screen tell the user what happens while they work: an activity that shows a
// text on row 24 while it runs, and a numbered message that must be shown at once because the operation
// goes on after it (the temporary storage failing in the middle of a deletion or a recalculation).  An
// operation that fails as a whole reports its message as its result instead, for the caller to show.
//
// The layers hold a Reporter, which passes what they tell to the sink the screen connects (the screen's
// messages); until one is connected, nothing is shown.
#pragma once

#include <cstdint>

#include "core/message.h"

namespace nj93 {

enum class Activity : uint8_t {
  readingForm,    // a definition is read from the form file or a menu screen file
  savingReturn,   // a return file is written
  recalculating,  // the whole return is computed again
};

class Reporter {
 public:
  class Sink {
   public:
    virtual void begin(Activity activity) = 0;
    virtual void end(Activity activity) = 0;
    virtual void message(Message m) = 0;

   protected:
    ~Sink() = default;
  };

  void begin(Activity activity) const {
    if (sink_ != nullptr) sink_->begin(activity);
  }
  void end(Activity activity) const {
    if (sink_ != nullptr) sink_->end(activity);
  }
  void message(Message m) const {
    if (sink_ != nullptr) sink_->message(m);
  }

  void connect(Sink& sink) { sink_ = &sink; }

 private:
  Sink* sink_ = nullptr;
};

}  // namespace nj93
