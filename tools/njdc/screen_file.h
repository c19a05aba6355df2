// A menu screen file (NJSCRN1.S93 to NJSCRN3.S93): one block compiled from one source and checked
// against the screens the program binds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "njdc/block_compiler.h"
#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

struct ScreenFileOptions {
  // A screen that the program binds but the source does not hold yet: an error when set, else a
  // warning.
  bool requireAllScreens = false;
};

// Compiles the source of the screen file named fileName ("NJSCRN1.S93") into its bytes.
bool compileScreenFile(std::string_view fileName, const SourceFile& source, const ScreenFileOptions& options,
                       std::vector<uint8_t>& bytes, Diagnostics& diag);

// Checks a compiled screen file against the screens the program binds from fileName.
void checkScreenContracts(std::string_view fileName, const CompiledBlock& block,
                          const ScreenFileOptions& options, Diagnostics& diag);

}  // namespace nj93::datac
