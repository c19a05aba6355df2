// Small data files for tests: a forms catalogue, a form file made of blocks, and the fields of a form
// laid out on screens from its binder table, so that a fixture cannot disagree with the program.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/record.h"
#include "forms/block_codec.h"

namespace nj93::test {

// The catalogue line of each slot 0-13 (layout, title, print flag, copies, list text); copies can be
// changed per slot.
std::string catalogueText(const std::map<int, int>& copiesOverride = {});

// DU93.S93 with the blocks of the forms given (others at offset 0).
std::string formFileBytes(const std::map<int, std::vector<forms::BlockItem>>& blocks);

// The first count fields of a form with a binder table, in index order, 18 to a screen.
std::vector<forms::BlockItem> fieldsFromBinder(int form, int count);

// Gives field index of a block a supporting form and a line code, as F6 lines have them.
void setSupport(std::vector<forms::BlockItem>& items, int index, int form, const std::string& lineCode);

// A packed form's fields from type letters and widths ("A20 B $ I"), 18 to a screen.
std::vector<forms::BlockItem> packedFields(const std::string& spec);

// The type letters a field showing a member of this kind may have ('$' and the other 32-bit letters for
// amounts, 'B' or 'Y' for one character).
bool letterFitsKind(char letter, MemberKind kind);

}  // namespace nj93::test
