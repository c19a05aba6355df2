// Fixtures of the definition files for tests: a menu screen file loaded into slot 0, a forms catalogue,
// a form file with its 13 offsets, main-form blocks that agree with the main forms' binder tables, the
// memory block for form data, and a return started on a main form.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/block_codec.h"
#include "support/test_machine.h"

namespace nj93::test {

// Writes a menu screen file into C:\DU93, makes C:\DU93 the current directory and loads the file into
// slot 0 as the current screen file.  False when the load failed.
bool loadScreenFile(TestMachine& m, const std::vector<forms::BlockItem>& items,
                    const std::string& file = "NJSCRN1.S93");

// One line of NJFORMS.S93: its five fields, each written with the comma that ends it.
struct CatalogueLine {
  std::string layout, title, printFlag, maxCopies, listText;
};
std::string catalogueText(const std::vector<CatalogueLine>& lines);
// A catalogue of slots 0 to 13 whose form n allows copies[n] copies (1 where the map has none).
std::string catalogueWithCopies(const std::map<int, int>& copies);

// The bytes of DU93.S93: the offsets of forms 1 to 13, then their blocks in form order; a form without
// an entry gets an empty block.
std::string formFile(const std::map<int, std::vector<forms::BlockItem>>& blocks);

// A block for main form 1 or 2 whose fields match the form's binder table (type letter and width of
// each field index), 18 fields per screen; editCodes give some fields an edit code.
std::vector<forms::BlockItem> mainFormBlock(int form, const std::map<int, std::string>& editCodes = {});

// A block of one screen whose fields have the given type letters (texts of width 6), rows from 3 on.
std::vector<forms::BlockItem> packedBlock(const std::string& letters);

// Reserves the one memory block of form data and definition cache (cacheParagraphs on top of the data)
// and hands it to the form store.
void reserveFormMemory(TestMachine& m, uint32_t cacheParagraphs = 3000);

// Installs a catalogue and a form file in C:\DU93, loads them, reserves the form memory and starts a
// new return on the main form: instance 0, its values cleared.  False when a step failed.
bool startReturn(TestMachine& m, int mainForm, const std::string& catalogue,
                 const std::map<int, std::vector<forms::BlockItem>>& blocks);

}  // namespace nj93::test
