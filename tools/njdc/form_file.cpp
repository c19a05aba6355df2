/*
 * Compiles the source of each form into its block and joins the blocks behind a table of offsets,
 * which readFormFileOffsets reads back. Parsing, compiling and the check of the shared edit-code
 * store all come before the first byte is written, so the caller's bytes change only when every
 * source was accepted. A faulty source does not stop the others from being read, so one run
 * reports the errors of all.
 */
#include "njdc/form_file.h"

#include "core/bytes.h"
#include "forms/definitions.h"
#include "njdc/block_compiler.h"

namespace nj93::datac {

bool compileFormFile(const std::vector<SourceFile>& sources, std::vector<uint8_t>& bytes, Diagnostics& diag) {
  std::vector<CompiledBlock> blocks(forms::kFormFileForms + 1);
  std::vector<bool> present(forms::kFormFileForms + 1, false);
  bool ok = true;
  for (const SourceFile& source : sources) {
    BlockSource block;
    if (!readBlockSource(source, SourceKind::Form, block, diag)) {
      ok = false;
      continue;
    }
    if (present[block.form]) {
      diag.error(source.name, block.formLine,
                 "form " + std::to_string(block.form) + " is also given by " + blocks[block.form].sourceFile);
      ok = false;
      continue;
    }
    CompiledBlock compiled;
    if (!compileBlock(block, compiled, diag)) ok = false;
    present[block.form] = true;
    blocks[block.form] = std::move(compiled);
  }
  // The edit codes of all forms share one store, each form's part kept for the run.
  int codes = 0;
  for (int form = 1; form <= forms::kFormFileForms && ok; ++form) {
    const CompiledBlock& b = blocks[form];
    for (size_t k = 0; k < b.items.size(); ++k) {
      codes += editCodeStoreBytes(b.items[k]);
      if (codes > forms::kFormEditCodes) {
        diag.error(b.sourceFile, b.info[k].line,
                   "the edit codes of forms 1-" + std::to_string(form) + " need " + std::to_string(codes) +
                       " bytes as loaded, more than the 5472 the forms share");
        ok = false;
        break;
      }
    }
  }
  if (!ok) return false;
  bytes.assign(forms::kFormFileHeaderBytes, 0);
  for (int form = 1; form <= forms::kFormFileForms; ++form) {
    if (!present[form]) continue;
    // The offset is taken before the block is appended, so it is where the block begins; form 3's
    // goes into bytes 8-11. data() is fetched anew for each form because the insert may move the
    // bytes.
    putI32(bytes.data() + (form - 1) * 4, static_cast<int64_t>(bytes.size()));
    bytes.insert(bytes.end(), blocks[form].bytes.begin(), blocks[form].bytes.end());
  }
  return true;
}

bool readFormFileOffsets(std::span<const uint8_t> bytes, uint32_t (&offsets)[13]) {
  if (bytes.size() < static_cast<size_t>(forms::kFormFileHeaderBytes)) return false;
  for (int k = 0; k < forms::kFormFileForms; ++k)
    offsets[k] = static_cast<uint32_t>(getI32(bytes.data() + k * 4));
  return true;
}

}  // namespace nj93::datac
