// The options file DU93.OPT from raw bytes, read and written back.
#include "fuzz/fuzz_machine.h"
#include "startup/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("DU93.OPT", data, size);
  Session& s = fuzz::freshSession();
  int h = s.pf.dos.open("DU93.OPT", "rt");
  if (h < 0) return 0;
  startup::readOptions(s, h);
  s.pf.dos.close(h);
  startup::writeOptions(s);
  return 0;
}
