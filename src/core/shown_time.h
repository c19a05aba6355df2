// The date and time that the clock in the top right corner of the screen last showed (MM/DD/YY and
// HH:MM; the time is empty until the clock has shown one, or after the screen was cleared under it):
// the screen's clock paints them, and a saved return's header records them as the time of the save.
#pragma once

namespace nj93 {

struct ShownTime {
  char date[9] = "";
  char time[6] = "";
};

}  // namespace nj93
