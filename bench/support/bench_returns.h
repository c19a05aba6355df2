// The returns the benchmarks time: a simple resident return (wages, interest, withholding) and a return
// at the shipped limits (every supporting form, both NJ-2450 copies, 50 statements of 45 lines each),
// built by the batch calculation on the shipped data files and saved as .NJ3 files; and drives for the
// program run as a process, with many saved returns in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace nj93 {
class Session;
}

namespace nj93::bench {

// The simple return as the batch calculation takes it.
std::string_view simpleReturnJson();
// The return at the shipped limits: the main form, forms 3, 4 (two copies), 5 to 10 and 12, and 50
// statements: behind the 20 main-form lines that take one, the two of Schedule B and the first line
// of 28 other statements.  Every line of every statement is filled.
std::string largeReturnJson();

// Computes the return described by json in the started-up session, as --calc-json does, and saves it
// as dosPath.  False when either fails.
bool buildAndSave(Session& s, std::string_view json, const std::string& dosPath);

// The drive of the program run as a process, laid out under the host folder root (which must exist):
//   root/c/DU93          the program directory with the shipped data files (no options file: the
//                        program's first start there writes one, --calc does not),
//   root/c/RETURNS       SIMPLE.NJ3 and LARGE.NJ3,
//   root/nN/DU93         for N = 10, 100, 1000 and 2000: the program directory as above holding N saved
//                        returns (copies of SIMPLE.NJ3 named R0000000.NJ3 ...), which is also the
//                        data path.
//   root/archive/DU93    the program directory as above,
//   root/archive/RETURNS kArchiveReturns random returns of both main forms (every supporting form now
//                        and then, statements behind statements), A0000.NJ3 ..., the same every time.
// False, with a line on standard error, when something cannot be made.
bool makeBenchDrives(const std::string& root);
inline constexpr int kArchiveReturns = 1000;
inline constexpr int kReturnCounts[] = {10, 100, 1000, 2000};

// Writes count copies of the return file bytes into the host folder as R0000000.NJ3, R0000001.NJ3, ...
bool writeReturnCopies(const std::string& hostFolder, const std::string& bytes, int count);

}  // namespace nj93::bench
