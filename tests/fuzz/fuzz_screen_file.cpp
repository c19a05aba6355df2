// A menu screen file from raw bytes: loaded into slot 0, then every screen painted.
#include "fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("NJSCRN1.S93", data, size);
  Session& s = fuzz::freshSession();
  if (!s.forms.loadForm(0)) return 0;
  for (int screen = 0; screen <= s.forms.lastScreen(); ++screen) s.painter.paintScreen(0, screen, true);
  return 0;
}
