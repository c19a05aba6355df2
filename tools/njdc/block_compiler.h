// Compiles the screens of one source into a block of records (a menu screen file, or one form's block
// of the form file) and refuses a source that breaks a capacity of the loader's tables and pools.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/block_codec.h"
#include "forms/form_contract.h"
#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

// Where a compiled record came from, and what the checks need to know of it.
struct ItemInfo {
  int line = 0;        // source line
  int screen = 0;      // screen number
  bool frame = false;  // a text holding a frame command
  int painted = 0;     // columns a text covers
  std::string letter;  // a menu item's selection letter
  std::string member;  // a field's member name, when the source gives one
};

struct CompiledBlock {
  std::string sourceFile;  // the source it was compiled from, for diagnostics
  int form = 0;            // 0 for a menu screen file
  std::vector<forms::BlockItem> items;
  std::vector<ItemInfo> info;  // one per item
  std::vector<uint8_t> bytes;  // the records and the closing '~'
  int fieldCount = 0;
  int textCount = 0;
  int textPoolBytes = 0;  // texts as loaded: their bytes and a zero byte each
  int editCodeBytes = 0;  // edit codes as loaded: their bytes and a zero byte each
};

// Compiles a block source: a screen file (form 0) or form 1-13.  The form-file-wide edit-code store
// is checked by the form file's compiler.
bool compileBlock(const BlockSource& source, CompiledBlock& out, Diagnostics& diag);

// Checks a compiled form against the fields its binder table expects (nothing when the list is empty).
bool checkFormFields(const CompiledBlock& block, std::span<const forms::FormFieldSpec> expected, int formLine,
                     Diagnostics& diag);

// Bytes an edit-code record takes in the edit-code store.
int editCodeStoreBytes(const forms::BlockItem& field);

// The packed offset that follows a field of the given letter and width at offset.
int packedFieldEnd(int offset, char letter, int width, int* start = nullptr);

}  // namespace nj93::datac
