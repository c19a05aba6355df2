// The form file DU93.S93 from raw bytes: every form it claims loaded, bound, cached and painted.
#include "fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  fuzz::writeInput("DU93.S93", data, size);
  test::TestMachine& m = fuzz::machine();
  m.writeProgramFile("NJFORMS.S93",
                     "M,Menus,N,1,m,\nA,NJ-1040,N,1,a,\nB,NJ-1040NR,N,1,b,\nC,ES,Y,1,c,\nD,2450,N,2,d,\n"
                     "E,A,N,1,e,\nF,B,N,1,f,\nG,C,N,1,g,\nH,H,Y,1,h,\nI,R,Y,1,i,\nJ,P,Y,1,j,\nK,S,Y,50,k,\n"
                     "L,F,Y,1,l,\nM,I,N,0,m,\n");
  Session& s = fuzz::freshSession();
  if (!s.forms.loadCatalogue()) return 0;
  uint32_t paragraphs =
      static_cast<uint32_t>(forms::FormStore::formDataTotal()) / 16 + 1 + forms::kCacheParagraphs;
  uint8_t* block = m.memory.allocate(paragraphs);
  if (!block) return 0;
  s.forms.assignDataAreas(block, paragraphs);
  for (int round = 0; round < 2; ++round) {  // the second round comes from the cache
    for (int n = 1; n <= 12; ++n) {
      if (!s.forms.loadForm(n)) continue;
      for (int screen = 0; screen <= s.forms.lastScreen(); ++screen) s.painter.paintScreen(n, screen, true);
    }
  }
  return 0;
}
