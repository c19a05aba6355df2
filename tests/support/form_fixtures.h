// Fixtures of the definition files for the tests of the form store, the field editor and the form
// instances: a menu screen file loaded into slot 0, a form file in which every form has a block, main-form
// blocks with edit codes on chosen lines, the memory block for form data, and a return started on a main
// form through the program's own start-up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/block_codec.h"
#include "support/fixture_files.h"
#include "support/test_machine.h"

namespace nj93::test {

// Writes a menu screen file into C:\DU93, makes C:\DU93 the current directory and loads the file into
// slot 0 as the current screen file.  False when the load failed.
bool loadScreenFile(TestMachine& m, const std::vector<forms::BlockItem>& items,
                    const std::string& file = "NJSCRN1.S93");

// The bytes of DU93.S93 with a block for every form 1 to 13: the blocks given, an empty one for the others.
std::string formFile(const std::map<int, std::vector<forms::BlockItem>>& blocks);

// All fields of main form 1 or 2 from its binder table, with the given edit codes on some of them.
std::vector<forms::BlockItem> mainFormBlock(int form, const std::map<int, std::string>& editCodes = {});

// Reserves the one memory block of form data and definition cache (cacheParagraphs on top of the data)
// and hands it to the form store.
void reserveFormMemory(TestMachine& m, uint32_t cacheParagraphs = 3000);

// Installs the catalogue, the form file and a menu screen file with the confirmation box (screen 6) in
// C:\DU93, runs the start-up, prepares the temporary storage file in the given mode and creates a new
// return on the main form.  False when a step failed.
bool startReturn(TestMachine& m, int mainForm, int tempStoreMode, const std::string& catalogue,
                 const std::map<int, std::vector<forms::BlockItem>>& blocks);

}  // namespace nj93::test
