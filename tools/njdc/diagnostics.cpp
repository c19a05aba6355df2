/*
 * Keeps errors and warnings in one list, in the order they are reported, and turns each into a
 * line of text; errors alone raise the count that hasErrors() tests.
 */
#include "njdc/diagnostics.h"

namespace nj93::datac {

void Diagnostics::error(std::string_view file, int line, std::string message) {
  items_.push_back({std::string(file), line, true, std::move(message)});
  ++errors_;
}

void Diagnostics::warning(std::string_view file, int line, std::string message) {
  items_.push_back({std::string(file), line, false, std::move(message)});
}

std::string Diagnostics::text() const {
  std::string out;
  for (const Diagnostic& d : items_) {
    out += formatDiagnostic(d);
    out += '\n';
  }
  return out;
}

std::string formatDiagnostic(const Diagnostic& d) {
  std::string out = d.file;
  if (d.line > 0) {
    out += ':';
    out += std::to_string(d.line);
  }
  out += d.error ? ": error: " : ": warning: ";
  out += d.message;
  return out;
}

}  // namespace nj93::datac
