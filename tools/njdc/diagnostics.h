// Errors and warnings of the data compiler, each naming the source file and line it concerns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nj93::datac {

struct Diagnostic {
  std::string file;
  int line = 0;  // 0: the file as a whole
  bool error = true;
  std::string message;
};

class Diagnostics {
 public:
  void error(std::string_view file, int line, std::string message);
  void warning(std::string_view file, int line, std::string message);

  bool hasErrors() const { return errors_ > 0; }
  int errorCount() const { return errors_; }
  const std::vector<Diagnostic>& all() const { return items_; }
  // Every diagnostic, one per line, as "file:line: error: message".
  std::string text() const;

 private:
  std::vector<Diagnostic> items_;
  int errors_ = 0;
};

std::string formatDiagnostic(const Diagnostic& d);

}  // namespace nj93::datac
