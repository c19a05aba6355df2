// Random returns for the batch calculation, as the JSON that --calc-json takes: every member of the main
// form and of each supporting form given a value of its kind (texts with characters of the PC's upper
// half, boxes, counts, amounts), supporting forms attached where the attachment table puts them and
// statements behind amount lines of the main form and of other statements.  The same seed gives the
// same return.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nj93 {
class Session;
}

namespace nj93::test {

struct RandomReturnShape {
  int mainForm = 1;
  // The supporting forms (3 to 12, not 11) that may be attached, with the most copies of each.
  std::vector<std::pair<int, int>> forms;
  // The amount lines of the main form a statement may support (fields with F6 to a statement).
  std::vector<int> statementLines;
  int maxStatements = 6;
  // The field of a statement's first amount line (another statement may support it).
  int statementAmountField = 4;
};

// The shape of a random return on main form n as the forms of a started-up session have it: the
// supporting forms that attach to it with their copy limits, and its lines that take a statement.
RandomReturnShape shapeOfForms(Session& s, int n);

// A random return of that shape, named fileName and with a taxpayer's name (so that a return saved
// from it and loaded again is the same).
std::string randomReturnJson(uint32_t seed, const RandomReturnShape& shape, const std::string& fileName);

}  // namespace nj93::test
