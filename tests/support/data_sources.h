// Helpers for tests that compile small screen, form and catalogue sources with the data compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/block_codec.h"
#include "njdc/block_compiler.h"
#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::test {

// Reads and compiles a source as a block (a screen file unless it begins with "form N").
struct CompiledSource {
  datac::Diagnostics diag;
  datac::BlockSource source;
  datac::CompiledBlock block;
  bool ok = false;
  forms::ParsedBlock parsed;  // the compiled bytes read back by the program's reader

  // The parsed texts and fields, in order.
  std::vector<const forms::BlockItem*> texts() const;
  std::vector<const forms::BlockItem*> fields() const;
};

CompiledSource compileSource(std::string_view text, std::string_view name = "test.scr");

// True when a diagnostic is an error on that line whose message contains the fragment.
bool hasError(const datac::Diagnostics& diag, int line, std::string_view fragment);

}  // namespace nj93::test
