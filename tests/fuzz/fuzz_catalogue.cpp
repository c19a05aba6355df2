// The forms catalogue NJFORMS.S93 and the offsets of DU93.S93, from raw bytes (the first byte decides
// which file the rest goes to).
#include "fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  if (size == 0) return 0;
  bool offsets = data[0] & 1;
  fuzz::writeInput(offsets ? "DU93.S93" : "NJFORMS.S93", data + 1, size - 1);
  if (offsets) {
    fuzz::machine().writeProgramFile("NJFORMS.S93", "A,B,N,1,C,\n");
  } else {
    fuzz::machine().writeProgramFile("DU93.S93", std::string(52, '\0'));
  }
  fuzz::freshSession().forms.loadCatalogue();
  return 0;
}
