// The forms catalogue NJFORMS.S93: one text line per slot 0-13, five comma-ended fields each
// (layout name, title, print flag, copy limit, pick-list text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "njdc/diagnostics.h"
#include "njdc/source.h"

namespace nj93::datac {

struct CatalogueSlot {
  int line = 0;
  std::string layoutName;
  std::string title;
  char printFlag = 'N';
  int maxCopies = 0;
  std::string listText;
};

// Reads and checks a catalogue source; slots come in order from 0.
bool readCatalogueSource(const SourceFile& file, std::vector<CatalogueSlot>& slots, Diagnostics& diag);

// Refuses slots whose texts, with a zero byte each, overflow the program's pools of layout names,
// titles or pick-list texts.
bool checkCataloguePools(const std::vector<CatalogueSlot>& slots, std::string_view file, Diagnostics& diag);

// The catalogue file: one line per slot, each field ended by a comma, lines ended by CR LF.
std::vector<uint8_t> encodeCatalogue(const std::vector<CatalogueSlot>& slots);

bool compileCatalogue(const SourceFile& file, std::vector<uint8_t>& bytes, Diagnostics& diag);

// The catalogue as the program reads it: CRs dropped, a line ends at a line feed (a last line without
// one is not read), lines beyond slot 13 are not read.  damagedLine: the first line (from 1) with fewer
// than five comma-ended fields, for which the program refuses the file; 0 when there is none.
std::vector<CatalogueSlot> decodeCatalogue(const std::vector<uint8_t>& bytes, int* damagedLine = nullptr);

}  // namespace nj93::datac
