// One machine for the whole fuzzing run: each input is written as a file of the program directory and
// read by the program's own reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "support/test_machine.h"

namespace nj93::fuzz {

inline test::TestMachine& machine() {
  static test::TestMachine* m = [] {
    auto* made = new test::TestMachine();
    made->dos.changeDirectory("C:\\DU93");
    return made;
  }();
  return *m;
}

inline void writeInput(const std::string& name, const uint8_t* data, size_t size) {
  machine().writeProgramFile(name, std::string(reinterpret_cast<const char*>(data), size));
}

// A fresh session over the same machine, so that no state of one input leaks into the next.
inline Session& freshSession() {
  test::TestMachine& m = machine();
  m.dos.closeAll();
  m.session = std::make_unique<Session>(m.pf);
  m.memory.release();
  return *m.session;
}

}  // namespace nj93::fuzz
