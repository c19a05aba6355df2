// A return to compute in a test: a program directory with a forms catalogue, a form file whose twelve
// forms have exactly the fields the binder tables and the member tables describe, and a menu screen
// file; the real start-up over it; a new return on a main form, with supporting forms added as the
// program adds them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/record.h"
#include "forms/block_codec.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace nj93::test {

// The most copies of each form in the fixture catalogue: the catalogue's (form 4 two, statements 50,
// every other form one) unless given here.
using CopyLimits = std::map<int, int>;

// The block of form 1-12 with exactly the fields its binder table, or for a packed form its member
// table, describes; 18 fields to a screen.
std::vector<forms::BlockItem> fixtureBlock(int form);
// DU93.S93 with the blocks of forms 1 to 12.
std::string fixtureFormFile();
// Writes NJFORMS.S93, DU93.S93 and NJSCRN1.S93 into the program directory DU93 of a drive's folder
// (which must exist).
void installFixtureFiles(const TempDir& drive, const CopyLimits& copies = {});

class TaxFixture {
 public:
  // Installs the files, runs the start-up and starts a new return on mainForm.
  explicit TaxFixture(int mainForm = 1, const CopyLimits& copies = {});

  Session& s() { return m.s(); }
  // The main-form record.
  RecordView main();
  // Instance i made current; its form's record.
  RecordView record(int instance);
  // The marks of instance i's form (its copy made current).
  uint8_t* marks(int instance);
  // A copy of a supporting form added as the computations add them (attachment table); its index.
  int add(int form);
  // A copy of form attached to line field of instance parent, as F6 on that line does; its index.
  int attach(int form, int parent, int field);
  void recalculateAll();
  void recalculateChain(int instance);
  // Sets the rounding option ('Y' rounds computed amounts to whole dollars).
  void roundToWholeDollars(char option);

  TestMachine m;
};

}  // namespace nj93::test
