// The objects of the screen layer, over those of the storage layer: the video, the keyboard with its
// menus, the painter of form screens, the messages of row 24 (which show what the layers below tell
// through the reporter) and the word dictionary.
#pragma once

#include "screen/dictionary.h"
#include "screen/keyboard.h"
#include "screen/messages.h"
#include "screen/painter.h"
#include "screen/video.h"
#include "storage/context.h"

namespace nj93::screen {

struct Context : storage::Context {
  explicit Context(platform::Platform& platform)
      : storage::Context(platform),
        video(platform.console, platform.clock, shownTime),
        keys(*this),
        painter(*this),
        messages(*this) {
    report.connect(messages);
  }

  Video video;
  Keyboard keys;
  Painter painter;
  Messages messages;
  Dictionary dictionary;
};

}  // namespace nj93::screen
